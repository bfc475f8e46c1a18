#pragma once

#include "dsp/modulation/KwModEngineBase.h"

#include <array>

struct MacroControlRecord;

/** The engine of a macro unit (unit indexes 40-41): writes up to four controls, each a knob
    value gliding over 512 samples or a button state, on channels 40 + 4 x instance + k.
    Control 0's record holds the unit's lane and how many controls it shows. */
class KwMacroEngine : public KwModEngineBase
{
public:
    static constexpr int controlsPerUnit = 4;

    KwMacroEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);
    ~KwMacroEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    const Ramp& getKnobRamp (int control) const noexcept;

private:
    /** process's work for a block of the length asked for. Built for AVX2 too (the inline
        fills of one value), one call a piece. */
    void processPiece (int numSamples) noexcept;

    /** Writes the first count controls' channels, times a settled gate's gain (gate, as
        steadyGateGain gives it), and puts those the lane gate must still scale (all written,
        when it fades) into toGate; returns how many. Inline in processPiece, its one caller. */
    forcedinline int renderControls (const juce::dsp::AudioBlock<float>& channels, int count, int numSamples,
                                     float gate, float** toGate) noexcept;

    /** Writes one control's channel times heldGain, its knob gliding on the ramp given;
        returns false when its mode writes nothing. Inline in renderControls, its one caller,
        which runs it for every control every piece. */
    forcedinline bool renderControl (MacroControlRecord& record, Ramp& ramp, float* samples, int numSamples,
                                     float heldGain) noexcept;

    /** The unit's four control records (its instance picks them once). */
    MacroControlRecord* const records;
    std::array<Ramp, controlsPerUnit> knobRamps {};
};
