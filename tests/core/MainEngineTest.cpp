#include "tests/support/ProcessorFixture.h"

class Transport : public ProcessorFixture
{
protected:
    // Gains are measured sample for sample: an empty effect rack adds no latency.
    Transport() { setEffectChain ("FX:"); }

    void runBlock()
    {
        juce::AudioBuffer<float> buffer (3, blockSize);
        processBlock (buffer);
    }

    MainEngine& engine() { return processor->getMainEngine(); }

    /** Where the host position stands for the last piece of a block that starts at ppq: the
        chain runs in pieces of modulationInterval samples, each at its own position. */
    double lastPiecePosition (double ppq, double bpm) const
    {
        return ppq + (blockSize - KWCorvelAudioProcessor::modulationInterval) / sampleRate * bpm / 60.0;
    }
};

TEST_F (Transport, TempoReachesEveryHandlerOnlyWhilePlaying)
{
    playHead.setPlaying (false, 0.0, 90.0);
    runBlock();
    EXPECT_FLOAT_EQ (processor->fxData.hostTempo.load(), 120.0f);
    EXPECT_FALSE (engine().isPlaying());

    playHead.setPlaying (true, 2.0, 90.0);
    runBlock();
    EXPECT_TRUE (engine().isPlaying());
    EXPECT_TRUE (processor->gateData.hostPlaying.load());
    EXPECT_DOUBLE_EQ (processor->gateData.hostPosition.load(), lastPiecePosition (2.0, 90.0));
    for (float tempo : { processor->filterData.hostTempo.load(), processor->modData.hostTempo.load(),
                         processor->fxData.hostTempo.load(), processor->gateData.hostTempo.load() })
        EXPECT_FLOAT_EQ (tempo, 90.0f);
    EXPECT_FLOAT_EQ (processor->fxData.inverseTempo.load(), 1.0f / 90.0f);

    playHead.setPlaying (true, 0.0, 5.0); // below 10 BPM: the inverse uses 10
    runBlock();
    EXPECT_FLOAT_EQ (processor->gateData.hostTempo.load(), 5.0f);
    EXPECT_FLOAT_EQ (processor->gateData.inverseTempo.load(), 0.1f);
}

// The modulation rack's reset, which the engine runs before the effect rack's, is what lets
// the first block after a reset hold nothing from the block before it.
TEST_F (Transport, EngineResetLeavesNoModulationBlockToHold)
{
    runBlock();
    processor->modData.previousBlockLength = blockSize;
    engine().reset();
    EXPECT_EQ (processor->modData.previousBlockLength.load(), 0);
}

TEST_F (Transport, FirstPlayingBlockAfterAStopJumpsTheGainsToTheirTargets)
{
    setHostParameter ("A0_h0", 1.0f);
    runBlock(); // stopped: the 40 ms ramp is still under way after this block
    playHead.setPlaying (true, 0.0, 120.0);

    juce::AudioBuffer<float> buffer (3, blockSize);
    buffer.clear();
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 0.1f, blockSize);
    processBlock (buffer);

    // Without the reset the first sample would still be part-way up the ramp.
    EXPECT_NEAR (buffer.getSample (0, 0), 0.1f * juce::Decibels::decibelsToGain (12.0f), 1e-5f);
}

TEST_F (Transport, HostWithoutMusicalPositionKeepsTheLastOneAndNeverLoops)
{
    playHead.setPlaying (true, 3.0, 120.0);
    runBlock();
    playHead.info.setPpqPosition (juce::nullopt);
    playHead.setLoop (0.0, 8.0);
    runBlock();
    EXPECT_TRUE (engine().isPlaying());
    EXPECT_FALSE (engine().isNearLoopEnd());
    EXPECT_DOUBLE_EQ (processor->gateData.hostPosition.load(), lastPiecePosition (3.0, 120.0));
}

TEST_F (Transport, LoopEndIsSeenBeforeTheWrapAndClearedAfterIt)
{
    // 120 BPM at 48 kHz: 512 samples are 0.0213 quarter notes.
    playHead.setPlaying (true, 4.0, 120.0);
    playHead.setLoop (4.0, 8.0);

    const double quarterNotesPerBlock = 512.0 / 48000.0 * 2.0;
    int firstNearBlock = -1, wrapBlock = -1;

    for (int block = 0; block < 400 && wrapBlock < 0; ++block)
    {
        const double start = *playHead.info.getPpqPosition();
        runBlock();
        const double next = *playHead.info.getPpqPosition();

        if (engine().isNearLoopEnd() && firstNearBlock < 0)
        {
            firstNearBlock = block;
            EXPECT_LT (8.0 - (start + quarterNotesPerBlock), 0.05);
            EXPECT_GE (8.0 - start, 0.05) << "not set earlier than the block that ends near the loop end";
        }

        if (next < start)
            wrapBlock = block + 1;
    }

    ASSERT_GE (firstNearBlock, 0);
    ASSERT_GT (wrapBlock, firstNearBlock);
    EXPECT_TRUE (engine().isNearLoopEnd());

    runBlock(); // the block that starts at the loop start again
    EXPECT_FALSE (engine().isNearLoopEnd());
    EXPECT_FALSE (engine().hasJumpedBack()); // consumed in the same block
}

TEST_F (Transport, ShortLoopNeverKeepsNearLoopEnd)
{
    playHead.setPlaying (true, 1.0, 120.0);
    playHead.setLoop (1.0, 1.4);
    for (int block = 0; block < 100; ++block)
    {
        runBlock();
        EXPECT_FALSE (engine().isNearLoopEnd()) << block;
    }
}
