/*
 * Tests the main filter through the whole processor, with settings arriving as host parameters and
 * audio passing through processBlock. The tests measure levels, look into the effect rack for the
 * filter unit and its engine type, and call the rack timer by hand where the host's latency is to
 * be updated. A changed parameter or chain takes effect in the blocks run afterwards, so each
 * change is followed by audio before anything is checked. The last test also needs the message
 * thread, where the display response arrives.
 */
#include "dsp/effects/mainfilter/Filter_EngineHandler.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ProcessorFixture.h"
#include "tests/support/SignalTools.h"

namespace
{
// The state-variable engine's oversampler, in whole samples (its phase delay rounded up).
int svfOversamplerLatency()
{
    // The last argument leaves the latency without compensation to a whole number, so it can be a
    // fraction and has to be rounded up.
    juce::dsp::Oversampling<float> reference (2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
    return static_cast<int> (std::ceil (reference.getLatencyInSamples()));
}
} // namespace

/** The main filter as the host sees it: the processor with its default state. */
class MainFilter : public ProcessorFixture
{
protected:
    const KwCorvel_FxEngineHandler& rack() { return processor->getMainEngine().getFxHost(); }

    const Filter_EngineHandler* filterUnit()
    {
        // Null when the rack is empty or its first unit is of another class. Tests that use the
        // unit assert that it is there first.
        return rack().getNumUnits() > 0 ? dynamic_cast<const Filter_EngineHandler*> (rack().getUnit (0)) : nullptr;
    }

    float levelDecibels (float frequency, int blocks)
    {
        const auto output = runSine (frequency, 0.5f, blocks);
        // The reference is the RMS of the 0.5 amplitude passed to runSine, so unity gain reads 0
        // dB.
        return SignalTools::decibels (SignalTools::rms (output, 0) / (0.5f / std::sqrt (2.0f)));
    }
};

TEST_F (MainFilter, DefaultChainRunsTheStateVariableEngine)
{
    const float open = levelDecibels (10000.0f, 40);
    ASSERT_EQ (rack().getNumUnits(), 1);
    ASSERT_NE (filterUnit(), nullptr);
    EXPECT_EQ (filterUnit()->getEngineType(), 0);

    setHostParameter ("A1_a0", 0.0f);
    const float closed = levelDecibels (10000.0f, 40);
    // Comparing with the open level cancels whatever gain the rest of the processor adds to both
    // runs.
    EXPECT_LE (closed, open - 40.0f) << "open " << open << " dB, closed " << closed << " dB";
}

TEST_F (MainFilter, ReportsTheOversamplersLatencyOncePreparedWhateverTheType)
{
    // The fixture prepared the processor: no block has run yet.
    EXPECT_EQ (processor->getLatencySamples(), svfOversamplerLatency());
    EXPECT_GT (processor->getLatencySamples(), 0);

    for (float type : { 4.0f, 1.0f, 5.0f, 3.0f, 2.0f, 0.0f })
    {
        setHostParameter ("A0_e0", type);
        // The blocks let the audio side take up the new type before the timer passes the latency
        // on.
        runSine (1000.0f, 0.5f, 2);
        processor->timerCallback (KWCorvelAudioProcessor::rackTimerId);
        EXPECT_EQ (processor->getLatencySamples(), svfOversamplerLatency()) << type;
    }
}

TEST_F (MainFilter, ChainWithoutTheFilterPassesAudioUnchanged)
{
    // The default chain runs first, so the filter is removed from a rack already in use.
    runSine (1000.0f, 0.5f, 3);
    setEffectChain ("FX:21");

    juce::AudioBuffer<float> buffer (3, blockSize);
    for (int b = 0; b < 3; ++b)
    {
        buffer.clear();
        SignalTools::fillSine (buffer, 1000.0, sampleRate, 0.5f, phase);
        buffer.clear (2, 0, blockSize);
        // A real copy is needed because processBlock writes its output over the input.
        auto input = buffer;
        processBlock (buffer);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (buffer.getSample (channel, i), input.getSample (channel, i)) << b << " " << i;
    }

    EXPECT_EQ (rack().getNumUnits(), 0);
    processor->timerCallback (KWCorvelAudioProcessor::rackTimerId); // where the host hears of it
    EXPECT_EQ (processor->getLatencySamples(), 0);
}

TEST_F (MainFilter, LevelPanAndMixFollowTheirHostParameters)
{
    // Whole periods per 512-sample block, so that one block's level is exact.
    const float reference = levelDecibels (375.0f, 40);

    // Halving the level gives 20 log10 (0.5) = -6.02 dB. Taking the difference from the reference
    // removes the gain of the rest of the path.
    setHostParameter ("A0_d0", 0.5f);
    EXPECT_NEAR (levelDecibels (375.0f, 10) - reference, -6.02f, 0.05f);

    // Full level returns before the pan moves, so the next figures show the pan alone: sqrt 2, or
    // +3.01 dB, on the left.
    setHostParameter ("A0_d0", 1.0f);
    setHostParameter ("A0_c0", 0.0f); // full left
    const auto panned = runSine (375.0f, 0.5f, 10);
    EXPECT_LT (SignalTools::rms (panned, 1), 1.0e-4f);
    EXPECT_NEAR (SignalTools::decibels (SignalTools::rms (panned, 0)) - SignalTools::decibels (0.5f / std::sqrt (2.0f)),
                 reference + 3.01f, 0.05f);

    setHostParameter ("A0_c0", 0.5f);
    setHostParameter ("A1_a0", 0.0f); // a closed filter keeps 10 kHz off the wet path
    // At a mix of 0.5 the dry share is sqrt 0.5 and not 0.5, hence the -3.01 dB expected below.
    setHostParameter ("A0_f0", 0.5f);
    EXPECT_NEAR (levelDecibels (9375.0f, 20), -3.01f, 0.1f); // only the dry share is left
}

TEST_F (MainFilter, SwitchingFilterTypeWhileAudioRunsStaysFinite)
{
    setHostParameter ("A1_b0", 1.0f);
    setHostParameter ("A1_d0", 1.0f);
    setHostParameter ("A1_c0", 0.4f);

    // The list steps up and down and returns to type 0 from several others, so engines are also
    // entered again after use.
    for (float type : { 0.0f, 1.0f, 2.0f, 0.0f, 3.0f, 4.0f, 5.0f, 0.0f, 5.0f, 1.0f, 0.0f })
    {
        setHostParameter ("A0_e0", type);
        const auto output = runSine (3000.0f, 2.0f, 2);
        ASSERT_TRUE (SignalTools::allFinite (output)) << type;
    }

    // A damaged state can hold any number: it is clamped to the nearest type.
    for (float type : { 9.0f, -4.0f, 1.0e9f })
    {
        // Written straight to filterData and not through the host parameter, so the out-of-range
        // number reaches the filter.
        processor->filterData.setParameter ("A0_e0", type);
        const auto output = runSine (3000.0f, 2.0f, 2);
        ASSERT_TRUE (SignalTools::allFinite (output)) << type;
        ASSERT_NE (filterUnit(), nullptr);
        // 9 and 1.0e9 end at type 5, the highest, and -4 at type 0.
        EXPECT_EQ (filterUnit()->getEngineType(), type > 0.0f ? 5 : 0) << type;
    }
}

TEST_F (MainFilter, EverySampleRateStaysFiniteWithTheCutoffAndOffsetAtTheTop)
{
    for (double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        // Prepares the same processor again at each rate; the parameters are set afterwards.
        prepare (rate, 512);
        setHostParameter ("A1_a0", 1.0f);
        setHostParameter ("A1_e0", 1.0f);
        setHostParameter ("A1_h0", 2.0f); // "3Oct"

        for (float frequency : { 1000.0f, static_cast<float> (rate * 0.45) })
        {
            const auto output = runSine (frequency, 1.0f, 20);
            EXPECT_TRUE (SignalTools::allFinite (output)) << rate << " Hz, sine at " << frequency;
            // Silence would pass the finite check, so the output must also carry some level.
            EXPECT_GT (SignalTools::rms (output, 0), 1.0e-3f) << rate << " Hz, sine at " << frequency;
        }
    }
}

TEST_F (MainFilter, ProcessBlockNeverAllocatesNotEvenWhenTheEngineSwitches)
{
    // Made outside the lambda, so the buffer's own allocation is not counted.
    juce::AudioBuffer<float> buffer (3, blockSize);
    const auto runBlocks = [&] (int count)
    {
        // A new counter for each call covers the block loop only and leaves out the parameter
        // changes between calls.
        AllocationCounter counter;
        for (int b = 0; b < count; ++b)
        {
            SignalTools::fillSine (buffer, 1000.0, sampleRate, 0.5f, phase);
            processBlock (buffer);
        }
        return counter.count();
    };

    EXPECT_EQ (runBlocks (23), 0u); // the rack and its engines stood ready before the first block

    setHostParameter ("A1_a0", 0.3f);
    setHostParameter ("A0_a0", 0.0f);
    playHead.setPlaying (true, 0.0, 120.0); // a transport start resets the whole graph
    EXPECT_EQ (runBlocks (20), 0u);
    setHostParameter ("A0_a0", 1.0f);

    setHostParameter ("A0_e0", 1.0f);
    // The first block after the switch is counted by itself, so a failure shows whether the switch
    // or the later running allocates.
    EXPECT_EQ (runBlocks (1), 0u);
    EXPECT_EQ (runBlocks (20), 0u);

    setHostParameter ("A0_e0", 0.0f);
    EXPECT_EQ (runBlocks (1), 0u);
    EXPECT_EQ (runBlocks (20), 0u);
}

TEST_F (MainFilter, ResponseForTheDisplayArrivesOnTheMessageThread)
{
    runSine (1000.0f, 0.5f, 1);
    // Cleared after the first block, so that the flag seen later comes from the change below.
    processor->filterData.svfResponseReady = false;

    setHostParameter ("A1_c0", 1.0f);
    runSine (1000.0f, 0.5f, 3);
    // The message loop has to be pumped here, since the response is delivered on that thread. The
    // assertion ends the test if it does not arrive in time.
    ASSERT_TRUE (MessagePump::runUntil ([this] { return processor->filterData.svfResponseReady.load(); }, 1000));

    // A high-pass response: b0 = (1 + cos) / 2, b1 = -(1 + cos).
    const auto& response = processor->filterData.svfResponse;
    // Since -(1 + cos) is -2 times (1 + cos) / 2, the ratio holds at any cutoff and the test need
    // not know the frequency.
    EXPECT_FLOAT_EQ (response[1].load(), -2.0f * response[0].load());
}
