/*
 * Checks the envelope shaper panel: how its three knobs are labelled and marked, how their texts
 * follow a move, and what a reset writes to the unit's tree. The table's rows must stand in the
 * order of panel.knobs, since one index picks the row, the knob and its caption.
 */
#include "gui/effects/units/dynamics/FX_EnvShaperPnl.h"
#include "tests/support/FxPanelRig.h"

namespace
{
using EnvShaperPanelTest = FxRackFixture;

juce::String textOf (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }
} // namespace

TEST_F (EnvShaperPanelTest, AttackAndSustainAreBipolarAroundTheCentreAndMixDefaultsToFull)
{
    auto made = attachAlone (29);
    auto& panel = dynamic_cast<FX_EnvShaperPnl&> (*made);

    struct Knob { const char* caption; const char* text; const char* tooltip; bool bipolar; };
    const Knob knobs[] {
        { "Attack", "0", "(De)Emphasizes the attack of transients", true },
        { "Sustain", "0", "Increases/Decreases the sustain portion of the incoming signal", true },
        { "Mix", "100 %", "Adjusts the mix balance", false },
    };
    for (int i = 0; i < 3; ++i)
    {
        auto& slider = panel.knobs[i]->slider;
        EXPECT_EQ (panel.captions[i]->getText(), knobs[i].caption);
        EXPECT_EQ (textOf (slider), knobs[i].text) << i;
        EXPECT_EQ (slider.getTooltip(), knobs[i].tooltip) << i;
        EXPECT_EQ (slider.getProperties().contains ("biflag"), knobs[i].bipolar) << i;
    }

    // Attack reads 0 at 0.5 and +1 at 0.505, so one unit is 0.005 of travel, and a value above the
    // centre carries its sign.
    panel.knobs[0]->slider.setValue (0.505);
    EXPECT_EQ (textOf (panel.knobs[0]->slider), "+1");
    panel.knobs[2]->slider.setValue (0.5);
    EXPECT_EQ (textOf (panel.knobs[2]->slider), "50 %");

    // Initialize puts the centre back on Attack and Sustain and the full mix on Mix.
    undoManager.clearUndoHistory();
    panel.resetToDefaults();
    // The history was emptied just before, so an undo step made by the reset would show here.
    EXPECT_FALSE (undoManager.canUndo());
    EXPECT_EQ (static_cast<double> (panel.unitTree["F_G2_c0"]), 0.5);
    EXPECT_EQ (static_cast<double> (panel.unitTree["F_G2_e0"]), 1.0);
    EXPECT_EQ (static_cast<double> (panel.unitTree["F_G2_d0"]), 0.5);
}
