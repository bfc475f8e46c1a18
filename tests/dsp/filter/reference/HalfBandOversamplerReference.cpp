/*
 * Doubles and halves the sample rate with polyphase half-band filters built from two cascades of
 * first-order all-pass sections. Going up, each input sample feeds both cascades, whose results
 * become the even and odd output samples. Going down, the even and odd samples feed one cascade
 * each and the results are averaged. Upsampled audio lives in the member buffer, which
 * processSamplesUp hands out as a view and processSamplesDown reads back, so the two calls belong
 * together in that order, after initProcessing has sized the buffer. Channels run in pairs, in one
 * SSE register where the build allows it, and filter states carry over between blocks.
 */
#include "tests/dsp/filter/reference/HalfBandOversamplerReference.h"

namespace reference
{
namespace
{
// The framework's transition widths and stop-band levels for a first stage without maximum
// quality.
constexpr float transitionUp = 0.12f * 0.5f, stopBandUp = -70.0f;
constexpr float transitionDown = 0.15f * 0.5f, stopBandDown = -60.0f;

// The all-pass coefficients in the framework's order: the direct path's, then the delayed
// path's after its first (pure delay) section.
std::vector<float> allPassCoefficients (float transition, float stopBand)
{
    // Designed with the framework's own method, so these cascades use the same coefficients as its
    // oversampler.
    auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (transition, stopBand);
    std::vector<float> coefficients;

    for (int i = 0; i < structure.directPath.size(); ++i)
        coefficients.push_back (structure.directPath.getObjectPointer (i)->coefficients[0]);

    // Starts at 1 because the pure delay has no coefficient to keep: upsampling gets that delay by
    // writing to the odd sample, downsampling from the stored delay value.
    for (int i = 1; i < structure.delayedPath.size(); ++i)
        coefficients.push_back (structure.delayedPath.getObjectPointer (i)->coefficients[0]);

    // The assertion acts in debug builds only; the resize enforces the limit in every build, so
    // indexing the state arrays by section stays within maxStages.
    jassert (coefficients.size() <= static_cast<size_t> (HalfBandOversampler::maxStages));
    coefficients.resize (juce::jmin (coefficients.size(), static_cast<size_t> (HalfBandOversampler::maxStages)));
    return coefficients;
}

// One first-order all-pass section of the cascade, as the framework writes it; Value is a
// float or a register of floats, one per channel, which gives each channel the same result.
template <typename Value, typename Alpha>
inline Value allPass (Value input, Alpha alpha, Value& state) noexcept
{
    // The output must be formed from the old state before the state is replaced. With alpha 0.5
    // and a zero state, an input of 1 gives 0.5 and leaves 1 - 0.25 = 0.75; a following 0 then
    // gives 0.75 and leaves -0.375.
    const Value output = alpha * input + state;
    state = input - alpha * output;
    return output;
}

#if defined (__SSE2__) && defined (__GNUC__)
 // The GNU condition is needed because allPass applies * and + directly to __m128, which is a GCC
 // and Clang extension.
 #define KW_HALF_BAND_PAIRS 1

// _mm_set_ps takes the highest lane first, so left lands in lane 0 and right in lane 1. The two
// zero lanes stay zero through the cascades.
inline __m128 pairOf (float left, float right) noexcept { return _mm_set_ps (0.0f, 0.0f, right, left); }

inline void split (__m128 pair, float& left, float& right) noexcept
{
    left = _mm_cvtss_f32 (pair);
    // The shuffle brings lane 1 down to lane 0, the only lane _mm_cvtss_f32 reads.
    right = _mm_cvtss_f32 (_mm_shuffle_ps (pair, pair, 1));
}

// Each coefficient is copied to all lanes, as both channels share the filter, while each state
// register holds one section's state for left and right.
template <int numStages>
void loadPairs (const float* coefficients, const float* statesL, const float* statesR, __m128* alpha, __m128* v) noexcept
{
    for (int s = 0; s < numStages; ++s)
    {
        alpha[s] = _mm_set1_ps (coefficients[s]);
        v[s] = pairOf (statesL[s], statesR[s]);
    }
}

// Returns the states to the per-channel arrays, without which the next block would start from
// stale filter memory.
template <int numStages>
void storePairs (const __m128* v, float* statesL, float* statesR) noexcept
{
    for (int s = 0; s < numStages; ++s)
        split (v[s], statesL[s], statesR[s]);
}

// Two channels' cascades in the first two lanes of one register, sections unrolled.
template <int numStages>
void upsamplePair (const float* inL, const float* inR, float* outL, float* outR, size_t numSamples,
                   const float* coefficients, float* statesL, float* statesR) noexcept
{
    // The direct path takes the extra section when the count is odd: 5 gives 3 direct and 2
    // delayed, 4 gives 2 and 2. This must match the order in which allPassCoefficients lists them.
    constexpr int directStages = numStages - numStages / 2;
    __m128 alpha[(size_t) numStages], v[(size_t) numStages];
    loadPairs<numStages> (coefficients, statesL, statesR, alpha, v);

    for (size_t i = 0; i < numSamples; ++i)
    {
        // Both paths start from the same input sample, so no zero samples are inserted and
        // filtered; each cascade runs at the lower rate.
        __m128 direct = pairOf (inL[i], inR[i]), delayed = direct;

        for (int s = 0; s < directStages; ++s)
            direct = allPass (direct, alpha[s], v[s]);

        for (int s = directStages; s < numStages; ++s)
            delayed = allPass (delayed, alpha[s], v[s]);

        // Input sample i fills output samples 2i and 2i + 1, so each output needs room for twice
        // numSamples.
        split (direct, outL[2 * i], outR[2 * i]);
        split (delayed, outL[2 * i + 1], outR[2 * i + 1]);
    }

    storePairs<numStages> (v, statesL, statesR);
}

// Mirrors upsamplePair: reads 2 * numSamples per channel and writes numSamples. The delay
// references carry the last delayed-path result from one block to the next.
template <int numStages>
void downsamplePair (const float* inL, const float* inR, float* outL, float* outR, size_t numSamples,
                     const float* coefficients, float* statesL, float* statesR, float& delayL, float& delayR) noexcept
{
    constexpr int directStages = numStages - numStages / 2;
    __m128 alpha[(size_t) numStages], v[(size_t) numStages];
    loadPairs<numStages> (coefficients, statesL, statesR, alpha, v);

    __m128 delay = pairOf (delayL, delayR);
    const __m128 half = _mm_set1_ps (0.5f);

    for (size_t i = 0; i < numSamples; ++i)
    {
        __m128 direct = pairOf (inL[2 * i], inR[2 * i]);
        __m128 delayed = pairOf (inL[2 * i + 1], inR[2 * i + 1]);

        for (int s = 0; s < directStages; ++s)
            direct = allPass (direct, alpha[s], v[s]);

        for (int s = directStages; s < numStages; ++s)
            delayed = allPass (delayed, alpha[s], v[s]);

        // The direct result is paired with the delayed result of the previous sample pair, so
        // delay may be replaced only after the output is formed. The factor 0.5 turns the sum of
        // the two paths into their average.
        split ((delay + direct) * half, outL[i], outR[i]);
        delay = delayed;
    }

    storePairs<numStages> (v, statesL, statesR);
    split (delay, delayL, delayR);
}
#else
 #define KW_HALF_BAND_PAIRS 0
#endif
} // namespace

// Coefficients and per-channel states are settled here, and the channel count with them; the audio
// buffer is sized later, by initProcessing.
HalfBandOversampler::HalfBandOversampler (size_t numChannels)
    : coefficientsUp (allPassCoefficients (transitionUp, stopBandUp)),
      coefficientsDown (allPassCoefficients (transitionDown, stopBandDown)),
      statesUp (numChannels), statesDown (numChannels), delayDown (numChannels, 0.0f)
{
    latency = designLatencyInSamples();
    reset();
}

// The first call constructs a temporary one-channel, single-stage oversampler; later calls return
// the stored figure.
float HalfBandOversampler::designLatencyInSamples()
{
    // The framework's own figure for these filters, read once from one of its oversamplers.
    static const float figure =
        juce::dsp::Oversampling<float> (1, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false)
            .getLatencyInSamples();
    return figure;
}

// Sizes the buffer for the doubled rate, so a maxBlock of 512 gives 1024 samples per channel. Old
// content is not kept and existing memory is reused when large enough; reset then clears the
// samples and all filter memory.
void HalfBandOversampler::initProcessing (size_t maxBlock)
{
    buffer.setSize (static_cast<int> (statesUp.size()), static_cast<int> (2 * maxBlock), false, false, true);
    reset();
}

void HalfBandOversampler::reset() noexcept
{
    buffer.clear();

    for (auto& states : statesUp)
        states.fill (0.0f);

    for (auto& states : statesDown)
        states.fill (0.0f);

    std::fill (delayDown.begin(), delayDown.end(), 0.0f);
}

// Portable form of the cascade for numLanes adjacent channels. A positive fixedStages makes the
// section count a compile-time constant; 0 takes it from the coefficients at run time.
template <int numLanes, int fixedStages>
void HalfBandOversampler::upsample (size_t firstChannel, const juce::dsp::AudioBlock<const float>& input) noexcept
{
    const int numStages = fixedStages > 0 ? fixedStages : static_cast<int> (coefficientsUp.size());
    const int directStages = numStages - numStages / 2;
    const float* alpha = coefficientsUp.data();
    const float* in[(size_t) numLanes];
    float* out[(size_t) numLanes];
    // The loop works on copies of the states, which have to be written back once the block is
    // done.
    States v[(size_t) numLanes];

    for (int lane = 0; lane < numLanes; ++lane)
    {
        in[lane] = input.getChannelPointer (firstChannel + (size_t) lane);
        out[lane] = buffer.getWritePointer (static_cast<int> (firstChannel) + lane);
        v[lane] = statesUp[firstChannel + (size_t) lane];
    }

    for (size_t i = 0, n = input.getNumSamples(); i < n; ++i)
    {
        for (int lane = 0; lane < numLanes; ++lane)
        {
            float direct = in[lane][i], delayed = in[lane][i];

            for (int s = 0; s < directStages; ++s)
                direct = allPass (direct, alpha[s], v[lane][(size_t) s]);

            for (int s = directStages; s < numStages; ++s)
                delayed = allPass (delayed, alpha[s], v[lane][(size_t) s]);

            out[lane][2 * i] = direct;
            out[lane][2 * i + 1] = delayed;
        }
    }

    // States are snapped once per block rather than per sample, then stored for the next call.
    for (int lane = 0; lane < numLanes; ++lane)
    {
        snapToZero (v[lane]);
        statesUp[firstChannel + (size_t) lane] = v[lane];
    }
}

// Portable counterpart of downsamplePair. It reads two buffer samples for each output sample, so
// the output may be at most half the buffer's length, which processSamplesDown ensures.
template <int numLanes, int fixedStages>
void HalfBandOversampler::downsample (size_t firstChannel, juce::dsp::AudioBlock<float>& output) noexcept
{
    const int numStages = fixedStages > 0 ? fixedStages : static_cast<int> (coefficientsDown.size());
    const int directStages = numStages - numStages / 2;
    const float* alpha = coefficientsDown.data();
    const float* in[(size_t) numLanes];
    float* out[(size_t) numLanes];
    States v[(size_t) numLanes];
    float delay[(size_t) numLanes];

    for (int lane = 0; lane < numLanes; ++lane)
    {
        in[lane] = buffer.getReadPointer (static_cast<int> (firstChannel) + lane);
        out[lane] = output.getChannelPointer (firstChannel + (size_t) lane);
        v[lane] = statesDown[firstChannel + (size_t) lane];
        delay[lane] = delayDown[firstChannel + (size_t) lane];
    }

    for (size_t i = 0, n = output.getNumSamples(); i < n; ++i)
    {
        for (int lane = 0; lane < numLanes; ++lane)
        {
            float direct = in[lane][2 * i], delayed = in[lane][2 * i + 1];

            for (int s = 0; s < directStages; ++s)
                direct = allPass (direct, alpha[s], v[lane][(size_t) s]);

            for (int s = directStages; s < numStages; ++s)
                delayed = allPass (delayed, alpha[s], v[lane][(size_t) s]);

            // Uses the delayed result from the previous pair, or from the previous block when i is
            // 0.
            out[lane][i] = (delay[lane] + direct) * 0.5f;
            delay[lane] = delayed;
        }
    }

    for (int lane = 0; lane < numLanes; ++lane)
    {
        snapToZero (v[lane]);
        statesDown[firstChannel + (size_t) lane] = v[lane];
        // The delayed result is kept as well as the states; losing it would break the signal at
        // every block boundary.
        delayDown[firstChannel + (size_t) lane] = delay[lane];
    }
}

// The framework's design gives five sections up and four down at these settings.
template <int numLanes>
void HalfBandOversampler::upsampleLanes (size_t firstChannel, const juce::dsp::AudioBlock<const float>& input) noexcept
{
   #if KW_HALF_BAND_PAIRS
    // The register path has its section count fixed at 5, so any other design must fall through to
    // the portable code below.
    if (numLanes == 2 && coefficientsUp.size() == 5)
    {
        auto& statesL = statesUp[firstChannel];
        auto& statesR = statesUp[firstChannel + 1];
        upsamplePair<5> (input.getChannelPointer (firstChannel), input.getChannelPointer (firstChannel + 1),
                         buffer.getWritePointer ((int) firstChannel), buffer.getWritePointer ((int) firstChannel + 1),
                         input.getNumSamples(), coefficientsUp.data(), statesL.data(), statesR.data());

        // upsamplePair has already written its final states into these arrays, so they are snapped
        // in place.
        snapToZero (statesL);
        snapToZero (statesR);
        return;
    }
   #endif

    // The usual count goes in as a constant, which lets the compiler unroll the section loops;
    // other counts take the run-time form.
    if (coefficientsUp.size() == 5)
        upsample<numLanes, 5> (firstChannel, input);
    else
        upsample<numLanes, 0> (firstChannel, input);
}

// Makes the same choice as upsampleLanes, but for the four sections of the downward design, and
// also passes the two stored delay values by reference so they are updated in place.
template <int numLanes>
void HalfBandOversampler::downsampleLanes (size_t firstChannel, juce::dsp::AudioBlock<float>& output) noexcept
{
   #if KW_HALF_BAND_PAIRS
    if (numLanes == 2 && coefficientsDown.size() == 4)
    {
        auto& statesL = statesDown[firstChannel];
        auto& statesR = statesDown[firstChannel + 1];
        downsamplePair<4> (buffer.getReadPointer ((int) firstChannel), buffer.getReadPointer ((int) firstChannel + 1),
                           output.getChannelPointer (firstChannel), output.getChannelPointer (firstChannel + 1),
                           output.getNumSamples(), coefficientsDown.data(), statesL.data(), statesR.data(),
                           delayDown[firstChannel], delayDown[firstChannel + 1]);

        snapToZero (statesL);
        snapToZero (statesR);
        return;
    }
   #endif

    if (coefficientsDown.size() == 4)
        downsample<numLanes, 4> (firstChannel, output);
    else
        downsample<numLanes, 0> (firstChannel, output);
}

// Clears states that have decayed to almost nothing, so that silence does not leave the recursion
// working on subnormal floats, which are slow on many processors.
void HalfBandOversampler::snapToZero (States& states) noexcept
{
    for (auto& state : states)
        juce::dsp::util::snapToZero (state);
}

// The returned block is a view of the member buffer, not a copy: it is overwritten by the next
// call, and changes made through it are what processSamplesDown later filters.
juce::dsp::AudioBlock<float> HalfBandOversampler::processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept
{
    const auto numChannels = juce::jmin (input.getNumChannels(), statesUp.size());
    // Input beyond half the buffer's length, or beyond the constructed channel count, is left out,
    // and the returned block is correspondingly smaller.
    const auto numSamples = juce::jmin (input.getNumSamples(), static_cast<size_t> (buffer.getNumSamples() / 2));
    const auto block = input.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);

    size_t channel = 0;
    // Channels go two at a time and an odd last one alone: three channels run as 0 and 1 together,
    // then 2.
    for (; channel + 2 <= numChannels; channel += 2)
        upsampleLanes<2> (channel, block);

    if (channel < numChannels)
        upsampleLanes<1> (channel, block);

    return juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, numChannels).getSubBlock (0, 2 * numSamples);
}

// The size of output decides how much of the buffer is consumed, so it should match the input
// given to processSamplesUp. Channels and samples of output beyond the limits keep what they held.
void HalfBandOversampler::processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept
{
    const auto numChannels = juce::jmin (output.getNumChannels(), statesDown.size());
    const auto numSamples = juce::jmin (output.getNumSamples(), static_cast<size_t> (buffer.getNumSamples() / 2));
    auto block = output.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);

    size_t channel = 0;
    for (; channel + 2 <= numChannels; channel += 2)
        downsampleLanes<2> (channel, block);

    if (channel < numChannels)
        downsampleLanes<1> (channel, block);
}
} // namespace reference
