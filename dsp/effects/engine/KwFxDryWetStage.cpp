/*
 * Mixes an effect's output with its untouched input, which waits in a ring buffer inside borrowed
 * storage. pushDrySamples delays and queues the input, and mixWetSamples takes it out in the same
 * order and adds it to the scaled wet block. The mixing rule and proportion set the targets of two
 * gain ramps that advance while mixing. Storage must be attached before the first push, or nothing
 * is queued.
 */
#include "dsp/effects/engine/KwFxDryWetStage.h"

#include <cmath>

KwFxDryWetStage::KwFxDryWetStage (int maximumWetLatencyInSamples)
    : dryDelayLine (maximumWetLatencyInSamples), maximumWetLatency (maximumWetLatencyInSamples)
{
    dryDelayLine.setDelay (0.0f);
    // update comes before reset, which jumps both gains to their targets; otherwise the first
    // block would fade towards the mix.
    update();
    reset();
}

void KwFxDryWetStage::setMixingRule (MixingRule newRule)
{
    rule = newRule;
    update();
}

void KwFxDryWetStage::setWetMixProportion (float newProportion)
{
    mix = juce::jlimit (0.0f, 1.0f, newProportion);
    update();
}

void KwFxDryWetStage::setWetLatency (float latencyInSamples)
{
    dryDelayLine.setDelay (juce::jlimit (0.0f, static_cast<float> (maximumWetLatency), latencyInSamples));
}

void KwFxDryWetStage::setMaximumWetLatency (int maximumLatencyInSamples)
{
    maximumWetLatency = juce::jmax (0, maximumLatencyInSamples);
    dryDelayLine.setMaximumDelayInSamples (maximumWetLatency);
    // The old delay may exceed the new maximum, so it drops to 0 and setWetLatency has to be
    // called again.
    dryDelayLine.setDelay (0.0f);
}

void KwFxDryWetStage::setDryStorage (juce::dsp::AudioBlock<float> storage) noexcept
{
    dryStorage = storage;
    // Old counts mean nothing in a new block, and a storedCount above its capacity would make the
    // unsigned subtraction in pushDrySamples wrap.
    readPosition = 0;
    storedCount = 0;
}

void KwFxDryWetStage::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    dryDelayLine.prepare (spec);
    update();
    reset();
}

void KwFxDryWetStage::update()
{
    const double m = mix;
    const double halfPi = juce::MathConstants<double>::halfPi;
    double dry = 0.0, wet = 0.0;

    switch (rule)
    {
        case MixingRule::linear:          dry = 1.0 - m; wet = m; break;
        // With m = 0.25, dry = 2 x min (0.75, 0.5) = 1 and wet = 2 x 0.25 = 0.5; at the centre
        // both are 1.
        case MixingRule::balanced:        dry = 2.0 * juce::jmin (1.0 - m, 0.5); wet = 2.0 * juce::jmin (m, 0.5); break;
        case MixingRule::sin3dB:          dry = std::sin ((1.0 - m) * halfPi); wet = std::sin (m * halfPi); break;
        case MixingRule::sin4p5dB:        dry = std::pow (std::sin ((1.0 - m) * halfPi), 1.5); wet = std::pow (std::sin (m * halfPi), 1.5); break;
        case MixingRule::sin6dB:          dry = std::pow (std::sin ((1.0 - m) * halfPi), 2.0); wet = std::pow (std::sin (m * halfPi), 2.0); break;
        case MixingRule::squareRoot3dB:   dry = std::sqrt (1.0 - m); wet = std::sqrt (m); break;
        case MixingRule::squareRoot4p5dB: dry = std::pow (std::sqrt (1.0 - m), 1.5); wet = std::pow (std::sqrt (m), 1.5); break;
        default:                          dry = juce::jmin (1.0 - m, 0.5); wet = juce::jmin (m, 0.5); break;
    }

    dryVolume.setTargetValue (static_cast<float> (dry));
    wetVolume.setTargetValue (static_cast<float> (wet));
}

void KwFxDryWetStage::reset()
{
    // A new ramp time takes effect only here: 0.01 s at 48000 Hz gives 480 steps.
    const int steps = static_cast<int> (std::floor (rampTime * sampleRate));
    dryVolume.reset (steps);
    wetVolume.reset (steps);
    dryDelayLine.reset();
    readPosition = 0;
    storedCount = 0;
}

void KwFxDryWetStage::pushDrySamples (juce::dsp::AudioBlock<const float> drySamples)
{
    const auto capacity = dryStorage.getNumSamples();
    const auto numChannels = juce::jmin (drySamples.getNumChannels(), dryStorage.getNumChannels());
    auto remaining = drySamples.getNumSamples();
    jassert (storedCount + remaining <= capacity);
    // Samples that do not fit are dropped from the end of the push, so queued ones are not
    // overwritten.
    remaining = juce::jmin (remaining, capacity - storedCount);

    size_t offset = 0;

    while (remaining > 0)
    {
        // With capacity 512, readPosition 400 and an empty queue, 200 samples go in as 112 at 400,
        // then 88 at 0. A capacity of 0 leaves remaining at 0, so the modulo is not reached.
        const auto writePosition = (readPosition + storedCount) % capacity;
        const auto length = juce::jmin (remaining, capacity - writePosition);
        auto destination = dryStorage.getSubsetChannelBlock (0, numChannels).getSubBlock (writePosition, length);
        const auto source = drySamples.getSubsetChannelBlock (0, numChannels).getSubBlock (offset, length);

        if (maximumWetLatency == 0)
        {
            destination.copyFrom (source);
        }
        else
        {
            for (size_t channel = 0; channel < numChannels; ++channel)
            {
                const auto* in = source.getChannelPointer (channel);
                auto* out = destination.getChannelPointer (channel);

                for (size_t i = 0; i < length; ++i)
                {
                    // The delay line keeps its state across pieces and blocks, so the queue holds
                    // samples already delayed by the wet latency.
                    dryDelayLine.pushSample (static_cast<int> (channel), in[i]);
                    out[i] = dryDelayLine.popSample (static_cast<int> (channel));
                }
            }
        }

        storedCount += length;
        offset += length;
        remaining -= length;
    }
}

void KwFxDryWetStage::mixWetSamples (juce::dsp::AudioBlock<float> wetSamples)
{
    wetSamples.multiplyBy (wetVolume);

    const auto capacity = dryStorage.getNumSamples();
    const auto numChannels = juce::jmin (wetSamples.getNumChannels(), dryStorage.getNumChannels());
    auto remaining = juce::jmin (wetSamples.getNumSamples(), storedCount);
    size_t offset = 0;

    while (remaining > 0)
    {
        const auto length = juce::jmin (remaining, capacity - readPosition);
        auto dry = dryStorage.getSubsetChannelBlock (0, numChannels).getSubBlock (readPosition, length);
        // Scaling in place works because each queued sample is read once; after a wrap the ramp
        // carries on into the second piece.
        dry.multiplyBy (dryVolume);
        wetSamples.getSubsetChannelBlock (0, numChannels).getSubBlock (offset, length).add (dry);

        readPosition = (readPosition + length) % capacity;
        storedCount -= length;
        offset += length;
        remaining -= length;
    }
}
