/*
 * Puts a band-pass and then a gain on the simple delay's wet signal, ahead of the base class's
 * channel swap. The parameter read works the filter out again only when the mapped centre or Q
 * differs from the last pair used, and it sets the gain's target. Preparing spoils the stored
 * pair, so the next read computes coefficients for the new sample rate.
 */
#include "dsp/effects/units/delay/FilterDelayFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

#include <cmath>

FilterDelayFxEngine::FilterDelayFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                          GateCtrlSeqData* gateDataToUse)
    : SimpleDelayFxEngine (6, fxDataToUse->filterDelay, fxDataToUse, modDataToUse, gateDataToUse),
      record (fxDataToUse->filterDelay)
{
}

std::array<float, 6> FilterDelayFxEngine::bandPass (double centreHz, double quality, double sampleRate) noexcept
{
    // A centre near or above half the rate is pulled down to 0.49 of it: 30000 Hz at 44100 Hz
    // becomes 21609 Hz. This keeps sin (w0) positive for a positive centre, and with it alpha,
    // which the filter needs to be stable.
    const double w0 = juce::MathConstants<double>::twoPi * juce::jmin (centreHz, 0.49 * sampleRate) / sampleRate;
    const double alpha = std::sin (w0) / (2.0 * juce::jmax (quality, 0.01));
    const double a0 = 1.0 + alpha;
    return { static_cast<float> (alpha / a0), 0.0f, static_cast<float> (-alpha / a0), 1.0f,
             static_cast<float> (-2.0 * std::cos (w0) / a0), static_cast<float> ((1.0 - alpha) / a0) };
}

void FilterDelayFxEngine::prepareType()
{
    outputGain.prepare (spec);
    outputGain.setRampDurationSeconds (0.05);
    centre = q = -1.0f;
}

void FilterDelayFxEngine::resetType()
{
    band.reset();
    outputGain.reset();
    startAtGain = true;
}

void FilterDelayFxEngine::readTypeFields (int numSamples) noexcept
{
    SimpleDelayFxEngine::readTypeFields (numSamples);

    const float newCentre = FxParamMapping::filterDelayCentreHz (value (record.centreFrequency, numSamples));
    const float newQ = FxParamMapping::filterDelayQ (value (record.bandwidth, numSamples));

    if (newCentre != centre || newQ != q)
    {
        centre = newCentre;
        q = newQ;
        const auto c = bandPass (centre, q, spec.sampleRate);
        // c[3] is the normalised a0, fixed at 1, so it is not passed on.
        band.setCoefficients (c[0], c[1], c[2], c[4], c[5]);

        record.displayCoefficients.publish (bandPass (centre, q, 44100.0));
        record.displayChanged = true;
    }

    outputGain.setGainDecibels (FxParamMapping::gainTwelveDb (value (record.outputGain, numSamples)));

    // After a reset the gain starts where the record sets it instead of rising from silence.
    if (startAtGain)
    {
        // Has to follow setGainDecibels, because the reset jumps to whatever target is set at that
        // moment.
        outputGain.reset();
        startAtGain = false;
    }
}

void FilterDelayFxEngine::processWet (const juce::dsp::AudioBlock<float>& wet) noexcept
{
    band.process (wet);
    auto io = wet;
    outputGain.process (juce::dsp::ProcessContextReplacing<float> (io));
    SimpleDelayFxEngine::processWet (wet);
}
