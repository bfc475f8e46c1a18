#include "dsp/common/LinearDelay.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

// Sample for sample the framework's delay line with linear interpolation, through whole and
// fractional delays that change between blocks of changing length, up to the longest.
TEST (LinearDelay, MatchesTheFrameworksLinearDelayLine)
{
    constexpr int maximum = 300;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> reference;
    reference.prepare ({ 48000.0, 512, 1 });
    reference.setMaximumDelayInSamples (maximum);

    LinearDelay delay;
    delay.prepare (maximum);
    EXPECT_EQ (delay.getMaximumDelay(), maximum);

    juce::Random random (5);
    const std::pair<float, int> steps[] { { 0.0f, 64 }, { 3.0f, 100 }, { 17.25f, 512 }, { 0.5f, 1 },
                                          { 123.875f, 300 }, { 299.5f, 400 }, { 42.0f, 37 } };

    for (const auto& [samples, length] : steps)
    {
        reference.setDelay (samples);
        delay.setDelay (samples);

        juce::AudioBuffer<float> theirs (1, length);
        std::vector<float> ours ((size_t) length);
        for (int i = 0; i < length; ++i)
            ours[(size_t) i] = theirs.getWritePointer (0)[i] = random.nextFloat() * 2.0f - 1.0f;

        juce::dsp::AudioBlock<float> block (theirs);
        reference.process (juce::dsp::ProcessContextReplacing<float> (block));
        delay.process (ours.data(), length);

        for (int i = 0; i < length; ++i)
            ASSERT_EQ (ours[(size_t) i], theirs.getSample (0, i)) << "delay " << samples << " sample " << i;
    }

    // Beyond the longest delay the delay stops there; a reset leaves silence.
    delay.setDelay (1000.0f);
    EXPECT_EQ (delay.getDelay(), static_cast<float> (maximum));
    delay.reset();
    float sample = 1.0f;
    delay.setDelay (2.0f);
    delay.process (&sample, 1);
    EXPECT_EQ (sample, 0.0f);
}

// Into another buffer, the samples in place give, with the input left as it was: through
// blocks that fit the ring and blocks that, with the delay, reach past its room (those run
// one sample at a time).
TEST (LinearDelay, IntoAnotherBufferGivesWhatInPlaceGives)
{
    LinearDelay inPlace, apart;
    for (auto* delay : { &inPlace, &apart })
        delay->prepare (100);   // a ring of 128

    juce::Random random (6);
    const std::pair<float, int> steps[] { { 0.0f, 64 }, { 10.5f, 61 }, { 99.25f, 64 }, { 40.0f, 100 }, { 3.75f, 1 } };

    for (const auto& [samples, length] : steps)
    {
        std::vector<float> input ((size_t) length), output ((size_t) length);
        for (auto& s : input)
            s = random.nextFloat() * 2.0f - 1.0f;
        auto expected = input;
        const auto kept = input;

        inPlace.setDelay (samples);
        apart.setDelay (samples);
        inPlace.process (expected.data(), length);
        apart.process (input.data(), output.data(), length);

        EXPECT_EQ (expected, output) << "delay " << samples;
        EXPECT_EQ (kept, input) << "delay " << samples;
    }
}
