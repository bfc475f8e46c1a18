/*
 * Checks what a fresh limiter panel shows on its three knobs, what a reset writes, and how the
 * rows divide the column. The first test works on a panel attached to the rig's tree, since the
 * reset goes through the unit's keys; it moves the keys off their defaults and logs the writes, so
 * that both order and exact values can be compared. The layout test only creates a panel and
 * resizes it, as the bounds need no tree.
 */
#include "gui/effects/units/dynamics/FX_LimiterPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/PropertyWriteLog.h"

#include <utility>
#include <vector>

namespace
{
using LimiterPanelTest = FxRackFixture;

juce::String textOf (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }
} // namespace

TEST_F (LimiterPanelTest, FreshKnobsShowTheirDefaultsAndResetWritesTheSinglePrecisionDefaults)
{
    auto made = attachAlone (30);
    auto& panel = dynamic_cast<FX_LimiterPnl&> (*made);

    struct Knob { const char* caption; const char* text; const char* tooltip; bool bipolar; };
    const Knob knobs[] { { "Threshold", "-1 dB", "Sets the threshold level", false },
                         { "InGain", "0 dB", "Sets the input gain", true },
                         { "Release", "559.1 ms", "Sest the release time", false } };
    for (int i = 0; i < 3; ++i)
    {
        auto& slider = panel.knobs[i]->slider;
        EXPECT_EQ (panel.captions[i]->getText(), knobs[i].caption);
        EXPECT_EQ (slider.getName(), knobs[i].caption);
        EXPECT_EQ (textOf (slider), knobs[i].text) << i;
        EXPECT_EQ (slider.getTooltip(), knobs[i].tooltip) << i;
        // The flag counts by its presence, not its value, and of the three knobs only InGain may
        // carry it.
        EXPECT_EQ (slider.getProperties().contains ("biflag"), knobs[i].bipolar) << i;
    }

    std::vector<std::pair<juce::String, double>> defaults { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 } };
    // The long decimals are 0.84f and 0.7f widened to double. Plain 0.84 or 0.7 would fail the
    // exact comparison below.
    const std::pair<const char*, double> values[] { { "c", 0.8399999737739563 }, { "d", 0.5 }, { "e", 0.699999988079071 } };
    for (const auto& [stem, value] : values)
        for (int i = 0; i <= 4; ++i)
            defaults.emplace_back (juce::String (stem) + juce::String (i), i == 0 ? value : 0.0);

    juce::StringArray expected;
    for (const auto& [suffix, value] : defaults)
    {
        expected.add ("F_G3_" + suffix);
        // No default is 0.25, so each reset write is a real change. A ValueTree does not notify
        // its listeners when a property is set to the value it already holds.
        panel.unitTree.setProperty (expected.strings.getLast(), 0.25, nullptr);
    }
    // Empties the history first, so that canUndo() below can only report steps the reset itself
    // added.
    undoManager.clearUndoHistory();

    PropertyWriteLog log (panel.unitTree);
    panel.resetToDefaults();
    EXPECT_EQ (log.keys, expected);
    EXPECT_FALSE (undoManager.canUndo());
    for (const auto& [suffix, value] : defaults)
        EXPECT_EQ (static_cast<double> (panel.unitTree[juce::Identifier ("F_G3_" + suffix)]), value) << suffix;
    EXPECT_EQ (textOf (panel.knobs[0]->slider), "-1 dB");
}

TEST_F (LimiterPanelTest, RowsFillTheColumnWithCaptionsAboveTheirKnobs)
{
    auto made = FxUnitPanelFactory::create (30, &fxData);
    auto& panel = dynamic_cast<FX_LimiterPnl&> (*made);

    // Content 318 high: margin 9, a reduced height of 300, rows of 96 with gaps of 6 and no
    // leftover; the caption area is 25 high, the caption 23 of it, the knob 71.
    panel.setSize (200, 318);
    // 3 % of 318 is 9.54, cut to 9, and it comes off both sides, hence 18 from the width.
    const int x = panel.bodyArea.getX() + 9, w = panel.bodyArea.getWidth() - 18;
    for (int i = 0; i < 3; ++i)
    {
        // The tops are 9, 111 and 213, so the last row ends at 309 and leaves the same 9 pixels
        // below it.
        const int top = 9 + i * (96 + 6);
        EXPECT_EQ (panel.captions[i]->getBounds(), juce::Rectangle<int> (x, top, w, 23)) << i;
        EXPECT_EQ (panel.knobs[i]->getBounds(), juce::Rectangle<int> (x, top + 25, w, 71)) << i;
    }

    // The margin is 3 % of the content height, kept within 1 .. 12.
    for (const auto& [height, margin] : { std::pair<int, int> { 20, 1 }, { 1000, 12 } })
    {
        // 3 % of 20 is 0.6, raised to 1, and 3 % of 1000 is 30, lowered to 12, so the two heights
        // reach both limits.
        panel.setSize (200, height);
        EXPECT_EQ (panel.captions[0]->getX(), panel.bodyArea.getX() + margin) << height;
        EXPECT_EQ (panel.captions[0]->getRight(), panel.bodyArea.getRight() - margin) << height;
    }
}
