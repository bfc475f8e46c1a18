/*
 * Hands each case that EffectUnitSweep::casesFor returns for types 15, 18, 33 and 34 to
 * EffectUnitSweep::run, as one parameterised test per case.
 */
#include "tests/support/EffectUnitSweep.h"

namespace
{
class FilterAndStereoUnitsSweep : public testing::TestWithParam<EffectUnitSweep::Case> {};
} // namespace

TEST_P (FilterAndStereoUnitsSweep, StaysFiniteThroughBurstsAndAnyBlockLengthAndAllocatesNothing)
{
    EffectUnitSweep::run (GetParam());
}

// Biquad, formant, tremolo reverb, utility.
INSTANTIATE_TEST_SUITE_P (EveryRateAndSetting, FilterAndStereoUnitsSweep,
                          testing::ValuesIn (EffectUnitSweep::casesFor ({ 15, 18, 33, 34 })), EffectUnitSweep::caseName);
