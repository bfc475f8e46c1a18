#include "core/KWCorvelAudioProcessor.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace
{
constexpr double sampleRate = 48000.0;

/** LFO 0 sweeps a resonant state-variable cutoff: the sound depends on the filter's state and
    the LFO's phase, so a chain that stood still while bypassed comes back different. */
std::unique_ptr<KWCorvelAudioProcessor> makeProcessor (bool monoMain, int preparedBlock)
{
    auto processor = std::make_unique<KWCorvelAudioProcessor>();

    if (monoMain)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        EXPECT_TRUE (processor->setBusesLayout (layout));
    }

    processor->setParameterValue (7, 0.4f); // SVF Cutoff
    processor->setParameterValue (8, 0.6f); // SVF Reso
    processor->filtermain.setProperty ("A1_a1", 1, nullptr);
    processor->filtermain.setProperty ("A1_a2", 0.4, nullptr);
    processor->modmain.setProperty ("M_Z0_b0", "MOD:10", nullptr);
    processor->modmain.setProperty ("M_A0_k0", 0.6, nullptr);

    processor->setRateAndBufferSizeDetails (sampleRate, preparedBlock);
    processor->prepareToPlay (sampleRate, preparedBlock);
    return processor;
}

/** What the host feeds: noise of its own on each main channel and on the side chain, with
    the given samples of the main input replaced. Stereo: main left, right, side chain; mono:
    main, side chain. */
juce::AudioBuffer<float> makeInput (bool monoMain, int numSamples, const std::vector<std::pair<int, float>>& replaced = {})
{
    juce::AudioBuffer<float> input (monoMain ? 2 : 3, numSamples);
    juce::Random random (11);
    for (int channel = 0; channel < input.getNumChannels(); ++channel)
        for (int i = 0; i < numSamples; ++i)
            input.setSample (channel, i, 0.4f * (random.nextFloat() * 2.0f - 1.0f));

    const int mainChannels = monoMain ? 1 : 2;
    for (const auto& [position, value] : replaced)
        for (int channel = 0; channel < mainChannels; ++channel)
            input.setSample (channel, position, value);

    return input;
}

/** What the bypassed output must be at sample t of output channel c: the main input `delay`
    samples earlier, the mono input on both channels, unusable samples as silence. */
float delayedInput (const juce::AudioBuffer<float>& input, bool monoMain, int channel, int t, int delay)
{
    const int from = t - delay;
    if (from < 0)
        return 0.0f;

    // The processing reads samples from 2^27 up as silence, as it does NaN and infinities.
    const float sample = input.getSample (monoMain ? 0 : channel, from);
    return std::isfinite (sample) && std::abs (sample) < 134217728.0f ? sample : 0.0f;
}

struct Rendered
{
    juce::AudioBuffer<float> output;   // both output channels, the whole run
    std::vector<int> delayAt;          // bypassed: the latency the host had been told; else -1
    bool sideChainKept = true;         // the side-chain input held after every block what it held before
};

/** Runs the input through a processor in host blocks of the given lengths (cycled). Before
    each block `beforeBlock` may change the state (as the host's message thread does between
    blocks) and says whether the block is bypassed. */
Rendered render (KWCorvelAudioProcessor& processor, const juce::AudioBuffer<float>& input, bool monoMain,
                 const std::vector<int>& lengths, const std::function<bool (int block)>& beforeBlock)
{
    Rendered rendered;
    const int total = input.getNumSamples();
    rendered.output.setSize (2, total);
    rendered.delayAt.resize ((size_t) total, -1);
    juce::AudioBuffer<float> buffer (input.getNumChannels(), total);
    juce::MidiBuffer midi;

    for (int block = 0, start = 0; start < total; ++block)
    {
        const int n = juce::jmin (lengths[(size_t) block % lengths.size()], total - start);
        buffer.setSize (input.getNumChannels(), n, false, false, true);
        for (int channel = 0; channel < input.getNumChannels(); ++channel)
            buffer.copyFrom (channel, 0, input, channel, start, n);

        if (beforeBlock (block))
        {
            std::fill_n (rendered.delayAt.begin() + start, n, processor.getLatencySamples());
            processor.processBlockBypassed (buffer, midi);
        }
        else
        {
            processor.processBlock (buffer, midi);
        }

        if (! monoMain)
            for (int i = 0; i < n; ++i)
                rendered.sideChainKept = rendered.sideChainKept && buffer.getSample (2, i) == input.getSample (2, start + i);

        for (int channel = 0; channel < 2; ++channel)
            rendered.output.copyFrom (channel, start, buffer, channel, 0, n);
        start += n;
    }

    return rendered;
}

/** Every bypassed sample is the input delayed by the latency the host had been told; every
    other sample is the twin's. Returns how many samples differ. */
int countWrong (const Rendered& bypassed, const Rendered& twin, const juce::AudioBuffer<float>& input, bool monoMain)
{
    int wrong = 0;
    for (int channel = 0; channel < 2; ++channel)
        for (int t = 0; t < input.getNumSamples(); ++t)
        {
            const int delay = bypassed.delayAt[(size_t) t];
            const float expected = delay >= 0 ? delayedInput (input, monoMain, channel, t, delay) : twin.output.getSample (channel, t);
            const float got = bypassed.output.getSample (channel, t);
            if (got != expected)
            {
                if (wrong < 5)
                    ADD_FAILURE() << "channel " << channel << ", sample " << t << (delay >= 0 ? " (bypassed)" : " (processed)")
                                  << ": " << got << " instead of " << expected;
                ++wrong;
            }
        }
    return wrong;
}
} // namespace

TEST (ProcessorBypass, BypassedSamplesAreTheInputDelayedByTheLatencyAndTheSwitchBackIsTheTwinsOutput)
{
    constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();

    struct Row
    {
        const char* what;
        bool monoMain;
        int preparedBlock;
        std::vector<int> lengths;
        std::vector<std::pair<int, float>> badSamples;
    };
    // Blocks shorter than the latency, than the chain's pieces and than the prepared size, and
    // one longer than it; the bypass spans blocks 3 to 8.
    const std::vector<int> mixed { 512, 100, 1, 2, 333, 64, 700, 3, 511, 90, 512, 512 };
    const Row rows[] {
        { "stereo", false, 512, mixed, {} },
        { "mono main input", true, 512, mixed, {} },
        { "prepared for 96", false, 96, { 96, 17, 2, 96, 1, 95, 40, 96 }, {} },
        { "unusable input while bypassed", false, 512, mixed,
          { { 620, notANumber }, { 700, infinity }, { 900, -infinity }, { 1100, 1.0e30f }, { 1200, 3.0e8f } } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const auto input = makeInput (row.monoMain, 5000, row.badSamples);
        auto processor = makeProcessor (row.monoMain, row.preparedBlock);
        auto twin = makeProcessor (row.monoMain, row.preparedBlock);
        const int latency = processor->getLatencySamples();
        ASSERT_GT (latency, 0);

        const auto bypassed = render (*processor, input, row.monoMain, row.lengths, [] (int block) { return block >= 3 && block < 9; });
        const auto processed = render (*twin, input, row.monoMain, row.lengths, [] (int) { return false; });

        EXPECT_EQ (countWrong (bypassed, processed, input, row.monoMain), 0);
        EXPECT_TRUE (bypassed.sideChainKept);

        for (int channel = 0; channel < 2; ++channel)
            for (int t = 0; t < input.getNumSamples(); ++t)
                ASSERT_TRUE (std::isfinite (bypassed.output.getSample (channel, t))) << channel << ", " << t;

        // The chain changes the sound, so the bypass and the twin's comparison both mean something.
        float largest = 0.0f;
        for (int t = 0; t < input.getNumSamples(); ++t)
            largest = std::max (largest, std::abs (processed.output.getSample (0, t) - delayedInput (input, row.monoMain, 0, t, latency)));
        EXPECT_GT (largest, 0.05f);
    }
}

TEST (ProcessorBypass, BypassedDelayFollowsTheLatencyFromTheBlockTheHostIsTold)
{
    auto processor = makeProcessor (false, 512);
    const int latency = processor->getLatencySamples();
    ASSERT_GT (latency, 0);
    const auto input = makeInput (false, 12 * 512);
    auto tellTheHost = [&processor] { processor->timerCallback (KWCorvelAudioProcessor::rackTimerId); };

    // Before block 3 the rack empties, and the host hears of it before block 5; the filter
    // comes back before block 7 and the host hears of it before block 9.
    std::vector<int> latencies;
    const auto bypassed = render (*processor, input, false, { 512 }, [&] (int block) {
        if (block == 3)
            processor->fxmain.setProperty ("F_Z0_b0", "FX:", nullptr);
        if (block == 7)
            processor->fxmain.setProperty ("F_Z0_b0", "FX:10", nullptr);
        if (block == 5 || block == 9)
            tellTheHost();
        latencies.push_back (processor->getLatencySamples());
        return block >= 1;
    });

    const std::vector<int> expected { latency, latency, latency, latency, latency, 0, 0, 0, 0, latency, latency, latency };
    EXPECT_EQ (latencies, expected);

    // Each block reads the input exactly as far back as the host was told, samples the
    // shorter delay had already given included.
    int wrong = 0;
    for (int channel = 0; channel < 2; ++channel)
        for (int t = 512; t < input.getNumSamples(); ++t)
            wrong += bypassed.output.getSample (channel, t) != delayedInput (input, false, channel, t, expected[(size_t) t / 512]) ? 1 : 0;
    EXPECT_EQ (wrong, 0);
}
