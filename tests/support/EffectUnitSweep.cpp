/*
 * Drives an effect unit with seeded noise for one and a half seconds per case, checking that its
 * output returns to finite values and that processing leaves the heap alone. casesFor builds the
 * parameter list, caseName labels each entry, and run sets up a fresh EngineRig, feeds the unit
 * blocks of changing length and sums the allocations across them.
 */
#include "tests/support/EffectUnitSweep.h"

#include "dsp/effects/units/createEffectUnit.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineRig.h"

#include <limits>

namespace EffectUnitSweep
{
std::vector<Case> casesFor (const std::vector<int>& types)
{
    std::vector<Case> cases;
    for (const int type : types)
        for (const double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
            for (const float setting : { 0.0f, 1.0f })
                cases.push_back ({ type, rate, setting });
    return cases;
}

// Casting rate and setting to int keeps a decimal point out of the name, which gtest would reject:
// type 3 at 44.1 kHz with setting 1 gives type3_44100Hz_setting1.
std::string caseName (const testing::TestParamInfo<Case>& info)
{
    return "type" + std::to_string (info.param.type) + "_" + std::to_string ((int) info.param.rate) + "Hz_setting"
         + std::to_string ((int) info.param.setting);
}

void run (const Case& c)
{
    constexpr int maxBlock = 512;
    EngineRig rig (c.rate, maxBlock);
    rig.fxData.hostTempo = 61.0f;
    rig.fxData.visitRecord (c.type, [&] (auto& record) { record.visitFields (SetEverything { c.setting }); });
    juce::FloatVectorOperations::fill (rig.bus.getWritePointer (0), c.setting > 0.5f ? 1.0f : -1.0f, rig.bus.getNumSamples());

    auto unit = createEffectUnit (c.type, &rig.fxData, &rig.modData, &rig.gateData);
    ASSERT_NE (unit, nullptr);
    rig.connect (*unit);

    juce::Random random (c.type);
    juce::AudioBuffer<float> buffer (2, 4096);
    // 513 and 4096 exceed the 512 samples the rig prepares for, so the unit must cope with
    // oversized blocks.
    const int blockLengths[] { 1, 7, 64, 512, 513, 4096, 300 };
    std::size_t allocations = 0;
    const int total = static_cast<int> (c.rate * 1.5);

    for (int done = 0, round = 0; done < total; ++round)
    {
        const int n = blockLengths[round % 7];
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

        // Bursts of NaN, Inf and 1e30 in the first half second.
        if (done < c.rate * 0.5 && round % 5 == 1)
        {
            // In a block of one sample all three indices are 0, so infinity replaces the NaN on
            // channel 0.
            buffer.setSample (0, 0, std::numeric_limits<float>::quiet_NaN());
            buffer.setSample (1, n / 2, 1.0e30f);
            buffer.setSample (0, n - 1, std::numeric_limits<float>::infinity());
        }

        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), 2, (size_t) n);
        {
            AllocationCounter counter;
            unit->process (juce::dsp::ProcessContextReplacing<float> (block));
            allocations += counter.count();
        }

        // Checking starts after one second, which leaves about half a second for the bursts to
        // drain from the unit's state.
        if (done > c.rate)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i))) << "sample " << done + i;
        }
        done += n;
    }

    EXPECT_EQ (allocations, 0u);
}
} // namespace EffectUnitSweep
