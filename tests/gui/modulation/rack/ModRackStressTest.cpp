/*
 * Edits the rack at random on the test's thread while a second thread keeps calling processBlock,
 * then checks that panels, state and audio engines agree. The threads share the processor and
 * three atomics: one stops the audio loop, one records a non-finite sample and one counts blocks.
 * The processor is prepared and the first units loaded before the thread starts, and the thread is
 * joined before the engines are read. The fixed seeds repeat the same random numbers, but the
 * interleaving of the threads can differ from run to run.
 */
#include "tests/gui/modulation/ModRackFixture.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using RackStressTest = ModRackFixture;

// The units the add menu offers.
const int offeredUnits[] { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 32, 33, 34, 35 };
} // namespace

TEST_F (RackStressTest, RandomEditsUndosAndRebuildsWhileTheAudioThreadRuns)
{
    constexpr int blockSize = 256;
    processor.prepareToPlay (48000.0, blockSize);
    load ("MOD:10 90 130");

    std::atomic<bool> running { true };
    std::atomic<bool> allFinite { true };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (3, blockSize);
        juce::MidiBuffer midi;
        juce::Random noise (7);

        while (running)
        {
            // Noise between -1 and 1 is written again before each block, because processBlock
            // works in place on the buffer.
            for (int channel = 0; channel < 3; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, noise.nextFloat() * 2.0f - 1.0f);

            processor.processBlock (buffer, midi);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (channel, i)))
                        allFinite = false;

            // Counted after the samples were checked, so a counted block is also a checked one.
            ++blocks;
        }
    });

    juce::Random random (20261217);
    // The list must not be empty, since nextInt needs a limit above zero; the callers test the
    // order first.
    auto pickUnit = [&] (const std::vector<int>& from) { return from[static_cast<size_t> (random.nextInt (static_cast<int> (from.size())))]; };

    for (int step = 0; step < 200; ++step)
    {
        const auto order = content.getUnitOrder();

        // Ten numbers set the weights: two insert a unit, and clearing the rack needs a further
        // one in four, so it comes up about once in 40 steps.
        switch (random.nextInt (10))
        {
            case 0:
            case 1:
            {
                const int unit = offeredUnits[random.nextInt (static_cast<int> (std::size (offeredUnits)))];
                content.getInsertSlot (random.nextInt (content.getNumInsertSlots()))->insertUnit (unit);
                break;
            }
            case 2:
                if (! order.empty())
                    content.removeUnit (pickUnit (order), true);
                break;
            case 3:
                // Both picks can be the same unit, so a move onto itself is covered too.
                if (order.size() > 1)
                    content.moveUnit (pickUnit (order), pickUnit (order));
                break;
            case 4: content.setAllMinimised (random.nextBool()); break;
            case 5:
                if (random.nextInt (4) == 0)
                    content.removeAllUnits();
                break;
            case 6: undoRedo (false); break;
            case 7: undoRedo (true); break;
            case 8: editor.handleCommandMessage (1000); break;
            default: settle(); break;
        }

        // Engines of units that left are freed as the processor's timer would.
        processor.getMainEngine().releaseRetiredUnits();

        // Now and then the audio thread gets a block in, so edits and blocks interleave.
        if (step % 8 == 0)
        {
            const int seen = blocks;
            while (blocks == seen)
                std::this_thread::yield();
        }
    }

    settle();
    const int blocksSoFar = blocks;
    // One block may already be under way when the count is read, so waiting for four more gives at
    // least three that began after the rack settled.
    while (blocks < blocksSoFar + 4)
        std::this_thread::yield();

    // The flag has to drop before join, or the audio loop would never end.
    running = false;
    audio.join();

    EXPECT_TRUE (allFinite);
    expectRackAgrees ("settled");

    std::vector<int> engineOrder;
    auto& host = processor.getMainEngine().getModHost();
    for (int i = 0; i < host.getNumEngines(); ++i)
        engineOrder.push_back (host.getEngine (i)->getUnitIndex());
    EXPECT_EQ (engineOrder, content.getUnitOrder());
}
