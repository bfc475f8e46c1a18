#pragma once

#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/LinearDelay.h"
#include "dsp/modulation/KwModEngineBase.h"

struct EnvfUnitRecord;

/** The engine of an envelope-follower unit (unit indexes 12-15, keys "M_C0_".."M_C3_"):
    writes bus channel 12 + instance. Each block it takes a mono copy of the main signal (as
    the rack sees it, after the input gain) or of the side-chain block, delays it, runs it
    through a mean-square detector and an attack/release follower with an input gain, and
    writes the envelope, unclipped, into its channel. */
class KwEnvfEngine : public KwModEngineBase
{
public:
    KwEnvfEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);
    ~KwEnvfEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    void publishState() override;

    float getDelayInSamples() const noexcept { return delayInSamples; }
    const EnvelopeFollower& getFollower() const noexcept { return follower; }

private:
    /** The block's mono detector input: the side chain's or the main block's one channel
        where it holds the whole block, else the input scratch filled with it. */
    const float* readInput (const juce::dsp::AudioBlock<float>& mainBlock, bool fromSideChain, int numSamples) noexcept;

    void updateParameters (int numSamples) noexcept;

    /** The controls (as modulated, before they are clamped) the follower and the delay were
        last set from, so that a block whose controls did not move skips the exponentials;
        NaN after prepare. */
    struct AppliedControls
    {
        float inputGain, delay, rise, fall;
    };

    /** Sets the follower and the delay from the controls that moved. */
    [[gnu::noinline]] void applyControls (const AppliedControls& controls) noexcept;

    EnvfUnitRecord& record;
    AppliedControls applied {};
    LinearDelay detectorDelay;
    float delayInSamples = 0.0f;
    RmsDetector meanSquare;
    EnvelopeFollower follower;
    double detectorRate = 44100.0;
    juce::AudioBuffer<float> inputScratch;
};
