#pragma once

#include "base/ModulatedParam.h"

#include <array>

/** Settings of one gate-sequencer unit (keys "M_I0_".."M_I3_"), its 4 x 4 grid, and the cell
    its engine is playing. */
struct GateSeqUnitRecord
{
    static constexpr int numCells = 16;

    RelaxedAtomic<int> lane { 0 };             // "0"
    RelaxedAtomic<bool> power { true };        // "a"
    RelaxedAtomic<bool> tempoSync { true };    // "h"
    RelaxedAtomic<int> clockType { 0 };        // "i"
    ModulatedParam syncedRate { 11.0f };       // "j"
    ModulatedParam freeRate { 0.5f };          // "k"
    RelaxedAtomic<int> order { 0 };            // "d": visiting order 0..9
    RelaxedAtomic<bool> reverse { false };     // "e"
    RelaxedAtomic<int> stepSize { 16 };        // "c"
    ModulatedParam shuffle { 0.0f };           // "n"
    std::array<RelaxedAtomic<float>, numCells> cells {}; // "l0".."l9", "m0".."m5", row-major

    RelaxedAtomic<int> displayCell { -1 };     // -1 none
};
