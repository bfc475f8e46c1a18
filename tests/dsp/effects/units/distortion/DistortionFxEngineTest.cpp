/*
 * Tests the distortion units as whole effects, with the shaper, dry path, tone filters and
 * published display values working together. Record fields are set on the rig first, then the unit
 * is created and connected, and audio runs last. Most results are read from the output signal; the
 * tone test instead takes a filter out of the engine after a run and measures it alone.
 */
#include "dsp/effects/units/distortion/DistortionFxEngine.h"
#include "dsp/effects/units/distortion/DriveFxEngine.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"
#include "dsp/effects/units/createEffectUnit.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>
#include <limits>

TEST (DistortionFxEngine, ReportsTheShapersLatencyAndDelaysTheDryPathByIt)
{
    for (const double rate : { 48000.0, 192000.0 })
        for (const int type : { 21, 22, 23, 24 })
        {
            EngineRig rig (rate, 256);
            auto unit = createEffectUnit (type, &rig.fxData, &rig.modData, &rig.gateData);
            ASSERT_NE (unit, nullptr);
            rig.connect (*unit);
            // A reference cast throws if the created unit is not a DistortionFxEngine, so a wrong
            // type fails here.
            auto& engine = dynamic_cast<DistortionFxEngine&> (*unit);
            EXPECT_EQ (unit->getLatencySamples(), engine.getShaper().getLatencySamples());
            EXPECT_EQ (unit->getLatencySamples() > 0, rate < 192000.0) << type << " at " << rate;
        }

    // A quiet clipper at half mix: wet and delayed dry add up in phase, so a slow sine
    // comes out as itself, the unit's delay later.
    EngineRig rig (48000.0, 256);
    rig.fxData.clipper.mix.base = 0.5f;
    auto unit = createEffectUnit (21, &rig.fxData, &rig.modData, &rig.gateData);
    rig.connect (*unit);
    rig.runSine (*unit, 4000.0, 40, 0.1f);
    // Two equal parts in phase give 2 * 0.707 = 1.414, or about +3 dB. At 4 kHz one sample is 30
    // degrees, so a dry path one sample off would lose 0.3 dB and miss the tolerance.
    const float gain = std::sqrt (0.5f) * 2.0f; // squareRoot3dB: each part sqrt (0.5)
    const float in = SignalTools::rms (rig.input, 0), out = SignalTools::rms (rig.output, 0);
    EXPECT_NEAR (SignalTools::decibels (out / in), SignalTools::decibels (gain), 0.2f);
}

TEST (DistortionFxEngine, WavefolderPublishesTheDriveItFoldsWith)
{
    EngineRig rig;
    rig.fxData.wavefolder.drive.base = 0.25f;
    rig.modulate (rig.fxData.wavefolder.drive, 3, 1.0f, 0.5f);
    auto unit = createEffectUnit (23, &rig.fxData, &rig.modData, &rig.gateData);
    rig.connect (*unit);
    rig.runSine (*unit, 100.0, 2);
    // The bound lies above the base of 0.25, so the modulation has to be part of the published
    // value.
    EXPECT_GT (rig.fxData.wavefolder.displayDrive.load(), 0.3f);
    EXPECT_LE (rig.fxData.wavefolder.displayDrive.load(), 1.0f);
}

TEST (DistortionFxEngine, OverdriveToneGainsAreShelvesAndABell)
{
    struct Case { int band; float value; double hz; float dB; };
    for (const auto c : { Case { 0, 1.0f, 30.0, 10.0f }, Case { 0, 0.0f, 30.0, -10.0f }, Case { 1, 1.0f, 1000.0, 10.0f },
                          Case { 2, 0.0f, 15000.0, -10.0f }, Case { 2, 0.5f, 15000.0, 0.0f } })
    {
        EngineRig rig;
        // The two bands not under test stay at 0.5, the setting for 0 dB.
        rig.fxData.drive.lowGain = c.band == 0 ? c.value : 0.5f;
        rig.fxData.drive.midGain = c.band == 1 ? c.value : 0.5f;
        rig.fxData.drive.highGain = c.band == 2 ? c.value : 0.5f;
        DriveFxEngine engine (&rig.fxData, &rig.modData, &rig.gateData);
        rig.connect (engine);
        // One block is run first, so that the engine has taken the gains from the record before
        // the filter is read.
        rig.runSine (engine, 100.0, 1);

        // The band's filter alone, measured on a sine.
        SevenModeSvf band = engine.getToneBand (c.band);
        // This is a copy, so clearing what the 100 Hz run left in it and filtering with it do not
        // touch the engine.
        band.reset();
        juce::AudioBuffer<float> buffer (2, 48000);
        double phase = 0.0;
        SignalTools::fillSine (buffer, c.hz, 48000.0, 0.5f, phase);
        SignalTools::processInBlocks (band, buffer, 512);
        EXPECT_NEAR (SignalTools::decibels (SignalTools::rms (buffer, 0, 24000) / (0.5f / std::sqrt (2.0f))), c.dB, 0.6f)
            << c.band << " " << c.value;
    }
}

// A non-finite sample enters as silence: the output stays finite at once, and neither the
// oversampler nor the dry delay keeps it.
TEST (DistortionFxEngine, NonFiniteInputNeverReachesTheOutput)
{
    for (const int type : { 21, 22, 23, 24 })
    {
        EngineRig rig (44100.0, 64);
        // Half mix on all four records lets both the wet and the dry path reach the output,
        // whichever type is being tested.
        for (auto* mix : { &rig.fxData.clipper.mix, &rig.fxData.drive.mix, &rig.fxData.wavefolder.mix, &rig.fxData.pulseMod.mix })
            mix->base = 0.5f;
        auto unit = createEffectUnit (type, &rig.fxData, &rig.modData, &rig.gateData);
        rig.connect (*unit);

        juce::AudioBuffer<float> buffer (2, 64);
        for (int block = 0; block < 50; ++block)
        {
            // The sine's phase runs on across blocks, so the injected samples are the only jumps
            // in the input.
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 64; ++i)
                    buffer.setSample (c, i, 0.3f * std::sin (0.1f * (float) (block * 64 + i)));
            buffer.setSample (0, 5, std::numeric_limits<float>::quiet_NaN());
            buffer.setSample (1, 9, -std::numeric_limits<float>::infinity());
            // This value is finite, so a test for NaN or infinity lets it through, yet its square
            // overflows a float.
            buffer.setSample (0, 20, 1.0e30f);
            juce::dsp::AudioBlock<float> view (buffer);
            unit->process (juce::dsp::ProcessContextReplacing<float> (view));
            // Checked after each block, since a bad value held in a filter or delay line could
            // surface in a later one.
            ASSERT_TRUE (SignalTools::allFinite (buffer)) << type << " block " << block;
        }
    }
}
