#include "core/KWCorvelAudioProcessor.h"
#include "tests/support/FakePlayHead.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int numSamples = 72000; // 1.5 s

/** LFO 0 sweeps the state-variable filter's cutoff while LFO 1 modulates LFO 0's rate. */
void configure (KWCorvelAudioProcessor& processor)
{
    processor.setParameterValue (7, 0.5f); // SVF Cutoff
    processor.setParameterValue (8, 0.6f); // SVF Reso
    processor.filtermain.setProperty ("A1_a1", 1, nullptr);      // from bus channel 0
    processor.filtermain.setProperty ("A1_a2", 0.4, nullptr);

    processor.modmain.setProperty ("M_Z0_b0", "MOD:10 20", nullptr);
    processor.modmain.setProperty ("M_A0_k0", 0.5, nullptr);
    processor.modmain.setProperty ("M_A0_k1", 2, nullptr);       // from bus channel 1
    processor.modmain.setProperty ("M_A0_k2", 0.5, nullptr);
    processor.modmain.setProperty ("M_A1_k0", 0.2, nullptr);
}

/** Renders the same noise through a fresh processor in host blocks of the given size, in
    place, with the host stopped or playing from the start of its timeline. */
juce::AudioBuffer<float> render (int hostBlock, bool playing)
{
    KWCorvelAudioProcessor processor;
    FakePlayHead playHead;
    playHead.setPlaying (playing, 0.0, 120.0);
    processor.setPlayHead (&playHead);
    configure (processor);
    processor.setRateAndBufferSizeDetails (sampleRate, hostBlock);
    processor.prepareToPlay (sampleRate, hostBlock);

    juce::AudioBuffer<float> output (2, numSamples);
    juce::AudioBuffer<float> block (3, hostBlock);
    juce::MidiBuffer midi;
    juce::Random random (7);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            output.setSample (channel, i, 0.25f * (random.nextFloat() * 2.0f - 1.0f));

    for (int start = 0; start < numSamples; start += hostBlock)
    {
        const int n = juce::jmin (hostBlock, numSamples - start);
        block.setSize (3, n, false, false, true);
        block.clear();
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, output, channel, start, n);

        processor.processBlock (block, midi);

        if (playing)
            playHead.advance (n, sampleRate);

        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, start, block, channel, 0, n);
    }

    return output;
}

/** The difference's RMS against the reference's, in dB. */
double differenceDecibels (const juce::AudioBuffer<float>& reference, const juce::AudioBuffer<float>& other)
{
    double difference = 0.0, signal = 0.0;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
        {
            const double r = reference.getSample (channel, i);
            difference += juce::square (other.getSample (channel, i) - r);
            signal += r * r;
        }

    return 10.0 * std::log10 (juce::jmax (difference, 1.0e-300) / signal);
}
} // namespace

// Modulation is read at least every 64 samples whatever the host's block, on a grid of the
// host's timeline: blocks that are multiples of 64 sound the same, others nearly so.
TEST (ProcessorBlockSize, RendersAgreeWhateverTheHostsBlockSize)
{
    struct Row { int hostBlock; double limitDecibels; };
    const Row rows[] { { 64, -90.0 }, { 2048, -90.0 }, { 32, -40.0 }, { 100, -40.0 } };

    for (bool playing : { false, true })
    {
        const auto reference = render (512, playing);

        for (const auto& row : rows)
            EXPECT_LT (differenceDecibels (reference, render (row.hostBlock, playing)), row.limitDecibels)
                << "blocks of " << row.hostBlock << (playing ? ", playing" : ", stopped");
    }
}
