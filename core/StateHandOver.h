#pragma once

#include "core/DecodedState.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

/** Carries decoded state loads to the audio thread: one waits at a time, a newer one replaces
    it, and the audio thread takes it whole at the start of a block, without a lock, an
    allocation or a wait. Loads are kept and freed off the audio thread, once the audio thread is
    done with them and the message thread has written them into its trees.

    It also counts the audio thread's blocks, so that the message thread, before it writes a
    load's values into the records itself, can let a block finish that began before the load
    was handed over (that block runs the state before, whole). */
class StateHandOver
{
public:
    StateHandOver() = default;
    ~StateHandOver();

    /** What a loader gets back: the load itself, its number and the block count when it was
        handed over. The message thread reads the load again when its trees follow. */
    struct Ticket
    {
        std::shared_ptr<const DecodedState> state;
        LoadSerials::Serial serial = 0;
        std::uint32_t blockCount = 0;
    };

    /** Loaders, one at a time (the caller's lock), never the audio thread: hands a decoded
        state over in place of any still waiting, which is freed here. */
    Ticket publish (std::unique_ptr<DecodedState> state);

    /** Whether a load waits for the audio thread (any thread). */
    bool isWaiting() const noexcept { return waiting.load() != nullptr; }

    /** Loaders: frees the loads the audio thread is done with. */
    void releaseTaken();

    /** Message thread: returns once no block that began before the ticket's load was handed
        over still runs (at once when none did), or after a generous bound. */
    void waitForBlocksBegunBefore (const Ticket& ticket) const;

    //==============================================================================
    /** Audio thread: one block, from its start (where it takes a waiting load, handing it to
        `install`) to its end. */
    class Block
    {
    public:
        template <typename Install>
        Block (StateHandOver& handOverToUse, Install&& install) noexcept : handOver (handOverToUse)
        {
            // Counted first: a loader that hands over after this reads an odd count and waits
            // for this block, or this block finds its load.
            handOver.blockCount.fetch_add (1);

            if (auto* state = handOver.waiting.exchange (nullptr))
            {
                install (static_cast<const DecodedState&> (*state));
                handOver.takenSerial.store (state->serial, std::memory_order_release);
            }
        }

        ~Block() { handOver.blockCount.fetch_add (1, std::memory_order_release); }

        Block (const Block&) = delete;
        Block& operator= (const Block&) = delete;

    private:
        StateHandOver& handOver;
    };

private:
    std::atomic<DecodedState*> waiting { nullptr };
    /** Odd while a block runs. */
    std::atomic<std::uint32_t> blockCount { 0 };
    /** The number of the last load the audio thread installed. */
    std::atomic<LoadSerials::Serial> takenSerial { 0 };
    /** Every load handed over that the audio thread may still take or read (loaders' side). */
    std::vector<std::shared_ptr<DecodedState>> kept;

    JUCE_DECLARE_NON_COPYABLE (StateHandOver)
};
