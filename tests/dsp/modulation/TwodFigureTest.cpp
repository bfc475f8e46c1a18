// The 2-D LFO's figures from one reduction and the angle-sum rules (evalTwodFigure and
// evalBentTwodFigure), against the plain figures times the size and halved, as the engine
// worked them out before: over moving, noisy and stepped phases at three sample rates, with
// the shape angle and the size moving from block to block, over blocks of many lengths.

#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "tests/dsp/modulation/reference/WaveformReference.h"
#include "dsp/common/GlideRamp.h"
#include "dsp/modulation/TwodShapes.h"

#include <gtest/gtest.h>

namespace
{
using namespace KernelSignals;

constexpr int length = 9000;
constexpr int blockLengths[] { 1, 7, 39, 8, 61, 2, 15, 64, 9, 3, 40 };

std::vector<std::vector<float>> phaseSignals (double sampleRate)
{
    return { movingPhases (sampleRate, 25.0, length, 0.1), noise (length, 3), steppedPhases (length, 8) };
}

void expectClose (const std::vector<float>& reference, const std::vector<float>& fast)
{
    EXPECT_LT (errorDb (reference, fast), -100.0);
    EXPECT_LT (peakErrorDb (reference, fast), -100.0);
}
} // namespace

TEST (TwodFigure, ASteadyShapeIsThePlainFigureScaledAndHalved)
{
    for (double sampleRate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& phases : phaseSignals (sampleRate))
            for (bool phasesInX : { true, false }) // in the x block, as the engine runs it, and apart
                for (int figure = 0; figure < numTwodShapes; ++figure)
                {
                    SCOPED_TRACE ("figure " + std::to_string (figure) + " at " + std::to_string (sampleRate)
                                  + (phasesInX ? ", phases in x" : ", phases apart"));
                    const std::vector<float> initialX (phasesInX ? phases : std::vector<float> (length, -5.0f));
                    std::vector<float> expectedX (initialX), expectedY (length), x (initialX), y (length, 9.0f);

                    for (int start = 0, block = 0; start < length; ++block)
                    {
                        const int n = juce::jmin (blockLengths[static_cast<size_t> (block) % std::size (blockLengths)], length - start);
                        const size_t at = static_cast<size_t> (start);
                        // The shape sweeps its whole range and the size shrinks to almost nothing.
                        const float shape = 0.5f + 0.5f * std::sin (0.05f * static_cast<float> (block));
                        const float phi = juce::jlimit (1.0e-7f, 0.9999999f, shape) * twodShapeAngle (figure);
                        const float scale = juce::jmax (1.0e-7f, 1.0f - static_cast<float> (start) / length);

                        std::fill (expectedY.begin() + start, expectedY.begin() + start + n, phi);
                        referenceEvalScaledTwodShape (figure, expectedX.data() + at, expectedY.data() + at,
                                                      phasesInX ? expectedX.data() + at : phases.data() + at, n, scale);
                        evalTwodFigure (figure, x.data() + at, y.data() + at, phasesInX ? x.data() + at : phases.data() + at, n,
                                        twodSinCos (phi), scale);
                        start += n;
                    }

                    expectClose (expectedX, x);
                    expectClose (expectedY, y);

                    // A block's tail, run through scratch, keeps the arithmetic of the whole
                    // chunks: one angle and size give the same bits in one block as in many.
                    const auto bend = twodSinCos (0.3f * twodShapeAngle (figure));
                    std::vector<float> wholeX (initialX), wholeY (length), piecesX (initialX), piecesY (length);
                    evalTwodFigure (figure, wholeX.data(), wholeY.data(), phasesInX ? wholeX.data() : phases.data(), length,
                                    bend, 0.8f);

                    for (int start = 0, block = 0; start < length; ++block)
                    {
                        const int n = juce::jmin (blockLengths[static_cast<size_t> (block) % std::size (blockLengths)], length - start);
                        const size_t at = static_cast<size_t> (start);
                        evalTwodFigure (figure, piecesX.data() + at, piecesY.data() + at,
                                        phasesInX ? piecesX.data() + at : phases.data() + at, n, bend, 0.8f);
                        start += n;
                    }

                    EXPECT_EQ (wholeX, piecesX);
                    EXPECT_EQ (wholeY, piecesY);
                }
}

TEST (TwodFigure, AGlidingShapeIsThePlainFigureAtEachSamplesAngle)
{
    // Glides of 512 steps re-aimed every block, as the engine steps them, and angles of noise;
    // a size of 0.8, and one of almost nothing, which the steady test's shrinking size reaches
    // with too little energy to show.
    for (double sampleRate : { 44100.0, 48000.0, 96000.0 })
        for (bool noisyAngles : { false, true })
            for (float scale : { 0.8f, 1.0e-7f })
                for (int figure = 0; figure < numTwodShapes; ++figure)
                {
                    SCOPED_TRACE ("figure " + std::to_string (figure) + (noisyAngles ? ", noisy angles" : ", glides")
                                  + ", scale " + juce::String (scale).toStdString());
                    const auto phases = movingPhases (sampleRate, 40.0, length, 0.7);
                    const auto targets = sine (sampleRate, 3.0, length, 0.5f);
                    auto angles = noise (length, 17, 0.0f, 6.3f);
                    GlideRamp ramp;
                    ramp.reset (512);

                    for (int i = 0; i < length && ! noisyAngles; ++i)
                    {
                        if (i % 39 == 0)
                            ramp.setTargetValue (0.5f + targets[static_cast<size_t> (i)]);
                        angles[static_cast<size_t> (i)] = twodShapeAngle (figure) * ramp.getNextValue();
                    }

                    std::vector<float> expectedX (phases), expectedY (angles), x (phases), y (angles);
                    for (int start = 0, block = 0; start < length; ++block)
                    {
                        const int n = juce::jmin (blockLengths[static_cast<size_t> (block) % std::size (blockLengths)], length - start);
                        const size_t at = static_cast<size_t> (start);
                        referenceEvalScaledTwodShape (figure, expectedX.data() + at, expectedY.data() + at, expectedX.data() + at, n, scale);
                        evalBentTwodFigure (figure, x.data() + at, y.data() + at, x.data() + at, n, scale);
                        start += n;
                    }

                    expectClose (expectedX, x);
                    expectClose (expectedY, y);

                    // A block's tail, run through scratch, keeps the arithmetic of the whole
                    // chunks: the same samples in one block give the same bits.
                    auto wholeX = phases, wholeY = angles;
                    evalBentTwodFigure (figure, wholeX.data(), wholeY.data(), wholeX.data(), length, scale);
                    EXPECT_EQ (wholeX, x);
                    EXPECT_EQ (wholeY, y);
                }
}

TEST (TwodFigure, OtherTypesScaleAndHalveTheBlocksAsTheyCome)
{
    for (int figure : { -1, numTwodShapes })
    {
        const auto phases = noise (37, 5, -2.0f, 2.0f), angles = noise (37, 6, -2.0f, 2.0f);
        auto x = phases, y = angles, bentX = phases, bentY = angles;
        evalTwodFigure (figure, x.data(), y.data(), x.data(), 37, twodSinCos (1.0f), 0.3f);
        evalBentTwodFigure (figure, bentX.data(), bentY.data(), bentX.data(), 37, 0.3f);

        for (size_t i = 0; i < phases.size(); ++i)
        {
            EXPECT_EQ (x[i], phases[i] * 0.3f * 0.5f) << figure;
            EXPECT_EQ (y[i], angles[i] * 0.3f * 0.5f) << figure;
            EXPECT_EQ (bentX[i], x[i]) << figure;
            EXPECT_EQ (bentY[i], y[i]) << figure;
        }
    }
}
