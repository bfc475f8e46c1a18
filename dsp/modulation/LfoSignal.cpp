#include "dsp/modulation/LfoSignal.h"

#include "base/VectorClones.h"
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

// Invert and square, when either is on, are chosen by masks: a branch, even on a flag the
// loop does not change, keeps it from vectorising. Blocks with neither take Plain, which
// leaves the masks out. A waveform outside 0..7 is not inverted, as phaseToWaveform leaves it.
struct Masked { bool invert, squared; };
struct Plain {};

template <int waveform>
forcedinline float modified (Masked flags, float w) noexcept
{
    const float y = chooseFloat (flags.invert && waveform >= 0, 1.0f - w, w);
    return chooseFloat (flags.squared, y * y, y);
}

template <int waveform>
forcedinline float modified (Plain, float w) noexcept { return w; }

// phaseAt (i) gives sample i's phase.
template <int waveform, typename Flags, typename Phases>
forcedinline void shapeRun (float* __restrict data, int n, Flags flags, float shift, Phases phaseAt) noexcept
{
    for (int i = 0; i < n; ++i)
        data[i] = modified<waveform> (flags, waveformAt<waveform> (phaseAt (i), vectorExp)) + shift;
}

// Whole chunks in place, and the tail through a chunk of scratch, so no sample takes the
// loop's scalar path (blocks are short: a scalar tail costs as much as the rest). Each
// lane's arithmetic is the scalar one.
template <int waveform, typename Flags>
forcedinline void storedBlock (float* data, int n, Flags flags, float shift) noexcept
{
    const int whole = n - n % chunk;
    shapeRun<waveform> (data, whole, flags, shift, [data] (int i) { return data[i]; });

    if (whole < n)
    {
        float tail[chunk] {};
        const auto bytes = static_cast<size_t> (n - whole) * sizeof (float);
        std::memcpy (tail, data + whole, bytes);
        shapeRun<waveform> (tail, chunk, flags, shift, [&tail] (int i) { return tail[i]; });
        std::memcpy (data + whole, tail, bytes);
    }
}

// The same over a steady run's phases, made where they are shaped instead of read back.
// Each sample depends on its index alone, so a tail is worked out again as the last whole
// chunk, overlapping those before it; a run shorter than a chunk goes through scratch.
template <int waveform, typename Flags>
forcedinline void steadyBlock (float* data, int n, Flags flags, float shift, float start, float increment) noexcept
{
    const auto phasesFrom = [start, increment] (int first)
    {
        return [start, increment, first] (int i) { return PhaseRamp::steadyPhaseAt (first + i + 1, start, increment); };
    };

    if (n < chunk)
    {
        float tail[chunk];
        shapeRun<waveform> (tail, chunk, flags, shift, phasesFrom (0));
        std::memcpy (data, tail, static_cast<size_t> (n) * sizeof (float));
        return;
    }

    const int whole = n - n % chunk;
    shapeRun<waveform> (data, whole, flags, shift, phasesFrom (0));

    if (whole < n)
        shapeRun<waveform> (data + n - chunk, chunk, flags, shift, phasesFrom (n - chunk));
}

// Phases is Stored (the block holds them) or Steady (a steady run's start and increment).
struct Stored {};
struct Steady { float start, increment; };

template <int waveform, typename Flags>
forcedinline void shapeBlockFrom (Stored, Flags flags, float* data, int n, float shift) noexcept
{
    storedBlock<waveform> (data, n, flags, shift);
}

template <int waveform, typename Flags>
forcedinline void shapeBlockFrom (Steady run, Flags flags, float* data, int n, float shift) noexcept
{
    steadyBlock<waveform> (data, n, flags, shift, run.start, run.increment);
}

template <typename Phases, typename Flags>
forcedinline void shapeWaveform (Phases phases, Flags flags, float* data, int n, float shift, int waveform) noexcept
{
    switch (waveform)
    {
        case 0:  shapeBlockFrom<0> (phases, flags, data, n, shift); break;
        case 1:  shapeBlockFrom<1> (phases, flags, data, n, shift); break;
        case 2:  shapeBlockFrom<2> (phases, flags, data, n, shift); break;
        case 3:  shapeBlockFrom<3> (phases, flags, data, n, shift); break;
        case 4:  shapeBlockFrom<4> (phases, flags, data, n, shift); break;
        case 5:  shapeBlockFrom<5> (phases, flags, data, n, shift); break;
        case 6:  shapeBlockFrom<6> (phases, flags, data, n, shift); break;
        case 7:  shapeBlockFrom<7> (phases, flags, data, n, shift); break;
        default: shapeBlockFrom<-1> (phases, flags, data, n, shift); break;
    }
}

template <typename Phases>
forcedinline void shapeBlockOf (Phases phases, float* data, int n, bool invert, bool squared, float shift, int waveform) noexcept
{
    if (invert || squared)
        shapeWaveform (phases, Masked { invert, squared }, data, n, shift, waveform);
    else
        shapeWaveform (phases, Plain {}, data, n, shift, waveform);
}

KW_VECTOR_CLONES void shapeStoredBlock (float* data, int n, bool invert, bool squared, float shift, int waveform) noexcept
{
    shapeBlockOf (Stored {}, data, n, invert, squared, shift, waveform);
}

KW_VECTOR_CLONES void shapeSteadyBlock (float* data, int n, bool invert, bool squared, float shift, int waveform,
                                        float start, float increment) noexcept
{
    shapeBlockOf (Steady { start, increment }, data, n, invert, squared, shift, waveform);
}

KW_VECTOR_CLONES void addShift (float* data, int n, float shift) noexcept
{
    for (int i = 0; i < n; ++i)
        data[i] += shift;
}
} // namespace

namespace
{
// The table reads do not vectorise, so they keep the table's block form between the
// waveform pass (shapeWaveform (shift)) and the shift.
template <typename WaveformPass>
void shapeWithSaturation (float* data, int n, const LfoSignalShape& shape, WaveformPass shapeWaveform) noexcept
{
    if (shape.saturation == nullptr)
    {
        shapeWaveform (shape.shift);
        return;
    }

    shapeWaveform (0.0f);
    shape.saturation->process (data, data, n, 1.0f);
    addShift (data, n, shape.shift);
}
} // namespace

void shapeLfoSignal (float* data, int n, const LfoSignalShape& shape) noexcept
{
    shapeWithSaturation (data, n, shape, [&] (float shift)
                         { shapeStoredBlock (data, n, shape.invert, shape.squared, shift, shape.waveform); });
}

void shapeSteadyLfoSignal (float* data, int n, float start, float increment, const LfoSignalShape& shape) noexcept
{
    if (n < 1)
        return;

    shapeWithSaturation (data, n, shape, [&] (float shift)
                         { shapeSteadyBlock (data, n, shape.invert, shape.squared, shift, shape.waveform, start, increment); });
}
