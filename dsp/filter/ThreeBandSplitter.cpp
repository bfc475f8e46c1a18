/*
 * Runs a stereo signal through two cascaded crossovers in four-lane arithmetic. The setters and
 * prepare turn cutoffs into coefficients; process loads these and the stored filter states into
 * registers, steps both sections for each sample and writes the states back at the end. Since the
 * states carry over, consecutive blocks must follow on in the signal, and reset starts a new one.
 */
#include "dsp/filter/ThreeBandSplitter.h"

#include <juce_core/juce_core.h>

#include <cmath>

#if defined (__SSE2__)
 #include <immintrin.h>
#else
 #error "ThreeBandSplitter is written for SSE2"
#endif

namespace
{
/** One Linkwitz-Riley section in four lanes, returning its low and high outputs as the
    framework's processSample (channel, input, low, high) does. */
struct Section
{
    explicit Section (const float* coefficients) noexcept // g, r2, h
        : gain (_mm_set1_ps (coefficients[0])), r2 (_mm_set1_ps (coefficients[1])),
          r2PlusG (_mm_set1_ps (coefficients[1] + coefficients[0])), scale (_mm_set1_ps (coefficients[2]))
    {
    }

    void step (__m128 x, __m128* s, __m128& low, __m128& high) const noexcept
    {
        // Each half solves for its high-pass output first, from the old states; yB and yL follow,
        // and a state is overwritten once the output that needs its old value is worked out.
        const __m128 yH = _mm_mul_ps (_mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (r2PlusG, s[0])), s[1]), scale);
        const __m128 yB = _mm_add_ps (_mm_mul_ps (gain, yH), s[0]);
        s[0] = _mm_add_ps (_mm_mul_ps (gain, yH), yB);
        const __m128 yL = _mm_add_ps (_mm_mul_ps (gain, yB), s[1]);
        s[1] = _mm_add_ps (_mm_mul_ps (gain, yB), yL);

        const __m128 yH2 = _mm_mul_ps (_mm_sub_ps (_mm_sub_ps (yL, _mm_mul_ps (r2PlusG, s[2])), s[3]), scale);
        const __m128 yB2 = _mm_add_ps (_mm_mul_ps (gain, yH2), s[2]);
        s[2] = _mm_add_ps (_mm_mul_ps (gain, yH2), yB2);
        const __m128 yL2 = _mm_add_ps (_mm_mul_ps (gain, yB2), s[3]);
        s[3] = _mm_add_ps (_mm_mul_ps (gain, yB2), yL2);

        low = yL2;
        // The terms before yL2 form the first half's all-pass output. Taking the low output from
        // it makes low + high equal that all-pass, so the two add up with flat magnitude.
        high = _mm_sub_ps (_mm_add_ps (_mm_sub_ps (yL, _mm_mul_ps (r2, yB)), yH), yL2);
    }

    const __m128 gain, r2, r2PlusG, scale;
};

// The framework's snap after a block: a NaN goes too.
float snapped (float state) noexcept
{
    // Both comparisons are false for a NaN, so it falls through to 0 and cannot circulate in the
    // states of later blocks.
    return state < -1.0e-8f || state > 1.0e-8f ? state : 0.0f;
}
} // namespace

void ThreeBandSplitter::Coefficients::update (double rate) noexcept
{
    // The cutoff must lie below half the rate, where the tangent is positive. At 2000 Hz and a
    // rate of 44100 Hz, g is about 0.143 and h about 0.817.
    g = static_cast<float> (std::tan (juce::MathConstants<double>::pi * cutoff / rate));
    r2 = static_cast<float> (std::sqrt (2.0));
    h = static_cast<float> (1.0 / (1.0 + r2 * g + g * g));
}

ThreeBandSplitter::ThreeBandSplitter() noexcept
{
    low.update (sampleRate);
    high.update (sampleRate);
}

void ThreeBandSplitter::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    low.update (sampleRate);
    high.update (sampleRate);
    reset();
}

void ThreeBandSplitter::reset() noexcept
{
    lowStates = {};
    highStates = {};
}

void ThreeBandSplitter::setLowCutoff (float hz) noexcept
{
    // The states stay, so the signal runs on; the new coefficients apply from the next process
    // call.
    low.cutoff = hz;
    low.update (sampleRate);
}

void ThreeBandSplitter::setHighCutoff (float hz) noexcept
{
    high.cutoff = hz;
    high.update (sampleRate);
}

void ThreeBandSplitter::process (const float* left, const float* right, float* const* lowBand, float* const* midBand,
                                 float* const* highBand, size_t numSamples) noexcept
{
    const float lowCoefficients[] { low.g, low.r2, low.h }, highCoefficients[] { high.g, high.r2, high.h };
    const Section first (lowCoefficients), upper (highCoefficients);
    __m128 a[4], b[4];

    for (size_t i = 0; i < 4; ++i)
    {
        // The low section needs two lanes; the other two start at zero and, fed zeros, stay there.
        a[i] = _mm_setr_ps (lowStates[i][0], lowStates[i][1], 0.0f, 0.0f);
        b[i] = _mm_loadu_ps (highStates[i].data());
    }

    for (size_t n = 0; n < numSamples; ++n)
    {
        // The low crossover on [L R], then the high one on [high part L R, low part L R].
        __m128 lowPart, highPart, lowOut, highOut;
        first.step (_mm_setr_ps (left[n], right[n], 0.0f, 0.0f), a, lowPart, highPart);
        upper.step (_mm_movelh_ps (highPart, lowPart), b, lowOut, highOut);

        // Mid and high from the high part; the low band both parts of the low part.
        alignas (16) float lows[4], highs[4];
        _mm_store_ps (lows, lowOut);
        _mm_store_ps (highs, highOut);

        for (int channel = 0; channel < 2; ++channel)
        {
            // Both inputs of sample n are read before its outputs are written, so a band may share
            // the input's buffers.
            midBand[channel][n] = lows[channel];
            highBand[channel][n] = highs[channel];
            lowBand[channel][n] = highs[2 + channel] + lows[2 + channel];
        }
    }

    for (size_t i = 0; i < 4; ++i)
    {
        alignas (16) float v[4];
        _mm_store_ps (v, a[i]);
        lowStates[i] = { snapped (v[0]), snapped (v[1]) };
        _mm_store_ps (v, b[i]);
        highStates[i] = { snapped (v[0]), snapped (v[1]), snapped (v[2]), snapped (v[3]) };
    }
}
