/*
 * Checks the tremolo alone against a closed formula, then inside the tremolo reverb, where its
 * place before or after the plate changes how far the output dips. Constant inputs make the gain
 * readable straight from the output samples, while noise through the reverb is judged by the
 * levels of short windows.
 */
#include "dsp/effects/units/reverb/TremoloUnit.h"
#include "dsp/effects/parts/FxParamMapping.h"
#include "dsp/effects/units/createEffectUnit.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

TEST (TremoloUnit, FullyDryIsTheInput)
{
    TremoloUnit unit;
    unit.setRate (5.0f);
    unit.setDepth (0.0f);
    unit.prepare ({ 48000.0, 256, 2 });

    juce::AudioBuffer<float> buffer (2, 4096);
    double phase = 0.0;
    SignalTools::fillSine (buffer, 440.0, 48000.0, 0.5f, phase);
    const juce::AudioBuffer<float> input (buffer);
    SignalTools::processInBlocks (unit, buffer, 256);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4096; ++i)
            EXPECT_FLOAT_EQ (buffer.getSample (ch, i), input.getSample (ch, i));
}

TEST (TremoloUnit, ChannelsBeyondThePreparedOnesPass)
{
    TremoloUnit unit;
    unit.setRate (5.0f);
    unit.setDepth (1.0f);
    // One channel is prepared and two are processed, so full depth must shape channel 0 while
    // channel 1 stays at exactly 1.
    unit.prepare ({ 48000.0, 256, 1 });

    juce::AudioBuffer<float> buffer (2, 1024);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 1.0f, buffer.getNumSamples());
    SignalTools::processInBlocks (unit, buffer, 256);
    EXPECT_LT (buffer.getSample (0, 10), 0.01f); // the LFO starts from silence
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        ASSERT_EQ (buffer.getSample (1, i), 1.0f) << i;
}

TEST (TremoloUnit, FullDepthFollowsTheSineFromSilence)
{
    // A constant input becomes the LFO: 0.5 + 0.5 sin (2 pi (f t + 0.75)), from 0 up to 1.
    const double rate = 48000.0;
    TremoloUnit unit;
    unit.setRate (-4.0f); // its magnitude counts
    unit.setDepth (1.0f);
    unit.prepare ({ rate, 512, 2 });

    juce::AudioBuffer<float> buffer (2, 24000);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 1.0f, buffer.getNumSamples());
    // At 4 Hz a cycle is 12000 samples, so 333-sample blocks end at varying points of it and the
    // LFO's phase has to carry over from block to block. The last block holds only 24 samples.
    SignalTools::processInBlocks (unit, buffer, 333);

    for (int i = 0; i < 24000; i += 97)
    {
        // At i = 0 the sine is three quarters through its cycle and the gain is 0; after 3000
        // samples it is 0.5 and after 6000 it is 1.
        const double expected = 0.5 + 0.5 * std::sin (juce::MathConstants<double>::twoPi * (4.0 * i / rate + 0.75));
        EXPECT_NEAR (buffer.getSample (0, i), expected, 0.01) << i;
        EXPECT_EQ (buffer.getSample (1, i), buffer.getSample (0, i));
    }
}

TEST (TremoloUnit, TremoloReverbRunsItBeforeOrAfterThePlate)
{
    // Noise through the wet-only tremolo reverb at 4 Hz, full depth. After the plate the
    // tremolo silences the output at each trough; before it the tank smears the troughs.
    auto troughToCrest = [] (int position, float depth, int channels = 2)
    {
        // The result is the quietest window's level over the loudest: near 0 for full troughs,
        // closer to 1 for a steady output. A fresh rig for each call keeps one run's tail out of
        // the next.
        EngineRig rig;
        rig.spec.numChannels = (juce::uint32) channels;
        auto& r = rig.fxData.tremVerb;
        r.tremoloPosition = position;
        r.tremoloDepth.base = depth;
        r.tremoloRate.base = 0.6541f; // about 4 Hz
        r.mix.base = 1.0f;
        r.decay.base = 0.8f;
        auto unit = createEffectUnit (33, &rig.fxData, &rig.modData, &rig.gateData);
        rig.connect (*unit);

        juce::AudioBuffer<float> buffer (channels, 96000);
        juce::Random random (5);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, random.nextFloat() - 0.5f);
        SignalTools::processInBlocks (*unit, buffer, 512);

        float lo = 1.0e9f, hi = 0.0f;
        // The first half is skipped to let the tank fill. At 48 kHz a 240-sample window is 5 ms,
        // short against a 250 ms cycle, so a trough is not averaged away.
        for (int start = 48000; start + 240 <= 96000; start += 240)
        {
            const float level = SignalTools::rms (buffer, 0, start, 240);
            lo = juce::jmin (lo, level);
            hi = juce::jmax (hi, level);
        }
        return lo / hi;
    };

    EXPECT_NEAR (FxParamMapping::tremoloRateHz (0.6541f), 4.0f, 0.1f);
    const float post = troughToCrest (1, 1.0f), pre = troughToCrest (0, 1.0f), none = troughToCrest (1, 0.0f);
    EXPECT_LT (post, 0.05f);
    EXPECT_GT (pre, 2.0f * post);
    // Noise levels vary from window to window even without tremolo, so the ratio at zero depth is
    // compared with the pre-plate one and not with 1.
    EXPECT_GT (none, pre);

    // A one-channel unit runs the plate on a pair: the tremolo after it works on both.
    EXPECT_LT (troughToCrest (1, 1.0f, 1), 0.05f);
}
