#pragma once

#include "base/ModulatedParam.h"

/** Settings of one LFO unit (keys "M_A0_".."M_A7_"), field by key letter, and the display
    values its engine publishes after each block. */
struct LfoUnitRecord
{
    RelaxedAtomic<int> lane { 0 };             // "0": control-sequencer lane, 0 none, 1..16
    RelaxedAtomic<bool> power { true };        // "a"
    RelaxedAtomic<bool> bipolar { false };     // "c"
    RelaxedAtomic<bool> invert { false };      // "d"
    RelaxedAtomic<bool> squared { false };     // "e": square the waveform
    RelaxedAtomic<bool> saturate { false };    // "f"
    RelaxedAtomic<int> waveform { 0 };         // "g": 0..7
    RelaxedAtomic<bool> tempoSync { false };   // "h"
    RelaxedAtomic<int> clockType { 0 };        // "i": 0 straight, 1 triplet, 2 dotted
    ModulatedParam syncedRate { 8.0f };        // "j": synced rate index
    ModulatedParam freeRate { 0.3f };          // "k"
    ModulatedParam phase { 0.0f };             // "l"
    ModulatedParam offset { 0.5f };            // "m"
    ModulatedParam smoothing { 0.0f };         // "n"
    ModulatedParam level { 1.0f };             // "o"

    RelaxedAtomic<float> displayPhase { 0.0f };
    RelaxedAtomic<float> displayOutput { 0.0f };
};
