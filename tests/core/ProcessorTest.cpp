/*
 * Checks what a host sees of the processor: its fixed answers, bus layouts, reported latency, and
 * what blocks do to the buffer they are given. The plain tests build a bare processor, so they can
 * look at it before it is prepared. The fixture tests go through a class that empties the effect
 * rack, so an output sample can be compared with the input sample at the same index. Blocks are
 * processed in place, so a test fills its channels again before a block whose input matters. The
 * buffer holds the main input's channels first and the side chain's after them, while the outputs
 * share channels 0 and 1.
 */
#include "tests/support/AllocationCounter.h"
#include "tests/support/ProcessorFixture.h"

#include <cmath>

namespace
{
// The order of the lists is the bus order: main input first, side chain second. A disabled set
// still takes its place as a bus, while an empty list means there is no bus at all.
juce::AudioProcessor::BusesLayout layoutOf (std::initializer_list<juce::AudioChannelSet> inputs,
                                            std::initializer_list<juce::AudioChannelSet> outputs)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.addArray (inputs);
    layout.outputBuses.addArray (outputs);
    return layout;
}

// Sets the whole length of one channel; the buffer's other channels keep what they hold.
void fill (juce::AudioBuffer<float>& buffer, int channel, float value)
{
    juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), value, buffer.getNumSamples());
}
} // namespace

TEST (Processor, AnswersTheHostsFixedQuestions)
{
    KWCorvelAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "KW-Corvel free");
    EXPECT_TRUE (std::isinf (processor.getTailLengthSeconds()));
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());

    // These two assert rather than expect, because the loop below dereferences the bus pointers it
    // gets by index.
    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);
    // Two main channels and one side-chain channel make three inputs, which is why most buffers in
    // these tests have three channels.
    const std::tuple<bool, int, const char*, juce::AudioChannelSet> buses[] {
        { true, 0, "Input", juce::AudioChannelSet::stereo() },
        { false, 0, "Output", juce::AudioChannelSet::stereo() },
        { true, 1, "Sidechain", juce::AudioChannelSet::mono() },
    };
    for (const auto& [isInput, index, name, set] : buses)
    {
        auto* bus = processor.getBus (isInput, index);
        EXPECT_EQ (bus->getName(), name);
        EXPECT_EQ (bus->getCurrentLayout(), set);
        EXPECT_TRUE (bus->isEnabled());
    }
}

TEST (Processor, ReportsTheRackLatencyFromConstructionAndKeepsItAtEveryRate)
{
    // Hosts may read the latency before they prepare; the default rack holds the main filter.
    KWCorvelAudioProcessor processor;
    auto& fxHost = processor.getMainEngine().getFxHost();
    const int latency = processor.getLatencySamples();
    EXPECT_GT (latency, 0);
    EXPECT_EQ (latency, fxHost.latencySum.load());
    EXPECT_FALSE (fxHost.latencyChanged.load()); // already told: the rack timer stays quiet

    // Counts only the notifications that carry the latency flag; other changes reported through
    // the same callback add 0.
    struct LatencyChanges : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            count += details.latencyChanged ? 1 : 0;
        }
        int count = 0;
    } changes;
    // Added after construction, so the count covers the prepare calls below and not the latency
    // set up by the constructor.
    processor.addListener (&changes);

    // The latency is a fixed number of samples, so it must be the same for all 18 pairs of rate
    // and size, although its length in seconds differs with the rate.
    for (double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 })
        for (int size : { 1, 64, 4096 })
        {
            processor.setRateAndBufferSizeDetails (rate, size);
            processor.prepareToPlay (rate, size);
            EXPECT_EQ (processor.getLatencySamples(), latency) << rate << ", " << size;
        }

    // Never a change for the host to act on (a VST3 host would restart the component).
    EXPECT_EQ (changes.count, 0);
    // The listener is declared after the processor and so is destroyed before it; it has to be
    // removed while it still exists.
    processor.removeListener (&changes);
}

TEST (Processor, BlocksBeforePrepareAreSilentAndTouchOnlyTheOutputs)
{
    // Some hosts process before they prepare; nothing of the chain exists then.
    KWCorvelAudioProcessor processor;
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> buffer (3, 700);

    for (const bool bypassed : { false, true })
    {
        // Filled again in both passes, since the first pass leaves zeros in the outputs and the
        // second would then prove nothing.
        fill (buffer, 0, 0.5f);
        fill (buffer, 1, 0.5f);
        fill (buffer, 2, 0.25f);

        // Created after the fills and read straight after the call, so only the block call lies in
        // between.
        const AllocationCounter allocations;
        if (bypassed)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);
        EXPECT_EQ (allocations.count(), 0u) << bypassed;

        for (int channel = 0; channel < 2; ++channel)
            EXPECT_EQ (buffer.getMagnitude (channel, 0, buffer.getNumSamples()), 0.0f) << bypassed << " " << channel;
        // The side chain is the host's: read, never written.
        EXPECT_EQ (buffer.findMinMax (2, 0, buffer.getNumSamples()), juce::Range<float> (0.25f, 0.25f)) << bypassed;
    }

    // The same processor goes on after its unprepared blocks. The buffer's 700 samples are also
    // more than the 512 prepared, so this block has to be split.
    processor.prepareToPlay (48000.0, 512);
    fill (buffer, 0, 0.5f);
    fill (buffer, 1, 0.5f);
    processor.processBlock (buffer, midi);
    EXPECT_GT (buffer.getMagnitude (0, 0, buffer.getNumSamples()), 0.1f) << "prepared, the chain runs";
}

TEST (Processor, BusLayouts)
{
    KWCorvelAudioProcessor processor;
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto none = juce::AudioChannelSet::disabled();

    // The accepted layouts have a stereo output and a mono or stereo main input; the side chain
    // may be disabled. A mono output, or a main input that is disabled or absent, is refused.
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layoutOf ({ stereo, mono }, { stereo })));
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layoutOf ({ mono, mono }, { stereo })));
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layoutOf ({ stereo, none }, { stereo })));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layoutOf ({ stereo, mono }, { mono })));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layoutOf ({ none, mono }, { stereo })));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layoutOf ({}, { stereo })));
}

class ProcessorAudio : public ProcessorFixture
{
protected:
    // These tests measure the frame around the effect rack; an empty rack passes audio unchanged.
    ProcessorAudio() { setEffectChain ("FX:"); }

    // Settles the gain ramps and returns the steady output level for a constant input of 0.1.
    float steadyGain()
    {
        // The division by 0.1 turns the last sample of the tenth block into a linear gain. The
        // level is low enough to stay clear of the output clip at 20: even at +24 dB, about 15.85
        // times, the output is only about 1.6.
        juce::AudioBuffer<float> buffer (3, blockSize);
        for (int i = 0; i < 10; ++i)
        {
            fill (buffer, 0, 0.1f);
            fill (buffer, 1, 0.1f);
            processBlock (buffer);
        }
        return buffer.getSample (0, blockSize - 1) / 0.1f;
    }
};

TEST_F (ProcessorAudio, MasterGainsMapToPlusMinusTwelveDecibels)
{
    // The tested points fit decibels = 24 * value - 12, and the two gains add up in decibels: 1.0
    // and 1.0 give 12 + 12 = 24. Each case starts from the gains of the one before, so the level
    // has to settle before it is read.
    const std::tuple<float, float, float> cases[] {
        { 0.0f, 0.5f, -12.0f }, { 0.5f, 0.5f, 0.0f }, { 1.0f, 0.5f, 12.0f },
        { 0.5f, 0.0f, -12.0f }, { 0.5f, 1.0f, 12.0f }, { 1.0f, 1.0f, 24.0f },
    };

    for (const auto& [in, out, decibels] : cases)
    {
        setHostParameter ("A0_h0", in);
        setHostParameter ("A0_i0", out);
        EXPECT_NEAR (juce::Decibels::gainToDecibels (steadyGain()), decibels, 0.01f) << in << " " << out;
    }
}

TEST_F (ProcessorAudio, GainChangesRampOverFortyMilliseconds)
{
    steadyGain();
    setHostParameter ("A0_h0", 1.0f);

    // At 48000 Hz, for instance, this is 1920 samples. The ten extra samples in the buffer leave
    // room to read the level just after the ramp ends, within the same block.
    const int rampSamples = static_cast<int> (sampleRate * 0.04);
    juce::AudioBuffer<float> buffer (3, rampSamples + 10);
    prepare (sampleRate, buffer.getNumSamples());
    steadyGain(); // prepare resets the ramp to its target

    // The gain now falls from +12 dB to 0 dB, so the output goes from about 0.398 down to 0.1.
    setHostParameter ("A0_h0", 0.5f);
    fill (buffer, 0, 0.1f);
    fill (buffer, 1, 0.1f);
    processBlock (buffer);
    const auto target = juce::Decibels::decibelsToGain (0.0f) * 0.1f;
    // Halfway the output must still be above 0.15, so a jump straight to the target fails here;
    // five samples past the ramp it must have arrived.
    EXPECT_GT (buffer.getSample (0, rampSamples / 2), target * 1.5f);
    EXPECT_NEAR (buffer.getSample (0, rampSamples + 5), target, 1e-6f);
}

TEST_F (ProcessorAudio, EveryOutputChannelIsClippedToTwenty)
{
    // Opposite signs on the two channels check both limits. A range whose ends are equal means
    // that every sample in the block sits at the limit.
    juce::AudioBuffer<float> buffer (3, blockSize);
    fill (buffer, 0, 100.0f);
    fill (buffer, 1, -100.0f);
    processBlock (buffer);
    EXPECT_EQ (buffer.findMinMax (0, 0, blockSize), juce::Range<float> (20.0f, 20.0f));
    EXPECT_EQ (buffer.findMinMax (1, 0, blockSize), juce::Range<float> (-20.0f, -20.0f));
}

TEST_F (ProcessorAudio, OutputChannelsBeyondTheInputsAreCleared)
{
    // Stereo in, no side chain: a third buffer channel is an output beyond the inputs only
    // when the host adds one; with mono in, channel 1 is such a channel and gets the copy.
    processor->releaseResources();
    ASSERT_TRUE (processor->setBusesLayout (layoutOf ({ juce::AudioChannelSet::mono(), juce::AudioChannelSet::disabled() },
                                                      { juce::AudioChannelSet::stereo() })));
    prepare (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    fill (buffer, 0, 0.25f);
    // The value is below the clip limit and far from 0.25, so garbage that was kept, or mixed with
    // the copy, would show in the result.
    fill (buffer, 1, 7.0f); // garbage the host left in an output-only channel
    processBlock (buffer);
    EXPECT_FLOAT_EQ (buffer.getSample (0, 100), 0.25f);
    EXPECT_FLOAT_EQ (buffer.getSample (1, 100), 0.25f);
}

TEST_F (ProcessorAudio, MonoInputWithSideChainFeedsBothOutputsAndTheSideChainBlock)
{
    processor->releaseResources();
    ASSERT_TRUE (processor->setBusesLayout (layoutOf ({ juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono() },
                                                      { juce::AudioChannelSet::stereo() })));
    prepare (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    fill (buffer, 0, 0.25f);
    // The processor has to take the side chain out of this channel before it writes the right
    // output there: afterwards the channel holds 0.25, while the side-chain block must still read
    // 0.5.
    fill (buffer, 1, 0.5f); // the side chain shares the right output's channel
    processBlock (buffer);

    EXPECT_FLOAT_EQ (buffer.getSample (1, 10), 0.25f);
    EXPECT_FLOAT_EQ (processor->getSideChainBlock().getSample (0, 10), 0.5f);
    // Equal pointers show that the gate data refers to the same memory as the side-chain block and
    // does not hold a copy that could go stale.
    EXPECT_EQ (processor->gateData.sideChainBlock.getChannelPointer (0),
               processor->getSideChainBlock().getChannelPointer (0));
}

TEST_F (ProcessorAudio, StereoSideChainIsFoldedToMono)
{
    processor->releaseResources();
    ASSERT_TRUE (processor->setBusesLayout (layoutOf ({ juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo() },
                                                      { juce::AudioChannelSet::stereo() })));
    prepare (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (4, blockSize);
    // With a stereo main input the side chain sits in channels 2 and 3. The fold is the sum times
    // 0.707, here 0.707 * (0.5 + 0.25), about 0.53; a plain average would give 0.375.
    fill (buffer, 2, 0.5f);
    fill (buffer, 3, 0.25f);
    processBlock (buffer);
    EXPECT_FLOAT_EQ (processor->getSideChainBlock().getSample (0, 0), 0.707f * 0.75f);
}

TEST_F (ProcessorAudio, DisabledSideChainReadsSilence)
{
    // This first block puts 0.5 into the side-chain block, so the zeros expected later cannot come
    // from memory that was never written.
    juce::AudioBuffer<float> buffer (3, blockSize);
    fill (buffer, 2, 0.5f);
    processBlock (buffer);
    EXPECT_FLOAT_EQ (processor->getSideChainBlock().getSample (0, 0), 0.5f);

    // Without a side chain the block must not keep repeating the last one the host sent.
    processor->releaseResources();
    ASSERT_TRUE (processor->setBusesLayout (layoutOf ({ juce::AudioChannelSet::stereo(), juce::AudioChannelSet::disabled() },
                                                      { juce::AudioChannelSet::stereo() })));
    juce::AudioBuffer<float> stereo (2, blockSize);
    processBlock (stereo);
    for (int i : { 0, blockSize / 2, blockSize - 1 })
        EXPECT_EQ (processor->getSideChainBlock().getSample (0, i), 0.0f) << i;
}

TEST_F (ProcessorAudio, BlocksLongerThanPreparedRunInPieces)
{
    prepare (sampleRate, 64);
    juce::AudioBuffer<float> buffer (3, 1000);
    // Ramps give neighbouring samples different values, so a piece that is repeated, dropped or
    // misplaced shows up; the opposite signs reveal swapped channels.
    for (int i = 0; i < 1000; ++i)
    {
        buffer.setSample (0, i, static_cast<float> (i) * 0.001f);
        buffer.setSample (1, i, -static_cast<float> (i) * 0.001f);
        buffer.setSample (2, i, static_cast<float> (i) * 0.0001f);
    }

    processBlock (buffer);

    // Unity gains: the whole long block passes unchanged, and the side chain saw its last piece.
    for (int i : { 0, 63, 64, 500, 999 })
    {
        EXPECT_FLOAT_EQ (buffer.getSample (0, i), static_cast<float> (i) * 0.001f) << i;
        EXPECT_FLOAT_EQ (buffer.getSample (1, i), -static_cast<float> (i) * 0.001f) << i;
    }
    // 1000 samples make 15 full pieces of 64, which is 960, and a last one of 40. The side-chain
    // block therefore begins with input sample 960, or 0.096.
    EXPECT_FLOAT_EQ (processor->getSideChainBlock().getSample (0, 0), 960 * 0.0001f);
}

TEST_F (ProcessorAudio, PrepareSizesTheBlocksAndReportsNoLatency)
{
    // The sizes go down and then up, so the blocks must follow the prepared size both ways.
    for (int size : { 512, 64, 2048 })
    {
        prepare (44100.0, size);
        EXPECT_EQ (processor->getModulationBus().getNumChannels(), 56u);
        // Longer than the chain's pieces, so the rack's held sample never depends on the size.
        EXPECT_EQ (processor->getModulationBus().getNumSamples(),
                   static_cast<size_t> (juce::jmax (size, KWCorvelAudioProcessor::modulationInterval + 1)));
        EXPECT_EQ (processor->getSideChainBlock().getNumSamples(), static_cast<size_t> (size));
        // Zero only because this fixture's effect rack is empty; the default rack reports a
        // latency above zero.
        EXPECT_EQ (processor->getLatencySamples(), 0);
        // Every channel must start at a multiple of 16 bytes, not just the first.
        for (size_t c = 0; c < 56; ++c)
            EXPECT_EQ (reinterpret_cast<std::uintptr_t> (processor->getModulationBus().getChannelPointer (c)) % 16, 0u);
    }
}

TEST_F (ProcessorAudio, ZeroLengthBlockIsHarmless)
{
    // Two blocks during a gain ramp, with and without an empty block between them: the empty
    // one must neither advance the ramp nor leave anything that changes the next block's sound.
    const auto run = [this] (bool withEmptyBlock)
    {
        // Both runs use the same processor, so each one prepares and settles at 0 dB first;
        // otherwise the second would start from the +12 dB the first one left.
        prepare (sampleRate, blockSize);
        setHostParameter ("A0_h0", 0.5f);
        steadyGain();
        setHostParameter ("A0_h0", 1.0f);

        juce::AudioBuffer<float> output (2, 2 * blockSize), buffer (3, blockSize), empty (3, 0);
        for (int block = 0; block < 2; ++block)
        {
            // The empty block falls between the two full ones, where the ramp is under way.
            if (block == 1 && withEmptyBlock)
                processBlock (empty);

            fill (buffer, 0, 0.1f);
            fill (buffer, 1, 0.1f);
            processBlock (buffer);
            for (int channel = 0; channel < 2; ++channel)
                output.copyFrom (channel, block * blockSize, buffer, channel, 0, blockSize);
        }
        return output;
    };

    const auto plain = run (false);
    const auto interrupted = run (true);
    // If the first and last samples were equal there would be no ramp to disturb, and the
    // comparison below would pass without testing it.
    ASSERT_NE (plain.getSample (0, 0), plain.getSample (0, 2 * blockSize - 1)) << "the ramp must be under way";
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < plain.getNumSamples(); ++i)
            ASSERT_EQ (interrupted.getSample (channel, i), plain.getSample (channel, i)) << channel << " " << i;
}

TEST_F (ProcessorAudio, BlocksAfterTheFirstAllocateNothing)
{
    playHead.setPlaying (true, 0.0, 120.0);
    juce::AudioBuffer<float> buffer (3, blockSize);
    // The first block stays outside the count; the counter is created after it and covers the next
    // 20 blocks together.
    processBlock (buffer);

    AllocationCounter allocations;
    for (int i = 0; i < 20; ++i)
    {
        fill (buffer, 0, 0.3f);
        processBlock (buffer);
    }
    EXPECT_EQ (allocations.count(), 0u);
}
