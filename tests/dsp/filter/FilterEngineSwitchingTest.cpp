#include "dsp/effects/mainfilter/Filter_EngineHandler.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ProcessorFixture.h"
#include "tests/support/SignalTools.h"

/** The filter engines as the host runs them, switched in and out while audio plays, with
    their settings at the loud end. */
class FilterEngineSwitching : public ProcessorFixture
{
protected:
    /** Runs blocks of a loud sine; returns the allocations they made. */
    size_t runBlocks (int count)
    {
        AllocationCounter counter;
        for (int b = 0; b < count; ++b)
        {
            SignalTools::fillSine (buffer, 2000.0, sampleRate, 1.0f, phase);
            processBlock (buffer);
            EXPECT_TRUE (SignalTools::allFinite (buffer)) << b;
        }
        return counter.count();
    }

    int engineType()
    {
        const auto* unit = dynamic_cast<const Filter_EngineHandler*> (processor->getMainEngine().getFxHost().getUnit (0));
        return unit != nullptr ? unit->getEngineType() : -1;
    }

    juce::AudioBuffer<float> buffer { 3, 512 };
};

TEST_F (FilterEngineSwitching, SwitchingToAndFromTheBandPassAndDualEnginesWhileAudioRunsIsSafe)
{
    auto& data = processor->filterData;
    setHostParameter ("A1_b0", 1.0f);  // "SVF Reso"
    setHostParameter ("A2_e0", 1.0f);  // "Reso Reso"
    setHostParameter ("A2_f0", 1.0f);  // "Reso Drive"
    data.setParameter ("A2_p0", 1.0f); // LFO depth
    data.setParameter ("A2_k0", 1.0f); // fastest free rate
    for (const char* key : { "A3_e0", "A3_g0", "A3_l0", "A3_n0", "A3_o0" })
        data.setParameter (key, 1.0f); // dual resonances, drives and offset
    data.setParameter ("A3_i0", 1.0f); // filter 2 is a ladder

    runBlocks (3);

    for (int type : { 1, 0, 1, 2, 1, 5, 2, 0, 2 })
    {
        setHostParameter ("A0_e0", static_cast<float> (type));
        EXPECT_EQ (runBlocks (1), 0u) << type; // the switch only crossfades to a prepared engine
        EXPECT_EQ (engineType(), type);
        EXPECT_EQ (runBlocks (20), 0u) << type;
    }

    data.setParameter ("A3_q0", 1.0f); // parallel while the dual engine runs
    data.setParameter ("A3_j0", 2.0f); // ladder high-pass
    EXPECT_EQ (runBlocks (10), 0u);

    setHostParameter ("A0_e0", 1.0f);
    runBlocks (1);
    setHostParameter ("A2_a0", 2.0f);  // "Reso Mode" while it runs
    data.setParameter ("A2_w0", 0.4f); // a range change rebuilds the band table on the audio thread
    EXPECT_EQ (runBlocks (10), 0u);
}

TEST_F (FilterEngineSwitching, SwitchingToAndFromTheCrossoverFormantAndResonatorEnginesWhileAudioRunsIsSafe)
{
    auto& data = processor->filterData;
    data.setParameter ("A4_i0", 1.0f);  // a mid-band Haas delay gliding through the switches
    data.setParameter ("A4_f0", 1.0f);  // mid-band drive
    data.setParameter ("A5_v0", 1.0f);  // formant LFO on
    data.setParameter ("A5_n0", 1.0f);  // formant resonance
    data.setParameter ("A6_v0", 1.0f);  // resonator input filter on
    data.setParameter ("A6_x0", 1.0f);  // longest resonator decay

    runBlocks (3);

    for (int type : { 3, 4, 5, 0, 3, 5, 4, 1, 4, 3, 2, 5, 3 })
    {
        setHostParameter ("A0_e0", static_cast<float> (type));
        EXPECT_EQ (runBlocks (1), 0u) << type; // the switch only crossfades to a prepared engine
        EXPECT_EQ (engineType(), type);
        EXPECT_EQ (runBlocks (20), 0u) << type;
        EXPECT_GT (buffer.getRMSLevel (0, 0, buffer.getNumSamples()), 0.01f) << type; // faded in and sounding
    }

    data.setParameter ("A4_s1", 1.0f);  // solo the mid band while the crossover runs
    data.setParameter ("A4_p0", 0.9f);  // crossovers crossed over
    EXPECT_EQ (runBlocks (10), 0u);
}
