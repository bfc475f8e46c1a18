/*
 * Exercises the plain reverb (type 31) and the modulated one (type 32) through the property tree
 * and the effect factory. The parameter mappings are checked as plain functions; the other tests
 * render an impulse or a steady tone and compare levels, lags or spectra. The fixture owns both
 * the rig and the unit. Its tests write properties after it is built but before the unit is
 * connected, and set the mix to wet only so that the dry signal does not hide the reverb.
 */
#include "dsp/effects/parts/FxParamMapping.h"
#include "dsp/effects/units/reverb/PlateReverbFxEngine.h"
#include "dsp/effects/units/createEffectUnit.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
struct ReverbFixture
{
    explicit ReverbFixture (int type = 31, double rate = 48000.0) : rig (rate, 512)
    {
        unit = createEffectUnit (type, &rig.fxData, &rig.modData, &rig.gateData);
    }

    // Connects the unit itself, so properties must be set before this call. The 512-sample blocks
    // match the size given to the rig.
    juce::AudioBuffer<float> impulseResponse (int length)
    {
        rig.connect (*unit);
        juce::AudioBuffer<float> buffer (2, length);
        SignalTools::fillImpulse (buffer);
        SignalTools::processInBlocks (*unit, buffer, 512);
        return buffer;
    }

    // The unit is handed pointers into the rig's data, so the rig is declared first: members are
    // destroyed in reverse order, and the unit goes before the data does.
    EngineRig rig;
    std::unique_ptr<KwFxEngineBase> unit;
};
} // namespace

TEST (PlateReverbFxEngine, MappingsFollowThePanelTexts)
{
    using namespace FxParamMapping;
    struct Case { const char* name; float value; float expected; float tolerance; };
    // A tolerance of 0 demands the exact value, as for the decay gain held at 0.98 and the gain of
    // -12 dB.
    const Case cases[] {
        { "pre-delay 0", reverbPreDelayMs (0.0f), 0.0f, 1e-4f },
        { "pre-delay 0.5", reverbPreDelayMs (0.5f), 91.46f, 0.05f },
        { "pre-delay 1", reverbPreDelayMs (1.0f), 500.0f, 0.1f },
        { "high-pass 0", reverbHighPassHz (0.0f), 20.01f, 1e-3f },
        { "high-pass 1", reverbHighPassHz (1.0f), 1300.0f, 0.1f },
        { "low-pass 0", reverbLowPassHz (0.0f), 300.01f, 1e-2f },
        { "low-pass 1", reverbLowPassHz (1.0f), 20000.1f, 1.0f },
        { "mod rate 0", modVerbRateHz (0.0f), 0.05f, 1e-4f },
        { "mod rate 0.3", modVerbRateHz (0.3f), 0.12f, 0.01f },
        { "mod rate 0.5", modVerbRateHz (0.5f), 0.32f, 0.01f },
        { "mod rate 1", modVerbRateHz (1.0f), 5.01f, 0.01f },
        { "decay 1 held", reverbDecayGain (1.0f), 0.98f, 0.0f },
        { "gain 0", gainTwelveDb (0.0f), -12.0f, 0.0f },
        { "damping 0.5", PlateReverbTank::dampingCutoff (reverbDampingPosition (0.5f), 48000.0), 8000.0f, 0.1f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.value, c.expected, c.tolerance) << c.name;
}

TEST (PlateReverbFxEngine, PreDelayDelaysTheWetSignal)
{
    // The lag at which the response with a pre-delay best matches the one without.
    struct Case { float preDelay; double sampleRate; };
    // Half way is about 91.46 ms, or some 4390 samples at 48 kHz; the full 500 ms is 22050 samples
    // at 44.1 kHz.
    const Case cases[] { { 0.5f, 48000.0 }, { 1.0f, 44100.0 }, { 0.25f, 96000.0 } };

    const auto response = [] (float preDelay, double sampleRate)
    {
        ReverbFixture f (31, sampleRate);
        f.rig.fxTree.setProperty ("F_H0_c0", preDelay, nullptr);
        f.rig.fxTree.setProperty ("F_H0_h0", 1.0f, nullptr); // wet only
        return f.impulseResponse ((int) sampleRate);
    };

    for (const auto& c : cases)
    {
        const int expected = (int) (FxParamMapping::reverbPreDelayMs (c.preDelay) * 0.001f * (float) c.sampleRate);
        const auto without = response (0.0f, c.sampleRate);
        const auto with = response (c.preDelay, c.sampleRate);
        int bestLag = 0;
        double best = 0.0;

        // Cross-correlates the two responses at lags around the expected one. Indices run from
        // expected - 50 to expected + 8241, so a new case needs a pre-delay of at least 50 samples
        // and a response long enough for the upper end. If no sum is positive, bestLag stays 0 and
        // the check fails.
        for (int lag = expected - 50; lag <= expected + 50; ++lag)
        {
            double sum = 0.0;
            for (int i = 0; i < 8192; ++i)
                sum += (double) with.getSample (0, i + lag) * without.getSample (0, i);
            if (sum > best)
            {
                best = sum;
                bestLag = lag;
            }
        }

        EXPECT_NEAR (bestLag, expected, 1) << c.preDelay;
    }
}

TEST (PlateReverbFxEngine, DecayAndDampingShapeTheTail)
{
    // Decay 0 leaves the first pass only; a longer decay keeps the tail; more damping
    // takes highs out of it.
    const auto tailLevel = [] (float decay, float damping, double lowHz, double highHz)
    {
        ReverbFixture f;
        f.rig.fxTree.setProperty ("F_H0_i0", decay, nullptr);
        f.rig.fxTree.setProperty ("F_H0_d0", damping, nullptr);
        f.rig.fxTree.setProperty ("F_H0_h0", 1.0f, nullptr);
        const auto response = f.impulseResponse (96000);
        EXPECT_TRUE (SignalTools::allFinite (response));
        // The first value is the level over half a second, starting one second in. The second is
        // the high tone's amplitude relative to the low tone's from 0.25 s to 0.75 s; as a ratio
        // it shows the tail's colour apart from its loudness.
        return std::pair<float, float> { SignalTools::rms (response, 0, 48000, 24000),
                                         SignalTools::toneAmplitude (response, 0, highHz, 48000.0, 12000, 24000)
                                             / SignalTools::toneAmplitude (response, 0, lowHz, 48000.0, 12000, 24000) };
    };

    // Only the level is read here, since with no decay the ratio would compare two nearly silent
    // amplitudes.
    EXPECT_LT (tailLevel (0.0f, 0.5f, 500.0, 8000.0).first, 1.0e-5f);
    EXPECT_GT (tailLevel (0.8f, 0.5f, 500.0, 8000.0).first, 1.0e-4f);
    EXPECT_LT (tailLevel (0.8f, 1.0f, 500.0, 8000.0).second, tailLevel (0.8f, 0.0f, 500.0, 8000.0).second);
}

TEST (PlateReverbFxEngine, LoudInputDucksTheWetSignal)
{
    // A steady loud tone against the same with no ducking: sensitivity 1 lowers the wet
    // signal by far more than 12 dB.
    const auto wetLevel = [] (float sensitivity)
    {
        ReverbFixture f;
        f.rig.fxTree.setProperty ("F_H0_h0", 1.0f, nullptr);
        f.rig.fxTree.setProperty ("F_H0_k0", sensitivity, nullptr);
        f.rig.connect (*f.unit);
        f.rig.runSine (*f.unit, 300.0, 200, 0.9f);
        return SignalTools::rms (f.rig.output, 0);
    };

    // Dividing by the unducked level cancels the reverb's own gain; -12 dB is about a quarter of
    // the amplitude.
    EXPECT_LT (SignalTools::decibels (wetLevel (1.0f) / wetLevel (0.0f)), -12.0f);
}

TEST (PlateReverbFxEngine, ModulatedReverbMovesInputOrTail)
{
    // Position "Input" and "Tail" each change the tail against the plain reverb's.
    const auto render = [] (int type, int position)
    {
        ReverbFixture f (type);
        // Type 32 reads the F_H1 properties and type 31 the F_H0 ones, so wet only is set in each
        // group. If one were missed, the difference in mix alone could pass for modulation.
        if (type == 32)
        {
            f.rig.fxTree.setProperty ("F_H1_m0", position, nullptr);
            f.rig.fxTree.setProperty ("F_H1_n0", 0.8f, nullptr);
            f.rig.fxTree.setProperty ("F_H1_o0", 1.0f, nullptr);
            f.rig.fxTree.setProperty ("F_H1_h0", 1.0f, nullptr);
        }
        else
        {
            f.rig.fxTree.setProperty ("F_H0_h0", 1.0f, nullptr);
        }
        return f.impulseResponse (48000);
    };

    const auto plain = render (31, 0);
    for (const int position : { 0, 1 })
    {
        const auto moved = render (32, position);
        float difference = 0.0f;
        // Looks only at the second half of the one-second response, where the tail has had time to
        // drift from the plain one.
        for (int i = 24000; i < 48000; ++i)
            difference = juce::jmax (difference, std::abs (moved.getSample (0, i) - plain.getSample (0, i)));
        EXPECT_GT (difference, 1.0e-4f) << position;
        EXPECT_TRUE (SignalTools::allFinite (moved));
    }
}

TEST (PlateReverbFxEngine, MonoBlockGivesTheWetSignalOnItsChannel)
{
    EngineRig rig (48000.0, 256);
    // Set before connect, so that the unit is set up for a single channel.
    rig.spec.numChannels = 1;
    rig.fxTree.setProperty ("F_H0_h0", 1.0f, nullptr);
    auto unit = createEffectUnit (31, &rig.fxData, &rig.modData, &rig.gateData);
    rig.connect (*unit);

    juce::AudioBuffer<float> buffer (1, 24000);
    SignalTools::fillImpulse (buffer);
    SignalTools::processInBlocks (*unit, buffer, 256);
    EXPECT_TRUE (SignalTools::allFinite (buffer));
    // Measures from 0.1 s on, so the level comes from the tail and not from the impulse.
    EXPECT_GT (SignalTools::rms (buffer, 0, 4800), 1.0e-4f);
}

TEST (PlateReverbFxEngine, MonoBlockAfterAStereoPreparationRunsOnItsOwnPair)
{
    ReverbFixture f;
    f.rig.fxTree.setProperty ("F_H0_h0", 1.0f, nullptr);
    f.rig.connect (*f.unit);

    // Unlike the test above, the rig's channel count stays at its default and only the rendered
    // buffer is mono.
    juce::AudioBuffer<float> buffer (1, 24000);
    SignalTools::fillImpulse (buffer);
    SignalTools::processInBlocks (*f.unit, buffer, 512);
    EXPECT_TRUE (SignalTools::allFinite (buffer));
    EXPECT_GT (SignalTools::rms (buffer, 0, 4800), 1.0e-4f);
}
