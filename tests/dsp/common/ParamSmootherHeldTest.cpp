// The smoother's pass over a held input (every value the first one's bits) against its plain
// pass over the same values: the same bits in every sample of every block length, finished or
// not, and the same state, from states on their way to the value and past it.

#include "base/FloatBits.h"
#include "dsp/common/ClockedFinish.h"
#include "dsp/common/ParamSmoother.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

TEST (ParamSmootherHeld, GivesThePlainPassBits)
{
    constexpr float unbounded = std::numeric_limits<float>::infinity();
    const ClockedFinish finishes[] { { -0.5f, 0.7f, -0.5f, 0.5f }, { -0.0f, 0.3f, 0.0f, 1.0f },
                                     { -0.0f, 0.9f, -unbounded, unbounded } };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (float value : { 0.8f, -0.65f, 0.0f, -0.0f, 1.0e-30f, 3.0f })
            for (int block : { 1, 3, 4, 5, 8, 11, 12, 16, 61, 64 })
                for (int finish = -1; finish < 3; ++finish)
                {
                    SCOPED_TRACE (std::to_string (rate) + " Hz, value " + std::to_string (value) + ", blocks of "
                                  + std::to_string (block) + ", finish " + std::to_string (finish));
                    ParamSmoother plain, held;

                    for (auto* smoother : { &plain, &held })
                    {
                        smoother->prepare ({ rate, 512, 1 });
                        smoother->setTime (0.02f);
                    }

                    // Blocks of the value after blocks of others, so the state starts both below
                    // and above it; the time moves between blocks.
                    for (int count = 0; count < 24; ++count)
                    {
                        const float input = count % 8 < 5 ? value : (count % 8 == 5 ? 0.4f : -1.2f);
                        if (count % 6 == 3)
                            for (auto* smoother : { &plain, &held })
                                smoother->setTime (count % 12 == 3 ? 0.005f : 0.3f);

                        std::vector<float> expected (static_cast<size_t> (block), input), actual = expected;
                        float* plainChannels[] { expected.data() };
                        float* heldChannels[] { actual.data() };
                        const juce::dsp::AudioBlock<float> plainBlock (plainChannels, 1, static_cast<size_t> (block));
                        const juce::dsp::AudioBlock<float> heldBlock (heldChannels, 1, static_cast<size_t> (block));

                        if (finish < 0)
                        {
                            plain.processBlock (plainBlock, block);
                            held.processHeldBlock (heldBlock, block);
                        }
                        else
                        {
                            plain.processBlock (plainBlock, block, finishes[finish]);
                            held.processHeldBlock (heldBlock, block, finishes[finish]);
                        }

                        for (int i = 0; i < block; ++i)
                            ASSERT_EQ (bitsOf (expected[(size_t) i]), bitsOf (actual[(size_t) i]))
                                << "sample " << i << " of block " << count;

                        ASSERT_EQ (bitsOf (plain.getState()), bitsOf (held.getState())) << "block " << count;
                    }
                }
}
