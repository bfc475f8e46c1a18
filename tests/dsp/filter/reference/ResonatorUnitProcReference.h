#pragma once

// Today's ResonatorUnitProc as it was before the filter kernels were made fast (the
// framework's panner and gain after the resonator), kept as the reference the fast forms are
// held to (tests) and timed against (bench).

#include "tests/dsp/filter/reference/KwPluckResonator2Reference.h"

namespace reference
{
/** One resonator of the resonator engine: a pluck resonator, a panner and a gain, run in
    that order in place on stereo blocks. */
class ResonatorUnitProc : public juce::dsp::ProcessorBase
{
public:
    ResonatorUnitProc();

    void prepare (const juce::dsp::ProcessSpec& spec) override { chain.prepare (spec); }
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override { chain.process (context); }
    void reset() override { chain.reset(); }

    KwPluckResonator2& getResonator() noexcept { return chain.get<resonatorIndex>(); }
    const KwPluckResonator2& getResonator() const noexcept { return chain.get<resonatorIndex>(); }
    /** Pan position 0..1, 0.5 centred. */
    void setPan (float position);
    void setLevelDecibels (float decibels) noexcept;

private:
    enum { resonatorIndex, pannerIndex, gainIndex };

    juce::dsp::ProcessorChain<KwPluckResonator2, juce::dsp::Panner<float>, juce::dsp::Gain<float>> chain;
};
} // namespace reference
