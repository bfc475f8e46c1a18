#pragma once

#include "base/ModulatedParam.h"

/** Settings of one 2-D LFO unit (keys "M_G0_".."M_G3_") and its published X/Y outputs. */
struct TwodLfoUnitRecord
{
    RelaxedAtomic<int> lane { 0 };             // "0"
    RelaxedAtomic<bool> power { true };        // "a"
    RelaxedAtomic<int> shape { 0 };            // "s": 2-D shape 0..5
    RelaxedAtomic<bool> tempoSync { false };   // "h"
    RelaxedAtomic<int> clockType { 0 };        // "i"
    ModulatedParam syncedRate { 7.0f };        // "j"
    ModulatedParam freeRate { 0.3f };          // "k"
    ModulatedParam shapeParameter { 0.0f };    // "l"
    ModulatedParam size { 1.0f };              // "m"

    RelaxedAtomic<float> displayX { 0.0f };
    RelaxedAtomic<float> displayY { 0.0f };
};
