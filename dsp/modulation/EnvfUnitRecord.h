#pragma once

#include "base/ModulatedParam.h"

/** Settings of one envelope-follower unit (keys "M_C0_".."M_C3_") and its published envelope. */
struct EnvfUnitRecord
{
    RelaxedAtomic<int> lane { 0 };                 // "0"
    RelaxedAtomic<bool> power { true };            // "a"
    RelaxedAtomic<bool> followSideChain { false }; // "c": side-chain input instead of the main input
    ModulatedParam inputGain { 0.5f };             // "d"
    ModulatedParam rise { 0.0f };                  // "e"
    ModulatedParam fall { 0.3f };                  // "f"
    ModulatedParam delay { 0.0f };                 // "g"

    RelaxedAtomic<float> displayEnvelope { 0.0f }; // 0..1
};
