#include "dsp/modulation/LfoSignal.h"

#include "base/VectorClones.h"
#include "dsp/common/ClockedFinish.h"
#include "dsp/common/ExpApprox.h"
#include "dsp/common/LinearTable.h"
#include "dsp/common/PhaseRamp.h"
#include "dsp/common/WaveformShapes.h"

#include <cstring>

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

// The waveforms that are no step shape; a step shape's levels are picked by shapeSteps.
template <typename Phases, typename Pass>
forcedinline void shapeWaveform (Phases phases, const Pass& pass, float* data, int n, int waveform) noexcept
{
    switch (waveform)
    {
        case 0:  shapeBlockFrom<0> (phases, pass, data, n); break;
        case 1:  shapeBlockFrom<1> (phases, pass, data, n); break;
        case 2:  shapeBlockFrom<2> (phases, pass, data, n); break;
        case 3:  shapeBlockFrom<3> (phases, pass, data, n); break;
        case 4:  shapeBlockFrom<4> (phases, pass, data, n); break;
        default: shapeBlockFrom<-1> (phases, pass, data, n); break;
    }
}

template <typename Phases, typename Finish>
forcedinline void shapeModified (Phases phases, const LfoSignalShape& shape, float shift, Finish finish,
                                 float* data, int n) noexcept
{
    if (shape.invert)
    {
        if (shape.squared)
            shapeWaveform (phases, Modified<true, true, Finish> { shift, finish }, data, n, shape.waveform);
        else
            shapeWaveform (phases, Modified<true, false, Finish> { shift, finish }, data, n, shape.waveform);
    }
    else
    {
        if (shape.squared)
            shapeWaveform (phases, Modified<false, true, Finish> { shift, finish }, data, n, shape.waveform);
        else
            shapeWaveform (phases, Modified<false, false, Finish> { shift, finish }, data, n, shape.waveform);
    }
}

// A step shape's two to four values go through the modifiers, the table (when there is one),
// the shift and the finish once each, with the arithmetic the waveform pass, the table and
// the finish would give each sample that picks them, and the pass picks among them. The
// settings in locals: the table's read might change the shape for all the compiler knows.
template <int waveform, typename Phases>
forcedinline void shapeSteps (Phases phases, const LfoSignalShape& shape, float* data, int n) noexcept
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

    shapeBlockFrom<waveform> (phases, steps, data, n);
}

template <typename Phases>
forcedinline void shapeSteps (Phases phases, const LfoSignalShape& shape, float* data, int n) noexcept
{
    if (shape.waveform == 5)
        shapeSteps<5> (phases, shape, data, n);
    else if (shape.waveform == 6)
        shapeSteps<6> (phases, shape, data, n);
    else
        shapeSteps<7> (phases, shape, data, n);
}

KW_VECTOR_CLONES void addShift (float* data, int n, float shift) noexcept
{
    for (int i = 0; i < n; ++i)
        data[i] += shift;
}

KW_VECTOR_CLONES void addShiftAndFinish (float* data, int n, float shift, ClockedFinish finish) noexcept
{
    for (int i = 0; i < n; ++i)
        data[i] = finish (data[i] + shift);
}

// The signal from its phases (Stored or Steady). The table reads do not vectorise: they keep
// the table's block form between the waveform pass and the shift (with the finish), except
// for a step shape. One pass in the code, which holds every waveform's loops.
template <typename Phases>
forcedinline void shapeSignal (Phases phases, float* data, int n, const LfoSignalShape& shape) noexcept
{
    if (shape.waveform >= 5 && shape.waveform <= 7)
    {
        shapeSteps (phases, shape, data, n);
    }
    else if (shape.saturation != nullptr)
    {
        shapeModified (phases, shape, 0.0f, Unfinished {}, data, n);
        shape.saturation->process (data, data, n, 1.0f);

        if (shape.finish != nullptr)
            addShiftAndFinish (data, n, shape.shift, *shape.finish);
        else
            addShift (data, n, shape.shift);
    }
    else if (shape.finish != nullptr)
    {
        shapeModified (phases, shape, shape.shift, *shape.finish, data, n);
    }
    else
    {
        shapeModified (phases, shape, shape.shift, Unfinished {}, data, n);
    }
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

    shapeSignal (Steady { start, increment }, data, n, shape);
    return true;
}
