#include "dsp/common/ShapeTables.h"
#include "dsp/modulation/KwEnvfEngine.h"
#include "tests/dsp/modulation/ModRackRig.h"

#include <gtest/gtest.h>

TEST (KwEnvfEngineControls, EveryBlockRunsOnItsControlsAsTheyAreThenAtTheRatePreparedLast)
{
    // The engine sets its follower and delay only when a control moved: each block must still
    // run on exactly the values its controls give, one control moving at a time, back to an
    // earlier value, held, and after a prepare at another rate with the controls unchanged.
    struct Controls { float gain, rise, fall, delay; };
    const Controls steps[] {
        { 0.5f, 0.05f, 0.3f, 0.0f }, { 0.7f, 0.05f, 0.3f, 0.0f }, { 0.7f, 0.4f, 0.3f, 0.0f },
        { 0.7f, 0.4f, 0.8f, 0.0f },  { 0.7f, 0.4f, 0.8f, 0.25f }, { 0.7f, 0.4f, 0.8f, 0.25f },
        { 0.5f, 0.05f, 0.3f, 0.0f }, { 0.2f, 0.9f, 0.1f, 0.6f },
    };

    juce::SharedResourcePointer<ShapeTables> tables;
    ModRackRig rig;
    rig.setRack ({ 12 });

    const auto check = [&] (const Controls& c, double rate)
    {
        const auto* engine = dynamic_cast<const KwEnvfEngine*> (rig.host.findEngine (12));
        ASSERT_NE (engine, nullptr);

        EnvelopeFollower expected;
        expected.prepare ({ rate, 512, 1 });
        expected.setAttack (tables->tables[3].processSample (c.rise));
        expected.setRelease (tables->tables[4].processSample (c.fall));
        expected.setInputGainDb (48.0f * c.gain - 24.0f);

        const auto& follower = engine->getFollower();
        EXPECT_EQ (expected.getAttackCoefficient(), follower.getAttackCoefficient());
        EXPECT_EQ (expected.getReleaseCoefficient(), follower.getReleaseCoefficient());
        EXPECT_EQ (expected.getInputGain(), follower.getInputGain());
        EXPECT_EQ (static_cast<float> (c.delay * rate), engine->getDelayInSamples());
    };

    const auto apply = [&rig] (const Controls& c)
    {
        rig.modData.setEnvfParameter ("M_C0_d0", c.gain);
        rig.modData.setEnvfParameter ("M_C0_e0", c.rise);
        rig.modData.setEnvfParameter ("M_C0_f0", c.fall);
        rig.modData.setEnvfParameter ("M_C0_g0", c.delay);
    };

    for (size_t i = 0; i < std::size (steps); ++i)
    {
        SCOPED_TRACE ("step " + std::to_string (i));
        apply (steps[i]);
        rig.run (64);
        check (steps[i], 48000.0);
    }

    rig.prepare (96000.0, 512);
    rig.run (64);
    SCOPED_TRACE ("prepared again at 96 kHz");
    check (steps[std::size (steps) - 1], 96000.0);
}
