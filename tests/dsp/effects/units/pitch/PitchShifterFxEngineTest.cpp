/*
 * Drives the pitch shifter as the engine does: values written to the property tree must reach the
 * effect record and, through the unit made for type 25, set the pitch of a rendered sine. A second
 * test checks the mapping functions alone, without audio.
 */
#include "dsp/effects/parts/FxParamMapping.h"
#include "dsp/effects/units/createEffectUnit.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

TEST (PitchShifterFxEngine, TuneAndFineSetTheRatioThroughTheRecord)
{
    // Grain size 45/145 gives 50 ms grains, 22 periods of 440 Hz: the shifted pitch is one
    // of the output's lines.
    struct Case { float tune; float fine; double expected; };
    // Each expected pitch is 440 x 2^(semitones / 12). Fine at 1 adds half a semitone, giving
    // 452.893 Hz, about 2.9 % up and well outside the 0.5 % tolerance.
    const Case cases[] { { 12.0f, 0.5f, 880.0 }, { -12.0f, 0.5f, 220.0 }, { 7.0f, 0.5f, 659.255 },
                         { 0.0f, 1.0f, 452.893 } };

    for (const auto& c : cases)
    {
        EngineRig rig;
        auto& record = rig.fxData.pitchShifter;
        rig.fxTree.setProperty ("F_F0_c0", c.tune, nullptr);
        rig.fxTree.setProperty ("F_F0_d0", c.fine, nullptr);
        rig.fxTree.setProperty ("F_F0_e0", 45.0f / 145.0f, nullptr);
        // Shows that the tree write has already arrived in the record before a unit exists.
        EXPECT_FLOAT_EQ (record.tune.base, c.tune);

        auto unit = createEffectUnit (25, &rig.fxData, &rig.modData, &rig.gateData);
        rig.connect (*unit);

        juce::AudioBuffer<float> buffer (2, 65536 + 8192);
        double phase = 0.0;
        SignalTools::fillSine (buffer, 440.0, 48000.0, 0.5f, phase);
        SignalTools::processInBlocks (*unit, buffer, 512);

        for (int channel = 0; channel < 2; ++channel)
            EXPECT_NEAR (SignalTools::peakFrequency (buffer, channel, 48000.0, 8192) / c.expected, 1.0, 0.005)
                << c.tune << " " << c.fine;
    }
}

TEST (PitchShifterFxEngine, GrainSizeFollowsThePanelText)
{
    using namespace FxParamMapping;
    EXPECT_FLOAT_EQ (grainLengthSeconds (0.0f), 0.005f);
    // The length is 0.005 + 0.145 x size, so 0.5 gives 0.0775 s.
    EXPECT_FLOAT_EQ (grainLengthSeconds (0.5f), 0.0775f);
    EXPECT_FLOAT_EQ (grainLengthSeconds (1.0f), 0.15f);
    // The ramp value is the ratio minus 1: an octave up gives 2 - 1 = 1, and no shift gives 0.
    EXPECT_NEAR (pitchRampValue (12.0f, 0.5f), 1.0f, 1.0e-6f);
    EXPECT_NEAR (pitchRampValue (0.0f, 0.0f), std::pow (2.0f, -0.5f / 12.0f) - 1.0f, 1.0e-6f);
}
