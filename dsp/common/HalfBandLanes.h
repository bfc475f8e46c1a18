// The half-band oversampler's two all-pass cascades for a stereo pair in the four lanes of one
// SSE register: both channels of the direct path (even output samples) beside both channels of
// the delayed path (odd ones), so one section of each path is one operation. Every lane does
// the framework's arithmetic in its order, so the samples are the same.
//
// Included inside a namespace by each build that steps it (the plain SSE2 build and the
// AVX2 one): no include guard and no includes; <immintrin.h> and HalfBandOversampler.h come
// first. Everything here is then that build's own.

/** Up and down cascades of five and four sections (the framework's design at its settings),
    their states in registers for a run of samples. */
struct HalfBandLanes
{
    static constexpr int upSections = 5, downSections = 4;

    /** Reads the pair's coefficients and states. */
    explicit HalfBandLanes (const HalfBandOversampler::StereoStates& states) noexcept : pair (states)
    {
        const float* cu = pair.upLaneCoefficients;
        const float* cd = pair.downLaneCoefficients;
        // Up: direct sections 0..2, delayed 3..4; down: direct 0..1, delayed 2..3.
        upAlpha[0] = _mm_loadu_ps (cu);
        upAlpha[1] = _mm_loadu_ps (cu + 4);
        upAlpha[2] = _mm_loadu_ps (cu + 8);
        up[0] = _mm_setr_ps (pair.upL[0], pair.upR[0], pair.upL[3], pair.upR[3]);
        up[1] = _mm_setr_ps (pair.upL[1], pair.upR[1], pair.upL[4], pair.upR[4]);
        up[2] = _mm_setr_ps (pair.upL[2], pair.upR[2], 0.0f, 0.0f);
        downAlpha[0] = _mm_loadu_ps (cd);
        downAlpha[1] = _mm_loadu_ps (cd + 4);
        down[0] = _mm_setr_ps (pair.downL[0], pair.downR[0], pair.downL[2], pair.downR[2]);
        down[1] = _mm_setr_ps (pair.downL[1], pair.downR[1], pair.downL[3], pair.downR[3]);
        delay = _mm_setr_ps (*pair.delayL, *pair.delayR, 0.0f, 0.0f);
    }

    /** Writes the states back (not flushed: the owner does that once a block). */
    void store() const noexcept
    {
        alignas (16) float v[4];
        const auto put = [&v] (__m128 x, float* low, float* high, int lowIndex, int highIndex)
        {
            _mm_store_ps (v, x);
            low[lowIndex] = v[0];
            high[lowIndex] = v[1];
            if (highIndex >= 0)
            {
                low[highIndex] = v[2];
                high[highIndex] = v[3];
            }
        };

        put (up[0], pair.upL, pair.upR, 0, 3);
        put (up[1], pair.upL, pair.upR, 1, 4);
        put (up[2], pair.upL, pair.upR, 2, -1);
        put (down[0], pair.downL, pair.downR, 0, 2);
        put (down[1], pair.downL, pair.downR, 1, 3);
        _mm_store_ps (v, delay);
        *pair.delayL = v[0];
        *pair.delayR = v[1];
    }

    static __m128 allPass (__m128 input, __m128 alpha, __m128& state) noexcept
    {
        const __m128 output = _mm_add_ps (_mm_mul_ps (alpha, input), state);
        state = _mm_sub_ps (input, _mm_mul_ps (alpha, output));
        return output;
    }

    /** One input sample of each channel to two oversampled ones: [L0 R0 L1 R1]. */
    __m128 upsample (float left, float right) noexcept
    {
        const __m128 x = _mm_setr_ps (left, right, left, right);
        const __m128 first = allPass (x, upAlpha[0], up[0]);
        const __m128 second = allPass (first, upAlpha[1], up[1]);
        const __m128 third = allPass (second, upAlpha[2], up[2]);
        // The delayed path has two sections: its lanes skip the third.
        return _mm_shuffle_ps (third, second, _MM_SHUFFLE (3, 2, 1, 0));
    }

    /** Two oversampled samples [L0 R0 L1 R1] to one output sample of each channel. */
    void downsample (__m128 x, float& left, float& right) noexcept
    {
        const __m128 paths = allPass (allPass (x, downAlpha[0], down[0]), downAlpha[1], down[1]);
        const __m128 y = _mm_mul_ps (_mm_add_ps (delay, paths), _mm_set1_ps (0.5f));
        left = _mm_cvtss_f32 (y);
        right = _mm_cvtss_f32 (_mm_shuffle_ps (y, y, _MM_SHUFFLE (1, 1, 1, 1)));
        delay = _mm_movehl_ps (paths, paths);
    }

    const HalfBandOversampler::StereoStates& pair;
    __m128 upAlpha[3], up[3], downAlpha[2], down[2], delay;
};
