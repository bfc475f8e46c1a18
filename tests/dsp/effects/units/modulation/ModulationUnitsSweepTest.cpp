/*
 * Runs the shared effect-unit sweep as a parameterized suite, with one named test for each case
 * built from the listed numbers; EffectUnitSweep::run does the checking.
 */
#include "tests/support/EffectUnitSweep.h"

namespace
{
class ModulationUnitsSweep : public testing::TestWithParam<EffectUnitSweep::Case> {};
} // namespace

TEST_P (ModulationUnitsSweep, StaysFiniteThroughBurstsAndAnyBlockLengthAndAllocatesNothing)
{
    EffectUnitSweep::run (GetParam());
}

INSTANTIATE_TEST_SUITE_P (EveryRateAndSetting, ModulationUnitsSweep,
                          testing::ValuesIn (EffectUnitSweep::casesFor ({ 7, 8, 9, 10, 11, 14, 25, 26, 31, 32 })),
                          EffectUnitSweep::caseName);
