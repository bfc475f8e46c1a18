/*
 * Runs the shared effect-unit sweep over the generated cases for unit types 21 to 24, one named
 * GoogleTest case apiece, with the sweep itself doing the checking.
 */
#include "tests/support/EffectUnitSweep.h"

namespace
{
class DistortionUnitsSweep : public testing::TestWithParam<EffectUnitSweep::Case> {};
} // namespace

TEST_P (DistortionUnitsSweep, StaysFiniteThroughBurstsAndAnyBlockLengthAndAllocatesNothing)
{
    EffectUnitSweep::run (GetParam());
}

// Clipper, overdrive/distortion, wavefolder, pulse modulation.
INSTANTIATE_TEST_SUITE_P (EveryRateAndSetting, DistortionUnitsSweep,
                          testing::ValuesIn (EffectUnitSweep::casesFor ({ 21, 22, 23, 24 })), EffectUnitSweep::caseName);
