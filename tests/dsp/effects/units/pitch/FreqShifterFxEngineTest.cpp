#include "dsp/effects/units/pitch/FreqShiftUnit.h"
#include "dsp/effects/units/createEffectUnit.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

TEST (FreqShifterFxEngine, RecordSetsShiftSidebandAndOffset)
{
    // Fine at 0.75 is +50 Hz; "Up" (1) moves a 1 kHz sine to 1050 Hz, "Down" (0) to 950 Hz;
    // a left-right offset of 1 moves the right channel by 1.3 times the shift.
    struct Case { float sideband; float offset; double left; double right; };
    const Case cases[] { { 1.0f, 0.5f, 1050.0, 1050.0 }, { 0.0f, 0.5f, 950.0, 950.0 }, { 1.0f, 1.0f, 1050.0, 1065.0 } };

    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.fxTree.setProperty ("F_F1_d0", 0.75f, nullptr);
        rig.fxTree.setProperty ("F_F1_g0", c.sideband, nullptr);
        rig.fxTree.setProperty ("F_F1_e0", c.offset, nullptr);

        auto unit = createEffectUnit (26, &rig.fxData, &rig.modData, &rig.gateData);
        rig.connect (*unit);

        juce::AudioBuffer<float> buffer (2, 32768 + 4096);
        double phase = 0.0;
        SignalTools::fillSine (buffer, 1000.0, 48000.0, 0.5f, phase);
        SignalTools::processInBlocks (*unit, buffer, 512);

        EXPECT_NEAR (SignalTools::peakFrequency (buffer, 0, 48000.0, 4096), c.left, 1.0) << c.sideband << " " << c.offset;
        EXPECT_NEAR (SignalTools::peakFrequency (buffer, 1, 48000.0, 4096), c.right, 1.0) << c.sideband << " " << c.offset;
    }
}
