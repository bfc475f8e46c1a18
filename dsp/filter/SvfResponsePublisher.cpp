/*
 * Turns the filter's display inputs into one set of biquad coefficients for drawing its response.
 * The timer calls publishPending(), which clears the change flag, reads the inputs, lets
 * computeResponse() work out the set, stores it with its rate and raises svfResponseReady last.
 * computeResponse() itself writes no shared data.
 */
#include "dsp/filter/SvfResponsePublisher.h"

#include "base/ValueTexts.h"
#include "dsp/filter/FilterEngineData.h"
#include "dsp/filter/Filter_SvfEngine.h"

#include <cmath>

SvfResponsePublisher::SvfResponsePublisher (FilterEngineData& data)
    : filterData (data)
{
    resoMap.initialise (Filter_SvfEngine::resonanceCurve, 0.0f, 1.0f, Filter_SvfEngine::resonanceMapPoints);
    startTimer (intervalMilliseconds);
}

SvfResponsePublisher::~SvfResponsePublisher()
{
    // The Timer base is destroyed only after resoMap, so the callbacks are stopped here, while the
    // table they read still exists.
    stopTimer();
}

void SvfResponsePublisher::timerCallback()
{
    publishPending();
}

bool SvfResponsePublisher::publishPending()
{
    auto& inputs = filterData.svfDisplayInputs;

    // The flag is cleared before the inputs are read, so a change signalled during the read is
    // picked up on the next tick.
    if (! inputs.changed.exchange (false, std::memory_order_acquire))
        return false;

    const float rate = inputs.workingRate;
    const auto coefficients = computeResponse (inputs.morph, inputs.resonance, inputs.cutoff, rate);

    for (size_t i = 0; i < coefficients.size(); ++i)
        filterData.svfResponse[i] = coefficients[i];
    filterData.svfResponseRate = rate;

    filterData.svfResponseReady = true;
    return true;
}

std::array<float, 6> SvfResponsePublisher::computeResponse (float morph, float resonance, float cutoff, float rate) const noexcept
{
    using Fast = juce::dsp::FastMathApproximations;

    // The fast sine and cosine hold from -pi to pi: the corner stays below Nyquist.
    const float frequency = juce::jmin (ValueTexts::cutoffHz (cutoff), 0.49f * rate);
    const float w0 = juce::MathConstants<float>::twoPi * frequency / rate;
    const float cosW = Fast::cos (w0);
    const float sinW = Fast::sin (w0);
    // A map value of 0 gives q = 0.707, and 1 gives 8.
    const float q = resoMap.processSample (resonance) * 7.293f + 0.707f;
    const float alpha = sinW / (2.0f * q);

    const float a0 = 1.0f + alpha, a1 = -2.0f * cosW, a2 = 1.0f - alpha;
    const std::array<float, 6> lowPass { (1.0f - cosW) * 0.5f, 1.0f - cosW, (1.0f - cosW) * 0.5f, a0, a1, a2 };
    const std::array<float, 6> bandPass { sinW * 0.5f, 0.0f, -sinW * 0.5f, a0, a1, a2 };
    const std::array<float, 6> highPass { (1.0f + cosW) * 0.5f, -(1.0f + cosW), (1.0f + cosW) * 0.5f, a0, a1, a2 };

    const bool lowerHalf = morph <= 0.5f;
    const auto& first = lowerHalf ? lowPass : bandPass;
    const auto& second = lowerHalf ? bandPass : highPass;
    const float secondWeight = lowerHalf ? 2.0f * morph : 2.0f * morph - 1.0f;
    const float firstWeight = lowerHalf ? 1.0f - 2.0f * morph : 2.0f - 2.0f * morph;

    std::array<float, 6> result {};
    // Both sets share a0, a1 and a2 and the weights sum to 1, so only the numerators really mix:
    // morph 0.25 takes half of low-pass and half of band-pass. The set is not normalised; a0 stays
    // 1 + alpha.
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = firstWeight * first[i] + secondWeight * second[i];

    return result;
}
