#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A host transport that tests set by hand. */
class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return hasPosition ? juce::Optional<PositionInfo> (info) : juce::nullopt; }

    void setPlaying (bool shouldPlay, double ppq, double bpm);
    void setLoop (double startPpq, double endPpq);
    /** Moves the position on by a block of the given length. */
    void advance (int numSamples, double sampleRate);

    PositionInfo info;
    bool hasPosition = true;
};
