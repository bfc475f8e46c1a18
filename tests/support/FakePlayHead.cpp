/*
 * Simulates a host transport: setPlaying and setLoop store its state, and advance moves the
 * position on by a block's length.
 */
#include "tests/support/FakePlayHead.h"

void FakePlayHead::setPlaying (bool shouldPlay, double ppq, double bpm)
{
    info.setIsPlaying (shouldPlay);
    info.setPpqPosition (ppq);
    info.setBpm (bpm);
}

void FakePlayHead::setLoop (double startPpq, double endPpq)
{
    info.setIsLooping (true);
    info.setLoopPoints (juce::AudioPlayHead::LoopPoints { startPpq, endPpq });
}

void FakePlayHead::advance (int numSamples, double sampleRate)
{
    if (! info.getPpqPosition().hasValue())
        return;

    const double bpm = info.getBpm().orFallback (120.0);
    // At 120 bpm and 48 kHz, 24000 samples add one quarter note.
    double ppq = *info.getPpqPosition() + numSamples / sampleRate * bpm / 60.0;

    // The overshoot is kept: in a loop from 0 to 4, position 4.25 becomes 0.25.
    if (info.getIsLooping())
        if (auto loop = info.getLoopPoints(); loop.hasValue() && ppq >= loop->ppqEnd)
            ppq = loop->ppqStart + (ppq - loop->ppqEnd);

    info.setPpqPosition (ppq);
}
