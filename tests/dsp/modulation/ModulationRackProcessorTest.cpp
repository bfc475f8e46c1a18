#include "dsp/modulation/KwLfoEngine.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ProcessorFixture.h"

#include <cmath>

namespace
{
/** A processor whose rack holds LFOs that modulate the state-variable engine's parameters,
    with the control sequencer running and gating one of them. */
class ModulationRack : public ProcessorFixture
{
protected:
    void setRack (const juce::String& chain) { processor->modmain.setProperty ("M_Z0_b0", chain, nullptr); }

    void setMod (const juce::String& key, double value) { processor->modmain.setProperty (key, value, nullptr); }

    /** Slot 1 of a filter parameter ("A1_a" ...) from a bus channel with an amount. */
    void modulateFilter (const juce::String& parameter, int channel, double amount)
    {
        processor->filtermain.setProperty (parameter + "1", channel + 1, nullptr);
        processor->filtermain.setProperty (parameter + "2", amount, nullptr);
    }

    void runSequencer()
    {
        auto& gate = processor->gateData;
        auto grid = processor->trigseq.getOrCreateChildWithName ("gridptrn1", nullptr);
        grid.setProperty ("G1", "0_0_2", nullptr);
        grid.setProperty ("G2", "0_4_3", nullptr);
        gate.rebuildPatterns();
        gate.setParameter ("S_g0", 1.0f);
        gate.setParameter ("S_h0", 7.0f);
        setMod ("M_A2_00", 1.0);
    }

    /** The cutoff's modulation offset in the block's last piece, as the filter engines read it. */
    float cutoffOffset()
    {
        float offset = 0.0f;
        modulationOffset (*curves, offset, processor->getModulationBus(), processor->filterData.svf.cutoff,
                          KWCorvelAudioProcessor::modulationInterval, 128, 2, 0);
        return offset;
    }

    juce::SharedResourcePointer<ModAmountCurves> curves;
};
} // namespace

TEST_F (ModulationRack, ProcessBlockNeverAllocatesWhenTheRackOrderChanges)
{
    setRack ("MOD:10 20 30 40 50 60 70 80");
    for (char letter : { 'a', 'b', 'c', 'd', 'e', 'f' })
        modulateFilter (juce::String ("A1_") + letter, letter - 'a', 0.3);
    setMod ("M_A1_h0", 1.0);
    setMod ("M_A3_k1", 1.0);
    setMod ("M_A3_k2", 0.5);
    runSequencer();
    playHead.setPlaying (true, 0.0, 128.0);
    playHead.setLoop (0.0, 2.0);

    // The eight engines were built where the chain was decoded.
    ASSERT_EQ (processor->getMainEngine().getModHost().getNumEngines(), 8);
    juce::AudioBuffer<float> buffer (3, blockSize);

    std::size_t count = 0;
    auto runBlocks = [&] (int blocks)
    {
        AllocationCounter allocations;
        for (int i = 0; i < blocks; ++i)
            processBlock (buffer);
        count += allocations.count();
    };

    // Many loop passes, with the sequencer stepping and resetting at each wrap.
    runBlocks (100);
    EXPECT_EQ (count, 0u);

    // A unit leaving or joining the rack is freed or built on the message thread.
    setRack ("MOD:10 20 30 40 50 60 70");
    runBlocks (10);
    EXPECT_EQ (count, 0u);

    setRack ("MOD:80 10 20 30 40 50 60 70");
    runBlocks (50);
    EXPECT_EQ (count, 0u);
}

TEST_F (ModulationRack, AnLfoOnAStateVariableParameterMovesItsModulatedValue)
{
    // LFO 0 at a quick free rate feeds the cutoff's first slot with amount 0.8. The filter
    // engines read a parameter's offset from its source channel at min(n - 1, 128), n the
    // length of the piece of the block that the chain runs (64 samples).
    setRack ("MOD:10");
    setMod ("M_A0_k0", 0.9);
    modulateFilter ("A1_a", 0, 0.8);
    ASSERT_TRUE (processor->filterData.svf.cutoff.active);

    const float shaped = curves->shapeAmount (0.8f, 0);
    float lowest = 1.0f, highest = -1.0f;

    for (int block = 0; block < 40; ++block)
    {
        runSine (440.0f, 0.5f, 1);
        const float offset = cutoffOffset();
        EXPECT_FLOAT_EQ (offset, shaped * processor->getModulationBus().getSample (0, 63)) << block;
        lowest = juce::jmin (lowest, offset);
        highest = juce::jmax (highest, offset);
    }

    // A unipolar LFO sweeps the cutoff upwards over most of the amount.
    EXPECT_GE (lowest, 0.0f);
    EXPECT_GT (highest - lowest, 0.6f * shaped);

    // Bipolar, it swings both ways around the base value.
    setMod ("M_A0_c0", 1.0);
    lowest = 1.0f, highest = -1.0f;
    for (int block = 0; block < 40; ++block)
    {
        runSine (440.0f, 0.5f, 1);
        lowest = juce::jmin (lowest, cutoffOffset());
        highest = juce::jmax (highest, cutoffOffset());
    }
    EXPECT_LT (lowest, -0.3f * shaped);
    EXPECT_GT (highest, 0.3f * shaped);
}

TEST_F (ModulationRack, AnLfoOnTheCutoffOpensTheFilterForAHighTone)
{
    // A low cutoff keeps a 5 kHz tone down; an LFO on the cutoff's first slot opens it in turn.
    setRack ("MOD:10");
    setMod ("M_A0_k0", 0.9);
    setHostParameter ("A1_a0", 0.2f);

    auto peakLevel = [this] (int blocks)
    {
        float loudest = 0.0f;
        for (int block = 0; block < blocks; ++block)
        {
            const auto out = runSine (5000.0f, 0.5f, 1);
            loudest = juce::jmax (loudest, out.getMagnitude (0, 0, blockSize));
        }
        return juce::Decibels::gainToDecibels (loudest, -200.0f);
    };

    const float still = peakLevel (60);
    modulateFilter ("A1_a", 0, 1.0);
    const float swept = peakLevel (60);

    EXPECT_GT (swept - still, 20.0f) << "unmodulated " << still << " dB, modulated " << swept << " dB";
}

TEST_F (ModulationRack, MaximumBlockOfOneSampleRunsSafely)
{
    prepare (44100.0, 1);
    setRack ("MOD:10 20");
    setMod ("M_A0_k0", 1.0);
    setMod ("M_A1_c0", 1.0);
    runSequencer();
    playHead.setPlaying (true, 0.0, 90.0);

    float lowest = 1.0f, highest = -1.0f;
    for (int block = 0; block < 3000; ++block)
    {
        const auto out = runSine (100.0f, 0.5f, 1);
        ASSERT_TRUE (std::isfinite (out.getSample (0, 0))) << block;
        const float lfo = processor->getModulationBus().getSample (0, 0);
        lowest = juce::jmin (lowest, lfo);
        highest = juce::jmax (highest, lfo);
    }
    EXPECT_GT (highest - lowest, 0.5f);

    // A host block longer than the prepared one runs in one-sample pieces.
    juce::AudioBuffer<float> buffer (3, 64);
    buffer.clear();
    processBlock (buffer);
    for (int i = 0; i < 64; ++i)
        EXPECT_TRUE (std::isfinite (buffer.getSample (0, i)));
}
