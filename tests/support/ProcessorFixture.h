#pragma once

#include "core/KWCorvelAudioProcessor.h"
#include "tests/support/FakePlayHead.h"

#include <gtest/gtest.h>

/** A prepared processor with a fake transport, and helpers to run blocks through it. */
class ProcessorFixture : public testing::Test
{
protected:
    ProcessorFixture();

    void prepare (double sampleRate, int blockSize);

    /** Runs one block, bypassed when asked (as the host's bypass does); the play head
        advances when it is playing. */
    void processBlock (juce::AudioBuffer<float>& buffer, bool bypassed = false);

    /** Runs count blocks of the prepared size filled with a sine of the given frequency and
        returns the last block's output. */
    juce::AudioBuffer<float> runSine (float frequency, float amplitude, int count);

    /** Sets a host parameter through the host-parameter state, as a host would. */
    void setHostParameter (const juce::String& id, float plainValue);

    /** Sets the effect chain string, as the editor's rack would ("FX:10" is the default). */
    void setEffectChain (const juce::String& chain);

    std::unique_ptr<KWCorvelAudioProcessor> processor;
    FakePlayHead playHead;
    juce::MidiBuffer midi;
    double sampleRate = 48000.0;
    int blockSize = 512;
    double phase = 0.0;
};
