#pragma once

#include "dsp/common/HalfBandOversampler.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>

/** The frame of the oversampled waveshapers: a 2x half-band polyphase IIR oversampler
    below 192 kHz (none from 192 kHz up), built anew in every prepare; the shaping runs on
    the upsampled block. A bypassed context copies its input; channels beyond those
    prepared pass unchanged; a block longer than prepared runs in pieces. */
class OversampledShaper : public juce::dsp::ProcessorBase
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** 2 below 192 kHz, else 1. */
    int getOversamplingFactor() const noexcept { return factor; }
    /** The oversampler's delay in host samples (0 without one). */
    float getLatencyInSamples() const noexcept;
    /** That delay rounded to whole samples, as a host is told. */
    int getLatencySamples() const noexcept;

protected:
    /** Called by prepare with the rate (floored at 8000 Hz) and factor set; processingSpec
        holds the processing rate and block length. */
    virtual void prepareShaper (const juce::dsp::ProcessSpec& processingSpec) = 0;
    virtual void resetShaper() noexcept = 0;
    /** Shapes a block at the processing rate in place. */
    virtual void shape (const juce::dsp::AudioBlock<float>& block) noexcept = 0;

    double rate = 44100.0;
    int factor = 1;

private:
    void processPiece (const juce::dsp::AudioBlock<float>& piece) noexcept;

    std::unique_ptr<HalfBandOversampler> oversampler;
    juce::uint32 numChannels = 0, maximumBlockSize = 0;
};
