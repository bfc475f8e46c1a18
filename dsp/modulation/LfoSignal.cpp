#include "dsp/modulation/LfoSignal.h"

#include "base/VectorClones.h"
#include "dsp/common/ClockedFinish.h"
#include "dsp/common/ExpApprox.h"
#include "dsp/common/LinearTable.h"
#include "dsp/common/PhaseRamp.h"
#include "dsp/common/SampleFill.h"
#include "dsp/common/WaveformShapes.h"

#include <cstring>
#include <type_traits>

namespace
{
// std::exp is a library call, which keeps shape 3's loop from vectorising. In float, eight
// lanes a step: e^x = 2^k e^r with k whole and |r| <= ln 2 / 2, e^r from its series to r^7,
// within a few parts in 10^7. Shape 3 takes x in -5.7..4.3; the clamp keeps 2^k a float.
forcedinline float vectorExp (float x) noexcept
{
    const float clamped = chooseFloat (x < -87.0f, -87.0f, chooseFloat (x > 87.0f, 87.0f, x));

    float k, scale;
    powerOfTwoSplit (clamped, k, scale);

    // ln 2 in two parts, so r keeps its precision.
    const float r = (clamped - k * 0.693359375f) + k * 2.12194440e-4f;
    const float p = 1.0f + r * (1.0f + r * (1.0f / 2.0f + r * (1.0f / 6.0f + r * (1.0f / 24.0f + r * (1.0f / 120.0f
                    + r * (1.0f / 720.0f + r * (1.0f / 5040.0f)))))));
    return scale * p;
}

constexpr int chunk = 8; // one AVX2 vector, two SSE2 ones

// What a block's waveform pass makes of each phase: the waveform inverted and squared as
// the flags say, shifted and finished (Modified; each combination its own loop, as a choice
// in the loop, even on a flag it does not change, keeps it from vectorising), or a step
// shape picking among its values already worked to the end (Steps). A waveform outside
// 0..7 is not inverted, as phaseToWaveform leaves it. Finish is Unfinished or ClockedFinish.
template <bool invert, bool squared, typename Finish>
struct Modified { float shift; Finish finish; };

struct Steps { float levels[4]; };

// The phase itself, for a run whose phases are written before they are shaped.
struct PhaseOnly {};

// The flags' arithmetic on one value; the loops take the flags as constants.
forcedinline float modified (bool invert, bool squared, float w) noexcept
{
    const float y = invert ? 1.0f - w : w;
    return squared ? y * y : y;
}

template <int waveform, bool invert, bool squared, typename Finish>
forcedinline float signalAt (Modified<invert, squared, Finish> pass, float ph) noexcept
{
    return pass.finish (modified (invert && waveform >= 0, squared, waveformAt<waveform> (ph, vectorExp)) + pass.shift);
}

template <int waveform>
forcedinline float signalAt (PhaseOnly, float ph) noexcept
{
    return ph;
}

template <int waveform>
forcedinline float signalAt (const Steps& pass, float ph) noexcept
{
    return stepAt<waveform> (ph, pass.levels);
}

// phaseAt (i) gives sample i's phase.
template <int waveform, typename Pass, typename Phases>
forcedinline void shapeRun (float* __restrict data, int n, const Pass& pass, Phases phaseAt) noexcept
{
    // Not unrolled: a run of known bounds would otherwise be laid out step by step, every
    // waveform's, many times the code for a handful of instructions fewer.
   #if defined (__GNUC__) && ! defined (__clang__)
    #pragma GCC unroll 1
   #endif
    for (int i = 0; i < n; ++i)
        data[i] = signalAt<waveform> (pass, phaseAt (i));
}

// Whole chunks in place, and the tail through a chunk of scratch, so no sample takes the
// loop's scalar path (blocks are short: a scalar tail costs as much as the rest). Each
// lane's arithmetic is the scalar one.
template <int waveform, typename Pass>
forcedinline void storedBlock (float* data, int n, const Pass& pass) noexcept
{
    const int whole = n - n % chunk;
    shapeRun<waveform> (data, whole, pass, [data] (int i) { return data[i]; });

    if (whole < n)
    {
        float tail[chunk] {};
        const auto bytes = static_cast<size_t> (n - whole) * sizeof (float);
        std::memcpy (tail, data + whole, bytes);
        shapeRun<waveform> (tail, chunk, pass, [&tail] (int i) { return tail[i]; });
        std::memcpy (data + whole, tail, bytes);
    }
}

// Whole numbers as floats, the counts of a run's phases: read from here, a step's counts
// take one load where converting its indexes took three instructions more. Runs longer than
// the table count on from a whole base (an exact sum).
constexpr int countSection = 64;

struct Counts
{
    float values[countSection + 1];
};

constexpr Counts makeCounts() noexcept
{
    Counts counts {};
    for (int k = 0; k <= countSection; ++k)
        counts.values[k] = static_cast<float> (k);
    return counts;
}

alignas (32) constexpr Counts counts = makeCounts();

// The same over a steady run's phases, made where they are shaped instead of read back.
// Each sample depends on its index alone, so a tail is worked out again as the last whole
// chunk, overlapping those before it; a run shorter than a chunk goes through scratch.
template <int waveform, typename Pass>
forcedinline void steadyBlock (float* data, int n, const Pass& pass, float start, float increment) noexcept
{
    // Sample i from `first` on is the run's (first + i + 1)-th phase, i < countSection.
    const auto phasesFrom = [start, increment] (int first)
    {
        const auto base = static_cast<float> (first);
        return [start, increment, base] (int i)
        {
            return PhaseRamp::steadyPhaseOfCount (base + counts.values[i + 1], start, increment);
        };
    };

    // A run no longer than the table (a piece of the rack's grid is) reads its counts as
    // they are, with no base to add and no sections to step through.
    const auto tablePhasesFrom = [start, increment] (int first)
    {
        const float* const from = counts.values + first + 1;
        return [start, increment, from] (int i) { return PhaseRamp::steadyPhaseOfCount (from[i], start, increment); };
    };

    if (n < chunk)
    {
        float tail[chunk];
        shapeRun<waveform> (tail, chunk, pass, tablePhasesFrom (0));
        std::memcpy (data, tail, static_cast<size_t> (n) * sizeof (float));
        return;
    }

    const int whole = n - n % chunk;

    if (n <= countSection)
    {
        shapeRun<waveform> (data, whole, pass, tablePhasesFrom (0));

        if (whole < n)
            shapeRun<waveform> (data + n - chunk, chunk, pass, tablePhasesFrom (n - chunk));

        return;
    }

    for (int first = 0; first < whole; first += countSection)
        shapeRun<waveform> (data + first, juce::jmin (countSection, whole - first), pass, phasesFrom (first));

    if (whole < n)
        shapeRun<waveform> (data + n - chunk, chunk, pass, phasesFrom (n - chunk));
}

// Phases is Stored (the block holds them) or Steady (a steady run's start and increment).
struct Stored {};
struct Steady { float start, increment; };

template <int waveform, typename Pass>
forcedinline void shapeBlockFrom (Stored, const Pass& pass, float* data, int n) noexcept
{
    storedBlock<waveform> (data, n, pass);
}

// The sine's and the rise's long chains of latencies take so much of a chunk that making
// the phase in the same chain was slower (by about a quarter, bench/LfoSteadySignalBench.cpp)
// than two loops: their phases are written first, as the ramp writes them.
template <int waveform, typename Pass>
forcedinline void shapeBlockFrom (Steady run, const Pass& pass, float* data, int n) noexcept
{
    if constexpr (waveform == 0 || waveform == 3)
    {
        steadyBlock<waveform> (data, n, PhaseOnly {}, run.start, run.increment);
        storedBlock<waveform> (data, n, pass);
    }
    else
    {
        steadyBlock<waveform> (data, n, pass, run.start, run.increment);
    }
}

// Which of the shape's shift and finish a waveform pass takes: neither (the table comes
// between), the shift, or both.
enum class Ending { none, shift, shiftAndFinish };

template <bool invert, bool squared, Ending ending>
forcedinline auto modifiedPass (const LfoSignalShape& shape) noexcept
{
    if constexpr (ending == Ending::none)
        return Modified<invert, squared, Unfinished> { 0.0f, Unfinished {} };
    else if constexpr (ending == Ending::shift)
        return Modified<invert, squared, Unfinished> { shape.shift, Unfinished {} };
    else
        return Modified<invert, squared, ClockedFinish> { shape.shift, *shape.finish };
}

// Each pass's loops live in a function of their own, built for AVX2 too, which the entries
// reach by a chain of choices: with every loop in one function, their spills gave each call
// a realigned frame of a kilobyte. Each returns true so that the entries' calls are their
// last step, a jump with no frame around it.
template <int waveform, bool invert, bool squared, Ending ending, typename Phases>
[[gnu::noinline]] KW_VECTOR_CLONES bool shapeBlock (Phases phases, const LfoSignalShape& shape, float* data, int n) noexcept
{
    shapeBlockFrom<waveform> (phases, modifiedPass<invert, squared, ending> (shape), data, n);
    return true;
}

// The waveforms that are no step shape; a step shape's levels are picked by shapeSteps.
template <bool invert, bool squared, Ending ending, typename Phases>
forcedinline bool shapeWaveform (Phases phases, const LfoSignalShape& shape, float* data, int n) noexcept
{
    switch (shape.waveform)
    {
        case 0:  return shapeBlock<0, invert, squared, ending> (phases, shape, data, n);
        case 1:  return shapeBlock<1, invert, squared, ending> (phases, shape, data, n);
        case 2:  return shapeBlock<2, invert, squared, ending> (phases, shape, data, n);
        case 3:  return shapeBlock<3, invert, squared, ending> (phases, shape, data, n);
        case 4:  return shapeBlock<4, invert, squared, ending> (phases, shape, data, n);
        default: return shapeBlock<-1, invert, squared, ending> (phases, shape, data, n);
    }
}

template <Ending ending, typename Phases>
forcedinline bool shapeModified (Phases phases, const LfoSignalShape& shape, float* data, int n) noexcept
{
    if (shape.invert)
    {
        if (shape.squared)
            return shapeWaveform<true, true, ending> (phases, shape, data, n);

        return shapeWaveform<true, false, ending> (phases, shape, data, n);
    }

    if (shape.squared)
        return shapeWaveform<false, true, ending> (phases, shape, data, n);

    return shapeWaveform<false, false, ending> (phases, shape, data, n);
}

// Whether a steady run's first and last phases (counts 1 and n) lie in one cycle and on one
// step; then every sample takes that step's value, written here. The unwrapped phases never
// fall as the count grows (each rounding is monotonic, the increment not negative), nor do
// their whole cycles, the phases within a cycle or the steps they fall on: so every phase
// between lies on the same step, and the run has its bits without a phase worked out per
// sample. At the rack's rates most runs of a step shape hold one step.
template <int waveform>
forcedinline bool holdsOneStep (Steady run, const Steps& steps, float* data, int n) noexcept
{
    if (! (run.increment >= 0.0f))
        return false;

    const float firstUnwrapped = run.start + 1.0f * run.increment;
    const float lastUnwrapped = run.start + static_cast<float> (n) * run.increment;
    const int cycle = static_cast<int> (firstUnwrapped);

    if (cycle != static_cast<int> (lastUnwrapped))
        return false;

    constexpr float stepIndexes[4] { 0.0f, 1.0f, 2.0f, 3.0f };
    const float firstStep = stepAt<waveform> (PhaseRamp::steadyPhaseOfCount (1.0f, run.start, run.increment), stepIndexes);
    const float lastStep = stepAt<waveform> (PhaseRamp::steadyPhaseOfCount (static_cast<float> (n), run.start,
                                                                             run.increment), stepIndexes);
    if (firstStep != lastStep)
        return false;

    fillRun (data, 0, n, steps.levels[static_cast<int> (firstStep)]);
    return true;
}

// A step shape's two to four values go through the modifiers, the table (when there is one),
// the shift and the finish once each, with the arithmetic the waveform pass, the table and
// the finish would give each sample that picks them, and the pass picks among them. The
// settings in locals: the table's read might change the shape for all the compiler knows.
template <int waveform, typename Phases>
[[gnu::noinline]] KW_VECTOR_CLONES bool shapeSteps (Phases phases, const LfoSignalShape& shape, float* data, int n) noexcept
{
    const bool invert = shape.invert, squared = shape.squared;
    const float shift = shape.shift;
    const LinearTable* const saturation = shape.saturation;
    const ClockedFinish* const finish = shape.finish;
    Steps steps;

    for (int k = 0; k < stepCount (waveform); ++k)
    {
        const float y = modified (invert, squared, stepLevels[waveform - 5][k]);
        const float signal = (saturation != nullptr ? saturation->processSample (y) : y) + shift;
        steps.levels[k] = finish != nullptr ? (*finish) (signal) : signal;
    }

    if constexpr (std::is_same_v<Phases, Steady>)
        if (holdsOneStep<waveform> (phases, steps, data, n))
        {
            if (shape.heldStep != nullptr)
                *shape.heldStep = true;

            return true;
        }

    shapeBlockFrom<waveform> (phases, steps, data, n);
    return true;
}

template <typename Phases>
forcedinline bool shapeSteps (Phases phases, const LfoSignalShape& shape, float* data, int n) noexcept
{
    if (shape.waveform == 5)
        return shapeSteps<5> (phases, shape, data, n);

    if (shape.waveform == 6)
        return shapeSteps<6> (phases, shape, data, n);

    return shapeSteps<7> (phases, shape, data, n);
}

KW_VECTOR_CLONES void addShift (float* data, int n, float shift) noexcept
{
    KW_FOUR_STEPS_A_TURN
    for (int i = 0; i < n; ++i)
        data[i] += shift;
}

KW_VECTOR_CLONES void addShiftAndFinish (float* data, int n, float shift, ClockedFinish finish) noexcept
{
    KW_FOUR_STEPS_A_TURN
    for (int i = 0; i < n; ++i)
        data[i] = finish (data[i] + shift);
}

// The table reads do not vectorise: they keep the table's block form between the waveform
// pass and the shift (with the finish).
template <typename Phases>
[[gnu::noinline]] KW_VECTOR_CLONES bool shapeSaturated (Phases phases, const LfoSignalShape& shape, float* data, int n) noexcept
{
    shapeModified<Ending::none> (phases, shape, data, n);
    shape.saturation->process (data, data, n, 1.0f);

    if (shape.finish != nullptr)
        addShiftAndFinish (data, n, shape.shift, *shape.finish);
    else
        addShift (data, n, shape.shift);

    return true;
}

// The signal from its phases (Stored or Steady); true.
template <typename Phases>
forcedinline bool shapeSignal (Phases phases, float* data, int n, const LfoSignalShape& shape) noexcept
{
    if (shape.waveform >= 5 && shape.waveform <= 7)
        return shapeSteps (phases, shape, data, n);

    if (shape.saturation != nullptr)
        return shapeSaturated (phases, shape, data, n);

    if (shape.finish != nullptr)
        return shapeModified<Ending::shiftAndFinish> (phases, shape, data, n);

    return shapeModified<Ending::shift> (phases, shape, data, n);
}
} // namespace

KW_VECTOR_CLONES void shapeLfoSignal (float* data, int n, const LfoSignalShape& shape) noexcept
{
    shapeSignal (Stored {}, data, n, shape);
}

KW_VECTOR_CLONES bool shapeSteadyLfoSignal (PhaseRamp& ramp, float* data, int n, const LfoSignalShape& shape) noexcept
{
    float start, increment;

    if (! ramp.steadyRun (n, start, increment))
        return false;

    return shapeSignal (Steady { start, increment }, data, n, shape);
}
