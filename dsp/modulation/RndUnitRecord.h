#pragma once

#include "base/ModulatedParam.h"

/** Settings of one random unit (keys "M_B0_".."M_B3_") and its published display values. */
struct RndUnitRecord
{
    RelaxedAtomic<int> lane { 0 };             // "0"
    RelaxedAtomic<bool> power { true };        // "a"
    RelaxedAtomic<bool> bipolar { false };     // "c"
    RelaxedAtomic<bool> linearGlide { false }; // "d": glide linearly to each new value
    RelaxedAtomic<bool> tempoSync { false };   // "h"
    RelaxedAtomic<int> clockType { 0 };        // "i"
    ModulatedParam syncedRate { 8.0f };        // "j"
    ModulatedParam freeRate { 0.3f };          // "k"
    ModulatedParam smoothing { 0.0f };         // "l"
    ModulatedParam level { 1.0f };             // "m"

    RelaxedAtomic<float> displayPhase { 0.0f };
    RelaxedAtomic<float> displayOutput { 0.0f };
};
