#include "dsp/modulation/LfoSignal.h"

#include "base/VectorClones.h"
#include "dsp/common/ExpApprox.h"
#include "dsp/common/LinearTable.h"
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

// A waveform outside 0..7 is not inverted, as phaseToWaveform leaves it. Invert and square
// are chosen by masks: a branch, even on a flag the loop does not change, keeps it from
// vectorising.
template <int waveform>
forcedinline void shapeRun (float* __restrict data, int n, bool invert, bool squared, float shift) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const float w = waveformAt<waveform> (data[i], vectorExp);
        const float y = chooseFloat (invert && waveform >= 0, 1.0f - w, w);
        data[i] = chooseFloat (squared, y * y, y) + shift;
    }
}

// Whole chunks in place, and the tail through a chunk of scratch, so no sample takes the
// loop's scalar path (blocks are short: a scalar tail costs as much as the rest). Each
// lane's arithmetic is the scalar one.
template <int waveform>
forcedinline void shapeBlock (float* data, int n, bool invert, bool squared, float shift) noexcept
{
    const int whole = n - n % chunk;
    shapeRun<waveform> (data, whole, invert, squared, shift);

    if (whole < n)
    {
        float tail[chunk] {};
        const auto bytes = static_cast<size_t> (n - whole) * sizeof (float);
        std::memcpy (tail, data + whole, bytes);
        shapeRun<waveform> (tail, chunk, invert, squared, shift);
        std::memcpy (data + whole, tail, bytes);
    }
}

KW_VECTOR_CLONES void shapeBlockOf (float* data, int n, bool invert, bool squared, float shift, int waveform) noexcept
{
    switch (waveform)
    {
        case 0:  shapeBlock<0> (data, n, invert, squared, shift); break;
        case 1:  shapeBlock<1> (data, n, invert, squared, shift); break;
        case 2:  shapeBlock<2> (data, n, invert, squared, shift); break;
        case 3:  shapeBlock<3> (data, n, invert, squared, shift); break;
        case 4:  shapeBlock<4> (data, n, invert, squared, shift); break;
        case 5:  shapeBlock<5> (data, n, invert, squared, shift); break;
        case 6:  shapeBlock<6> (data, n, invert, squared, shift); break;
        case 7:  shapeBlock<7> (data, n, invert, squared, shift); break;
        default: shapeBlock<-1> (data, n, invert, squared, shift); break;
    }
}

KW_VECTOR_CLONES void addShift (float* data, int n, float shift) noexcept
{
    for (int i = 0; i < n; ++i)
        data[i] += shift;
}
} // namespace

void shapeLfoSignal (float* data, int n, const LfoSignalShape& shape) noexcept
{
    if (shape.saturation == nullptr)
    {
        shapeBlockOf (data, n, shape.invert, shape.squared, shape.shift, shape.waveform);
        return;
    }

    // The table reads do not vectorise, so they keep the table's block form between the
    // waveform and the shift.
    shapeBlockOf (data, n, shape.invert, shape.squared, 0.0f, shape.waveform);
    shape.saturation->process (data, data, n, 1.0f);
    addShift (data, n, shape.shift);
}
