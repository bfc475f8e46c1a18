#pragma once

#include "dsp/effects/parts/DuckerStage.h"
#include "dsp/effects/units/delay/ReverseBuffer.h"
#include "dsp/effects/parts/StereoPhaseBlock.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

/** What the stereo and multi-tap delays share: an LFO on the delay time, the reverse
    buffer, the input gain, a high-pass and a low-pass stage in the loop, saturating feedback
    with a polarity switch, the ducker and a dry/wet mixer round the whole unit. A derived
    unit owns the memories and runs the loop over a block whose delay times (in samples,
    one per sample and channel) are ready. Up to two channels; further channels pass. */
class DelayUnitBase : public juce::dsp::ProcessorBase
{
public:
    /** Inputs in engineering units; set them, then call updateParameters. */
    struct Inputs
    {
        float lfoRateHz = 0.0f;
        float lfoStereoOffset = 0.0f;   // 0..1, phase distance of the right LFO
        float lfoDepth = 0.0f;
        float modulationWidthMs = 0.0f;
        int waveform = 0;               // 0 sine, 1 triangle
        float feedback = 0.0f;          // the loop's gain before its tanh
        bool invert = false;
        float mix = 1.0f;
        float leftDelayMs = 100.0f;
        float rightDelayMs = 100.0f;
        float inputGainDb = 0.0f;
        float highPassHz = 20.0f;
        float lowPassHz = 20000.0f;
        bool ducking = false;
        float duckSensitivity = 0.0f;
        float duckReleaseSeconds = 0.5f;
        bool reverse = false;
    };

    DelayUnitBase();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    /** Moves the inputs into the ramps' targets and the stages' coefficients. */
    virtual void updateParameters();
    /** updateParameters, then every ramp jumps to its target: for an owner's first block,
        so the unit starts at its settings instead of gliding to them. */
    void snapToInputs();

    Inputs inputs;

    static constexpr int maxChannels = 2;

    /** Bytes of the memories that this unit allocates. */
    virtual size_t getMemoryBytes() const noexcept;

protected:
    /** One-pole TPT stage: G = t / (1 + t), t = tan (pi x cutoff / rate). */
    struct OnePole
    {
        float G = 0.0f;
        std::array<float, maxChannels> state {};

        float lowPass (int channel, float x) noexcept
        {
            auto& s = state[(size_t) channel];
            const float v = (x - s) * G;
            const float y = v + s;
            s = y + v;
            return y;
        }
    };

    float runStages (int channel, float x) noexcept
    {
        const float high = x - highPass.lowPass (channel, x);
        return lowPass.lowPass (channel, high);
    }

    virtual void prepareMemories (const juce::dsp::ProcessSpec& spec) = 0;
    virtual void resetMemories() = 0;
    /** The longest delay, in samples, that a read may ask for. */
    virtual float getMaximumDelaySamples() const noexcept = 0;
    /** Runs the memories over channels 0..numChannels-1 of the block (after the input gain),
        writing the wet output in place; delayTimes holds the times in samples. */
    virtual void runLoop (const juce::dsp::AudioBlock<float>& block, int numChannels) noexcept = 0;
    /** Turns the LFO block into a modulation value; the stereo delay ramps its depth. */
    virtual void scaleModulation (int numSamples, int numChannels) noexcept;
    /** Jumps the derived unit's own ramps to their targets. */
    virtual void snapOwnRamps() noexcept {}

    double sampleRate = 48000.0;
    float samplesPerMs = 48.0f;
    int preparedBlock = 0;
    int preparedChannels = 0;
    int maximumBlock = 0;
    juce::AudioBuffer<float> delayTimes;   // per sample, in samples; first the LFO
    juce::AudioBuffer<float> loopScratch;  // wet values inside a loop piece
    std::array<float, maxChannels> feedbackValue {};
    std::array<juce::SmoothedValue<float>, maxChannels> feedbackRamps;
    juce::SmoothedValue<float> depthRamp { 0.0f };
    OnePole highPass, lowPass;

private:
    void setStageCutoff (OnePole& stage, float& current, float hz) noexcept;
    void settleStates() noexcept;
    void processPiece (const juce::dsp::AudioBlock<float>& block, int numChannels) noexcept;

    StereoPhaseBlock phaseBlock;
    std::array<juce::dsp::LookupTableTransform<float>, 2> waveforms;
    std::array<juce::SmoothedValue<float>, maxChannels> baseDelayRamps;
    juce::SmoothedValue<float> stereoRamp { 0.0f };
    juce::dsp::Gain<float> inputGain;
    ReverseBuffer reverseBuffer;
    bool reverseActive = false;
    DuckerStage ducker;
    bool duckerActive = false;
    juce::dsp::DryWetMixer<float> mixer;
    float highPassCutoff = -1.0f, lowPassCutoff = -1.0f;
};
