#pragma once

#include "dsp/filter/ResonatorUnitProc.h"
#include "tests/dsp/filter/reference/ResonatorUnitProcReference.h"

#include "tests/dsp/filter/reference/FilterTestSignals.h"

#include <cmath>

/** One resonator of the resonator engine (the pluck loop, its pan and its level) with its
    note, fine tuning, decay, colour, pan and level moving block by block as the engine moves
    them: today's and the fast one take the same settings. Shared by the kernel tests and the
    bench. */
namespace ResonatorRig
{
template <typename Unit>
void applySettings (Unit& unit, int block, bool moving)
{
    auto& resonator = unit.getResonator();
    const double t = moving ? block : 0.0;
    resonator.setNoteAndFine (36 + (int) (30.0 * (0.5 + 0.5 * std::sin (t * 0.013))), static_cast<float> (-1.0 + std::sin (t * 0.05)));
    resonator.setDecay (static_cast<float> (0.05 + 2.4 * (0.5 + 0.5 * std::sin (t * 0.021))));
    resonator.setColour (static_cast<float> (0.5 + 0.5 * std::sin (t * 0.034)));
    unit.setPan (static_cast<float> (0.5 + 0.5 * std::sin (t * 0.017)));
    unit.setLevelDecibels (static_cast<float> (-12.0 + 24.0 * (0.5 + 0.5 * std::sin (t * 0.027))));
}

/** Runs a unit over the buffer (one or two channels) in place in blocks of blockSize. */
template <typename Unit>
void run (Unit& unit, juce::AudioBuffer<float>& buffer, int blockSize, bool moving)
{
    FilterTestSignals::runInBlocks (unit, buffer, blockSize, [moving] (auto& u, int block) { applySettings (u, block, moving); });
}
} // namespace ResonatorRig
