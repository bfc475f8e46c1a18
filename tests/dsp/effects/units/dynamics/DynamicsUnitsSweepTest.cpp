/*
 * Runs the shared effect-unit sweep over the generated cases for unit types 20 and 27 to 30, one
 * named GoogleTest case apiece.
 */
#include "tests/support/EffectUnitSweep.h"

namespace
{
class DynamicsUnitsSweep : public testing::TestWithParam<EffectUnitSweep::Case> {};
} // namespace

TEST_P (DynamicsUnitsSweep, StaysFiniteThroughBurstsAndAnyBlockLengthAndAllocatesNothing)
{
    EffectUnitSweep::run (GetParam());
}

// Lo-fi, compressor, gate, envelope shaper, limiter.
INSTANTIATE_TEST_SUITE_P (EveryRateAndSetting, DynamicsUnitsSweep,
                          testing::ValuesIn (EffectUnitSweep::casesFor ({ 20, 27, 28, 29, 30 })), EffectUnitSweep::caseName);
