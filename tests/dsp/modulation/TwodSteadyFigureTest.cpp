// The 2-D LFO's figures at a steady rate (evalSteadyTwodFigure and evalSteadyBentTwodFigure),
// which turn one reduction of each stretch's first phase by the steady turns, against
// evalTwodFigure and evalBentTwodFigure over the phases PhaseRamp writes for the same run:
// rates of noise, sines and steps from block to block at three sample rates, the shape and
// the size moving, blocks of 1 to 300 samples, and minutes of audio at the fastest rate. A
// steady shape's figure is held as well to the kernel as it turned each sample's theta
// before it turned bases taken once a stretch (referenceSteadyTwodFigure).

#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "tests/dsp/modulation/reference/TwodSteadyFigureReference.h"
#include "dsp/common/GlideRamp.h"
#include "dsp/common/PhaseRamp.h"
#include "dsp/modulation/TwodShapes.h"

#include <gtest/gtest.h>

namespace
{
using namespace KernelSignals;

constexpr int blockLengths[] { 64, 1, 7, 39, 65, 8, 130, 2, 300, 15, 64, 9, 128 };
constexpr double fastestRate = 20.0; // Hz, the clock's highest

/** Both kernels over one steady run, each block with its own rate, shape and size. */
struct SteadyRun
{
    int figure;
    bool bent;
    TwodTurns turns;
    double phase = 0.3;

    /** Block of n at the increment; phi, for a bent run, holds each sample's angle. A steady
        shape's run also writes the reference kernel's figure into referenceX and referenceY. */
    void block (float increment, float shape, float scale, const float* phi, int n, float* expectedX, float* expectedY,
                float* x, float* y, float* referenceX, float* referenceY)
    {
        const float start = PhaseRamp::steadyStartOf (phase, 0.0f);
        phase = PhaseRamp::wrapFully (phase + static_cast<double> (n) * static_cast<double> (increment));

        for (int k = 1; k <= n; ++k)
            expectedX[k - 1] = PhaseRamp::steadyPhaseAt (k, start, increment);

        if (! (increment == turns.increment))
            setTwodTurns (turns, increment);

        if (bent)
        {
            std::copy (phi, phi + n, expectedY);
            std::copy (phi, phi + n, y);
            evalBentTwodFigure (figure, expectedX, expectedY, expectedX, n, scale);
            evalSteadyBentTwodFigure (figure, x, y, start, turns, n, scale);
        }
        else
        {
            const auto bend = twodSinCos (shape * twodShapeAngle (figure));
            evalTwodFigure (figure, expectedX, expectedY, expectedX, n, bend, scale);
            evalSteadyTwodFigure (figure, x, y, start, turns, n, bend, scale);
            referenceSteadyTwodFigure (figure, referenceX, referenceY, start, increment, n, bend, scale);
        }
    }
};

/** Rates in Hz, one a block: noise, a sine and steps between 0.01 Hz and the fastest. */
std::vector<std::vector<float>> rateSchedules (double sampleRate)
{
    const auto inHz = [] (std::vector<float> unit)
    {
        for (auto& r : unit)
            r = 0.01f + (static_cast<float> (fastestRate) - 0.01f) * juce::jlimit (0.0f, 1.0f, r);
        return unit;
    };

    auto stepped = steppedPhases (400, 4);
    auto swept = sine (sampleRate / 64.0, 3.0, 400, 0.5f);
    for (auto& r : swept)
        r += 0.5f;

    return { inHz (noise (400, 2)), inHz (swept), inHz (stepped) };
}
} // namespace

TEST (TwodSteadyFigure, IsTheFigureOfTheWrittenPhases)
{
    for (double sampleRate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& rates : rateSchedules (sampleRate))
            for (bool bent : { false, true })
                for (int figure = 0; figure < numTwodShapes; ++figure)
                {
                    SCOPED_TRACE ("figure " + std::to_string (figure) + " at " + std::to_string (sampleRate)
                                  + (bent ? ", bent" : ", steady shape"));
                    SteadyRun run { figure, bent, {} };
                    std::vector<float> expectedX, expectedY, x, y, referenceX, referenceY;
                    GlideRamp shapeRamp;
                    shapeRamp.reset (512);

                    for (size_t block = 0; block < rates.size(); ++block)
                    {
                        const int n = blockLengths[block % std::size (blockLengths)];
                        const float increment = static_cast<float> (rates[block] / sampleRate);
                        // The shape sweeps its range, the size shrinks to almost nothing.
                        const float shape = juce::jlimit (1.0e-7f, 0.9999999f, 0.5f + 0.5f * std::sin (0.05f * block));
                        const float scale = juce::jmax (1.0e-7f, 1.0f - static_cast<float> (block) / rates.size());

                        // A bent run's angles glide towards the shape, re-aimed every block.
                        std::vector<float> phi (static_cast<size_t> (n));
                        shapeRamp.setTargetValue (shape);
                        for (auto& p : phi)
                            p = twodShapeAngle (figure) * shapeRamp.getNextValue();

                        const size_t at = x.size();
                        for (auto* v : { &expectedX, &expectedY, &x, &y, &referenceX, &referenceY })
                            v->resize (at + static_cast<size_t> (n), -7.0f);

                        run.block (increment, shape, scale, phi.data(), n, expectedX.data() + at, expectedY.data() + at,
                                   x.data() + at, y.data() + at, referenceX.data() + at, referenceY.data() + at);
                    }

                    if (! bent)
                    {
                        // Against the kernel it replaced it measured about -135 dB (peak -117 dB).
                        EXPECT_LT (errorDb (referenceX, x), -125.0);
                        EXPECT_LT (peakErrorDb (referenceX, x), -110.0);
                        EXPECT_LT (errorDb (referenceY, y), -125.0);
                        EXPECT_LT (peakErrorDb (referenceY, y), -110.0);
                    }

                    EXPECT_LT (errorDb (expectedX, x), -100.0);
                    EXPECT_LT (peakErrorDb (expectedX, x), -100.0);
                    EXPECT_LT (errorDb (expectedY, y), -100.0);
                    EXPECT_LT (peakErrorDb (expectedY, y), -100.0);
                }
}

TEST (TwodSteadyFigure, StaysOnTheWrittenPhasesOverMinutes)
{
    // Four minutes at 96 kHz at the fastest rate, in the rack's pieces of 64 and in blocks of
    // 1000, whose stretches after the first start from phases far along: nothing is carried
    // from block to block but the phase, which both keep alike.
    constexpr double sampleRate = 96000.0;
    const float increment = static_cast<float> (fastestRate / sampleRate);

    for (int n : { 64, 1000 })
    {
        SCOPED_TRACE (n);
        SteadyRun run { 5, false, {} };
        std::vector<float> expectedX (static_cast<size_t> (n)), expectedY (expectedX), x (expectedX), y (expectedX),
            unusedAngles (expectedX), referenceX (expectedX), referenceY (expectedX);
        double signal = 0.0, error = 0.0, peak = 0.0, referenceError = 0.0, referencePeak = 0.0;
        int done = 0;

        for (; done < static_cast<int> (4 * 60 * sampleRate); done += n)
        {
            run.block (increment, 0.4f, 0.9f, unusedAngles.data(), n, expectedX.data(), expectedY.data(), x.data(), y.data(),
                       referenceX.data(), referenceY.data());

            const auto add = [&] (double e, double f, double r)
            {
                signal += e * e;
                error += (f - e) * (f - e);
                peak = juce::jmax (peak, std::abs (f - e));
                referenceError += (f - r) * (f - r);
                referencePeak = juce::jmax (referencePeak, std::abs (f - r));
            };

            for (size_t i = 0; i < x.size(); ++i)
            {
                add (expectedX[i], x[i], referenceX[i]);
                add (expectedY[i], y[i], referenceY[i]);
            }
        }

        const double rms = std::sqrt (signal / (2.0 * done));
        EXPECT_LT (10.0 * std::log10 (error / signal), -100.0);
        EXPECT_LT (20.0 * std::log10 (peak / rms), -100.0);
        EXPECT_LT (10.0 * std::log10 (referenceError / signal), -125.0);
        EXPECT_LT (20.0 * std::log10 (referencePeak / rms), -110.0);
    }
}
