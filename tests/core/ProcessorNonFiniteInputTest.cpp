#include "core/KWCorvelAudioProcessor.h"
#include "dsp/modulation/KwRndEngine.h"
#include "tests/support/AllocationCounter.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace
{
enum class Into { mainInput, sideChain };
enum class Burst { oneSample, oneBlock, oneSecond };

struct Row
{
    float bad;
    Into into;
    Burst burst;
    int filterType;
    bool modulated;   // one unit of each modulation kind, routed to the filter
    double sampleRate;
    int hostBlock;
    bool monoMain;    // mono main input with a stereo side chain, else stereo with a mono one
};

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float huge = 1.0e30f;
constexpr double tailSeconds = 0.15;

/** Per filter type, the key of the setting the envelope follower moves: the type's cutoff
    (the crossover's bands have none, so its low band's level), with what it needs to be heard. */
struct FollowerTarget
{
    const char* key;
    const char* switchKey;   // a switch that must be on for the target to act, or nullptr
};

constexpr FollowerTarget followerTargets[] {
    { "A1_a", nullptr },    // state-variable cutoff
    { "A2_b", nullptr },    // first band-pass frequency
    { "A3_d", nullptr },    // first filter's cutoff
    { "A4_c", nullptr },    // low band level
    { "A5_i", nullptr },    // formant X
    { "A6_w", "A6_v0" },    // input filter's cutoff, with the input filter on
};

/** The envelope follower, on the input the row tests, drives the filter type's cutoff; with
    `modulated` one unit of every other kind joins it, each feeding a slot of the filter
    unit's pan, level or mix or of the state-variable filter. */
void routeModulation (KWCorvelAudioProcessor& processor, const Row& row)
{
    constexpr int follower = 12;
    const int units[] { 0, 8, 16, 24, 28, 32, 40, 48, 52 };
    const char* slots[] { "A0_c1", "A0_c3", "A0_d1", "A0_d3", "A0_f1", "A0_f3", "A1_b1", "A1_c1", "A1_d1" };
    juce::StringArray chain { juce::String (follower + 1) + "0" };

    const auto& target = followerTargets[row.filterType];
    processor.filtermain.setProperty (juce::String (target.key) + "1", follower + 1, nullptr);
    processor.filtermain.setProperty (juce::String (target.key) + "2", -0.5, nullptr);
    if (target.switchKey != nullptr)
        processor.filtermain.setProperty (target.switchKey, 1.0, nullptr);

    for (size_t k = 0; row.modulated && k < std::size (units); ++k)
    {
        chain.add (juce::String (units[k] + 1) + "0");
        const juce::String slot (slots[k]);
        const auto amountKey = slot.dropLastCharacters (1) + juce::String (slot.getLastCharacter() - '0' + 1);
        processor.filtermain.setProperty (slot, units[k] + 1, nullptr);
        processor.filtermain.setProperty (amountKey, k % 2 == 0 ? 0.4 : -0.3, nullptr);
    }

    processor.modmain.setProperty ("M_C0_c0", row.into == Into::sideChain ? 1 : 0, nullptr);
    processor.modmain.setProperty ("M_Z0_b0", "MOD:" + chain.joinIntoString (" "), nullptr);

    // Both twins draw the same random values.
    if (row.modulated)
    {
        auto* random = dynamic_cast<KwRndEngine*> (processor.getMainEngine().getModHost().findEngine (8));
        ASSERT_NE (random, nullptr);
        random->setSeed (5);
    }
}

std::unique_ptr<KWCorvelAudioProcessor> makeProcessor (const Row& row)
{
    auto processor = std::make_unique<KWCorvelAudioProcessor>();

    if (row.monoMain)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        EXPECT_TRUE (processor->setBusesLayout (layout));
    }

    auto* type = processor->state.getParameter ("A0_e0");
    type->setValueNotifyingHost (type->convertTo0to1 (static_cast<float> (row.filterType)));

    // The side chain is always read: no side-chain row can pass for want of a listener.
    if (row.modulated || row.into == Into::sideChain)
        routeModulation (*processor, row);

    processor->setRateAndBufferSizeDetails (row.sampleRate, row.hostBlock);
    processor->prepareToPlay (row.sampleRate, row.hostBlock);
    return processor;
}

/** Renders through a fresh processor in host blocks: noise on the main input, a sine on the
    side chain. The row's input is silent before `start`, holds `bad` on every channel for
    `length` samples from there and its signal after; the other input carries its signal
    throughout (or silence when `sideChainSignal` is off). Returns the stereo output; no block
    may allocate, the resets that follow an overflow included, or write a channel past the
    outputs. */
juce::AudioBuffer<float> render (const Row& row, float bad, int start, int length, int total, bool sideChainSignal = true)
{
    auto processor = makeProcessor (row);
    const int numChannels = processor->getTotalNumInputChannels();
    const int mainChannels = row.monoMain ? 1 : 2;
    const int firstBad = row.into == Into::mainInput ? 0 : mainChannels;
    const int endBad = row.into == Into::mainInput ? mainChannels : numChannels;

    juce::AudioBuffer<float> output (2, total);
    juce::AudioBuffer<float> block (juce::jmax (numChannels, 2), row.hostBlock);
    juce::AudioBuffer<float> inputOnly (juce::jmax (numChannels - 2, 1), row.hostBlock);
    bool inputOnlyWritten = false;
    juce::MidiBuffer midi;
    juce::Random random (11);
    std::size_t allocations = 0;

    for (int first = 0; first < total; first += row.hostBlock)
    {
        const int n = juce::jmin (row.hostBlock, total - first);
        block.setSize (block.getNumChannels(), n, false, false, true);
        block.clear();

        for (int i = 0; i < n; ++i)
        {
            for (int channel = 0; channel < mainChannels; ++channel)
                block.setSample (channel, i, 0.3f * (random.nextFloat() * 2.0f - 1.0f));

            const auto t = static_cast<double> (first + i) / row.sampleRate;
            for (int channel = mainChannels; channel < numChannels; ++channel)
                block.setSample (channel, i, sideChainSignal ? 0.4f * static_cast<float> (std::sin (2.0 * 3.14159 * 220.0 * t)) : 0.0f);

            const int at = first + i;
            if (at < start + length)
                for (int channel = firstBad; channel < endBad; ++channel)
                    block.setSample (channel, i, at < start ? 0.0f : bad);
        }

        // Channels past the outputs may be the host's own input: they must come back as given.
        for (int channel = 2; channel < numChannels; ++channel)
            inputOnly.copyFrom (channel - 2, 0, block, channel, 0, n);

        {
            AllocationCounter counter;
            processor->processBlock (block, midi);
            allocations += counter.count();
        }

        for (int channel = 2; channel < numChannels; ++channel)
            inputOnlyWritten = inputOnlyWritten
                               || std::memcmp (inputOnly.getReadPointer (channel - 2), block.getReadPointer (channel),
                                               sizeof (float) * (size_t) n) != 0;

        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, first, block, channel, 0, n);
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_FALSE (inputOnlyWritten);
    return output;
}

constexpr double lowRate = 44100.0;
constexpr double highRate = 192000.0;
} // namespace

// Bad samples on either input never reach the output: NaN, infinities and absurdly loud
// finite samples read as silence, so the output is exactly what the same input with zeros
// there gives, during the burst and after it. Each filter type meets every bad value, on
// every channel of the main input or of a side chain that modulates its cutoff, with a
// covering set of lengths, block sizes, rates and layouts.
TEST (ProcessorNonFiniteInput, BadInputSamplesNeverReachTheOutput)
{
    constexpr auto mainInput = Into::mainInput, sideChain = Into::sideChain;
    constexpr auto oneSample = Burst::oneSample, oneBlock = Burst::oneBlock, oneSecond = Burst::oneSecond;

    // One-second bursts in one-sample blocks run at the lower rate, to keep the test short.
    const Row rows[] {
        // bad          into       burst      type  modulated  rate      block  monoMain
        { notANumber,  sideChain, oneSample, 0,    false,     lowRate,  64,    false },
        { infinity,    mainInput, oneBlock,  0,    true,      highRate, 4096,  true },
        { -infinity,   sideChain, oneSecond, 0,    true,      lowRate,  1,     false },
        { notANumber,  mainInput, oneBlock,  1,    false,     highRate, 1,     false },
        { infinity,    sideChain, oneSecond, 1,    false,     lowRate,  64,    true },
        { -infinity,   sideChain, oneSample, 1,    true,      highRate, 4096,  false },
        { notANumber,  sideChain, oneSecond, 2,    true,      highRate, 64,    true },
        { infinity,    mainInput, oneSample, 2,    false,     lowRate,  4096,  false },
        { -infinity,   sideChain, oneBlock,  2,    true,      lowRate,  1,     false },
        { notANumber,  mainInput, oneSecond, 3,    true,      lowRate,  4096,  false },
        { infinity,    sideChain, oneBlock,  3,    false,     highRate, 64,    true },
        { -infinity,   mainInput, oneSample, 3,    false,     highRate, 1,     true },
        { notANumber,  sideChain, oneBlock,  4,    false,     lowRate,  4096,  true },
        { infinity,    sideChain, oneSample, 4,    true,      highRate, 1,     false },
        { -infinity,   mainInput, oneSecond, 4,    false,     highRate, 64,    false },
        { notANumber,  mainInput, oneSample, 5,    true,      highRate, 64,    true },
        { infinity,    sideChain, oneSecond, 5,    false,     lowRate,  1,     false },
        { -infinity,   sideChain, oneBlock,  5,    true,      lowRate,  4096,  true },

        { huge,        mainInput, oneBlock,  0,    false,     lowRate,  4096,  false },
        { huge,        mainInput, oneSecond, 0,    true,      highRate, 64,    true },
        { huge,        mainInput, oneBlock,  1,    true,      highRate, 64,    false },
        { huge,        mainInput, oneSecond, 1,    false,     lowRate,  1,     true },
        { huge,        mainInput, oneBlock,  2,    false,     highRate, 4096,  true },
        { huge,        mainInput, oneSecond, 2,    true,      lowRate,  64,    false },
        { huge,        mainInput, oneBlock,  3,    true,      lowRate,  4096,  true },
        { huge,        mainInput, oneSecond, 3,    false,     highRate, 64,    false },
        { huge,        mainInput, oneBlock,  4,    true,      lowRate,  64,    false },
        { huge,        mainInput, oneSecond, 4,    false,     highRate, 4096,  true },
        { huge,        mainInput, oneBlock,  5,    false,     highRate, 64,    true },
        { huge,        mainInput, oneSecond, 5,    true,      lowRate,  4096,  false },
        { huge,        sideChain, oneSecond, 0,    false,     lowRate,  64,    false },
        { huge,        sideChain, oneBlock,  3,    true,      highRate, 4096,  true },
    };

    for (const auto& row : rows)
    {
        const auto rate = row.sampleRate;
        const int start = row.burst == oneBlock ? row.hostBlock * (int) std::ceil (0.01 * rate / row.hostBlock)
                                                : (int) (0.01 * rate) + 3;
        const int length = row.burst == oneSample ? 1 : row.burst == oneBlock ? row.hostBlock : (int) rate;
        const int clean = start + length;
        const int total = clean + (int) (tailSeconds * rate);

        SCOPED_TRACE (testing::Message() << "bad " << row.bad << (row.into == mainInput ? " main" : " side chain")
                                         << " length " << length << ", type " << row.filterType
                                         << (row.modulated ? ", modulated" : "") << ", " << rate << " Hz, blocks of "
                                         << row.hostBlock << (row.monoMain ? ", mono in" : ", stereo in"));

        const auto output = render (row, row.bad, start, length, total);
        const auto twin = render (row, 0.0f, start, length, total);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < total; ++i)
                ASSERT_LE (std::abs (output.getSample (channel, i)), 20.0f) << channel << " " << i;

        if (row.into == sideChain)
        {
            // The side chain is heard: without its signal the output is another.
            const auto deaf = render (row, 0.0f, start, length, total, false);
            float largest = 0.0f;
            for (int channel = 0; channel < 2; ++channel)
                for (int i = clean; i < total; ++i)
                    largest = std::max (largest, std::abs (deaf.getSample (channel, i) - twin.getSample (channel, i)));
            EXPECT_GT (largest, 1.0e-3f);
        }

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < total; ++i)
                ASSERT_EQ (output.getSample (channel, i), twin.getSample (channel, i)) << channel << " " << i;
    }
}
