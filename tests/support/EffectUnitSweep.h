#pragma once

#include "base/ModulatedParam.h"
#include "base/RelaxedAtomic.h"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

/** The "every unit" sweep of the effect units: each type at every rate, every record field at
    0 and at its top with full modulation, through NaN, Inf and 1e30 bursts and blocks of 1 to
    4096 samples, must stay finite and allocate nothing while processing. */
namespace EffectUnitSweep
{
/** Sets every field of a record to 0 or to its top, every modulated value with full
    modulation from bus channel 0 (held at +1 or -1 by the sweep); lane and power stay. */
struct SetEverything
{
    float value;

    template <typename Field>
    void operator() (char letter, Field& field) const
    {
        if (letter == '0' || letter == 'a')
            return;

        if constexpr (std::is_same_v<Field, ModulatedParam>)
        {
            field.base = value;
            field.source1 = 1;
            field.amount1 = 1.0f;
            field.source2 = 1;
            field.amount2 = -1.0f;
            field.updateActive();
        }
        else if constexpr (std::is_same_v<Field, RelaxedAtomic<bool>>)
            field = value > 0.5f;
        else if constexpr (std::is_same_v<Field, RelaxedAtomic<int>>)
            field = value > 0.5f ? 3 : 0;
        else if constexpr (std::is_same_v<Field, RelaxedAtomic<float>>)
            field = value;
    }
};

struct Case
{
    int type;
    double rate;
    float setting;
};

/** Each type at 22.05, 44.1, 48, 96 and 192 kHz, settings 0 and 1. */
std::vector<Case> casesFor (const std::vector<int>& types);

std::string caseName (const testing::TestParamInfo<Case>& info);

/** Runs one case with gtest assertions. */
void run (const Case& c);
} // namespace EffectUnitSweep
