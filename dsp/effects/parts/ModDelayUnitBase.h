#pragma once

#include <juce_dsp/juce_dsp.h>

/** What the modulated-delay units (vibrato, choruses, flangers) share: the rate and the sizes
    they were prepared for. Each runs at most two channels (further ones pass) in pieces of at
    most the prepared block. */
class ModDelayUnitBase : public juce::dsp::ProcessorBase
{
protected:
    /** Stores the rate and sizes of the host's spec and returns the spec the unit's parts are
        prepared with: one or two channels, the prepared block length. */
    juce::dsp::ProcessSpec prepareFrame (const juce::dsp::ProcessSpec& spec) noexcept;

    double sampleRate = 48000.0;
    float samplesPerMs = 48.0f;
    size_t numChannels = 2;
    size_t maxBlock = 512;
};
