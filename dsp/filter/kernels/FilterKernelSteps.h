// The stages of the fused filter loops and the loops themselves. Included inside a namespace
// by each build (FilterKernels.cpp, FilterKernelsAvx2.cpp) with KW_KERNEL_FMA set to 0 or 1,
// so each build's code is its own: no include guard and no includes but HalfBandLanes.h;
// <immintrin.h>, FilterKernels.h and MorphSvf.h come first. The namespace ends with `table`.

#include "dsp/common/HalfBandLanes.h"

/** a b + c, rounded once in the FMA build. */
inline __m128d mulAdd (__m128d a, __m128d b, __m128d c) noexcept
{
#if KW_KERNEL_FMA
    return _mm_fmadd_pd (a, b, c);
#else
    return _mm_add_pd (_mm_mul_pd (a, b), c);
#endif
}

/** a b - c. */
inline __m128d mulSub (__m128d a, __m128d b, __m128d c) noexcept
{
#if KW_KERNEL_FMA
    return _mm_fmsub_pd (a, b, c);
#else
    return _mm_sub_pd (_mm_mul_pd (a, b), c);
#endif
}

/** c - a b. */
inline __m128d negMulAdd (__m128d a, __m128d b, __m128d c) noexcept
{
#if KW_KERNEL_FMA
    return _mm_fnmadd_pd (a, b, c);
#else
    return _mm_sub_pd (c, _mm_mul_pd (a, b));
#endif
}

inline __m128d pairOf (const float* values) noexcept
{
    return _mm_setr_pd (values[0], values[1]);
}

inline __m128 mulAddFloat (__m128 a, __m128 b, __m128 c) noexcept
{
#if KW_KERNEL_FMA
    return _mm_fmadd_ps (a, b, c);
#else
    return _mm_add_ps (_mm_mul_ps (a, b), c);
#endif
}

/** MorphSvf's two channels in two lanes: hp = (x - (g + r) s1 - s2) h, bp = tanh (a (x - s2)
    + k s1), s1' = g hp + bp, s2' = 2 g bp + s2, the states in double as the unit has them.
    Each sample waits on the last only through the saturator, so that path is made short:
    its input is u' = a x' + (k v - a s2) + (k - 2 a g) bp (a (x' - s2') + k s1' multiplied
    out, all but the last term ready early), tanhRational's fit is evaluated from the roots
    of its numerator and denominator, and the path runs in single precision, which is the
    precision the band output has anyway once it reaches a float. */
struct SvfLanes
{
    explicit SvfLanes (const SvfState& svf) noexcept
        : state (svf),
          g (pairOf (svf.g)), h (pairOf (svf.h)), a (pairOf (svf.a)), k (pairOf (svf.k)),
          feedback (_mm_add_pd (g, pairOf (svf.r))),
          bandFeedback (_mm_cvtpd_ps (_mm_sub_pd (k, _mm_mul_pd (_mm_set1_pd (2.0), _mm_mul_pd (a, g))))),
          lowPassWeight (_mm_set1_pd (svf.lowPassWeight)), bandPassWeight (_mm_set1_pd (svf.bandPassWeight)),
          highPassWeight (_mm_set1_pd (svf.highPassWeight)),
          s1 (pairOf (svf.s1)), s2 (pairOf (svf.s2)),
          carried (mulSub (k, s1, _mm_mul_pd (a, s2)))
    {
    }

    __m128d step (__m128d x) noexcept
    {
        using namespace TanhFit;
        const __m128 early = _mm_cvtpd_ps (mulAdd (a, x, carried));
        const __m128 u = mulAddFloat (scaledFeedback, quotient, early);
        const __m128 c = _mm_min_ps (_mm_set1_ps ((float) limit), _mm_max_ps (_mm_set1_ps ((float) -limit), u)); // a NaN stays
        // c squared, taken from u so that it need not wait for the clamp.
        const __m128 y = _mm_min_ps (_mm_set1_ps ((float) (limit * limit)), _mm_mul_ps (u, u));
        const auto factor = [y] (double root) { return _mm_add_ps (y, _mm_set1_ps ((float) root)); };
        const __m128 num = _mm_mul_ps (_mm_mul_ps (factor (numeratorRoots[0]), factor (numeratorRoots[1])),
                                       _mm_mul_ps (factor (numeratorRoots[2]), factor (numeratorRoots[3])));
        const __m128 den = _mm_mul_ps (_mm_mul_ps (factor (denominatorRoots[0]), factor (denominatorRoots[1])),
                                       _mm_mul_ps (factor (denominatorRoots[2]), factor (denominatorRoots[3])));
        quotient = _mm_div_ps (num, den);
        const __m128 scaled = _mm_mul_ps (c, _mm_set1_ps ((float) (numerator[4] / denominator[4])));
        scaledFeedback = _mm_mul_ps (scaled, bandFeedback);
        const __m128d band = _mm_cvtps_pd (_mm_mul_ps (scaled, quotient));

        const __m128d hp = _mm_mul_pd (_mm_sub_pd (negMulAdd (feedback, s1, x), s2), h);
        const __m128d v = _mm_mul_pd (g, hp);
        const __m128d w = _mm_mul_pd (g, band);
        const __m128d lp = _mm_add_pd (w, s2);
        carried = mulSub (k, v, _mm_mul_pd (a, s2));
        s1 = _mm_add_pd (v, band);
        s2 = _mm_add_pd (w, lp);

        return mulAdd (hp, highPassWeight, mulAdd (band, bandPassWeight, _mm_mul_pd (lp, lowPassWeight)));
    }

    /** Two samples in turn, [L0 R0 L1 R1]. */
    __m128 stepPair (__m128 x) noexcept
    {
        const __m128d first = step (_mm_cvtps_pd (x));
        const __m128d second = step (_mm_cvtps_pd (_mm_movehl_ps (x, x)));
        return _mm_movelh_ps (_mm_cvtpd_ps (first), _mm_cvtpd_ps (second));
    }

    /** The states back as floats, tiny ones as 0. */
    void store() const noexcept
    {
        alignas (16) float v[4];
        _mm_store_ps (v, _mm_movelh_ps (_mm_cvtpd_ps (s1), _mm_cvtpd_ps (s2)));

        for (float& x : v)
            if (std::abs (x) <= 1.0e-8f)
                x = 0.0f;

        state.s1[0] = v[0];
        state.s1[1] = v[1];
        state.s2[0] = v[2];
        state.s2[1] = v[3];
    }

    const SvfState& state;
    const __m128d g, h, a, k, feedback;
    const __m128 bandFeedback;
    const __m128d lowPassWeight, bandPassWeight, highPassWeight;
    __m128d s1, s2, carried;
    // The last sample's band output as the next one needs it: scaledFeedback x quotient is
    // (k - 2 a g) bp. Both 0 at the start, so the first u is a (x - s2) + k s1 itself.
    __m128 quotient = _mm_setzero_ps(), scaledFeedback = _mm_setzero_ps();
};

/** KwOverDrive's curve on four samples: tanh's rational form on x pre held to +-3, times post,
    each operation as the unit's own loops round it. */
struct DriveLanes
{
    explicit DriveLanes (DriveGains gains) noexcept : pre (_mm_set1_ps (gains.pre)), post (_mm_set1_ps (gains.post)) {}

    __m128 apply (__m128 x) const noexcept
    {
        const __m128 held = _mm_max_ps (_mm_min_ps (_mm_mul_ps (x, pre), _mm_set1_ps (3.0f)), _mm_set1_ps (-3.0f));
        const __m128 x2 = _mm_mul_ps (held, held);
        const __m128 curve = _mm_div_ps (_mm_mul_ps (held, _mm_add_ps (x2, _mm_set1_ps (27.0f))),
                                         _mm_add_ps (_mm_mul_ps (_mm_set1_ps (9.0f), x2), _mm_set1_ps (27.0f)));
        return _mm_mul_ps (curve, post);
    }

    const __m128 pre, post;
};

inline void svfBlockKernel (const SvfState& state, float* left, float* right, size_t numSamples) noexcept
{
    SvfLanes svf (state);

    for (size_t i = 0; i < numSamples; ++i)
    {
        const __m128 y = _mm_cvtpd_ps (svf.step (_mm_setr_pd (left[i], right[i])));
        left[i] = _mm_cvtss_f32 (y);
        right[i] = _mm_cvtss_f32 (_mm_shuffle_ps (y, y, _MM_SHUFFLE (1, 1, 1, 1)));
    }

    svf.store();
}

template <int drivePosition>
void svfEngineChunkLoop (const HalfBandOversampler::StereoStates& states, const SvfState& state, DriveGains gains,
                         float* left, float* right, size_t numSamples) noexcept
{
    HalfBandLanes oversampler (states);
    SvfLanes svf (state);
    const DriveLanes drive (gains);

    if (numSamples > 0)
    {
        // The next sample's way in (up, and the drive before the filter) runs ahead of this
        // sample's filter: it waits on nothing, and coming first it is not held up behind
        // the filter's recursion.
        const auto wayIn = [&] (size_t i)
        {
            const __m128 x = oversampler.upsample (left[i], right[i]);
            if constexpr (drivePosition == 0)
                return drive.apply (x);
            else
                return x;
        };

        __m128 next = wayIn (0);

        for (size_t i = 0; i < numSamples; ++i)
        {
            __m128 x = next;
            if (i + 1 < numSamples)
                next = wayIn (i + 1);

            if constexpr (drivePosition == 0)
                x = svf.stepPair (x);
            else if constexpr (drivePosition == 1)
                x = drive.apply (svf.stepPair (x));

            oversampler.downsample (x, left[i], right[i]);
        }
    }

    oversampler.store();

    if constexpr (drivePosition == 0 || drivePosition == 1)
        svf.store();
}

inline void svfEngineChunkKernel (const HalfBandOversampler::StereoStates& states, const SvfState& state,
                                  DriveGains gains, int drivePosition, float* left, float* right, size_t numSamples) noexcept
{
    switch (drivePosition)
    {
        case 0:  svfEngineChunkLoop<0> (states, state, gains, left, right, numSamples); break;
        case 1:  svfEngineChunkLoop<1> (states, state, gains, left, right, numSamples); break;
        default: svfEngineChunkLoop<2> (states, state, gains, left, right, numSamples); break;
    }
}

const Table table { svfBlockKernel, svfEngineChunkKernel };
