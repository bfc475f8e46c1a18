/*
 * Doubles the sample rate of a block and halves it again with half-band all-pass filters whose
 * coefficients come from the JUCE filter design. processSamplesUp writes the doubled signal into
 * the member buffer and returns a view of it; the caller works on that view in place, and
 * processSamplesDown then reads the same buffer. initProcessing has to size the buffer before
 * either does anything. Channels go through in pairs, a last odd one alone, and pairs of the usual
 * design take an SSE route. Filter states carry over from block to block until reset.
 */
#include "dsp/common/HalfBandOversampler.h"

#include "base/VectorClones.h"

#if defined (__SSE2__)
 #include <immintrin.h>
#endif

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
    // Each section is a first-order all-pass, so its first coefficient alone describes it.
    auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (transition, stopBand);
    std::vector<float> coefficients;

    for (int i = 0; i < structure.directPath.size(); ++i)
        coefficients.push_back (structure.directPath.getObjectPointer (i)->coefficients[0]);

    for (int i = 1; i < structure.delayedPath.size(); ++i)
        coefficients.push_back (structure.delayedPath.getObjectPointer (i)->coefficients[0]);

    // The assertion speaks up in debug builds only; the resize caps the count in the others, so
    // that the section index in upsample and downsample stays below maxStages.
    jassert (coefficients.size() <= static_cast<size_t> (HalfBandOversampler::maxStages));
    coefficients.resize (juce::jmin (coefficients.size(), static_cast<size_t> (HalfBandOversampler::maxStages)));
    return coefficients;
}

// One first-order all-pass section of the cascade, as the framework writes it; Value is a
// float or a register of floats, one per channel, which gives each channel the same result.
template <typename Value, typename Alpha>
inline Value allPass (Value input, Alpha alpha, Value& state) noexcept
{
    // The state must be taken from the new output, so the order of these two lines matters. With
    // alpha 0.5, state 0 and input 1 the output is 0.5 and the state 0.75; a following input of 0
    // then gives 0.75 and leaves -0.375.
    const Value output = alpha * input + state;
    state = input - alpha * output;
    return output;
}

#if defined (__SSE2__)
 // At 1 the stereo branches of upsampleLanes and downsampleLanes are compiled in; at 0 pairs run
 // through the scalar templates with two lanes.
 #define KW_HALF_BAND_PAIRS 1
#include "dsp/common/HalfBandLanes.h"
#else
 #define KW_HALF_BAND_PAIRS 0
#endif
} // namespace

HalfBandOversampler::HalfBandOversampler (size_t numChannels)
    : coefficientsUp (allPassCoefficients (transitionUp, stopBandUp)),
      coefficientsDown (allPassCoefficients (transitionDown, stopBandDown)),
      statesUp (numChannels), statesDown (numChannels), delayDown (numChannels, 0.0f)
{
    latency = designLatencyInSamples();

    // The register layout below fits this design only. hasStereoStates tests the same two sizes,
    // so the tables are not read for another one.
    if (coefficientsUp.size() == 5 && coefficientsDown.size() == 4)
    {
        const auto& u = coefficientsUp;
        const auto& d = coefficientsDown;
        // Each group of four is one register: direct path left and right, then delayed path left
        // and right. Sections 0..2 are direct and 3..4 delayed, so the third group has no delayed
        // partner; its zeros fill lanes whose result upsample drops.
        upLaneCoefficients = { u[0], u[0], u[3], u[3], u[1], u[1], u[4], u[4], u[2], u[2], 0.0f, 0.0f };
        downLaneCoefficients = { d[0], d[0], d[2], d[2], d[1], d[1], d[3], d[3] };
    }

    reset();
}

// The factor argument 1 is an exponent, so the figure is for doubling. The first call builds a
// whole oversampler, which allocates; the constructor makes that call, and later ones only read
// the stored number.
float HalfBandOversampler::designLatencyInSamples()
{
    // The framework's own figure for these filters, read once from one of its oversamplers.
    static const float figure =
        juce::dsp::Oversampling<float> (1, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false)
            .getLatencyInSamples();
    return figure;
}

void HalfBandOversampler::initProcessing (size_t maxBlock)
{
    // Two buffer samples per input sample: a maxBlock of 512 gives 1024. The last argument keeps
    // the present allocation when it is large enough, and the old contents are not preserved, so
    // reset follows.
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

    // The held delayed-path output goes too, or the first sample after a reset would still contain
    // half of an old one.
    std::fill (delayDown.begin(), delayDown.end(), 0.0f);
}

// Runs numLanes neighbouring channels through the up filter side by side. A positive fixedStages
// makes the section loops' counts compile-time constants; 0 takes the count from the coefficients.
template <int numLanes, int fixedStages>
void HalfBandOversampler::upsample (size_t firstChannel, const juce::dsp::AudioBlock<const float>& input) noexcept
{
    const int numStages = fixedStages > 0 ? fixedStages : static_cast<int> (coefficientsUp.size());
    // The direct path gets the extra section of an odd count: 5 splits into 3 and 2, 4 into 2 and
    // 2. This has to match the order in allPassCoefficients.
    const int directStages = numStages - numStages / 2;
    const float* alpha = coefficientsUp.data();
    const float* in[(size_t) numLanes];
    float* out[(size_t) numLanes];
    // The states are worked on as local copies, since writes through the output pointers could
    // otherwise alias them and force reloads; they are written back after the loop.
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

            // Both paths saw the same input sample; interleaving them makes the doubled rate.
            // Input sample 3 fills output samples 6 and 7.
            out[lane][2 * i] = direct;
            out[lane][2 * i + 1] = delayed;
        }
    }

    for (int lane = 0; lane < numLanes; ++lane)
    {
        snapToZero (v[lane]);
        statesUp[firstChannel + (size_t) lane] = v[lane];
    }
}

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
            // The reverse split of upsample: even samples feed the direct path, odd ones the
            // delayed path.
            float direct = in[lane][2 * i], delayed = in[lane][2 * i + 1];

            for (int s = 0; s < directStages; ++s)
                direct = allPass (direct, alpha[s], v[lane][(size_t) s]);

            for (int s = directStages; s < numStages; ++s)
                delayed = allPass (delayed, alpha[s], v[lane][(size_t) s]);

            // The delayed path counts one pair late: output sample 3 is the mean of the direct
            // result for sample 6 and the delayed result for sample 5. Hence the output is formed
            // before the delay is replaced.
            out[lane][i] = (delay[lane] + direct) * 0.5f;
            delay[lane] = delayed;
        }
    }

    for (int lane = 0; lane < numLanes; ++lane)
    {
        snapToZero (v[lane]);
        statesDown[firstChannel + (size_t) lane] = v[lane];
        // Carries the last delayed result into the next block's first sample. It is overwritten at
        // every step and feeds back into nothing, unlike the section states flushed above.
        delayDown[firstChannel + (size_t) lane] = delay[lane];
    }
}

// The framework's design gives five sections up and four down at these settings.
template <int numLanes>
void HalfBandOversampler::upsampleLanes (size_t firstChannel, const juce::dsp::AudioBlock<const float>& input) noexcept
{
   #if KW_HALF_BAND_PAIRS
    if (numLanes == 2 && hasStereoStates (firstChannel))
    {
        // A named local, because HalfBandLanes keeps a reference to it and uses it again in store;
        // a temporary would be gone by then.
        const auto states = getStereoStates (firstChannel);
        HalfBandLanes lanes (states);
        const float* inL = input.getChannelPointer (firstChannel);
        const float* inR = input.getChannelPointer (firstChannel + 1);
        float* outL = buffer.getWritePointer ((int) firstChannel);
        float* outR = buffer.getWritePointer ((int) firstChannel + 1);
        alignas (16) float pair[4];

        for (size_t i = 0, n = input.getNumSamples(); i < n; ++i)
        {
            _mm_store_ps (pair, lanes.upsample (inL[i], inR[i]));
            outL[2 * i] = pair[0];
            outR[2 * i] = pair[1];
            outL[2 * i + 1] = pair[2];
            outR[2 * i + 1] = pair[3];
        }

        // Store comes before the flush, as it would overwrite flushed values. It writes the down
        // states and the delay back as well, but this direction has not changed them, so only the
        // up states are flushed.
        lanes.store();
        snapToZero (statesUp[firstChannel]);
        snapToZero (statesUp[firstChannel + 1]);
        return;
    }
   #endif

    if (coefficientsUp.size() == 5)
        upsample<numLanes, 5> (firstChannel, input);
    else
        upsample<numLanes, 0> (firstChannel, input);
}

template <int numLanes>
void HalfBandOversampler::downsampleLanes (size_t firstChannel, juce::dsp::AudioBlock<float>& output) noexcept
{
   #if KW_HALF_BAND_PAIRS
    if (numLanes == 2 && hasStereoStates (firstChannel))
    {
        const auto states = getStereoStates (firstChannel);
        HalfBandLanes lanes (states);
        const float* inL = buffer.getReadPointer ((int) firstChannel);
        const float* inR = buffer.getReadPointer ((int) firstChannel + 1);
        float* outL = output.getChannelPointer (firstChannel);
        float* outR = output.getChannelPointer (firstChannel + 1);

        // Packs the even samples of both channels into the low lanes for the direct path and the
        // odd ones into the high lanes for the delayed path.
        for (size_t i = 0, n = output.getNumSamples(); i < n; ++i)
            lanes.downsample (_mm_setr_ps (inL[2 * i], inR[2 * i], inL[2 * i + 1], inR[2 * i + 1]), outL[i], outR[i]);

        lanes.store();
        snapToZero (statesDown[firstChannel]);
        snapToZero (statesDown[firstChannel + 1]);
        return;
    }
   #endif

    if (coefficientsDown.size() == 4)
        downsample<numLanes, 4> (firstChannel, output);
    else
        downsample<numLanes, 0> (firstChannel, output);
}

bool HalfBandOversampler::hasStereoStates (size_t firstChannel) const noexcept
{
    // Both channels of the pair must exist: with three channels, 0 passes and 2 does not.
    return coefficientsUp.size() == 5 && coefficientsDown.size() == 4 && firstChannel + 2 <= statesUp.size();
}

// Hands out pointers into the members, not copies: whoever steps them changes this object's
// filters, and they hold only while the vectors keep their storage.
HalfBandOversampler::StereoStates HalfBandOversampler::getStereoStates (size_t firstChannel) noexcept
{
    jassert (hasStereoStates (firstChannel));
    const auto second = firstChannel + 1;
    return { upLaneCoefficients.data(), downLaneCoefficients.data(),
             statesUp[firstChannel].data(), statesUp[second].data(),
             statesDown[firstChannel].data(), statesDown[second].data(),
             &delayDown[firstChannel], &delayDown[second] };
}

void HalfBandOversampler::snapToZero (States& states) noexcept
{
    // The framework's test (a NaN goes too), without a branch. The sections past the design's
    // are never used and hold 0, which stays 0: the whole array is taken, a fixed count that
    // goes in vector steps.
    for (auto& state : states)
        state = state < -1.0e-8f || state > 1.0e-8f ? state : 0.0f;
}

// Flushes both directions of every channel, for an owner that steps the states through
// HalfBandLanes, whose store leaves them unflushed. The block functions here flush what they step
// themselves.
KW_VECTOR_CLONES void HalfBandOversampler::flushStates() noexcept
{
    for (auto& states : statesUp)
        snapToZero (states);

    for (auto& states : statesDown)
        snapToZero (states);
}

juce::dsp::AudioBlock<float> HalfBandOversampler::processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept
{
    const auto numChannels = juce::jmin (input.getNumChannels(), statesUp.size());
    // A block longer than the buffer was sized for is cut to what fits, and the returned view is
    // correspondingly short; surplus channels are left out likewise.
    const auto numSamples = juce::jmin (input.getNumSamples(), static_cast<size_t> (buffer.getNumSamples() / 2));
    const auto block = input.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);

    size_t channel = 0;
    for (; channel + 2 <= numChannels; channel += 2)
        upsampleLanes<2> (channel, block);

    if (channel < numChannels)
        upsampleLanes<1> (channel, block);

    return juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, numChannels).getSubBlock (0, 2 * numSamples);
}

void HalfBandOversampler::processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept
{
    const auto numChannels = juce::jmin (output.getNumChannels(), statesDown.size());
    // The length comes from the output block, not from the last upsampling, so it should equal
    // that call's input length; a longer one would read what earlier blocks left in the buffer.
    // Channels and samples past the limits stay untouched.
    const auto numSamples = juce::jmin (output.getNumSamples(), static_cast<size_t> (buffer.getNumSamples() / 2));
    auto block = output.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);

    size_t channel = 0;
    for (; channel + 2 <= numChannels; channel += 2)
        downsampleLanes<2> (channel, block);

    if (channel < numChannels)
        downsampleLanes<1> (channel, block);
}
