#include "dsp/effects/units/createEffectUnit.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineRig.h"

#include <gtest/gtest.h>
#include <limits>
#include <type_traits>

namespace
{
// Every field of a delay or comb record at 0 or at its top (plain floats and modulated
// bases alike; the note of the reso delay at 0 or 72), every modulated value with both
// slots at full from bus channel 0; lane and power stay.
struct SetEveryField
{
    float value;

    template <typename Field>
    void operator() (char letter, Field& field) const
    {
        if (letter == '0' || letter == 'a')
            return;

        if constexpr (std::is_same_v<Field, ModulatedParam>)
        {
            field.base = value * (field.base > 1.0f ? 72.0f : 1.0f);
            field.source1 = 1;
            field.amount1 = 1.0f;
            field.source2 = 1;
            field.amount2 = 1.0f;
            field.updateActive();
        }
        else if constexpr (std::is_same_v<Field, RelaxedAtomic<bool>>)
            field = value > 0.5f;
        else if constexpr (std::is_same_v<Field, RelaxedAtomic<int>>)
            field = value > 0.5f ? 7 : -3;
        else if constexpr (std::is_same_v<Field, RelaxedAtomic<float>>)
            field = value;
    }
};

struct DelaySweepCase
{
    int type;
    double rate;
    float setting;
};

std::vector<DelaySweepCase> delayCases()
{
    std::vector<DelaySweepCase> cases;
    for (const int type : { 1, 2, 3, 4, 5, 6, 13 })
        for (const double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
            for (const float setting : { 0.0f, 1.0f })
                cases.push_back ({ type, rate, setting });
    return cases;
}

class DelayUnitsSweep : public testing::TestWithParam<DelaySweepCase> {};
} // namespace

TEST_P (DelayUnitsSweep, StaysFiniteAfterBurstsInAnyBlocksWithoutAllocating)
{
    const auto c = GetParam();
    EngineRig rig (c.rate, 512);
    // A slow tempo makes the synced times long: they are held to what the memories hold.
    rig.fxData.hostTempo = 20.0f;
    rig.fxData.visitRecord (c.type, [&] (auto& record) { record.visitFields (SetEveryField { c.setting }); });
    juce::FloatVectorOperations::fill (rig.bus.getWritePointer (0), c.setting > 0.5f ? 1.0f : -1.0f, rig.bus.getNumSamples());

    auto unit = createEffectUnit (c.type, &rig.fxData, &rig.modData, &rig.gateData);
    ASSERT_NE (unit, nullptr);
    rig.connect (*unit);

    juce::Random random (c.type * 7 + 1);
    juce::AudioBuffer<float> buffer (2, 4096);
    const int lengths[] { 1, 3, 64, 511, 512, 513, 4096 };
    std::size_t allocations = 0;
    const int burstEnd = static_cast<int> (0.25 * c.rate);
    const int total = static_cast<int> (1.0 * c.rate);
    float largest = 0.0f;

    for (int done = 0, round = 0; done < total; ++round)
    {
        const int n = lengths[round % 7];
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, done < burstEnd ? random.nextFloat() - 0.5f : 0.0f);

        if (done < burstEnd && round % 3 == 0)
        {
            buffer.setSample (0, 0, std::numeric_limits<float>::quiet_NaN());
            buffer.setSample (1, n / 2, 1.0e30f);
            buffer.setSample (1, n - 1, -std::numeric_limits<float>::infinity());
        }

        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), 2, (size_t) n);
        {
            AllocationCounter counter;
            unit->process (juce::dsp::ProcessContextReplacing<float> (block));
            allocations += counter.count();
        }

        // Once the bursts are over, whatever they left in memories and loops comes out finite.
        if (done >= burstEnd)
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                {
                    ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i))) << "sample " << done + i;
                    if (done > burstEnd + c.rate * 0.5)
                        largest = juce::jmax (largest, std::abs (buffer.getSample (ch, i)));
                }
        done += n;
    }

    EXPECT_EQ (allocations, 0u);
    // 1e30 may come back out of a memory once; the loops themselves stay tanh-bounded.
    EXPECT_TRUE (std::isfinite (largest));
}

INSTANTIATE_TEST_SUITE_P (EveryRateAndSetting, DelayUnitsSweep, testing::ValuesIn (delayCases()),
                          [] (const testing::TestParamInfo<DelaySweepCase>& testInfo)
                          {
                              return "type" + std::to_string (testInfo.param.type) + "_" + std::to_string ((int) testInfo.param.rate)
                                   + "Hz_setting" + std::to_string ((int) testInfo.param.setting);
                          });
