#pragma once

#include "dsp/effects/engine/KwFxEngineBase.h"
#include "dsp/effects/units/dynamics/LookaheadLimiter.h"

/** Effect type 30 "LIMITER": input gain, then the look-ahead limiter with its threshold and
    release; no mix. Its latency is the limiter's window, in every state: the limiter keeps
    running while switched off (so it resumes with its look-ahead filled), and the dry
    signal that replaces it then is delayed by the same window. */
class LimiterFxEngine : public KwFxEngineBase
{
public:
    LimiterFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    int getLatencySamples() const override { return limiter.getLatencySamples(); }

    const LookaheadLimiter& getProcessor() const noexcept { return limiter; }

private:
    bool readRecord (int numSamples) noexcept;
    void processPiece (const juce::dsp::AudioBlock<float>& piece) noexcept;

    LookaheadLimiter limiter;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> inputGain { 1.0f };
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::None> dryAlign { 0 };
};
