#include "core/KWCorvelAudioProcessor.h"
#include "dsp/modulation/KwRndEngine.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/SignalTools.h"

#include <cmath>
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
constexpr double tailSeconds = 0.1;

/** One unit of every kind, each feeding a slot of the filter unit's pan, level or mix or of
    the state-variable filter; the envelope follower listens where the bad samples go. */
void addOneUnitOfEachKind (KWCorvelAudioProcessor& processor, Into into)
{
    const int units[] { 0, 8, 12, 16, 24, 28, 32, 40, 48, 52 };
    const char* slots[] { "A0_c1", "A0_c3", "A0_f1", "A0_d1", "A0_d3", "A0_f3", "A1_a1", "A1_b1", "A1_c1", "A1_a3" };
    juce::StringArray chain;

    for (size_t k = 0; k < std::size (units); ++k)
    {
        chain.add (juce::String (units[k] + 1) + "0");
        const juce::String slot (slots[k]);
        const auto amountKey = slot.dropLastCharacters (1) + juce::String (slot.getLastCharacter() - '0' + 1);
        processor.filtermain.setProperty (slot, units[k] + 1, nullptr);
        processor.filtermain.setProperty (amountKey, k % 2 == 0 ? 0.4 : -0.3, nullptr);
    }

    processor.modmain.setProperty ("M_C0_c0", into == Into::sideChain ? 1 : 0, nullptr);
    processor.modmain.setProperty ("M_Z0_b0", "MOD:" + chain.joinIntoString (" "), nullptr);

    // Both twins draw the same random values.
    auto* random = dynamic_cast<KwRndEngine*> (processor.getMainEngine().getModHost().findEngine (8));
    ASSERT_NE (random, nullptr);
    random->setSeed (5);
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

    if (row.modulated)
        addOneUnitOfEachKind (*processor, row.into);

    processor->setRateAndBufferSizeDetails (row.sampleRate, row.hostBlock);
    processor->prepareToPlay (row.sampleRate, row.hostBlock);
    return processor;
}

/** Renders the row's input through a fresh processor in host blocks: noise on the main
    input, a sine on the side chain, and from `start` on `length` samples of one input's
    first channel replaced by `bad`. Returns the stereo output; no block may allocate, the
    resets that follow an overflow included. */
juce::AudioBuffer<float> render (const Row& row, float bad, int start, int length, int total)
{
    auto processor = makeProcessor (row);
    const int numChannels = processor->getTotalNumInputChannels();
    const int mainChannels = row.monoMain ? 1 : 2;
    const int badChannel = row.into == Into::mainInput ? 0 : mainChannels;

    juce::AudioBuffer<float> output (2, total);
    juce::AudioBuffer<float> block (juce::jmax (numChannels, 2), row.hostBlock);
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
                block.setSample (channel, i, 0.4f * static_cast<float> (std::sin (2.0 * 3.14159 * 220.0 * t)));

            if (first + i >= start && first + i < start + length)
                block.setSample (badChannel, i, bad);
        }

        {
            AllocationCounter counter;
            processor->processBlock (block, midi);
            allocations += counter.count();
        }

        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, first, block, channel, 0, n);
    }

    EXPECT_EQ (allocations, 0u);
    return output;
}
} // namespace

// Bad samples on either input never reach the output: NaN and infinities read as silence,
// so the output is exactly what the same input with zeros there gives; a huge finite burst
// stays within the final clip and the sound comes back after it. Each filter type meets
// every bad value, length, block size and rate in a covering set of rows.
TEST (ProcessorNonFiniteInput, BadInputSamplesNeverReachTheOutput)
{
    const float values[] { notANumber, infinity, -infinity, 1.0e30f };
    const int blocks[] { 1, 64, 4096 };

    std::vector<Row> rows;
    for (int type = 0; type < 6; ++type)
        for (int v = 0; v < 4; ++v)
        {
            const int k = type + v;
            const auto burst = static_cast<Burst> ((type + v) % 3);
            // One-second bursts with one-sample blocks run at the lower rate, to keep the test short.
            const double rate = (type + v / 2) % 2 == 0 || (burst == Burst::oneSecond && blocks[(v + 2 * type) % 3] == 1)
                                    ? 44100.0 : 192000.0;
            rows.push_back ({ values[v], k % 2 == 0 ? Into::mainInput : Into::sideChain, burst, type,
                              (v + type / 2) % 2 == 0, rate, blocks[(v + 2 * type) % 3], (type + v / 3) % 2 == 1 });
        }

    for (const auto& row : rows)
    {
        const auto rate = row.sampleRate;
        const int start = row.burst == Burst::oneBlock ? row.hostBlock * (int) std::ceil (0.01 * rate / row.hostBlock)
                                                       : (int) (0.01 * rate) + 3;
        const int length = row.burst == Burst::oneSample ? 1 : row.burst == Burst::oneBlock ? row.hostBlock : (int) rate;
        const int total = start + length + (int) (tailSeconds * rate);

        SCOPED_TRACE (testing::Message() << "bad " << row.bad << (row.into == Into::mainInput ? " main" : " side chain")
                                         << " length " << length << ", type " << row.filterType
                                         << (row.modulated ? ", modulated" : ", default") << ", " << rate << " Hz, blocks of "
                                         << row.hostBlock << (row.monoMain ? ", mono in" : ", stereo in"));

        const auto output = render (row, row.bad, start, length, total);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < total; ++i)
                ASSERT_LE (std::abs (output.getSample (channel, i)), 20.0f) << channel << " " << i;

        if (std::isfinite (row.bad))
        {
            // Sound comes back: the last 20 ms hold neither silence nor the clip.
            const int end = (int) (0.02 * rate);
            for (int channel = 0; channel < 2; ++channel)
            {
                const auto level = SignalTools::rms (output, channel, total - end, end);
                EXPECT_GT (level, 1.0e-3f) << channel;
                EXPECT_LT (level, 10.0f) << channel;
            }
            continue;
        }

        const auto twin = render (row, 0.0f, start, length, total);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < total; ++i)
                ASSERT_EQ (output.getSample (channel, i), twin.getSample (channel, i)) << channel << " " << i;
    }
}
