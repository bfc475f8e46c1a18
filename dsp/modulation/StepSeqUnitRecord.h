#pragma once

#include "base/ModulatedParam.h"

#include <array>

/** Settings of one step-sequencer unit (keys "M_E0_".."M_E3_"), its sixteen steps, and the
    step its engine is playing. */
struct StepSeqUnitRecord
{
    static constexpr int numSteps = 16;
    static constexpr int numConnectFlags = 15;
    static constexpr int maxStepShape = 6;

    RelaxedAtomic<int> lane { 0 };             // "0"
    RelaxedAtomic<bool> power { true };        // "a"
    RelaxedAtomic<bool> bipolar { false };     // "c"
    RelaxedAtomic<bool> tempoSync { true };    // "h"
    RelaxedAtomic<int> clockType { 0 };        // "i"
    ModulatedParam syncedRate { 11.0f };       // "j"
    ModulatedParam freeRate { 0.5f };          // "k"
    ModulatedParam shuffle { 0.0f };           // "n"
    ModulatedParam gateLength { 1.0f };        // "f"
    ModulatedParam jitter { 0.0f };            // "o"
    ModulatedParam smoothing { 0.0f };         // "p"
    ModulatedParam level { 1.0f };             // "g"
    RelaxedAtomic<int> firstStep { 0 };        // "d"
    RelaxedAtomic<int> lastStep { 15 };        // "e"
    std::array<RelaxedAtomic<float>, numSteps> stepValues {};      // "l0".."l9", "m0".."m5"
    std::array<RelaxedAtomic<bool>, numConnectFlags> connect {};   // "q0".."q9", "r0".."r4"
    std::array<RelaxedAtomic<int>, numSteps> stepShapes {};        // "s0".."s9", "t0".."t5": 0..6

    RelaxedAtomic<int> displayStep { 0 };
};
