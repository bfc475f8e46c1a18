#pragma once

#include "dsp/effects/engine/KwFxEngineBase.h"

/** What the modulation effect units share as rack units: at the start of each piece of at
    most the prepared block length they read their record, switch with the base's ramps on
    power and control-sequencer lane, run their processor on channels 0 and 1 (further
    channels pass) and, where the record has a mix, mix in the base's dry/wet stage. While
    switched off and settled the processor rests, and it starts from silence when switched on
    again. */
class ModulationFxEngine : public KwFxEngineBase
{
public:
    using KwFxEngineBase::KwFxEngineBase;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

protected:
    /** What a unit takes from its record for one piece. */
    struct PieceSettings
    {
        bool power = true;
        int lane = 0;
        /** Wet proportion of the dry/wet stage; below 0 for a record without a mix. */
        float mix = -1.0f;
    };

    /** Reads the record and the modulation for a piece of n samples and hands the mapped
        values to the processor. */
    virtual PieceSettings readRecord (int numSamples) noexcept = 0;
    /** Prepares the processor for at most two channels. */
    virtual void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) = 0;
    virtual void resetUnit() noexcept = 0;
    virtual void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept = 0;

    /** The record's mix with its modulation, 0..1: the ends are exact, so a mix of 0 is the
        dry signal alone and 1 the effect alone (the 1e-7 floor would leak either at -70 dB). */
    float modulatedMix (const ModulatedParam& param, int numSamples) const noexcept;

private:
    void processPiece (const juce::dsp::AudioBlock<float>& piece) noexcept;

    bool resting = false;
};
