/*
 * Checks the stage that applies level and pan, first by the gains it gives a sine and then sample
 * by sample against the JUCE panner and gain. AmpRig owns the data and the prepared stage; tests
 * change pan, level or modulation after that, so a new value is reached through the stage's ramps.
 * Its gains method runs long enough for them to settle before it measures. The last test instead
 * compares every block, with ramps moving or at rest.
 */
#include "dsp/filter/KwCorvel_AmpEngine.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
struct AmpRig : EngineRig
{
    // The EngineRig base is complete before the stage is built, so the pointers passed here refer
    // to living objects.
    AmpRig() : stage (&filterData, &modData)
    {
        stage.setModulationBus (busView());
        stage.prepare (spec);
    }

    // Gains of the left and right channel in dB for a stereo sine, after the ramps settle.
    std::pair<float, float> gains (bool bypassed = false)
    {
        juce::AudioBuffer<float> buffer (2, 480);
        // Each pass refills the buffer, so only the last of the 20 blocks is measured. The 9600
        // samples, 0.2 s, let the ramps finish.
        for (int b = 0; b < 20; ++b)
        {
            SignalTools::fillSine (buffer, 1000.0, 48000.0, 0.5f, phase);
            juce::dsp::AudioBlock<float> block (buffer);
            juce::dsp::ProcessContextReplacing<float> context (block);
            // The flag travels with the context, so it is set again for each block.
            context.isBypassed = bypassed;
            stage.process (context);
        }

        const float in = 0.5f / std::sqrt (2.0f); // ten whole periods per block
        return { SignalTools::decibels (SignalTools::rms (buffer, 0) / in), SignalTools::decibels (SignalTools::rms (buffer, 1) / in) };
    }

    KwCorvel_AmpEngine stage;
};
} // namespace

TEST (KwCorvel_AmpEngine, LevelIsALinearGainAndPanASquareRootLaw)
{
    struct Case { float pan; float level; float left; float right; };
    // The law is sqrt (2 (1 - pan)) on the left and sqrt (2 pan) on the right, which makes the
    // centre unity. Pan 0.25 gives sqrt 1.5 = 1.76 dB and sqrt 0.5 = -3.01 dB. A silent channel
    // has to read -200 dB.
    const Case cases[] {
        { 0.5f, 1.0f, 0.0f, 0.0f },
        { 0.5f, 0.5f, -6.02f, -6.02f },
        { 0.0f, 1.0f, 3.01f, -200.0f },  // full left: sqrt 2 on the left, the right silent
        { 1.0f, 1.0f, -200.0f, 3.01f },
        { 0.25f, 1.0f, SignalTools::decibels (std::sqrt (2.0f * 0.75f)), SignalTools::decibels (std::sqrt (2.0f * 0.25f)) },
        { 0.5f, 0.0f, -200.0f, -200.0f },
    };

    for (const auto& c : cases)
    {
        AmpRig rig;
        rig.filterData.pan.base = c.pan;
        rig.filterData.level.base = c.level;
        const auto [left, right] = rig.gains();
        EXPECT_NEAR (left, c.left, 0.02f) << c.pan << " " << c.level;
        EXPECT_NEAR (right, c.right, 0.02f) << c.pan << " " << c.level;
    }
}

TEST (KwCorvel_AmpEngine, ModulationAddsToTheBaseAndIsClamped)
{
    struct Case { float base; float busValue; float amount; float level; };
    const Case cases[] {
        { 0.2f, 0.5f, 1.0f, 0.7f },  // T0 (1) = 1: 0.2 + 0.5
        { 0.2f, -1.0f, 1.0f, 0.0f }, // below 0 clamps to silence
        { 0.9f, 1.0f, 1.0f, 1.0f },  // above 1 clamps to unity
    };

    for (const auto& c : cases)
    {
        AmpRig rig;
        rig.filterData.level.base = c.base;
        rig.modulate (rig.filterData.level, 4, c.busValue, c.amount);
        // The left gain equals the level only while pan is centred, where its factor is 1.
        EXPECT_NEAR (rig.gains().first, SignalTools::decibels (c.level), 0.02f) << c.base << " " << c.busValue;
    }
}

TEST (KwCorvel_AmpEngine, BypassedContextPassesUnchanged)
{
    AmpRig rig;
    // Without the bypass these settings would give 0.25 x sqrt 2, about -9 dB, on the left and
    // silence on the right, so a stage that ignored the flag would fail both checks.
    rig.filterData.level.base = 0.25f;
    rig.filterData.pan.base = 0.0f;
    const auto [left, right] = rig.gains (true);
    EXPECT_NEAR (left, 0.0f, 1.0e-4f);
    EXPECT_NEAR (right, 0.0f, 1.0e-4f);
}

// Its one pass gives the framework's panner and gain sample for sample, the ramps moving or
// at rest, on stereo and mono blocks of changing length.
TEST (KwCorvel_AmpEngine, OnePassIsBitForBitTheFrameworksPannerAndGain)
{
    // JUCE's panner leaves a block alone unless it has two output channels, so on mono the
    // reference is the gain by itself.
    for (const int numChannels : { 2, 1 })
    {
        AmpRig rig;
        juce::dsp::Panner<float> panner;
        juce::dsp::Gain<float> gain;
        panner.setRule (juce::dsp::PannerRule::squareRoot3dB);
        // Pan and gain are set before prepare, which puts the ramps at rest on their targets; the
        // reference thus starts centred at unity gain.
        panner.setPan (0.0f);
        gain.setGainDecibels (0.0f);
        // The ramp length comes from the engine, so both sides take the same steps.
        gain.setRampDurationSeconds (KwCorvel_AmpEngine::gainRampSeconds);
        panner.prepare (rig.spec);
        gain.prepare (rig.spec);

        juce::Random random (5);
        // Pan moves on every 8 blocks and level every 5, so their changes mostly fall in different
        // blocks. Block 16, for example, uses pans[2] = 0.2 and levels[3] = 1.0. Repeated entries
        // leave a ramp time to come to rest.
        const float pans[] { 0.5f, 0.5f, 0.2f, 0.2f, 0.2f, 1.0f, 0.5f, 0.5f };
        const float levels[] { 1.0f, 0.7f, 0.7f, 1.0f, 1.0f, 0.3f, 0.3f, 1.0f };

        for (int block = 0; block < 64; ++block)
        {
            // Every third block is shorter, so the ramps do not line up with a fixed block length.
            const int length = block % 3 == 0 ? 37 : 64;
            rig.filterData.pan.base = pans[(block / 8) % 8];
            rig.filterData.level.base = levels[(block / 5) % 8];

            juce::AudioBuffer<float> ours (numChannels, length);
            for (int c = 0; c < numChannels; ++c)
                for (int i = 0; i < length; ++i)
                    ours.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
            // Copied before the stage overwrites its buffer, so both sides get the same input.
            juce::AudioBuffer<float> theirs (ours);

            juce::dsp::AudioBlock<float> ourBlock (ours), theirBlock (theirs);
            rig.stage.process (juce::dsp::ProcessContextReplacing<float> (ourBlock));
            // The framework counts pan from -1 to 1: 0.2 becomes -0.6.
            panner.setPan (2.0f * rig.filterData.pan.base - 1.0f);
            gain.setGainLinear (rig.filterData.level.base);
            // The panner comes before the gain because float products round differently in another
            // order, and the comparison allows no difference.
            panner.process (juce::dsp::ProcessContextReplacing<float> (theirBlock));
            gain.process (juce::dsp::ProcessContextReplacing<float> (theirBlock));

            for (int c = 0; c < numChannels; ++c)
                for (int i = 0; i < length; ++i)
                    ASSERT_EQ (ours.getSample (c, i), theirs.getSample (c, i)) << numChannels << " channels, block " << block;
        }
    }
}
