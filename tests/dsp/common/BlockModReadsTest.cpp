// BlockModReads keeps the bus's bounds from block to block: every value it gives must have the
// bits of modulatedValue's for the same parameter, bus and block, whatever came before.

#include "dsp/common/BlockModReads.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace
{
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

/** A bus of noise with, where the blocks below read it, zeros of both signs, huge samples,
    infinities and samples without a number (which a zero amount must leave unread). */
juce::AudioBuffer<float> noiseBus (int channels, int samples, juce::Random& random)
{
    juce::AudioBuffer<float> bus (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            bus.setSample (c, i, 2.0f * random.nextFloat() - 1.0f);

    for (const int i : { 0, 36, 39, 63, 128 })
    {
        if (i >= samples)
            continue;

        bus.setSample (0, i, -0.0f);
        bus.setSample (1, i, 0.0f);
        bus.setSample (2, i, 1.0e30f);
        bus.setSample (3, i, std::numeric_limits<float>::quiet_NaN());
        bus.setSample (4, i, -std::numeric_limits<float>::infinity());
    }

    return bus;
}

float pick (juce::Random& random, std::initializer_list<float> values)
{
    return *(values.begin() + random.nextInt (static_cast<int> (values.size())));
}
} // namespace

TEST (BlockModReads, EveryValueHasTheBitsOfModulatedValue)
{
    juce::Random random (17);
    const juce::SharedResourcePointer<ModAmountCurves> curves;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();

    // A full bus, a narrower and shorter one, and none at all, each for a run of blocks whose
    // lengths repeat and change (0 reads nothing; past the bus's end and past 128 the index is
    // held).
    auto wide = noiseBus (56, 512, random);
    auto narrow = noiseBus (5, 40, random);
    const juce::dsp::AudioBlock<float> buses[] { juce::dsp::AudioBlock<float> (wide), juce::dsp::AudioBlock<float> (narrow),
                                                 juce::dsp::AudioBlock<float>() };
    const int lengths[] { 64, 64, 1, 37, 37, 0, 200, 512, 600, 64 };

    BlockModReads reads (*curves);
    int checked = 0;

    for (int round = 0; round < 3; ++round)
        for (const auto& bus : buses)
        {
            reads.setBus (bus);

            for (const int length : lengths)
            {
                reads.startBlock (length);

                for (int p = 0; p < 40; ++p)
                {
                    ModulatedParam param;
                    param.base = pick (random, { 0.3f, -0.0f, 0.0f, 1.7f, -0.4f, nan, inf, random.nextFloat() });
                    param.source1 = random.nextInt ({ -1, 60 });
                    param.source2 = random.nextInt ({ -1, 60 });
                    param.amount1 = pick (random, { 0.0f, -0.0f, 0.5f, -0.8f, 1.0e-40f, nan, random.nextFloat() });
                    param.amount2 = pick (random, { 0.0f, -0.0f, -0.5f, 0.9f, -1.0e-40f, random.nextFloat() });
                    param.active = random.nextInt (4) != 0;
                    // The same fields, with slot shapes kept of its own.
                    const ModulatedParam twin = param;

                    const float lo = pick (random, { 0.0f, 1.0e-6f, 1.0e-7f }), hi = pick (random, { 1.0f, 0.999999f });

                    // Twice each, so a kept shape is read as well as a new one.
                    for (int again = 0; again < 2; ++again)
                    {
                        const float expected = modulatedValue (*curves, bus, twin, length, lo, hi);
                        const float got = reads.value (param, lo, hi);
                        ASSERT_TRUE (sameBits (expected, got))
                            << "round " << round << ", bus of " << bus.getNumChannels() << " channels, block of "
                            << length << ": base " << param.base << ", slots " << param.source1 << " x "
                            << param.amount1 << " and " << param.source2 << " x " << param.amount2
                            << (param.active ? "" : ", inactive") << ": " << expected << " against " << got;
                        ++checked;
                    }
                }
            }
        }

    EXPECT_EQ (checked, 3 * 3 * static_cast<int> (std::size (lengths)) * 40 * 2);
}
