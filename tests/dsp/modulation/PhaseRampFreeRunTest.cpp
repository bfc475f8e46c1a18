// The free-running phase ramp against the kernel it replaced (whole chunks and an
// overlapping last chunk instead of scalar tails), and its last fall without the phases
// against the search over the phases it would write.

#include "base/FloatBits.h"
#include "tests/dsp/modulation/reference/FreeRampReference.h"
#include "dsp/common/PhaseRamp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Rates from one cycle in hours to several a block, some landing on 1 exactly, the
// sawtooth's fastest at 0.5 and past it; a few are set to glide.
float incrementFor (juce::Random& random, int block)
{
    switch (block % 9)
    {
        case 0: return 0.25f;
        case 1: return 1.0f / 3.0f;
        case 2: return 0.0f;
        case 3: return 0.5f + 0.3f * random.nextFloat();
        default: return static_cast<float> (std::pow (10.0, -7.0 + 6.5 * random.nextDouble()));
    }
}

// Two ramps set up alike: the sample rate, a rate glide of so many samples, free or one-shot.
void prepareAlike (PhaseRamp& a, PhaseRamp& b, double sampleRate, int glide, bool oneShot)
{
    for (auto* ramp : { &a, &b })
    {
        ramp->prepare ({ sampleRate, 512, 1 });
        ramp->rateRamp.reset (glide);
        ramp->oneShot = oneShot;
    }
}

constexpr int blockLengths[] { 64, 1, 39, 7, 61, 8, 2, 16, 9, 512, 3, 15 };
} // namespace

TEST (PhaseRampFreeRun, GivesTheReferenceBitsAtEveryBlockLength)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (int glide : { 0, 240 })
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, rate glide " + std::to_string (glide));
            PhaseRamp fast, reference;
            prepareAlike (fast, reference, rate, glide, false);

            juce::Random random (17);
            std::vector<float> expected (512), actual (512);

            for (int block = 0; block < 600; ++block)
            {
                if (block % 5 == 0)
                {
                    const float increment = incrementFor (random, block / 5);
                    const float offset = block % 15 == 0 ? random.nextFloat() : 0.0f;
                    for (auto* ramp : { &fast, &reference })
                    {
                        ramp->rateRamp.setTargetValue (increment);
                        ramp->setPhaseOffset (offset);
                    }
                }

                const int n = blockLengths[static_cast<size_t> (block) % std::size (blockLengths)];
                referenceFreeRamp (reference, expected.data(), n);
                float* channels[] { actual.data() };
                fast.process (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);

                for (int i = 0; i < n; ++i)
                    ASSERT_EQ (bitsOf (expected[(size_t) i]), bitsOf (actual[(size_t) i]))
                        << "sample " << i << " of block " << block << " (" << n << " samples)";

                ASSERT_EQ (reference.phase, fast.phase) << "block " << block;
            }
        }
}

TEST (PhaseRampFreeRun, FindsTheLastFallThePhasesShow)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (int glide : { 0, 240 })
            for (bool oneShot : { false, true })
            {
                SCOPED_TRACE (std::to_string (rate) + " Hz, rate glide " + std::to_string (glide)
                              + (oneShot ? ", one-shot" : ", free"));
                PhaseRamp written, found;
                prepareAlike (written, found, rate, glide, oneShot);

                juce::Random random (5);
                std::vector<float> phases (512), scratch (512);
                int falls = 0;

                for (int block = 0; block < 900; ++block)
                {
                    if (block % 4 == 0)
                    {
                        const float increment = incrementFor (random, block / 4);
                        const float offset = block % 12 == 0 ? random.nextFloat() : 0.0f;
                        const double start = random.nextDouble();
                        for (auto* ramp : { &written, &found })
                        {
                            ramp->rateRamp.setTargetValue (increment);
                            ramp->setPhaseOffset (offset);
                            if (oneShot)
                            {
                                ramp->phase = start;
                                ramp->finished = false;
                            }
                        }
                    }

                    const int n = blockLengths[static_cast<size_t> (block) % std::size (blockLengths)];
                    float* channels[] { phases.data() };
                    written.process (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);
                    const int expected = lastPhaseFall (phases.data(), n);
                    const int actual = found.processToLastFall (scratch.data(), n);

                    ASSERT_EQ (expected, actual) << "block " << block << " (" << n << " samples)";
                    ASSERT_EQ (written.phase, found.phase) << "block " << block;
                    ASSERT_EQ (written.finished, found.finished) << "block " << block;
                    falls += expected > 0 ? 1 : 0;
                }

                // A free phase must have wrapped, or the comparison proves little; a one-shot
                // phase holds at its end and never falls.
                if (! oneShot)
                {
                    EXPECT_GT (falls, 100);
                }
            }
}
