// The stages of the fused filter loops and the loops themselves. Included inside a namespace
// by each build (FilterKernels.cpp, FilterKernelsAvx2.cpp) with KW_KERNEL_FMA set to 0 or 1,
// so each build's code is its own: no include guard and no includes but HalfBandLanes.h;
// <immintrin.h>, FilterKernels.h and MorphSvf.h come first. The namespace ends with `table`.

#include "dsp/common/HalfBandLanes.h"

// A stage the loops call once a sample, inlined whatever its size: called, its states would
// go through memory every sample.
#ifndef KW_KERNEL_STAGE
 #if defined (__GNUC__)
  #define KW_KERNEL_STAGE inline __attribute__ ((always_inline))
 #else
  #define KW_KERNEL_STAGE inline
 #endif
#endif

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

/** How a filter's outputs are mixed. A morph weighs two outputs at most (MorphSvf::setMorph):
    the low- and band-pass below the middle, the band- and high-pass from it on; the forms for
    two leave out a product by a weight of 0, which adds nothing but the sign of a zero. */
enum class SvfMix { anyWeights, lowAndBand, bandAndHigh };

/** The mix form for a filter's weights: the general one (which returns the low-pass alone
    without a mix) where neither two-output form drops the only products by 0. */
inline SvfMix svfMixFor (const SvfState& svf) noexcept
{
    if (svf.highPassWeight == 0.0f)
        return svf.bandPassWeight == 0.0f ? SvfMix::anyWeights : SvfMix::lowAndBand;

    return svf.lowPassWeight == 0.0f ? SvfMix::bandAndHigh : SvfMix::anyWeights;
}

/** One MorphSvf's two channels in double lanes: hp = (x - (g + r) s1 - s2) h, bp = tanh (a (x
    - s2) + k s1), s1' = g hp + bp, s2' = 2 g bp + s2, the states in double as the unit has
    them. The band output comes from BandSaturator: what a sample's saturator input needs of
    this pair is its early part, ready long before the last two samples' band outputs. With
    those multiplied out, the saturator input of sample n is
        a x[n] + kgh x[n-1] + R[n-2] + (k - 2 a g) bp[n-1] - D bp[n-2],
    where R[m] = -kgh (g + r) v[m] - (kgh + a) s2[m-1] and v[m] = g hp[m] (kgh is k g h, D is
    kgh (g + r) + 2 g (kgh + a)): the early part, a x[n] + kgh x[n-1] + R[n-2], waits on band
    outputs three samples back, so one sample's band output reaches the next saturator input
    by the saturator alone. */
struct SvfChannelPair
{
    explicit SvfChannelPair (const SvfState& svf) noexcept
        : state (svf),
          g (pairOf (svf.g)), h (pairOf (svf.h)), a (pairOf (svf.a)), k (pairOf (svf.k)),
          feedback (_mm_add_pd (g, pairOf (svf.r))), kgh (_mm_mul_pd (k, _mm_mul_pd (g, h))),
          vWeight (_mm_sub_pd (_mm_setzero_pd(), _mm_mul_pd (kgh, feedback))),
          s2Weight (_mm_sub_pd (_mm_setzero_pd(), _mm_add_pd (kgh, a))),
          lowPassWeight (_mm_set1_pd (svf.lowPassWeight)), bandPassWeight (_mm_set1_pd (svf.bandPassWeight)),
          highPassWeight (_mm_set1_pd (svf.highPassWeight)),
          lowPassOnly (svf.lowPassWeight == 1.0f && svf.bandPassWeight == 0.0f && svf.highPassWeight == 0.0f),
          s1 (pairOf (svf.s1)), s2 (pairOf (svf.s2)),
          // At the start no band output lies behind: the first input is a (x - s2) + k s1, and
          // R of the sample before is that of v = s1 with s2 as it stands.
          partial (mulSub (k, s1, _mm_mul_pd (a, s2))),
          pendingR (mulAdd (vWeight, s1, _mm_mul_pd (s2Weight, s2)))
    {
    }

    /** k - 2 a g, the weight of the last band output in the next saturator input. */
    __m128 bandFeedback() const noexcept
    {
        return _mm_cvtpd_ps (_mm_sub_pd (k, _mm_mul_pd (_mm_set1_pd (2.0), _mm_mul_pd (a, g))));
    }

    /** -D, the weight of the band output two samples back. */
    __m128 bandFeedbackTwoBack() const noexcept
    {
        const __m128d d = mulAdd (_mm_mul_pd (_mm_set1_pd (2.0), g), _mm_add_pd (kgh, a), _mm_mul_pd (kgh, feedback));
        return _mm_cvtpd_ps (_mm_sub_pd (_mm_setzero_pd(), d));
    }

    /** The saturator input's part that the last two band outputs do not touch. */
    __m128d early (__m128d x) const noexcept { return mulAdd (a, x, partial); }

    /** With the sample's band output, the states move on; the filter's output, mixed as
        `mix` says (SvfMix). */
    template <SvfMix mix = SvfMix::anyWeights>
    __m128d update (__m128d x, __m128d band) noexcept
    {
        const __m128d hp = _mm_mul_pd (_mm_sub_pd (negMulAdd (feedback, s1, x), s2), h);
        const __m128d v = _mm_mul_pd (g, hp);
        const __m128d w = _mm_mul_pd (g, band);
        const __m128d lp = _mm_add_pd (w, s2);
        partial = mulAdd (kgh, x, pendingR);
        pendingR = mulAdd (vWeight, v, _mm_mul_pd (s2Weight, s2));
        s1 = _mm_add_pd (v, band);
        s2 = _mm_add_pd (w, lp);

        if constexpr (mix == SvfMix::lowAndBand)
            return mulAdd (band, bandPassWeight, _mm_mul_pd (lp, lowPassWeight));
        else if constexpr (mix == SvfMix::bandAndHigh)
            return mulAdd (hp, highPassWeight, _mm_mul_pd (band, bandPassWeight));

        // The low-pass alone (no morph) is the low-pass output itself.
        if (lowPassOnly)
            return lp;

        return mulAdd (hp, highPassWeight, mulAdd (band, bandPassWeight, _mm_mul_pd (lp, lowPassWeight)));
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
    const __m128d g, h, a, k, feedback, kgh, vWeight, s2Weight, lowPassWeight, bandPassWeight, highPassWeight;
    const bool lowPassOnly;
    __m128d s1, s2;
    // a x + partial is the next early part; pendingR is R of this sample, for the one after.
    __m128d partial, pendingR;
};

/** The band outputs' path from one sample to the next, for up to four lanes (two channels of
    up to two filters): the only path each sample waits on the last through, so it is made
    short. tanhRational's fit is evaluated from the roots of its numerator and denominator,
    in single precision, the precision the band output has anyway once it reaches a float. */
struct BandSaturator
{
    BandSaturator (__m128 bandFeedbacks, __m128 twoBackFeedbacks) noexcept
        : bandFeedback (bandFeedbacks), twoBackFeedback (twoBackFeedbacks)
    {
    }

    /** The band outputs for the saturator inputs' early parts. With pairs, only two lanes are
        wanted, each held twice ([L R L R] in the inputs, the feedbacks and the outputs). */
    template <bool pairs = false>
    __m128 next (__m128 early) noexcept
    {
        using namespace TanhFit;
        const __m128 u = mulAddFloat (scaledFeedback, quotient, mulAddFloat (twoBackFeedback, bandBefore, early));
        const __m128 c = _mm_min_ps (_mm_set1_ps ((float) limit), _mm_max_ps (_mm_set1_ps ((float) -limit), u)); // a NaN stays
#if KW_KERNEL_FMA
        // u squared plus each root in one multiply-add; beyond the clamp (u squared above 81,
        // or so large the products overflow) the quotient is the clamp's, chosen after the
        // division so that the path waits for no clamp. A NaN stays. Rounded, u squared is
        // above 81 exactly when |u| is above 9, which takes no multiply unit; the four-lane
        // form (the dual filter's) keeps the square, whose mask needs no register of its own.
        __m128 beyond;
        if constexpr (pairs)
            beyond = _mm_cmpgt_ps (_mm_andnot_ps (_mm_set1_ps (-0.0f), u), _mm_set1_ps ((float) limit));
        else
            beyond = _mm_cmpgt_ps (_mm_mul_ps (u, u), _mm_set1_ps ((float) (limit * limit)));
        const auto factor = [] (__m128 x, __m128 roots) { return _mm_fmadd_ps (x, x, roots); };
        quotient = _mm_blendv_ps (fitQuotient<pairs> (u, factor), clampedQuotient, beyond);
#else
        // c squared, taken from u so that it need not wait for the clamp.
        const __m128 y = _mm_min_ps (_mm_set1_ps ((float) (limit * limit)), _mm_mul_ps (u, u));
        const auto factor = [] (__m128 x, __m128 roots) { return _mm_add_ps (x, roots); };
        quotient = fitQuotient<pairs> (y, factor);
#endif
        const __m128 scaled = _mm_mul_ps (c, _mm_set1_ps ((float) (numerator[4] / denominator[4])));
        scaledFeedback = _mm_mul_ps (scaled, bandFeedback);
        bandBefore = lastBand;
        lastBand = _mm_mul_ps (scaled, quotient);
        return lastBand;
    }

    /** The fit's quotient: numerator over denominator, each the product of factor (x, root)
        over its roots. With pairs (x as [L R L R]) a factor of the numerator and one of the
        denominator come from one operation, the numerator's in lanes 0 and 1, so that the
        factors, all due at once on the band output's path, do not queue for the multiply
        units; each lane's operations are those of the four-lane form. */
    template <bool pairs, typename Factor>
    static __m128 fitQuotient (__m128 x, Factor factor) noexcept
    {
        using namespace TanhFit;
        if constexpr (pairs)
        {
            const auto of = [&] (int i)
            {
                const auto n = (float) numeratorRoots[i], d = (float) denominatorRoots[i];
                return factor (x, _mm_setr_ps (n, n, d, d));
            };
            const __m128 products = _mm_mul_ps (_mm_mul_ps (of (0), of (1)), _mm_mul_ps (of (2), of (3)));
            return _mm_div_ps (_mm_movelh_ps (products, products), _mm_movehl_ps (products, products));
        }
        else
        {
            const auto of = [&] (const double* roots, int i) { return factor (x, _mm_set1_ps ((float) roots[i])); };
            const __m128 num = _mm_mul_ps (_mm_mul_ps (of (numeratorRoots, 0), of (numeratorRoots, 1)),
                                           _mm_mul_ps (of (numeratorRoots, 2), of (numeratorRoots, 3)));
            const __m128 den = _mm_mul_ps (_mm_mul_ps (of (denominatorRoots, 0), of (denominatorRoots, 1)),
                                           _mm_mul_ps (of (denominatorRoots, 2), of (denominatorRoots, 3)));
            return _mm_div_ps (num, den);
        }
    }

    /** As next, but only lanes 0 and 1 (low) or 2 and 3 move on. */
    template <bool low>
    __m128 nextHalf (__m128 early) noexcept
    {
        const __m128 oldQuotient = quotient, oldFeedback = scaledFeedback, oldLast = lastBand, oldBefore = bandBefore;
        const __m128 band = next (early);
        quotient = keepHalf<low> (quotient, oldQuotient);
        scaledFeedback = keepHalf<low> (scaledFeedback, oldFeedback);
        lastBand = keepHalf<low> (lastBand, oldLast);
        bandBefore = keepHalf<low> (bandBefore, oldBefore);
        return band;
    }

    /** New lanes 0 and 1 (low) or 2 and 3, the others old. */
    template <bool low>
    static __m128 keepHalf (__m128 fresh, __m128 old) noexcept
    {
        return low ? _mm_shuffle_ps (fresh, old, _MM_SHUFFLE (3, 2, 1, 0)) : _mm_shuffle_ps (old, fresh, _MM_SHUFFLE (3, 2, 1, 0));
    }

#if KW_KERNEL_FMA
    /** The quotient at the clamp, u squared = 81, worked out as the products would. */
    static __m128 quotientAtClamp() noexcept
    {
        using namespace TanhFit;
        const auto factor = [] (double root) { return _mm_add_ps (_mm_set1_ps ((float) (limit * limit)), _mm_set1_ps ((float) root)); };
        return _mm_div_ps (_mm_mul_ps (_mm_mul_ps (factor (numeratorRoots[0]), factor (numeratorRoots[1])),
                                       _mm_mul_ps (factor (numeratorRoots[2]), factor (numeratorRoots[3]))),
                           _mm_mul_ps (_mm_mul_ps (factor (denominatorRoots[0]), factor (denominatorRoots[1])),
                                       _mm_mul_ps (factor (denominatorRoots[2]), factor (denominatorRoots[3]))));
    }

    const __m128 clampedQuotient = quotientAtClamp();
#endif
    const __m128 bandFeedback, twoBackFeedback;
    // The last band outputs as the next ones need them: scaledFeedback x quotient is
    // (k - 2 a g) bp. Both 0 at the start, so the first u is a (x - s2) + k s1 itself.
    __m128 quotient = _mm_setzero_ps(), scaledFeedback = _mm_setzero_ps();
    // The band outputs of the last sample and of the one before it.
    __m128 lastBand = _mm_setzero_ps(), bandBefore = _mm_setzero_ps();
};

/** One MorphSvf's two channels. */
struct SvfLanes
{
    explicit SvfLanes (const SvfState& svf) noexcept
        : pair (svf), saturator (twice (pair.bandFeedback()), twice (pair.bandFeedbackTwoBack()))
    {
    }

    template <SvfMix mix = SvfMix::anyWeights>
    __m128d step (__m128d x) noexcept
    {
        return pair.update<mix> (x, _mm_cvtps_pd (saturator.next<true> (twice (_mm_cvtpd_ps (pair.early (x))))));
    }

    /** Lanes 0 and 1 in lanes 2 and 3 as well: the saturator's pair form. */
    static __m128 twice (__m128 x) noexcept { return _mm_movelh_ps (x, x); }

    /** Two samples in turn, [L0 R0 L1 R1]. */
    template <SvfMix mix = SvfMix::anyWeights>
    __m128 stepPair (__m128 x) noexcept
    {
        const __m128d first = step<mix> (_mm_cvtps_pd (x));
        const __m128d second = step<mix> (_mm_cvtps_pd (_mm_movehl_ps (x, x)));
        return _mm_movelh_ps (_mm_cvtpd_ps (first), _mm_cvtpd_ps (second));
    }

    void store() const noexcept { pair.store(); }

    SvfChannelPair pair;
    BandSaturator saturator;
};

/** Two MorphSvfs side by side, one sample each a step: [first L, first R, second L, second R]
    in and out, their band outputs' paths in the four lanes of one register. */
struct SvfQuad
{
    SvfQuad (const SvfState& firstSvf, const SvfState& secondSvf) noexcept
        : first (firstSvf), second (secondSvf),
          saturator (_mm_movelh_ps (first.bandFeedback(), second.bandFeedback()),
                     _mm_movelh_ps (first.bandFeedbackTwoBack(), second.bandFeedbackTwoBack()))
    {
    }

    __m128 step (__m128 x) noexcept
    {
        const __m128d x1 = _mm_cvtps_pd (x), x2 = _mm_cvtps_pd (_mm_movehl_ps (x, x));
        const __m128 band = saturator.next (_mm_movelh_ps (_mm_cvtpd_ps (first.early (x1)), _mm_cvtpd_ps (second.early (x2))));
        const __m128d y1 = first.update (x1, _mm_cvtps_pd (band));
        const __m128d y2 = second.update (x2, _mm_cvtps_pd (_mm_movehl_ps (band, band)));
        return _mm_movelh_ps (_mm_cvtpd_ps (y1), _mm_cvtpd_ps (y2));
    }

    /** The first filter alone (lanes 0 and 1), the second resting. */
    __m128 stepFirst (__m128 x) noexcept
    {
        const __m128d x1 = _mm_cvtps_pd (x);
        const __m128 band = saturator.nextHalf<true> (_mm_cvtpd_ps (first.early (x1)));
        return _mm_cvtpd_ps (first.update (x1, _mm_cvtps_pd (band)));
    }

    /** The second filter alone, its sample in lanes 2 and 3; the result in lanes 0 and 1. */
    __m128 stepSecond (__m128 x) noexcept
    {
        const __m128d x2 = _mm_cvtps_pd (_mm_movehl_ps (x, x));
        const __m128 early = _mm_cvtpd_ps (second.early (x2));
        const __m128 band = saturator.nextHalf<false> (_mm_movelh_ps (early, early));
        return _mm_cvtpd_ps (second.update (x2, _mm_cvtps_pd (_mm_movehl_ps (band, band))));
    }

    void store() const noexcept
    {
        first.store();
        second.store();
    }

    SvfChannelPair first, second;
    BandSaturator saturator;
};

/** KwOverDrive's curve on four samples: tanh's rational form on x pre held to +-3, times post,
    each operation as the unit's own loops round it. */
struct DriveLanes
{
    explicit DriveLanes (DriveGains gains) noexcept : pre (_mm_set1_ps (gains.pre)), post (_mm_set1_ps (gains.post)) {}

    /** One drive's gains in lanes 0 and 1, another's in lanes 2 and 3. */
    DriveLanes (DriveGains low, DriveGains high) noexcept
        : pre (_mm_setr_ps (low.pre, low.pre, high.pre, high.pre)), post (_mm_setr_ps (low.post, low.post, high.post, high.post))
    {
    }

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

/** OffsetLadderFilter's two channels in two float lanes, each operation as the unit rounds
    it; the saturation curve is read at each lane's own point. */
struct LadderLanes
{
    explicit LadderLanes (const LadderState& ladder) noexcept
        : state (ladder),
          pole (_mm_setr_ps (ladder.pole[0], ladder.pole[1], 0.0f, 0.0f)),
          forward (_mm_mul_ps (_mm_sub_ps (_mm_set1_ps (1.0f), pole), _mm_set1_ps (0.7692308f))),
          back (_mm_mul_ps (_mm_sub_ps (_mm_set1_ps (1.0f), pole), _mm_set1_ps (0.23076923f))),
          comp (_mm_set1_ps (ladder.comp)), gain (_mm_set1_ps (ladder.gain)), gain2 (_mm_set1_ps (ladder.gain2)),
          drive (_mm_set1_ps (ladder.drive)), drive2 (_mm_set1_ps (ladder.drive2)),
          scaler (_mm_set1_ps (ladder.curveScaler)), offset (_mm_set1_ps (ladder.curveOffset)),
          lowest (_mm_set1_ps (ladder.curveMin)), highest (_mm_set1_ps (ladder.curveMax))
    {
        for (int i = 0; i < 5; ++i)
        {
            mix[i] = _mm_set1_ps (ladder.mix[i]);
            s[i] = _mm_setr_ps (ladder.leftStates[i], ladder.rightStates[i], 0.0f, 0.0f);
        }
    }

    /** The curve in lanes 0 and 1, as LookupCurve::processSample reads it. */
    __m128 saturate (__m128 x) const noexcept
    {
        const __m128 index = _mm_add_ps (_mm_mul_ps (scaler, _mm_max_ps (_mm_min_ps (x, highest), lowest)), offset);
        const __m128i whole = _mm_cvttps_epi32 (index);
        const __m128 fraction = _mm_sub_ps (index, _mm_cvtepi32_ps (whole));
        const auto i0 = (unsigned int) _mm_cvtsi128_si32 (whole);
        const auto i1 = (unsigned int) _mm_cvtsi128_si32 (_mm_shuffle_epi32 (whole, _MM_SHUFFLE (1, 1, 1, 1)));
        const float* curve = state.curve;
        const __m128 x0 = _mm_unpacklo_ps (_mm_load_ss (curve + i0), _mm_load_ss (curve + i1));
        const __m128 x1 = _mm_unpacklo_ps (_mm_load_ss (curve + i0 + 1), _mm_load_ss (curve + i1 + 1));
        return _mm_add_ps (x0, _mm_mul_ps (fraction, _mm_sub_ps (x1, x0)));
    }

    /** One sample of both channels, in lanes 0 and 1, at resonance r. */
    KW_KERNEL_STAGE __m128 step (__m128 x, float r) noexcept
    {
        const __m128 dx = _mm_mul_ps (gain, saturate (_mm_mul_ps (drive, x)));
        const __m128 feedback = _mm_sub_ps (_mm_mul_ps (gain2, saturate (_mm_mul_ps (drive2, s[4]))), _mm_mul_ps (dx, comp));
        const __m128 a = _mm_add_ps (dx, _mm_mul_ps (_mm_set1_ps (r * -4.0f), feedback));
        const auto stage = [this] (int i, __m128 in)
        {
            return _mm_add_ps (_mm_add_ps (_mm_mul_ps (back, s[i]), _mm_mul_ps (pole, s[i + 1])), _mm_mul_ps (forward, in));
        };
        const __m128 b = stage (0, a);
        const __m128 c = stage (1, b);
        const __m128 d = stage (2, c);
        const __m128 e = stage (3, d);
        s[0] = a; s[1] = b; s[2] = c; s[3] = d; s[4] = e;

        __m128 y = _mm_add_ps (_mm_mul_ps (mix[0], a), _mm_mul_ps (mix[1], b));
        y = _mm_add_ps (y, _mm_mul_ps (mix[2], c));
        y = _mm_add_ps (y, _mm_mul_ps (mix[3], d));
        return _mm_add_ps (y, _mm_mul_ps (mix[4], e));
    }

    /** Two samples in turn, [L0 R0 L1 R1], at resonances r[0] and r[1]. */
    KW_KERNEL_STAGE __m128 stepPair (__m128 x, const float* r) noexcept
    {
        const __m128 first = step (x, r[0]);
        const __m128 second = step (_mm_movehl_ps (x, x), r[1]);
        return _mm_movelh_ps (first, second);
    }

    /** The states back, tiny ones as 0. */
    void store() const noexcept
    {
        alignas (16) float v[4];

        for (int i = 0; i < 5; ++i)
        {
            _mm_store_ps (v, s[i]);
            state.leftStates[i] = std::abs (v[0]) <= 1.0e-8f ? 0.0f : v[0];
            state.rightStates[i] = std::abs (v[1]) <= 1.0e-8f ? 0.0f : v[1];
        }
    }

    const LadderState& state;
    const __m128 pole, forward, back, comp, gain, gain2, drive, drive2, scaler, offset, lowest, highest;
    __m128 mix[5], s[5];
};

/** The dual engine's filter stages: a filter that is off passes its input, one of no known
    kind runs its drive alone; each filter runs its drive first. */
struct OffStage
{
    explicit OffStage (const DualFilterStage&) noexcept {}
    __m128 process (__m128 x, size_t) noexcept { return x; }
    void store() const noexcept {}
};

struct DriveOnlyStage
{
    explicit DriveOnlyStage (const DualFilterStage& stage) noexcept : drive (stage.drive) {}
    __m128 process (__m128 x, size_t) noexcept { return drive.apply (x); }
    void store() const noexcept {}
    const DriveLanes drive;
};

struct SvfStage
{
    explicit SvfStage (const DualFilterStage& stage) noexcept : drive (stage.drive), svf (stage.svfState) {}
    __m128 process (__m128 x, size_t) noexcept { return svf.stepPair (drive.apply (x)); }
    void store() const noexcept { svf.store(); }
    const DriveLanes drive;
    SvfLanes svf;
};

struct LadderStage
{
    explicit LadderStage (const DualFilterStage& stage) noexcept
        : drive (stage.drive), ladder (stage.ladderState), resonance (stage.ladderState.resonance)
    {
    }

    KW_KERNEL_STAGE __m128 process (__m128 x, size_t i) noexcept { return ladder.stepPair (drive.apply (x), resonance + 2 * i); }
    void store() const noexcept { ladder.store(); }
    const DriveLanes drive;
    LadderLanes ladder;
    const float* resonance;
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

template <int drivePosition, SvfMix mix = SvfMix::anyWeights>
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
                x = svf.stepPair<mix> (x);
            else if constexpr (drivePosition == 1)
                x = drive.apply (svf.stepPair<mix> (x));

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
    // The filter's weights choose the mix form once a chunk.
    const auto run = [&] (auto position)
    {
        constexpr int at = decltype (position)::value;

        switch (svfMixFor (state))
        {
            case SvfMix::lowAndBand:
                svfEngineChunkLoop<at, SvfMix::lowAndBand> (states, state, gains, left, right, numSamples);
                break;
            case SvfMix::bandAndHigh:
                svfEngineChunkLoop<at, SvfMix::bandAndHigh> (states, state, gains, left, right, numSamples);
                break;
            case SvfMix::anyWeights:
            default:
                svfEngineChunkLoop<at> (states, state, gains, left, right, numSamples);
                break;
        }
    };

    if (drivePosition == 0)
        run (std::integral_constant<int, 0>());
    else if (drivePosition == 1)
        run (std::integral_constant<int, 1>());
    else
        svfEngineChunkLoop<2> (states, state, gains, left, right, numSamples);
}

template <typename First, typename Second, bool parallel>
void dualEngineChunkLoop (const HalfBandOversampler::StereoStates& states, const DualFilterStage& firstStage,
                          const DualFilterStage& secondStage, float* left, float* right, size_t numSamples) noexcept
{
    HalfBandLanes oversampler (states);
    First first (firstStage);
    Second second (secondStage);

    if (numSamples > 0)
    {
        __m128 next = oversampler.upsample (left[0], right[0]);

        if constexpr (parallel)
        {
            for (size_t i = 0; i < numSamples; ++i)
            {
                const __m128 x = next;
                if (i + 1 < numSamples)
                    next = oversampler.upsample (left[i + 1], right[i + 1]);

                const __m128 y = _mm_mul_ps (_mm_add_ps (first.process (x, i), second.process (x, i)), _mm_set1_ps (0.5f));
                oversampler.downsample (y, left[i], right[i]);
            }
        }
        else
        {
            // The second filter takes each sample one turn after the first, so each turn
            // holds two recursions that do not wait on each other.
            __m128 middle = first.process (next, 0);

            for (size_t i = 0; i < numSamples; ++i)
            {
                const __m128 x = middle;
                if (i + 1 < numSamples)
                    middle = first.process (oversampler.upsample (left[i + 1], right[i + 1]), i + 1);

                oversampler.downsample (second.process (x, i), left[i], right[i]);
            }
        }
    }

    oversampler.store();
    first.store();
    second.store();
}

using DualLoop = void (*) (const HalfBandOversampler::StereoStates&, const DualFilterStage&, const DualFilterStage&, float*,
                           float*, size_t) noexcept;

template <typename First, bool parallel>
DualLoop dualLoopFor (int secondKind) noexcept
{
    switch (secondKind)
    {
        case DualFilterStage::stateVariable: return dualEngineChunkLoop<First, SvfStage, parallel>;
        case DualFilterStage::ladder:        return dualEngineChunkLoop<First, LadderStage, parallel>;
        case DualFilterStage::driveOnly:     return dualEngineChunkLoop<First, DriveOnlyStage, parallel>;
        default:                             return dualEngineChunkLoop<First, OffStage, parallel>;
    }
}

template <bool parallel>
DualLoop dualLoopFor (int firstKind, int secondKind) noexcept
{
    switch (firstKind)
    {
        case DualFilterStage::stateVariable: return dualLoopFor<SvfStage, parallel> (secondKind);
        case DualFilterStage::ladder:        return dualLoopFor<LadderStage, parallel> (secondKind);
        case DualFilterStage::driveOnly:     return dualLoopFor<DriveOnlyStage, parallel> (secondKind);
        default:                             return dualLoopFor<OffStage, parallel> (secondKind);
    }
}

/** Two state-variable filters, both channels of both in one SvfQuad step. In parallel each
    step takes one oversampled sample through both; in series the second filter takes each
    sample one step after the first, so the two recursions of a step do not wait on each
    other. */
template <bool parallel>
void dualSvfChunkLoop (const HalfBandOversampler::StereoStates& states, const DualFilterStage& firstStage,
                       const DualFilterStage& secondStage, float* left, float* right, size_t numSamples) noexcept
{
    HalfBandLanes oversampler (states);
    SvfQuad filters (firstStage.svfState, secondStage.svfState);
    const DriveLanes drives (firstStage.drive, secondStage.drive);

    if (numSamples > 0)
    {
        __m128 next = oversampler.upsample (left[0], right[0]);

        if constexpr (parallel)
        {
            const auto both = [&] (__m128 x)
            {
                const __m128 y = filters.step (drives.apply (x));
                return _mm_mul_ps (_mm_add_ps (y, _mm_movehl_ps (y, y)), _mm_set1_ps (0.5f));
            };

            for (size_t i = 0; i < numSamples; ++i)
            {
                const __m128 x = next;
                if (i + 1 < numSamples)
                    next = oversampler.upsample (left[i + 1], right[i + 1]);

                const __m128 y0 = both (_mm_movelh_ps (x, x));
                const __m128 y1 = both (_mm_movehl_ps (x, x));
                oversampler.downsample (_mm_movelh_ps (y0, y1), left[i], right[i]);
            }
        }
        else
        {
            // The second filter runs two input samples behind the first, on the first one's
            // two outputs of each: what it takes is ready well before it is needed (its way
            // there runs the first filter's output and the second drive), so it never holds
            // up the first filter's lanes of the same step.
            constexpr size_t lag = 2;
            __m128 queue[lag] {};
            const auto firstOnly = [&] (__m128 x) { return filters.stepFirst (drives.apply (x)); };
            const auto secondOnly = [&] (__m128 x) { return filters.stepSecond (drives.apply (x)); };
            const auto both = [&] (__m128 x) { return filters.step (drives.apply (x)); };

            for (size_t i = 0; i < numSamples; ++i)
            {
                const __m128 in = next;
                if (i + 1 < numSamples)
                    next = oversampler.upsample (left[i + 1], right[i + 1]);

                __m128& firstOuts = queue[i % lag];

                if (i < lag)
                {
                    const __m128 first0 = firstOnly (_mm_movelh_ps (in, in));
                    const __m128 first1 = firstOnly (_mm_movehl_ps (in, in));
                    firstOuts = _mm_movelh_ps (first0, first1);
                    continue;
                }

                const __m128 y0 = both (_mm_movelh_ps (in, firstOuts));
                const __m128 y1 = both (_mm_shuffle_ps (in, firstOuts, _MM_SHUFFLE (3, 2, 3, 2)));
                firstOuts = _mm_movelh_ps (y0, y1);
                oversampler.downsample (_mm_movehl_ps (y1, y0), left[i - lag], right[i - lag]);
            }

            for (size_t i = numSamples > lag ? numSamples - lag : 0; i < numSamples; ++i)
            {
                const __m128 firstOuts = queue[i % lag];
                const __m128 second0 = secondOnly (_mm_movelh_ps (firstOuts, firstOuts));
                const __m128 second1 = secondOnly (_mm_movehl_ps (firstOuts, firstOuts));
                oversampler.downsample (_mm_movelh_ps (second0, second1), left[i], right[i]);
            }
        }
    }

    oversampler.store();
    filters.store();
}

inline void dualEngineChunkKernel (const HalfBandOversampler::StereoStates& states, const DualFilterStage& first,
                                   const DualFilterStage& second, bool parallel, float* left, float* right,
                                   size_t numSamples) noexcept
{
    const bool bothSvf = first.kind == DualFilterStage::stateVariable && second.kind == DualFilterStage::stateVariable;
    const auto loop = bothSvf ? (parallel ? dualSvfChunkLoop<true> : dualSvfChunkLoop<false>)
                              : (parallel ? dualLoopFor<true> (first.kind, second.kind)
                                          : dualLoopFor<false> (first.kind, second.kind));
    loop (states, first, second, left, right, numSamples);
}

/** The formant engine's twelve band-passes on both channels, in six registers of four lanes
    (band b, filters 0 and 1 or 2 and 3, left and right), each operation as the bands' own
    loops and the engine's passes round it. */
inline void formantBankKernel (const FormantBankState& bank, float* left, float* right, size_t numSamples) noexcept
{
    constexpr int numVectors = FormantBankState::numSections / 2;
    __m128 gh[numVectors], gr[numVectors], g2[numVectors], s1[numVectors], s2[numVectors];

    // Vector 2 b + p holds band b of filters 2 p and 2 p + 1.
    const auto sectionOf = [] (int vector, int lane) { return (2 * (vector % 2) + lane / 2) * FormantBankState::numBands + vector / 2; };

    for (int v = 0; v < numVectors; ++v)
    {
        alignas (16) float c[3][4], a[4], b[4];
        for (int lane = 0; lane < 4; ++lane)
        {
            const int section = sectionOf (v, lane);
            for (int i = 0; i < 3; ++i)
                c[i][lane] = bank.coefficients[section][i];
            a[lane] = bank.firstStates[section][lane % 2];
            b[lane] = bank.secondStates[section][lane % 2];
        }

        gh[v] = _mm_load_ps (c[0]);
        gr[v] = _mm_load_ps (c[1]);
        g2[v] = _mm_load_ps (c[2]);
        s1[v] = _mm_load_ps (a);
        s2[v] = _mm_load_ps (b);
    }

    for (size_t i = 0; i < numSamples; ++i)
    {
        const float l = left[i], r = right != nullptr ? right[i] : l;
        const __m128 x = _mm_setr_ps (l, r, l, r);
        const float* gains = bank.bandGains + i * bank.bandGainStride;
        __m128 y[numVectors];

        for (int v = 0; v < numVectors; ++v)
        {
            const __m128 u = _mm_mul_ps (gh[v], _mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (gr[v], s1[v])), s2[v]));
            const __m128 bp = _mm_add_ps (u, s1[v]);
            s1[v] = _mm_add_ps (u, bp);
            s2[v] = _mm_add_ps (s2[v], _mm_mul_ps (g2[v], bp));
            y[v] = _mm_mul_ps (bp, _mm_loadu_ps (gains + 4 * v));
        }

        const float* weights = bank.weights + i * bank.weightStride;
        const __m128 fourTenths = _mm_set1_ps (0.4f);
        const __m128 low = _mm_mul_ps (_mm_mul_ps (_mm_add_ps (_mm_add_ps (y[0], y[2]), y[4]), fourTenths), _mm_loadu_ps (weights));
        const __m128 high = _mm_mul_ps (_mm_mul_ps (_mm_add_ps (_mm_add_ps (y[1], y[3]), y[5]), fourTenths), _mm_loadu_ps (weights + 4));

        __m128 sum = _mm_add_ps (_mm_setzero_ps(), low);
        sum = _mm_add_ps (sum, _mm_movehl_ps (low, low));
        sum = _mm_add_ps (sum, high);
        sum = _mm_add_ps (sum, _mm_movehl_ps (high, high));
        const __m128 out = _mm_mul_ps (_mm_mul_ps (sum, _mm_set1_ps (1.8f)), _mm_set1_ps (bank.outputGains[i * bank.outputGainStride]));

        left[i] = _mm_cvtss_f32 (out);
        if (right != nullptr)
            right[i] = _mm_cvtss_f32 (_mm_shuffle_ps (out, out, _MM_SHUFFLE (1, 1, 1, 1)));
    }

    for (int v = 0; v < numVectors; ++v)
    {
        alignas (16) float a[4], b[4];
        _mm_store_ps (a, s1[v]);
        _mm_store_ps (b, s2[v]);

        for (int lane = 0; lane < 4; ++lane)
        {
            // Tiny states to 0, as each band's loop leaves them.
            const int section = sectionOf (v, lane);
            bank.firstStates[section][lane % 2] = std::abs (a[lane]) <= 1.0e-8f ? 0.0f : a[lane];
            bank.secondStates[section][lane % 2] = std::abs (b[lane]) <= 1.0e-8f ? 0.0f : b[lane];
        }
    }
}

/** The three-band-pass engine's bands on both channels: bands 0 and 1 in one register of four
    lanes, band 2 in another, each operation as ResoBandSvf's own loop rounds it. The outputs
    are band b's left and right at outputs[2 b] and outputs[2 b + 1]. */
inline void resoBandsKernel (const ResoBandsState& bands, const float* left, const float* right, float* const* outputs,
                             size_t numSamples) noexcept
{
    const auto pairOfBands = [&bands] (int first, int second, int coefficient)
    {
        const float a = bands.coefficients[first][coefficient], b = bands.coefficients[second][coefficient];
        return _mm_setr_ps (a, a, b, b);
    };
    const auto statesOf = [] (float* const* states, int first, int second)
    {
        return _mm_setr_ps (states[first][0], states[first][1], states[second][0], states[second][1]);
    };

    // Lanes 2 and 3 of the second register repeat band 2 and are dropped.
    __m128 g[2], gr[2], h[2], g2[2], s1[2], s2[2];
    for (int v = 0; v < 2; ++v)
    {
        const int first = 2 * v, second = v == 0 ? 1 : 2;
        g[v] = pairOfBands (first, second, 0);
        gr[v] = pairOfBands (first, second, 1);
        h[v] = pairOfBands (first, second, 2);
        g2[v] = pairOfBands (first, second, 3);
        s1[v] = statesOf (bands.firstStates, first, second);
        s2[v] = statesOf (bands.secondStates, first, second);
    }

    for (size_t i = 0; i < numSamples; ++i)
    {
        const __m128 x = _mm_setr_ps (left[i], right[i], left[i], right[i]);
        alignas (16) float y[2][4];

        for (int v = 0; v < 2; ++v)
        {
            const __m128 u = _mm_mul_ps (_mm_mul_ps (g[v], _mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (gr[v], s1[v])), s2[v])), h[v]);
            const __m128 bp = _mm_add_ps (u, s1[v]);
            s1[v] = _mm_add_ps (u, bp);
            s2[v] = _mm_add_ps (s2[v], _mm_mul_ps (g2[v], bp));
            _mm_store_ps (y[v], bp);
        }

        outputs[0][i] = y[0][0];
        outputs[1][i] = y[0][1];
        outputs[2][i] = y[0][2];
        outputs[3][i] = y[0][3];
        outputs[4][i] = y[1][0];
        outputs[5][i] = y[1][1];
    }

    for (int v = 0; v < 2; ++v)
    {
        alignas (16) float a[4], b[4];
        _mm_store_ps (a, s1[v]);
        _mm_store_ps (b, s2[v]);

        for (int lane = 0; lane < (v == 0 ? 4 : 2); ++lane)
        {
            // Tiny states to 0, as each band's loop leaves them.
            const int band = 2 * v + lane / 2;
            bands.firstStates[band][lane % 2] = std::abs (a[lane]) <= 1.0e-8f ? 0.0f : a[lane];
            bands.secondStates[band][lane % 2] = std::abs (b[lane]) <= 1.0e-8f ? 0.0f : b[lane];
        }
    }
}

const Table table { svfBlockKernel, svfEngineChunkKernel, dualEngineChunkKernel, formantBankKernel, resoBandsKernel };
