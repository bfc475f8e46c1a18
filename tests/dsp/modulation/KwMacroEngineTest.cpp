/*
 * Drives macro units 40 and 41 in a rack rig and checks the samples they leave on the bus. Control
 * record r feeds channel 40 + r, so unit 40 owns channels 40 to 43 and unit 41 channels 44 to 47.
 * Markers put on the bus beforehand tell a channel that was written from one left alone. Knob and
 * gate changes spread over many samples, so the tests either run blocks until they settle or check
 * chosen samples of the ramp.
 */
#include "dsp/modulation/KwMacroEngine.h"
#include "tests/dsp/modulation/ModRackRig.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
constexpr float almostOne = 0.9999999f;

/** A rig whose bus starts with a marker in every channel (0.01 x (channel + 1)), so that
    channels no engine writes show it; channel 5 holds 1.0 as a modulation source (row 6). */
struct MacroRig : ModRackRig
{
    explicit MacroRig (std::initializer_list<int> units)
    {
        setRack (units);
        for (int c = 0; c < bus.getNumChannels(); ++c)
            juce::FloatVectorOperations::fill (bus.getWritePointer (c), marker (c), bus.getNumSamples());
        // Replaces this channel's marker. The racks here hold units 40 and 41, which don't write
        // channel 5, so the source stays constant from block to block.
        juce::FloatVectorOperations::fill (bus.getWritePointer (5), 1.0f, bus.getNumSamples());
    }

    static float marker (int c) { return 0.01f * (float) (c + 1); }

    /** Sets a key of one control record (0..7; unit 40 uses 0-3, unit 41 4-7). */
    void setControl (int record, const juce::String& key, float value)
    {
        modData.setMacroParameter ("M_H" + juce::String (record) + "_" + key, value);
    }
};
} // namespace

TEST (KwMacroEngine, TheShownControlCountDecidesWhichChannelsAreWritten)
{
    struct Row
    {
        const char* name;
        int unit;
        float shown;          // "y": controls shown minus 1
        int firstWritten;
        int numWritten;
    };

    const Row rows[] {
        { "two controls", 40, 1.0f, 40, 2 },
        { "four controls", 40, 3.0f, 40, 4 },
        { "second unit, one control", 41, 0.0f, 44, 1 },
        { "a stored count past four stays in the unit", 40, 9.0f, 40, 4 },
        { "second unit, count past four", 41, 200.0f, 44, 4 },
        { "a negative count writes nothing", 40, -1.0f, 40, 0 },
    };

    for (const auto& row : rows)
    {
        MacroRig rig ({ row.unit });
        const int firstRecord = (row.unit - 40) * 4;
        // All four controls get the value, including those not shown, so a hidden control that
        // wrote its channel would be noticed.
        for (int k = 0; k < 4; ++k)
            rig.setControl (firstRecord + k, "e0", 0.3f);
        rig.setControl (firstRecord, "y0", row.shown);
        rig.runBlocks (2, 512);

        // The range reaches past both units on either side. Its markers run from 0.37 to 0.56, so
        // an untouched channel can't be taken for one holding 0.3.
        for (int c = 36; c < 56; ++c)
        {
            const bool written = c >= row.firstWritten && c < row.firstWritten + row.numWritten;
            const float expected = written ? 0.3f : MacroRig::marker (c);
            EXPECT_NEAR (rig.channel (c)[511], expected, 1.0e-6f) << row.name << " channel " << c;
        }
    }
}

TEST (KwMacroEngine, KnobsGlideAndButtonsSwitch)
{
    struct Row
    {
        const char* name;
        std::vector<std::pair<const char*, float>> keys;   // of control 0
        float expected;                                     // channel 40 when settled
    };

    // The source of 1.0 at amount 0.5 adds about 0.406 through the curve: 0.2 + 0.406 = 0.606.
    const float modulated = 0.2f + 3.0f * std::pow (0.5f, 2.3f) - 2.0f * std::pow (0.5f, 3.3f);
    // A button compares its value, slot included, with 0.5 and gives 1 or 0; the bipolar switch
    // then takes off 0.5. An unknown mode leaves the channel's marker, 0.41, whereas a control
    // switched off writes 0.
    const Row rows[] {
        { "knob", { { "e0", 0.6f } }, 0.6f },
        { "knob at 1 stays below 1", { { "e0", 1.0f } }, almostOne },
        { "bipolar knob", { { "e0", 0.25f }, { "d0", 1.0f } }, -0.25f },
        { "modulated knob", { { "e0", 0.2f }, { "e1", 6.0f }, { "e2", 0.5f } }, modulated },
        { "button at 0.5 is on", { { "h0", 1.0f }, { "f0", 0.5f } }, 1.0f },
        { "bipolar button", { { "h0", 1.0f }, { "f0", 0.5f }, { "d0", 1.0f } }, 0.5f },
        { "button below 0.5 is off", { { "h0", 1.0f }, { "f0", 0.49f } }, 0.0f },
        { "button pushed by its slot", { { "h0", 1.0f }, { "f0", 0.2f }, { "f3", 6.0f }, { "f4", 0.6f } }, 1.0f },
        { "unknown mode writes nothing", { { "h0", 2.0f }, { "e0", 0.6f } }, MacroRig::marker (40) },
        { "control off", { { "c0", 0.0f }, { "e0", 0.6f } }, 0.0f },
    };

    for (const auto& row : rows)
    {
        MacroRig rig ({ 40 });
        for (const auto& [key, value] : row.keys)
            rig.setControl (0, key, value);

        rig.run (512);
        rig.run (512);
        EXPECT_NEAR (rig.channel (40)[511], row.expected, 1.0e-3f) << row.name;
    }

    // A knob glides from 0 over 512 samples, and again from where it stands.
    MacroRig rig ({ 40 });
    rig.setControl (0, "e0", 0.8f);
    rig.run (512);
    // Sample i holds 0.8 x (i + 1) / 512: the first step is already taken at sample 0, and sample
    // 255 stands exactly halfway.
    EXPECT_NEAR (rig.channel (40)[0], 0.8f / 512.0f, 1.0e-6f);
    EXPECT_NEAR (rig.channel (40)[255], 0.4f, 1.0e-5f);
    EXPECT_NEAR (rig.channel (40)[511], 0.8f, 1.0e-6f);

    rig.setControl (0, "e0", 0.4f);
    rig.run (512);
    EXPECT_NEAR (rig.channel (40)[255], 0.6f, 1.0e-5f);
    EXPECT_NEAR (rig.channel (40)[511], 0.4f, 1.0e-6f);
}

TEST (KwMacroEngine, AControlSwitchedOffIsZeroWhileTheOthersRun)
{
    MacroRig rig ({ 41 });
    rig.setControl (4, "y0", 3.0f);
    for (int k = 0; k < 4; ++k)
        rig.setControl (4 + k, "e0", 0.2f * (float) (k + 1));
    rig.runBlocks (2, 512);

    // Record 6 is unit 41's third control, channel 46. It drops to 0 at the block's first sample,
    // without a glide.
    rig.setControl (6, "c0", 0.0f);
    rig.run (512);
    EXPECT_NEAR (rig.channel (44)[511], 0.2f, 1.0e-6f);
    EXPECT_NEAR (rig.channel (45)[511], 0.4f, 1.0e-6f);
    EXPECT_EQ (rig.channel (46)[0], 0.0f);
    EXPECT_EQ (rig.channel (46)[511], 0.0f);
    EXPECT_NEAR (rig.channel (47)[511], 0.8f, 1.0e-6f);

    // Back on, it stands where its knob stood.
    rig.setControl (6, "c0", 1.0f);
    rig.run (512);
    // A new glide from 0 would give 0.6 / 512, about 0.0012, at this sample.
    EXPECT_NEAR (rig.channel (46)[0], 0.6f, 1.0e-6f);
}

TEST (KwMacroEngine, TheLaneGateFadesEveryControlAlike)
{
    // Four knobs on lane 3, read from control 0's record. One gate ramp serves the unit,
    // so every channel must see the same fade at the same samples.
    MacroRig rig ({ 40 });
    rig.setControl (0, "y0", 3.0f);
    rig.setControl (0, "00", 3.0f);
    rig.setControl (1, "00", 9.0f);   // only control 0's lane counts
    for (int k = 0; k < 4; ++k)
        rig.setControl (k, "e0", 0.2f * (float) (k + 1));

    rig.gateData.ctrlSeqPower = true;
    GateCtrlSeqData::LaneStates lanes {};
    lanes[2] = { -1, true };
    rig.gateData.setLaneStates (lanes);
    // Long enough for the knobs' 512-sample glide and the gate's 480-sample fade to finish.
    rig.runBlocks (3, 512);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR (rig.channel (40 + k)[511], 0.2f * (float) (k + 1), 1.0e-6f) << k;

    lanes[2] = { 100, false };
    rig.gateData.setLaneStates (lanes);
    rig.run (512);
    for (int k = 0; k < 4; ++k)
    {
        const float value = 0.2f * (float) (k + 1);
        for (int i : { 0, 99, 100, 340, 511 })
        {
            // The fade's first step falls on sample 100 itself: 1 - 1 / 480 = 0.998. Sample 340
            // has 1 - 241 / 480 = 0.498, and sample 511 has 1 - 412 / 480 = 0.142.
            const float gain = i < 100 ? 1.0f : 1.0f - (float) (i - 99) / 480.0f;
            EXPECT_NEAR (rig.channel (40 + k)[i], value * gain, 1.0e-5f) << "control " << k << " sample " << i;
        }
    }

    // The 68 steps still left finish within this block, after which the output is exactly 0.
    rig.run (512);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (rig.channel (40 + k)[511], 0.0f) << k;
}
