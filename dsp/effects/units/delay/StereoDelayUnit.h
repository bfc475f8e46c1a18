#pragma once

#include "dsp/effects/units/delay/DelayUnitBase.h"

/** One delay memory per channel (up to 5.6 s), optionally routed ping-pong: the summed
    input enters the left memory, the left output enters the right memory and the right
    output feeds back into the left. An optional processor in the feedback path (a pitch
    shifter, say) treats every repeat once more. */
class StereoDelayUnit : public DelayUnitBase
{
public:
    /** Ping-pong routing; a one-channel block runs the per-channel path. */
    bool pingPong = false;
    /** The longest delay a read may ask for, in samples (the memory's own limit applies too). */
    float maximumDelaySamples = 1.0e9f;

    /** A processor run on the feedback signal before its tanh, or null. It must be prepared
        for this unit's rate, maximum block and two channels, and must be reset by its owner. */
    void setFeedbackInsert (juce::dsp::ProcessorBase* insert) noexcept { feedbackInsert = insert; }

    size_t getMemoryBytes() const noexcept override;
    /** The memory's limit in samples (0 before prepare). */
    int getMemoryMaximumDelay() const noexcept { return memory.getMaximumDelayInSamples(); }

    static constexpr double maximumDelaySeconds = 5.6;

private:
    void prepareMemories (const juce::dsp::ProcessSpec& spec) override;
    void resetMemories() override;
    float getMaximumDelaySamples() const noexcept override;
    void runLoop (const juce::dsp::AudioBlock<float>& block, int numChannels) noexcept override;
    void runChannelsPiece (const juce::dsp::AudioBlock<float>& block, int numChannels, int start, int length) noexcept;
    void runPingPongPiece (const juce::dsp::AudioBlock<float>& block, int start, int length) noexcept;
    /** The feedback signal of a piece: the wet output, or what the insert makes of it. */
    const juce::AudioBuffer<float>& feedbackSource (int numChannels, int length) noexcept;

    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> memory;
    juce::dsp::ProcessorBase* feedbackInsert = nullptr;
    juce::AudioBuffer<float> insertScratch;
};
