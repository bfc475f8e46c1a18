#include "dsp/common/ModAmountCurves.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// Whether a slot counts is told from its amount's bits: a zero of either sign must leave the
// slot out (its source unread, so even a sample without a number cannot reach the sum), while
// the smallest amounts of either sign still read it.
TEST (ModulationSlots, OnlyAZeroAmountOfEitherSignLeavesASlotOut)
{
    juce::AudioBuffer<float> storage (2, 64);
    juce::FloatVectorOperations::fill (storage.getWritePointer (0), std::numeric_limits<float>::quiet_NaN(), 64);
    juce::FloatVectorOperations::fill (storage.getWritePointer (1), 0.5f, 64);
    const juce::dsp::AudioBlock<float> bus (storage);
    const float tiny = std::numeric_limits<float>::denorm_min();

    struct Row
    {
        float amount;
        bool reads;
    };

    const Row rows[] { { 0.0f, false }, { -0.0f, false }, { tiny, true }, { -tiny, true }, { 0.25f, true } };

    for (const auto& row : rows)
    {
        // The other slot reads 0.5 times 0.5, so a left-out slot leaves exactly that.
        const float first = sumModulation (bus, 1, row.amount, 2, 0.5f, 64, 35);
        const float second = sumModulation (bus, 2, 0.5f, 1, row.amount, 64, 35);

        for (float sum : { first, second })
        {
            EXPECT_EQ (std::isnan (sum), row.reads) << row.amount;
            if (! row.reads)
            {
                EXPECT_EQ (sum, 0.25f) << row.amount;
            }
        }
    }
}
