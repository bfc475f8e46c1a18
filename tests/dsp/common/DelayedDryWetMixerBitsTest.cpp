#include "dsp/common/DelayedDryWetMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

// Sample for sample the framework's steps, written plainly: the two gains ramp as
// juce::SmoothedValue does over 0.05 s, the wet sample times its gain plus the dry sample
// (the input `latency` samples before) times its own, each product rounded, then the sum;
// the same bits through ramps, rests at each end and between, in blocks of 1 to 300 samples
// (several of the mixer's 64-sample runs) and on both channels.
TEST (DelayedDryWetMixer, MixesWithTheBitsOfTheFrameworksStepsSampleBySample)
{
    constexpr double sampleRate = 44100.0;
    constexpr int latency = 5;
    DelayedDryWetMixer mixer;
    mixer.prepare ({ sampleRate, 512, 2 }, 64);
    mixer.setLatency (latency);

    juce::SmoothedValue<float> dryGain (0.0f), wetGain (1.0f);
    dryGain.reset (sampleRate, DelayedDryWetMixer::rampSeconds);
    wetGain.reset (sampleRate, DelayedDryWetMixer::rampSeconds);
    std::vector<float> inputs[2];
    juce::Random random (23);
    const float proportions[] { 1.0f, 0.3f, 0.3f, 0.8f, 0.0f, 0.0f, 1.0e-6f, 0.5f, 1.0f, 0.65f };
    int block = 0;

    for (int done = 0; done < 60000; ++block)
    {
        const int length = block % 5 == 0 ? 1 + random.nextInt (300) : (block % 5 == 1 ? 1 : 64);
        const float proportion = proportions[(block / 40) % 10]; // held long enough to land, mostly
        juce::AudioBuffer<float> buffer (2, length);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
            {
                buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
                inputs[c].push_back (buffer.getSample (c, i));
            }

        juce::dsp::AudioBlock<float> view (buffer);
        mixer.setWetMixProportion (proportion);
        mixer.pushDrySamples (view);
        view.multiplyBy (0.7f); // the wet path
        mixer.mixWetSamples (view);

        dryGain.setTargetValue (std::sqrt (1.0f - proportion));
        wetGain.setTargetValue (std::sqrt (proportion));

        for (int i = 0; i < length; ++i)
        {
            const float wetScale = wetGain.getNextValue(), dryScale = dryGain.getNextValue();

            for (int c = 0; c < 2; ++c)
            {
                const auto t = static_cast<size_t> (done + i);
                const float wet = inputs[c][t] * 0.7f;
                const float dry = t >= latency ? inputs[c][t - latency] : 0.0f;
                const float wetPart = wet * wetScale, dryPart = dry * dryScale;
                const float expected = wetPart + dryPart;
                const float got = buffer.getSample (c, i);
                ASSERT_EQ (std::memcmp (&got, &expected, sizeof (float)), 0)
                    << "block " << block << " of " << length << ", sample " << i << ", channel " << c << ": " << got << " for " << expected;
            }
        }

        done += length;
    }
}
