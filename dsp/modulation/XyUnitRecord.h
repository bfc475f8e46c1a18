#pragma once

#include "base/ModulatedParam.h"

/** Settings of one XY pad unit (keys "M_D0_".."M_D3_") and its published pad position. */
struct XyUnitRecord
{
    RelaxedAtomic<int> lane { 0 };          // "0"
    RelaxedAtomic<bool> power { true };     // "a"
    ModulatedParam x { 0.5f };              // "c"
    ModulatedParam y { 0.5f };              // "d"

    RelaxedAtomic<float> displayX { 0.5f }; // output * 0.5 + 0.5
    RelaxedAtomic<float> displayY { 0.5f };
};
