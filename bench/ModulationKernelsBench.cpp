// The fast modulation kernels against today's forms of them (tests/dsp/modulation/reference),
// each pair over the same inputs in one run: per 512 samples, in the processor's 64-sample
// pieces, the time of each and the fast one's share of the reference's time.

#include "tests/dsp/modulation/reference/EnvelopeReference.h"
#include "tests/dsp/modulation/reference/FollowerReference.h"
#include "tests/dsp/modulation/reference/FreeRampReference.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "tests/dsp/modulation/reference/OneShotPhasesReference.h"
#include "tests/dsp/modulation/reference/RandomClockReference.h"
#include "tests/dsp/modulation/reference/ShaperCurveReference.h"
#include "tests/dsp/modulation/reference/SmootherReference.h"
#include "tests/dsp/modulation/reference/StepContourReference.h"
#include "tests/dsp/modulation/reference/TableReadReference.h"
#include "tests/dsp/modulation/reference/WaveformReference.h"
#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/LinearDelay.h"
#include "dsp/common/ParamSmoother.h"
#include "dsp/common/PhaseRamp.h"
#include "dsp/common/ShapeTables.h"
#include "dsp/modulation/KwRndEngine.h"
#include "dsp/modulation/StepStage.h"
#include "dsp/modulation/TwodShapes.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace
{
constexpr int benchBlockSize = 512;
constexpr int pieceLength = 64;

using Kernel = std::function<void (float* samples, int numSamples)>;

/** Times the fast kernel and its reference in turn, each on a fresh copy of the input, and
    reports both per 512 samples and their ratio. */
void timeAgainstReference (benchmark::State& state, const std::vector<float>& input, const Kernel& fast,
                           const Kernel& reference)
{
    std::vector<float> work (input.size());
    double fastSeconds = 0.0, referenceSeconds = 0.0;
    const auto run = [&] (const Kernel& kernel)
    {
        std::copy (input.begin(), input.end(), work.begin());
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < work.size(); i += pieceLength)
            kernel (work.data() + i, pieceLength);
        benchmark::DoNotOptimize (work.data());
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    };

    for (auto _ : state)
    {
        referenceSeconds += run (reference);
        fastSeconds += run (fast);
    }

    const double blocks = static_cast<double> (state.iterations()) * static_cast<double> (input.size()) / benchBlockSize;
    state.counters["fast_us"] = fastSeconds / blocks * 1.0e6;
    state.counters["reference_us"] = referenceSeconds / blocks * 1.0e6;
    state.counters["fast_over_reference"] = referenceSeconds > 0.0 ? fastSeconds / referenceSeconds : 0.0;
}

ShaperUnitData::PointList bentCurve()
{
    ShaperUnitData::PointList points;
    for (const auto& p : { CurvePoint { 0.8f, 0.0f, 0.0f }, CurvePoint { -0.6f, 1.0f, 0.3f },
                           CurvePoint { 0.0f, 0.2f, 0.55f }, CurvePoint { -1.0f, 0.9f, 0.8f } })
        points.add (p);
    return points;
}

// A shaper curve with bends both ways and one straight segment, played at 2 Hz.
void shaperCurveAgainstReference (benchmark::State& state)
{
    const auto points = bentCurve();
    timeAgainstReference (state, KernelSignals::movingPhases (48000.0, 2.0, 8 * benchBlockSize),
                          [&] (float* s, int n) { renderShaperCurve (points, s, n); },
                          [&] (float* s, int n) { referenceRenderShaperCurve (points, s, n); });
}

// An LFO waveform (0 sine, 3 logistic rise, 4 bent ramp) over a 2 Hz clock.
void lfoWaveformAgainstReference (benchmark::State& state)
{
    const auto shape = static_cast<int> (state.range (0));
    const auto withBlock = [shape] (auto kernel)
    {
        return [shape, kernel] (float* s, int n)
        {
            float* channels[] { s };
            kernel (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), shape, false);
        };
    };

    timeAgainstReference (state, KernelSignals::movingPhases (48000.0, 2.0, 8 * benchBlockSize),
                          withBlock (phaseToWaveform), withBlock (referencePhaseToWaveform));
}

// A 2-D LFO figure (2 and 5 have four sines a sample) at the engine's size, X into Y: a steady
// shape (0), whose angle the plain form reads from a filled Y block as the engine gave it, and
// a gliding one (1), whose angles both read from Y.
void twodFigureAgainstReference (benchmark::State& state)
{
    const auto figure = static_cast<int> (state.range (0));
    const bool gliding = state.range (1) == 1;
    constexpr float size = 0.8f, steadyAngle = 1.7f;
    std::vector<float> glide (pieceLength), angles (pieceLength);
    for (size_t i = 0; i < glide.size(); ++i)
        glide[i] = steadyAngle + 0.002f * static_cast<float> (i);

    const auto bend = twodSinCos (steadyAngle);
    const auto fillAngles = [&]
    {
        if (gliding)
            std::copy (glide.begin(), glide.end(), angles.begin());
        else
            std::fill (angles.begin(), angles.end(), steadyAngle);
    };

    timeAgainstReference (state, KernelSignals::movingPhases (48000.0, 2.0, 8 * benchBlockSize),
                          [&] (float* s, int n)
                          {
                              if (gliding)
                              {
                                  fillAngles();
                                  evalBentTwodFigure (figure, s, angles.data(), s, n, size);
                              }
                              else
                              {
                                  evalTwodFigure (figure, s, angles.data(), s, n, bend, size);
                              }
                          },
                          [&] (float* s, int n)
                          {
                              fillAngles();
                              referenceEvalScaledTwodShape (figure, s, angles.data(), s, n, size);
                          });
}

// The control smoother at 50 ms over noise.
void smootherAgainstReference (benchmark::State& state)
{
    ParamSmoother smoother;
    smoother.prepare ({ 48000.0, benchBlockSize, 1 });
    smoother.setTime (0.05f);
    float referenceState = 0.0f;

    timeAgainstReference (state, KernelSignals::noise (8 * benchBlockSize, 5, -0.5f, 0.5f),
                          [&] (float* s, int n)
                          {
                              float* channels[] { s };
                              smoother.processBlock (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);
                          },
                          [&] (float* s, int n) { referenceSmoothBlock (smoother.getCoefficient(), referenceState, s, n); });
}

// A step's contour (shared curve 9, a rising curve) read over a 2 Hz clock, scaled by the step's value.
void tableReadAgainstReference (benchmark::State& state)
{
    juce::SharedResourcePointer<ShapeTables> shapes;
    timeAgainstReference (state, KernelSignals::movingPhases (48000.0, 2.0, 8 * benchBlockSize),
                          [&] (float* s, int n) { shapes->blockTables[9].process (s, s, n, 0.8f); },
                          [&] (float* s, int n) { referenceTableRead (shapes->tables[9], s, s, n, 0.8f); });
}

// The envelope follower's RMS detector (10 ms at 48 kHz) over noise.
void rmsDetectorAgainstReference (benchmark::State& state)
{
    RmsDetector fast { 0.002f, 0.0f }, reference { 0.002f, 0.0f };
    timeAgainstReference (state, KernelSignals::noise (8 * benchBlockSize, 6, -1.0f, 1.0f),
                          [&] (float* s, int n) { rmsEnvelope (fast, s, n); },
                          [&] (float* s, int n) { referenceRmsEnvelope (reference, s, n); });
}

// The detector's delay line at 10.5 ms in the engine's one-second ring, over noise.
void detectorDelayAgainstReference (benchmark::State& state)
{
    LinearDelay fast;
    fast.prepare (48001);
    fast.setDelay (504.25f);
    ReferenceDelay reference;
    reference.ring.assign (65536, 0.0f);

    timeAgainstReference (state, KernelSignals::noise (8 * benchBlockSize, 7, -1.0f, 1.0f),
                          [&] (float* s, int n) { fast.process (s, n); },
                          [&] (float* s, int n) { reference.process (504, 0.25f, s, n); });
}

// The random unit's search for its block's last wrap, over a 2 Hz clock (mostly no wrap: the
// whole block is searched).
void randomClockAgainstReference (benchmark::State& state)
{
    int found = 0;
    timeAgainstReference (state, KernelSignals::movingPhases (48000.0, 2.0, 8 * benchBlockSize),
                          [&] (float* s, int n) { found += lastPhaseFall (s, n); },
                          [&] (float* s, int n) { found += referenceLastPhaseFall (s, n); });
    benchmark::DoNotOptimize (found);
}
// The envelope follower's attack/release step against its plain step before the follower
// read its input in place, over raw noise (the choice between the two flips often, 0) and over a detector's smooth
// level (seldom, 1).
void followerAgainstReference (benchmark::State& state)
{
    auto input = KernelSignals::noise (8 * benchBlockSize, 8, -1.0f, 1.0f);
    if (state.range (0) == 1)
    {
        RmsDetector detector { 0.001f, 0.0f };
        rmsEnvelope (detector, input.data(), static_cast<int> (input.size()));
    }

    EnvelopeFollower follower;
    follower.prepare ({ 48000.0, benchBlockSize, 1 });
    follower.setAttack (0.002f);
    follower.setRelease (0.05f);
    follower.setInputGainDb (6.0f);
    std::array<float, pieceLength> output {};
    float envelope = 0.0f;

    timeAgainstReference (state, input, [&] (float* s, int n) { follower.process (s, output.data(), n); },
                          [&] (float* s, int n)
                          {
                              envelope = referenceFollow (s, output.data(), n, envelope, follower.getInputGain(),
                                                          follower.getAttackCoefficient(), follower.getReleaseCoefficient());
                          });
    benchmark::DoNotOptimize (output.data());
}

// A step stage's one-shot phases in closed form against the running sum they replaced: a
// stage of about a step at 8 steps a second, started again when it ends.
void stagePhasesAgainstReference (benchmark::State& state)
{
    constexpr double increment = 8.0 / 48000.0;
    constexpr auto end = static_cast<double> (0.9999f);
    double steps = 0.0, phase = 0.0;

    timeAgainstReference (state, std::vector<float> (8 * benchBlockSize),
                          [&] (float* s, int n)
                          {
                              if (steps * increment >= end)
                                  steps = 0.0;
                              oneShotPhases (0.0, increment, end, steps, s, n);
                              steps += n;
                          },
                          [&] (float* s, int n) { phase = referenceOneShotPhases (phase >= end ? 0.0 : phase, increment, end, s, n); });
}

/** A ramp at 48 kHz running at a steady 2 Hz. */
void prepareAtTwoHertz (PhaseRamp& ramp)
{
    ramp.prepare ({ 48000.0, benchBlockSize, 1 });
    ramp.rateRamp.setCurrentAndTargetValue (2.0f / 48000.0f);
}

// The free phase ramp at a steady 2 Hz against its blocks before the steady phases came in
// whole chunks with an overlapping last one.
void freeRampAgainstReference (benchmark::State& state)
{
    PhaseRamp fast, reference;
    for (auto* ramp : { &fast, &reference })
        prepareAtTwoHertz (*ramp);

    timeAgainstReference (state, std::vector<float> (8 * benchBlockSize),
                          [&] (float* s, int n)
                          {
                              float* channels[] { s };
                              fast.process (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);
                          },
                          [&] (float* s, int n) { referenceFreeRamp (reference, s, n); });
}

// A 2-D LFO figure (2 and 5 have four sines a sample) at a steady 2 Hz, steady shape: the
// phases never written, each 64 samples turning one reduction, against the ramp writing the
// phases and the figure reducing each (as the engine ran before).
void twodSteadyFigureAgainstWrittenPhases (benchmark::State& state)
{
    const auto figure = static_cast<int> (state.range (0));
    constexpr float size = 0.8f, steadyAngle = 1.7f;
    const auto bend = twodSinCos (steadyAngle);
    std::vector<float> y (pieceLength, steadyAngle);
    TwodTurns turns;
    PhaseRamp fast, reference;
    for (auto* ramp : { &fast, &reference })
        prepareAtTwoHertz (*ramp);

    timeAgainstReference (state, std::vector<float> (8 * benchBlockSize),
                          [&] (float* s, int n)
                          {
                              float start = 0.0f, increment = 0.0f;
                              if (! fast.steadyRun (n, start, increment))
                                  return;
                              if (! (increment == turns.increment))
                                  setTwodTurns (turns, increment);
                              evalSteadyTwodFigure (figure, s, y.data(), start, turns, n, bend, size);
                          },
                          [&] (float* s, int n)
                          {
                              float* channels[] { s };
                              reference.process (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);
                              evalTwodFigure (figure, s, y.data(), s, n, bend, size);
                          });
}

// A step's drawn contour (table 9, a rising curve) over a 2 Hz stage, scaled by the step's
// value: read along each interval's line from the counts, against the phases rounded to
// float and the table read at each.
void stepContourAgainstReference (benchmark::State& state)
{
    juce::SharedResourcePointer<ShapeTables> shapes;
    constexpr double increment = 2.0 / 48000.0;
    constexpr int stageLength = 24000; // samples in one stage of the 2 Hz clock
    LinearTable::LineSpan span;
    double fastCount = 0.0, referenceCount = 0.0;

    timeAgainstReference (state, std::vector<float> (8 * benchBlockSize),
                          [&] (float* s, int n)
                          {
                              if (fastCount + n > stageLength)
                                  fastCount = 0.0, span = {};
                              shapes->blockTables[9].processLine (0.0, increment, fastCount + 1.0, s, n, 0.8f, span);
                              fastCount += n;
                          },
                          [&] (float* s, int n)
                          {
                              if (referenceCount + n > stageLength)
                                  referenceCount = 0.0;
                              referenceStepContour (shapes->tables[9], 0.0, increment, referenceCount + 1.0, 0.8f,
                                                    false, s, n);
                              referenceCount += n;
                          });
}
} // namespace

BENCHMARK (randomClockAgainstReference);
BENCHMARK (rmsDetectorAgainstReference);
BENCHMARK (detectorDelayAgainstReference);
BENCHMARK (tableReadAgainstReference);
BENCHMARK (shaperCurveAgainstReference);
BENCHMARK (smootherAgainstReference);
BENCHMARK (lfoWaveformAgainstReference)->Arg (0)->Arg (3)->Arg (4);
BENCHMARK (twodFigureAgainstReference)->ArgsProduct ({ { 2, 5 }, { 0, 1 } });
BENCHMARK (followerAgainstReference)->Arg (0)->Arg (1);
BENCHMARK (stagePhasesAgainstReference);
BENCHMARK (freeRampAgainstReference);
BENCHMARK (twodSteadyFigureAgainstWrittenPhases)->Arg (2)->Arg (5);
BENCHMARK (stepContourAgainstReference);
