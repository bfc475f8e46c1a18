#include "dsp/effects/units/delay/ResoDelayFxEngine.h"
#include "tests/dsp/effects/units/delay/DelayFixture.h"

#include <gtest/gtest.h>

TEST (ResoDelayFxEngine, EchoesRingAtTheNoteOnlyWhileTheResonatorIsOn)
{
    // Note 21 plus fine at its centre is 440 Hz; a noise burst echoes 183.83 ms later.
    auto energyAtNote = [] (bool on)
    {
        DelayFixture f (3);
        auto& r = f.rig.fxData.resoDelay;
        f.record->time.base = 0.5f;
        r.resonatorOn = on;
        r.note.base = 21.0f;
        r.finePitch.base = 0.5f;
        r.decay.base = 0.5f;
        r.colour.base = 0.0f;

        juce::AudioBuffer<float> buffer (2, 48000);
        buffer.clear();
        juce::Random random (7);
        for (int i = 0; i < 480; ++i)
            for (int channel = 0; channel < 2; ++channel)
                buffer.setSample (channel, i, random.nextFloat() * 0.2f - 0.1f);
        f.run (buffer);

        // Well after the burst's echo has passed, only a resonator is still sounding.
        const int start = 9300 + 4800;
        return std::pair { SignalTools::toneAmplitude (buffer, 0, 440.0, 48000.0, start, 16384),
                           SignalTools::toneAmplitude (buffer, 0, 470.0, 48000.0, start, 16384) };
    };

    const auto on = energyAtNote (true);
    const auto off = energyAtNote (false);
    EXPECT_GT (SignalTools::decibels (on.first / on.second), 20.0f);
    EXPECT_LT (off.first, 1.0e-6f);
}

TEST (ResoDelayFxEngine, FirstEchoRingsAtTheNoteWithoutGlidingThere)
{
    // The record asks for 440 Hz from the start: the first echo (1 ms) rings there at once,
    // not after a glide from wherever the resonator stood before.
    DelayFixture f (3);
    auto& r = f.rig.fxData.resoDelay;
    f.record->time.base = 0.0f;
    r.note.base = 21.0f;
    r.finePitch.base = 0.5f;
    r.decay.base = 1.0f;
    r.colour.base = 0.0f;
    f.rig.connect (*f.unit);

    // From the first echo on, the ring is at the note and nowhere a semitone away.
    const auto out = f.impulseResponse (48 + 8192);
    const float atNote = SignalTools::toneAmplitude (out, 0, 440.0, 48000.0, 48, 8192);
    EXPECT_GT (SignalTools::decibels (atNote / SignalTools::toneAmplitude (out, 0, 415.3, 48000.0, 48, 8192)), 20.0f);
    EXPECT_GT (SignalTools::decibels (atNote / SignalTools::toneAmplitude (out, 0, 466.16, 48000.0, 48, 8192)), 20.0f);
}
