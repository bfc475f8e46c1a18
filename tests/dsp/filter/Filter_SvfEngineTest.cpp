/*
 * Runs sines and an impulse through a stereo filter engine and checks the level, delay, channel
 * difference and display values that come out. A test sets fields in filterData first and then
 * calls run or levelDecibels, so the engine meets the new settings in its next block. Engine state
 * carries over between runs on one rig. Tests that compare settings therefore build a fresh rig
 * for each case, while those about change over time keep one.
 */
#include "dsp/filter/Filter_SvfEngine.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
struct SvfEngineRig : EngineRig
{
    // The base is built before the engine member, so the four data objects exist when their
    // addresses are passed on.
    explicit SvfEngineRig (double sampleRate = 48000.0, int blockSize = 512)
        : EngineRig (sampleRate, blockSize), engine (&filterData, &modData, &fxData, &gateData)
    {
        engine.setModulationBus (busView());
        engine.prepare (spec);
    }

    juce::AudioBuffer<float> run (double frequency, int blocks, float amplitude = 0.5f)
    {
        runSine (engine, frequency, blocks, amplitude);
        return output;
    }

    float levelDecibels (double frequency, int blocks, int channel = 0)
    {
        // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt 2 = 0.354, so unity gain reads 0 dB.
        // This holds for run's default amplitude only.
        return SignalTools::decibels (SignalTools::rms (run (frequency, blocks), channel) / (0.5f / std::sqrt (2.0f)));
    }

    Filter_SvfEngine engine;
};
} // namespace

TEST (Filter_SvfEngine, LatencyIsWhereAnImpulsePeaks)
{
    EngineRig rig;
    Filter_SvfEngine engine (&rig.filterData, &rig.modData, &rig.fxData, &rig.gateData);
    // Known before the first prepare, which keeps it.
    const int latency = engine.getLatencySamples();
    EXPECT_GT (latency, 0);

    rig.filterData.svf.drivePos = 2; // only the oversampler
    engine.setModulationBus (rig.busView());
    engine.prepare (rig.spec);
    EXPECT_EQ (engine.getLatencySamples(), latency);

    // The block has to be longer than the latency, or the peak would fall outside it.
    juce::AudioBuffer<float> impulse (2, 64);
    SignalTools::fillImpulse (impulse);
    juce::dsp::AudioBlock<float> block (impulse);
    engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_EQ (SignalTools::peakIndex (impulse, 0), latency);
}

TEST (Filter_SvfEngine, CutoffClosesOverATenKilohertzSine)
{
    SvfEngineRig open;
    SvfEngineRig closed;
    closed.filterData.svf.cutoff.base = 0.0f;

    const float openLevel = open.levelDecibels (10000.0, 40);
    EXPECT_NEAR (openLevel, 0.0f, 1.0f);
    // Measured against the open level, 40 dB less is a hundredth of the amplitude.
    EXPECT_LT (closed.levelDecibels (10000.0, 40), openLevel - 40.0f);
}

TEST (Filter_SvfEngine, DrivePositionTwoOnlyResamples)
{
    SvfEngineRig rig;
    rig.filterData.svf.drivePos = 2;
    rig.filterData.svf.cutoff.base = 0.0f; // would silence the sine if the filter ran

    // Factor 1 means one doubling of the rate. The object stays outside the loop because its
    // filters carry state from block to block, as the engine's do.
    juce::dsp::Oversampling<float> reference (2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
    reference.initProcessing (512);

    for (int b = 0; b < 4; ++b)
    {
        juce::AudioBuffer<float> expected (2, 512);
        double phase = rig.phase; // the same sine that the engine gets next
        SignalTools::fillSine (expected, 3000.0, 48000.0, 0.5f, phase);
        juce::dsp::AudioBlock<float> expectedBlock (expected);
        reference.processSamplesUp (expectedBlock);
        reference.processSamplesDown (expectedBlock);

        // One block per pass keeps both oversamplers in step; block 0 counts too, so the start-up
        // transients have to agree.
        const auto output = rig.run (3000.0, 1);
        for (int i : { 0, 100, 511 })
            EXPECT_FLOAT_EQ (output.getSample (1, i), expected.getSample (1, i)) << b << " " << i;
    }
}

TEST (Filter_SvfEngine, OffsetMovesTheRightChannelUpToThreeOctaves)
{
    // Cutoff position 0.5 is about 660 Hz at 48 kHz; measure a few octaves above it.
    struct Case { float offset; int range; float rightMinusLeft; };
    // The last field is a bound, not an exact level. Three octaves up, 660 Hz becomes 5280 Hz,
    // still below the 6 kHz sine, so both channels are measured on the filter's slope.
    const Case cases[] { { 0.5f, 2, 0.0f }, { 1.0f, 2, 15.0f }, { 0.0f, 2, -15.0f }, { 1.0f, 0, 5.0f } };

    for (const auto& c : cases)
    {
        SvfEngineRig rig;
        rig.filterData.svf.cutoff.base = 0.5f;
        rig.filterData.svf.offset.base = c.offset;
        rig.filterData.svf.offsetRange = c.range;
        const auto output = rig.run (6000.0, 40);
        const float difference = SignalTools::decibels (SignalTools::rms (output, 1) / SignalTools::rms (output, 0));

        // Offset 0.5 is the centre: equal channels give a ratio of 1 and so exactly 0 dB.
        if (c.rightMinusLeft == 0.0f)
            EXPECT_EQ (difference, 0.0f) << "offset " << c.offset;
        else if (c.rightMinusLeft > 0.0f)
            EXPECT_GT (difference, c.rightMinusLeft) << "offset " << c.offset << " range " << c.range;
        else
            EXPECT_LT (difference, c.rightMinusLeft) << "offset " << c.offset << " range " << c.range;
    }
}

TEST (Filter_SvfEngine, SmoothingSetsHowFastTheCutoffOpens)
{
    const auto levelAfterOpening = [] (float smooth)
    {
        SvfEngineRig rig;
        rig.filterData.svf.smooth.base = smooth;
        rig.filterData.svf.cutoff.base = 0.0f;
        rig.run (5000.0, 10);
        // The same rig goes on, so the cutoff starts from its closed position. Two blocks are 1024
        // samples, about 21 ms; a much longer run would let both smoothing settings arrive and
        // hide the difference.
        rig.filterData.svf.cutoff.base = 1.0f;
        return SignalTools::rms (rig.run (5000.0, 2), 0);
    };

    EXPECT_GT (levelAfterOpening (0.0f), 2.0f * levelAfterOpening (1.0f));
}

TEST (Filter_SvfEngine, ExtremeSettingsStayFiniteAtEverySampleRate)
{
    for (double sampleRate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (int drivePos : { 0, 1 })
        {
            SvfEngineRig rig (sampleRate, 256);
            auto& svf = rig.filterData.svf;
            svf.cutoff.base = 1.0f;
            svf.offset.base = 1.0f;
            svf.offsetRange = 2;
            svf.reso.base = 1.0f;
            svf.drive.base = 1.0f;
            svf.morph.base = 0.3f;
            svf.drivePos = drivePos;

            // 0.45 of the rate lies just below Nyquist, and 200 blocks of 256 samples give an
            // instability time to grow.
            const auto output = rig.run (sampleRate * 0.45, 200, 4.0f);
            EXPECT_TRUE (SignalTools::allFinite (output)) << sampleRate << " Hz";
            // Silence is finite too, so the level is checked as well.
            EXPECT_GT (SignalTools::rms (output, 1), 1.0e-3f) << sampleRate << " Hz";
        }
}

TEST (Filter_SvfEngine, PublishesDisplayInputsOnItsFirstBlockAndWhenTheyChange)
{
    SvfEngineRig rig;
    auto& inputs = rig.filterData.svfDisplayInputs;
    // With no cutoff glide under way, the second block has nothing new to publish.
    rig.filterData.svf.cutoff.base = 0.0f; // already where the cutoff starts
    ASSERT_FALSE (inputs.changed.load());

    rig.run (1000.0, 1);
    // The exchange also clears the flag, so the next check sees only what the second block does.
    EXPECT_TRUE (inputs.changed.exchange (false)); // forced on the first block

    rig.run (1000.0, 1);
    EXPECT_FALSE (inputs.changed.load());

    rig.filterData.svf.morph.base = 0.75f;
    rig.filterData.svf.reso.base = 0.4f;
    rig.run (1000.0, 3);
    EXPECT_TRUE (inputs.changed.load());
    EXPECT_FLOAT_EQ (inputs.morph.load(), 0.75f); // the ramp's value at a block start
    EXPECT_FLOAT_EQ (inputs.resonance.load(), 0.4f);
    // Cutoff position 0 is published as a small positive number, not as 0.
    EXPECT_FLOAT_EQ (inputs.cutoff.load(), 1.0e-5f);
}
