/*
 * Pins down the bit crusher's arithmetic: how many levels a bit depth gives, which grid the output
 * lands on, where mode 0 goes silent and how wide the dither is. Crusher sets mode and quality
 * before it calls prepare, and the tests then run a sine or a constant through it in blocks of
 * 512.
 */
#include "dsp/effects/units/distortion/BitCrushUnit.h"
#include "dsp/effects/parts/FxParamMapping.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
/** A crusher in the mode at the bit depth, prepared at 48 kHz. */
struct Crusher : BitCrushUnit
{
    Crusher (int crushMode, int bits)
    {
        setMode (crushMode);
        setQuality (FxParamMapping::lofiQualityForBits (bits));
        prepare ({ 48000.0, 512, 2 });
    }
};

juce::AudioBuffer<float> sine (float amplitude)
{
    juce::AudioBuffer<float> buffer (2, 4800);
    double phase = 0.0;
    SignalTools::fillSine (buffer, 441.0, 48000.0, amplitude, phase);
    return buffer;
}
} // namespace

TEST (BitCrushUnit, BitDepthsReadTheirLevelCounts)
{
    BitCrushUnit unit;
    for (const int bits : { 1, 2, 4, 8, 12, 16 })
    {
        const float q = FxParamMapping::lofiQualityForBits (bits);
        // One bit gives 1 level step and 16 bits give 65535; the tolerance grows with the count,
        // from 0.002 to about 65.5.
        EXPECT_NEAR (unit.levelsFor (q), (float) ((1 << bits) - 1), 1.0e-3f * (float) (1 << bits)) << bits;
        EXPECT_NEAR (unit.stepFor (q) * unit.levelsFor (q), 1.0f, 1.0e-3f) << bits;
    }
}

TEST (BitCrushUnit, ModesOneAndTwoGiveMultiplesOfTheirStep)
{
    for (const int mode : { 1, 2 })
        for (const int bits : { 1, 3, 6, 10 })
        {
            Crusher unit (mode, bits);
            // The two modes need their own step, because levels times step is only known to be 1
            // within 0.001. At 10 bits the sine peaks near 818 steps, where such an error would
            // already be 0.8 of a step.
            const float step = mode == 1 ? 1.0f / unit.levelsFor (FxParamMapping::lofiQualityForBits (bits))
                                         : unit.stepFor (FxParamMapping::lofiQualityForBits (bits));
            auto buffer = sine (0.8f);
            SignalTools::processInBlocks (unit, buffer, 512);
            // Silence is a multiple of any step, so the grid check below means something only if
            // there is signal.
            EXPECT_GT (buffer.getMagnitude (0, buffer.getNumSamples()), 0.5f);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                {
                    const float units = buffer.getSample (ch, i) / step;
                    ASSERT_NEAR (units, std::round (units), 1.0e-3f) << "mode " << mode << ", " << bits << " bits, sample " << i;
                }
        }
}

TEST (BitCrushUnit, ModeZeroIsSilentBelowItsGate)
{
    Crusher unit (0, 16);
    // At 16 bits this peak still spans about 321 steps, so rounding alone cannot explain the
    // silence.
    auto buffer = sine (0.0049f);
    SignalTools::processInBlocks (unit, buffer, 512);
    EXPECT_EQ (buffer.getMagnitude (0, buffer.getNumSamples()), 0.0f);

    auto loud = sine (0.5f);
    SignalTools::processInBlocks (unit, loud, 512);
    EXPECT_GT (loud.getMagnitude (0, loud.getNumSamples()), 0.49f);
}

TEST (BitCrushUnit, DitherSpansOneSixteenBitStep)
{
    // Mode 2 at one step of 1: an input eps below the rounding edge rounds up only when the
    // dither (uniform within +-1.526e-5) exceeds eps.
    struct Case { float eps, share; };
    for (const auto& c : { Case { 1.0e-5f, (1.526f - 1.0f) / 3.052f }, Case { 2.0e-5f, 0.0f }, Case { -1.0e-5f, 1.0f - (1.526f - 1.0f) / 3.052f } })
    {
        Crusher unit (2, 1);
        // The rounding edge lies at half a step, so inputs placed around 0.5 rely on a step of
        // exactly 1.
        ASSERT_FLOAT_EQ (unit.stepFor (0.0f), 1.0f);
        juce::AudioBuffer<float> buffer (2, 48000);
        buffer.clear();
        for (int i = 0; i < 48000; ++i)
            buffer.setSample (0, i, 0.5f - c.eps);
        SignalTools::processInBlocks (unit, buffer, 512);

        int up = 0;
        for (int i = 0; i < 48000; ++i)
            up += buffer.getSample (0, i) > 0.5f ? 1 : 0;
        // The expected shares are about 0.172, 0 and 0.828. With 48000 independent draws the
        // spread is near 0.002, well inside the tolerance.
        EXPECT_NEAR (up / 48000.0f, c.share, 0.02f) << c.eps;
    }
}
