#include "core/StateHandOver.h"

#include <algorithm>
#include <chrono>
#include <thread>

StateHandOver::~StateHandOver()
{
    waiting.store (nullptr);
}

StateHandOver::Ticket StateHandOver::publish (std::unique_ptr<DecodedState> state)
{
    releaseTaken();

    std::shared_ptr<DecodedState> handedOver (std::move (state));
    kept.push_back (handedOver);

    // One the audio thread never took is not taken now either: this side lets go of it at once.
    if (auto* replaced = waiting.exchange (handedOver.get()))
        kept.erase (std::find_if (kept.begin(), kept.end(), [replaced] (const auto& k) { return k.get() == replaced; }));

    return { handedOver, handedOver->serial, blockCount.load() };
}

void StateHandOver::releaseTaken()
{
    // Loads go to the audio thread in the order of their numbers: those up to the one it took
    // last are done with (it stores the number once it has installed that load).
    const auto taken = takenSerial.load (std::memory_order_acquire);
    const auto isDone = [taken] (const std::shared_ptr<DecodedState>& state)
    {
        return static_cast<std::int32_t> (state->serial - taken) <= 0;
    };

    kept.erase (std::remove_if (kept.begin(), kept.end(), isDone), kept.end());
}

void StateHandOver::waitForBlocksBegunBefore (const Ticket& ticket) const
{
    if ((ticket.blockCount & 1u) == 0)
        return;

    // A block always ends (nothing in it waits); the bound keeps a host that stalls its audio
    // thread from stalling the message thread with it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (2);

    while (blockCount.load (std::memory_order_acquire) == ticket.blockCount && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
}
