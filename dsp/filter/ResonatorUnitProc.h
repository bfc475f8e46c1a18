#pragma once

#include "dsp/common/PanGainStage.h"
#include "dsp/filter/KwPluckResonator2.h"

/** One resonator of the resonator engine: a pluck resonator, a square-root 3 dB panner and a
    gain (0.05 s ramp), run in that order in place on stereo blocks. */
class ResonatorUnitProc : public juce::dsp::ProcessorBase
{
public:
    ResonatorUnitProc();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    KwPluckResonator2& getResonator() noexcept { return resonator; }
    const KwPluckResonator2& getResonator() const noexcept { return resonator; }

    /** Pan position 0..1, 0.5 centred. */
    void setPan (float position);
    void setLevelDecibels (float decibels) noexcept;

private:
    KwPluckResonator2 resonator;
    PanGainStage panAndLevel { 0.05 };
};
