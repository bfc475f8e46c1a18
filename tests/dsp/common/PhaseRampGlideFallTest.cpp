// A gliding rate's last fall found from the glide's closed form against the search over the
// phases process writes: glides that speed up, slow down, cross the sawtooth's fastest rate
// and crawl or stop, where the steps are near the phases' rounding, aimed afresh block after
// block as a modulated rate is, and held to their end.

#include "dsp/common/PhaseRamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A target: slow and fast in turn (a glide each way), near 0.5, a crawl of one cycle in
// hours to minutes, where a step is a few of the phase's last bits, or a stop, whose glide's
// last steps are as short.
float targetFor (juce::Random& random, int block)
{
    switch (block % 6)
    {
        case 0: return 0.45f + 0.05f * random.nextFloat();
        case 1: return 0.6f * random.nextFloat();
        case 2: return static_cast<float> (std::pow (10.0, -8.0 + 4.0 * random.nextDouble()));
        case 3: return static_cast<float> (std::pow (10.0, -4.0 + 3.0 * random.nextDouble()));
        case 4: return 0.0f;
        default: return 0.02f * random.nextFloat();
    }
}

// The last fall of the n phases the ramp writes, searched.
int searchedFall (PhaseRamp& ramp, std::vector<float>& phases, int n)
{
    float* channels[] { phases.data() };
    ramp.process (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);
    return lastPhaseFall (phases.data(), n);
}

constexpr int blockLengths[] { 64, 512, 39, 2, 61, 300, 1, 16, 9, 128, 3, 64 };
} // namespace

TEST (PhaseRampGlideFall, FindsTheLastFallTheGlidingPhasesShow)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (int glide : { 240, 1000, 2100 })
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, rate glide " + std::to_string (glide));
            PhaseRamp written, found;

            for (auto* ramp : { &written, &found })
            {
                ramp->prepare ({ rate, 512, 1 });
                ramp->rateRamp.reset (glide);
            }

            juce::Random random (23);
            std::vector<float> phases (512), scratch (512);
            int glidingFalls = 0, glidingBlocks = 0;

            for (int block = 0; block < 3000; ++block)
            {
                if (block % 3 != 2)
                {
                    const float target = targetFor (random, block);
                    const float offset = block % 7 == 0 ? random.nextFloat() : 0.0f;

                    for (auto* ramp : { &written, &found })
                    {
                        ramp->rateRamp.setTargetValue (target);
                        ramp->setPhaseOffset (offset);
                    }
                }

                const int n = blockLengths[static_cast<size_t> (block) % std::size (blockLengths)];
                const bool glides = written.rateRamp.isSmoothing();
                const int expected = searchedFall (written, phases, n);

                ASSERT_EQ (expected, found.processToLastFall (scratch.data(), n)) << "block " << block << " (" << n << " samples)";
                ASSERT_EQ (written.phase, found.phase) << "block " << block;
                glidingBlocks += glides ? 1 : 0;
                glidingFalls += glides && expected > 0 ? 1 : 0;
            }

            // Most blocks glide, and many of those fall, or the comparison proves little.
            EXPECT_GT (glidingBlocks, 2000);
            EXPECT_GT (glidingFalls, 500);
        }
}
