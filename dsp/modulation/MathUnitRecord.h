#pragma once

#include "base/ModulatedParam.h"

#include <array>

/** Settings of one math unit (keys "M_J0_".."M_J3_"). */
struct MathUnitRecord
{
    RelaxedAtomic<int> lane { 0 };          // "0"
    RelaxedAtomic<bool> power { true };     // "a"
    std::array<RelaxedAtomic<int>, 3> sources {};        // "c", "d", "e": bus channel + 1, 0 none
    std::array<RelaxedAtomic<int>, 2> operators {};      // "f", "g"
    std::array<RelaxedAtomic<float>, 3> sourceLevels { 1.0f, 1.0f, 1.0f }; // "i", "j", "k"
    ModulatedParam level { 1.0f };          // "l"
    ModulatedParam smoothing { 0.0f };      // "h"
};
