/*
 * Checks three effect panels against one table of expected identities, keys, defaults and
 * captions, and then each panel's value texts and pixel layout. The table tests attach a panel
 * through the factory to an emptied effects tree and compare the unit it creates, or resets, key
 * by key. The text tests ask a knob's slider to format given values, mostly without moving it. The
 * layout tests build the panels directly, because they need exact sizes and access to each panel's
 * own controls.
 */
#include "gui/effects/units/modulation/FX_DualCombPnl.h"
#include "gui/effects/units/pitch/FX_FreqShifterPnl.h"
#include "gui/effects/units/pitch/FX_PchShifterPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PropertyWriteLog.h"

#include <vector>

/** The dual comb, pitch shifter and frequency shifter panels: two rows of captioned knobs under
    a band. The checks every factory row shares are in FX_EveryPanelTest. */

namespace
{
using Keys = std::vector<std::pair<juce::String, double>>;

// Adds the five keys of one knob: the stem with 0 holds its value, and 1 to 4 hold its modulation
// slots, which start at zero. Stem "c" with 0.5 gives c0 = 0.5 and c1 to c4 = 0.
void addKnob (Keys& keys, const char* stem, double value)
{
    keys.emplace_back (juce::String (stem) + "0", value);
    for (int i = 1; i <= 4; ++i)
        keys.emplace_back (juce::String (stem) + juce::String (i), 0.0);
}

struct PanelCase
{
    // The number the factory is asked for; it also selects the expected panel class in the factory
    // test.
    int type;
    const char* title;
    // Serves twice: as the name of the unit's child in the effects tree and as the start of each
    // property key in it, so "F_C6_" with "i0" gives "F_C6_i0".
    const char* prefix;
    const char* extension;
    float width;
    /** Every key in the order resetToDefaults writes it, with the value attaching creates too. */
    Keys keys;
    // In knob order, so the position of a caption is also the index of its knob, and the number of
    // captions is the number of knobs expected.
    std::vector<const char*> captions;
    /** The knobs drawn from the centre of their range. */
    std::vector<int> bipolarKnobs;
};

std::vector<PanelCase> panelCases()
{
    // The keys that belong to no knob come first. With six knobs of five keys each the list
    // reaches 6 + 30 = 36 entries.
    PanelCase dualComb { 13, "DUAL COMB", "F_C6_", ".fxdcomb", 1.04f,
                         { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 }, { "i0", 0.0 }, { "j0", 0.0 }, { "k0", 0.0 } },
                         { "Delay1", "Delay2", "FB", "Tone", "Gain", "Mix" }, { 3, 4 } };
    // Single-precision defaults, widened: 0.3 is stored as 0.30000001192092896.
    for (auto [stem, value] : { std::pair { "c", 0.30000001192092896 }, { "d", 0.30000001192092896 }, { "e", 0.5 },
                                { "f", 0.5 }, { "g", 0.5 }, { "h", 0.5 } })
        addKnob (dualComb.keys, stem, value);

    // Tune (c0) starts at 0.0 and is still bipolar: it stores semitones from -12 to 12, so zero is
    // its centre. Fine has its centre at 0.5. The list ends with 3 + 20 = 23 keys.
    PanelCase pitch { 25, "PITCH SHIFTER", "F_F0_", ".fxpshifter", 0.8f, { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 } },
                      { "Tune", "Fine", "Grain Size", "Mix" }, { 0, 1 } };
    for (auto [stem, value] : { std::pair { "c", 0.0 }, { "d", 0.5 }, { "e", 0.5 }, { "f", 1.0 } })
        addKnob (pitch.keys, stem, value);

    // The sideband value g0 comes before the knobs, while its slots g1 to g4 follow them below.
    // The split must stay, since the list is also the expected order of writing. It makes 4 + 20 +
    // 4 = 28 keys.
    PanelCase freq { 26, "FREQ SHIFTER", "F_F1_", ".fxfshifter", 0.8f,
                     { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 }, { "g0", 1.0 } },
                     { "Freq", "Fine", "LR Offst", "Mix" }, { 0, 1, 2 } };
    for (auto [stem, value] : { std::pair { "c", 0.5 }, { "d", 0.5 }, { "e", 0.5 }, { "f", 1.0 } })
        addKnob (freq.keys, stem, value);
    for (const char* slot : { "g1", "g2", "g3", "g4" })
        freq.keys.emplace_back (slot, 0.0);

    return { dualComb, pitch, freq };
}

juce::String shownText (juce::Slider& slider)
{
    return slider.getTextFromValue (slider.getValue());
}

class KnobRowsPanelsTest : public FxRackFixture
{
protected:
    // The returned reference points into the panel held by made, so it is valid only until the
    // next call, which replaces that panel.
    FX_KnobRowsPanelBase& attach (int type)
    {
        made = attachAlone (type);
        auto* panel = dynamic_cast<FX_KnobRowsPanelBase*> (made.get());
        // A throw rather than an ASSERT, because gtest's fatal assertions return without a value
        // and cannot be used in a function that returns a reference. The exception fails the test
        // just the same.
        if (panel == nullptr)
            throw std::runtime_error ("the factory made no knob-rows panel of type " + std::to_string (type));
        // Clears the messages that attaching has posted, so that none of them arrives in the
        // middle of a later check.
        MessagePump::deliverPending();
        return *panel;
    }

    /** The text a knob shows for a value, as its value label draws it. */
    static juce::String textAt (FX_KnobRowsPanelBase& panel, int knob, double value)
    {
        // Formats the value without moving the slider, so neither the tree nor the undo history
        // changes.
        return panel.knobs[knob]->slider.getTextFromValue (value);
    }

    /** The panel laid out so that its content area is 300 x 250 pixels. */
    static void layOut (FX_UnitPanelBase& panel)
    {
        // The first size only serves to find where the content area starts at this height; the
        // second adds 300 to that. A content area starting at x = 20 would need a width of 320.
        // The assertions confirm that the start did not move with the width. When one fails it
        // leaves only this helper, and the calling test goes on.
        panel.setSize (400, 250);
        panel.setSize (panel.bodyArea.getX() + 300, 250);
        ASSERT_EQ (panel.bodyArea.getWidth(), 300);
        ASSERT_EQ (panel.bodyArea.getHeight(), 250);
    }

    /** A rectangle of a worked example, given inside the content area. */
    static juce::Rectangle<int> at (const FX_UnitPanelBase& panel, int x, int y, int w, int h)
    {
        // The expected numbers stay independent of whatever lies left of or above the content
        // area: with that area at (20, 0), x = 11 becomes 31.
        return juce::Rectangle<int> (x, y, w, h) + panel.bodyArea.getPosition();
    }

    // Owns the panel under test. As a member of the derived fixture it is destroyed before the
    // members of FxRackFixture, such as the tree it is attached to.
    std::unique_ptr<FX_UnitPanelBase> made;
};
} // namespace

TEST_F (KnobRowsPanelsTest, FactoryBuildsEachPanelWithItsIdentityCaptionsAndExactlyTheBindingDefaults)
{
    for (const auto& c : panelCases())
    {
        // Attaching adopts a unit that is already there, so the tree must be empty for the
        // defaults to be created. The null undo manager keeps the removal out of the history
        // checked below.
        fxTree.removeAllChildren (nullptr);
        auto& panel = attach (c.type);
        // Each line compares two truths, so the panel must be of the expected class and of neither
        // of the others.
        EXPECT_EQ (c.type == 13, dynamic_cast<FX_DualCombPnl*> (&panel) != nullptr);
        EXPECT_EQ (c.type == 25, dynamic_cast<FX_PchShifterPnl*> (&panel) != nullptr);
        EXPECT_EQ (c.type == 26, dynamic_cast<FX_FreqShifterPnl*> (&panel) != nullptr);

        EXPECT_EQ (panel.titleLabel.getText(), c.title);
        EXPECT_EQ (static_cast<double> (panel.titleLabel.getProperties()["fontsize"]), static_cast<double> (0.7f));
        EXPECT_EQ (panel.keyPrefix, c.prefix);
        EXPECT_EQ (panel.unitPresetExtension, c.extension);
        EXPECT_EQ (panel.getWidthFactor(), c.width);

        // Fatal, because the loop below uses the knob index to read the captions.
        ASSERT_EQ (panel.knobs.size(), static_cast<int> (c.captions.size()));
        for (int i = 0; i < panel.knobs.size(); ++i)
        {
            EXPECT_EQ (panel.knobLabels[i]->getText(), c.captions[static_cast<size_t> (i)]) << c.type;
            EXPECT_EQ (panel.knobs[i]->slider.getName(), c.captions[static_cast<size_t> (i)]) << c.type;
            const bool bipolar = std::find (c.bipolarKnobs.begin(), c.bipolarKnobs.end(), i) != c.bipolarKnobs.end();
            EXPECT_EQ (panel.knobs[i]->slider.getProperties().contains ("biflag"), bipolar) << c.type << " " << i;
        }

        const auto tree = fxTree.getChildWithName (c.prefix);
        // ValueTree equality means the same shared node, not equal contents: the panel must work
        // on the very child found in the effects tree.
        ASSERT_EQ (tree, panel.unitTree) << c.type;
        // The count catches surplus keys, which the loop over the expected ones cannot see: 36, 23
        // and 28 for the three panels.
        EXPECT_EQ (tree.getNumProperties(), static_cast<int> (c.keys.size())) << c.type;
        for (const auto& [suffix, value] : c.keys)
        {
            ASSERT_TRUE (tree.hasProperty (c.prefix + suffix)) << c.type << " " << suffix;
            EXPECT_EQ (static_cast<double> (tree[juce::Identifier (c.prefix + suffix)]), value) << c.type << " " << suffix;
        }
        EXPECT_FALSE (undoManager.canUndo()) << c.type;

        // A second panel of the type adopts the unit with its values: no second child.
        panel.unitTree.setProperty (c.prefix + juce::String ("e0"), 0.125, nullptr);
        auto again = attachAlone (c.type);
        EXPECT_EQ (fxTree.getNumChildren(), 1) << c.type;
        EXPECT_EQ (again->unitTree, panel.unitTree) << c.type;
        // Knob 2 is bound to e0 in all three panels, since their knobs take the stems c, d, e and
        // so on. 0.125 is exact in binary and no panel's default, so it can only have come from
        // the existing unit.
        EXPECT_EQ (dynamic_cast<FX_KnobRowsPanelBase&> (*again).knobs[2]->slider.getValue(), 0.125) << c.type;
    }
}

TEST_F (KnobRowsPanelsTest, InitializeWritesEveryKeyInOrderWithoutAnUndoStep)
{
    for (const auto& c : panelCases())
    {
        fxTree.removeAllChildren (nullptr);
        auto& panel = attach (c.type);
        auto tree = panel.unitTree;

        // Away from every default, through the undo manager as an edit would be.
        for (const auto& [suffix, value] : c.keys)
            tree.setProperty (c.prefix + suffix, value == 0.0 ? 1.0 : 0.0, &undoManager);
        // Lets the controls settle on the changed values before logging starts, so that no late
        // reaction of theirs lands among the logged writes. Each key was moved off its default (0
        // to 1, anything else to 0) because a ValueTree reports a write only when the value
        // changes; a key left at its default would be missing from the log.
        MessagePump::deliverPending();
        // The edits above were undoable. Without this, canUndo at the end would be true whatever
        // the reset did.
        undoManager.clearUndoHistory();

        juce::StringArray written;
        {
            // The scope ends the logging right after the reset; the keys are copied out before the
            // log is destroyed.
            PropertyWriteLog log (tree);
            panel.handleUnitMenuResult (KwRackUnitPanelBase::initialiseMenuId); // "Initialize"
            written = log.keys;
        }

        juce::StringArray expected;
        for (const auto& [suffix, value] : c.keys)
        {
            expected.add (c.prefix + suffix);
            // The reset writes doubles throughout, also for on/off keys such as a0, where a toggle
            // click stores a bool.
            EXPECT_TRUE (tree[juce::Identifier (c.prefix + suffix)].isDouble()) << c.type << " " << suffix;
            EXPECT_EQ (static_cast<double> (tree[juce::Identifier (c.prefix + suffix)]), value) << c.type << " " << suffix;
        }
        // Compares names, number and order at once, so a key written twice or out of turn fails as
        // well.
        EXPECT_EQ (written, expected) << c.type;
        EXPECT_FALSE (undoManager.canUndo()) << c.type;
    }
}

TEST_F (KnobRowsPanelsTest, DualCombTextsAndEachLongToggleSwitchesOnlyItsOwnDelayRange)
{
    auto& panel = dynamic_cast<FX_DualCombPnl&> (attach (13));
    auto& long1 = panel.toggles[FX_DualCombPnl::long1Toggle];
    auto& long2 = panel.toggles[FX_DualCombPnl::long2Toggle];

    EXPECT_EQ (long1.getButtonText(), "Long");
    EXPECT_EQ (long2.getButtonText(), "Long");
    EXPECT_EQ (panel.toggles[FX_DualCombPnl::crossFeedbackToggle].getButtonText(), "XFB");
    EXPECT_EQ (panel.toggles[FX_DualCombPnl::crossFeedbackToggle].getTooltip(), "Cross feedback switch");

    // The delay knobs at their defaults, the top (expCurve20 ends just under 1) and the bottom.
    const double stored = static_cast<double> (0.3f);
    struct DelayCase
    {
        double value;
        const char* shortText;
        const char* longText;
    };
    // Both ranges start at 1 ms and end at 35 or 300 ms, and share one curve. At the default it
    // has covered about 0.077 of the range: 1 + 34 x 0.077 is about 3.6 ms, and 1 + 299 x 0.077 is
    // about 24 ms.
    for (const auto& d : { DelayCase { stored, "3.6 ms", "23.94 ms" }, { 1.0, "35 ms", "300 ms" }, { 0.0, "1 ms", "1 ms" } })
    {
        // Both start short in each round, since the previous round leaves the second toggle on.
        long1.setToggleState (false, juce::sendNotification);
        long2.setToggleState (false, juce::sendNotification);
        EXPECT_EQ (textAt (panel, FX_DualCombPnl::delay1Knob, d.value), d.shortText);
        EXPECT_EQ (textAt (panel, FX_DualCombPnl::delay2Knob, d.value), d.shortText);

        // With one toggle on at a time, a delay knob that listened to the wrong toggle would show
        // the wrong range here or in the mirrored step below.
        long1.setToggleState (true, juce::sendNotification);
        EXPECT_EQ (textAt (panel, FX_DualCombPnl::delay1Knob, d.value), d.longText);
        EXPECT_EQ (textAt (panel, FX_DualCombPnl::delay2Knob, d.value), d.shortText);

        long1.setToggleState (false, juce::sendNotification);
        long2.setToggleState (true, juce::sendNotification);
        EXPECT_EQ (textAt (panel, FX_DualCombPnl::delay1Knob, d.value), d.shortText);
        EXPECT_EQ (textAt (panel, FX_DualCombPnl::delay2Knob, d.value), d.longText);
    }

    // A click writes the toggle's key through the undo manager; its undo brings the short text back.
    long1.setToggleState (false, juce::sendNotification);
    long2.setToggleState (false, juce::sendNotification);
    // Leaves the click below as the only undoable step, so one undo must return exactly to the
    // short range.
    undoManager.clearUndoHistory();
    long1.triggerClick();
    // triggerClick posts the click, so the toggle changes only once messages run.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return long1.getToggleState(); }, 2000));
    EXPECT_TRUE (static_cast<bool> (panel.unitTree["F_C6_i0"]));
    EXPECT_EQ (shownText (panel.knobs[FX_DualCombPnl::delay1Knob]->slider), "23.94 ms");
    ASSERT_TRUE (undoManager.undo());
    MessagePump::deliverPending();
    EXPECT_FALSE (long1.getToggleState());
    EXPECT_EQ (shownText (panel.knobs[FX_DualCombPnl::delay1Knob]->slider), "3.6 ms");

    struct TextCase
    {
        int knob;
        double value;
        const char* expected;
    };
    // The values just off the centre pin down sign and rounding. Tone at 0.5001 is 0.02 above zero
    // and reads "+0", because the sign survives the rounding, while the exact centre has no sign.
    // Gain just below its centre reads "-0.1 dB", not a signed zero.
    const TextCase texts[] {
        { FX_DualCombPnl::feedbackKnob, 0.5, "50" },
        { FX_DualCombPnl::feedbackKnob, 0.025, "2" },
        { FX_DualCombPnl::toneKnob, 0.0, "-100" },
        { FX_DualCombPnl::toneKnob, 0.5, "0" },
        { FX_DualCombPnl::toneKnob, 0.5001, "+0" },
        { FX_DualCombPnl::toneKnob, 1.0, "+100" },
        { FX_DualCombPnl::gainKnob, 0.5, "0 dB" },
        { FX_DualCombPnl::gainKnob, 0.4999, "-0.1 dB" },
        { FX_DualCombPnl::gainKnob, 1.0, "+12 dB" },
        { FX_DualCombPnl::mixKnob, 0.5, "50 %" },
    };
    for (const auto& t : texts)
        EXPECT_EQ (textAt (panel, t.knob, t.value), t.expected) << t.knob << " at " << t.value;
}

TEST_F (KnobRowsPanelsTest, PitchShifterTuneStoresSemitonesAndEveryKnobReadsItsText)
{
    auto& panel = attach (25);
    auto& tune = panel.knobs[FX_PchShifterPnl::tuneKnob]->slider;

    // The slider works in whole semitones rather than 0 to 1, so the value set, the value stored
    // and the number shown are the same.
    EXPECT_EQ (tune.getMinimum(), -12.0);
    EXPECT_EQ (tune.getMaximum(), 12.0);
    EXPECT_EQ (tune.getInterval(), 1.0);
    EXPECT_EQ (static_cast<double> (panel.knobLabels[FX_PchShifterPnl::grainKnob]->getProperties()["fontsize"]), 0.75);

    for (auto [value, text] : { std::pair { -12.0, "-12 st" }, { 0.0, "0 st" }, { 12.0, "+12 st" } })
    {
        tune.setValue (value, juce::sendNotificationSync);
        EXPECT_EQ (static_cast<double> (panel.unitTree["F_F0_c0"]), value);
        EXPECT_EQ (shownText (tune), text);
    }

    struct TextCase
    {
        int knob;
        double value;
        const char* expected;
    };
    // Fine reads (value - 0.5) x 100 cents, so 0.505 is half a cent and rounds to "+0". Grain size
    // runs linearly from 5 to 150 ms: 5 + 0.5 x 145 = 77.5.
    const TextCase texts[] {
        // Cents: the knob beside it spans whole semitones.
        { FX_PchShifterPnl::fineKnob, 0.0, "-50 ct" },
        { FX_PchShifterPnl::fineKnob, 0.5, "0 ct" },
        { FX_PchShifterPnl::fineKnob, 0.505, "+0 ct" },
        { FX_PchShifterPnl::fineKnob, 1.0, "+50 ct" },
        { FX_PchShifterPnl::grainKnob, 0.0, "5 ms" },
        // 77.5 goes to the even neighbour.
        { FX_PchShifterPnl::grainKnob, 0.5, "78 ms" },
        { FX_PchShifterPnl::grainKnob, 1.0, "150 ms" },
        { FX_PchShifterPnl::mixKnob, 1.0, "100 %" },
    };
    for (const auto& t : texts)
        EXPECT_EQ (textAt (panel, t.knob, t.value), t.expected) << t.knob << " at " << t.value;
}

TEST_F (KnobRowsPanelsTest, FrequencyShifterKnobsReadTheShiftTheUnitApplies)
{
    auto& panel = dynamic_cast<FX_FreqShifterPnl&> (attach (26));

    struct TextCase
    {
        int knob;
        double value;
        const char* expected;
    };
    // Freq mirrors around 0.5 and is not linear: 0.75, halfway to the top, reads 183.7 Hz and not
    // 500, and the smallest step off the centre already reads about 1 Hz. Fine and offset are
    // linear: (0.505 - 0.5) x 200 = 1 Hz, and (0.25 - 0.5) x 60 = -15 %.
    const TextCase texts[] {
        { FX_FreqShifterPnl::freqKnob, 0.5, "0 Hz" },
        { FX_FreqShifterPnl::freqKnob, 0.5001, "+1.03Hz" },
        { FX_FreqShifterPnl::freqKnob, 0.6, "+44.19Hz" },
        { FX_FreqShifterPnl::freqKnob, 0.75, "+183.7Hz" },
        { FX_FreqShifterPnl::freqKnob, 0.25, "-183.7Hz" },
        { FX_FreqShifterPnl::freqKnob, 1.0, "+1kHz" },
        { FX_FreqShifterPnl::freqKnob, 0.0, "-1kHz" },
        // The fine shift reads the hertz the unit shifts by, up to 100 either way.
        { FX_FreqShifterPnl::fineKnob, 0.5, "0 Hz" },
        { FX_FreqShifterPnl::fineKnob, 0.0, "-100 Hz" },
        { FX_FreqShifterPnl::fineKnob, 1.0, "+100 Hz" },
        { FX_FreqShifterPnl::fineKnob, 0.505, "+1 Hz" },
        { FX_FreqShifterPnl::fineKnob, 0.5001, "+0 Hz" },
        { FX_FreqShifterPnl::offsetKnob, 0.5, "0 %" },
        { FX_FreqShifterPnl::offsetKnob, 0.25, "-15 %" },
        { FX_FreqShifterPnl::offsetKnob, 0.0, "-30 %" },
        { FX_FreqShifterPnl::offsetKnob, 1.0, "+30 %" },
        { FX_FreqShifterPnl::mixKnob, 1.0, "100 %" },
    };
    for (const auto& t : texts)
        EXPECT_EQ (textAt (panel, t.knob, t.value), t.expected) << t.knob << " at " << t.value;

    // The sideband slider and its slots are on "g0" .. "g4".
    EXPECT_EQ (panel.sidebandSlider.getValue(), 1.0);
    panel.sidebandSlider.setValue (0.25, juce::sendNotificationSync);
    EXPECT_EQ (static_cast<double> (panel.unitTree["F_F1_g0"]), 0.25);
    // The slot keys go in pairs of source and amount: g1 and g2 for slot 0, g3 and g4 for slot 1.
    // So g3 must show up as the source of slot 1.
    panel.unitTree.setProperty ("F_F1_g3", 5.0, nullptr);
    EXPECT_EQ (panel.sidebandSlots.getModSlot (1).getSourceSlider().getValue(), 5.0);
    EXPECT_EQ (panel.sidebandSlider.getTooltip(),
               "Controls the mix balance between the lower sideband and the higer sideband");
    EXPECT_EQ (panel.downIcon.getText(), "Down");
    EXPECT_EQ (panel.upIcon.getText(), "Up");
    // Compares addresses: the icon must use the panel's own svgLabelLook object, not another one
    // of the same class.
    EXPECT_EQ (&panel.downIcon.getLookAndFeel(), &panel.svgLabelLook.get());
}

TEST_F (KnobRowsPanelsTest, WorkedLayoutsOfTheBandsAndKnobRows)
{
    {
        // Each panel lives in its own block and is gone before the next one is built on the same
        // tree.
        FX_DualCombPnl panel (13, &fxData);
        panel.attachToState (fxTree, &binder);
        layOut (panel);

        // Each column is 85 wide with a gap of 11: 11 + 85 + 11 = 107, then 203. Knobs are
        // numbered along the rows, so i + 3 is the knob below knob i.
        const int columns[] { 11, 107, 203 };
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (panel.knobLabels[i]->getBounds(), at (panel, columns[i], 64, 85, 22)) << i;
            EXPECT_EQ (panel.knobs[i]->getBounds(), at (panel, columns[i], 88, 85, 64)) << i;
            EXPECT_EQ (panel.knobLabels[i + 3]->getBounds(), at (panel, columns[i], 155, 85, 24)) << i;
            EXPECT_EQ (panel.knobs[i + 3]->getBounds(), at (panel, columns[i], 179, 85, 64)) << i;
            // Each toggle above its knob, in the band.
            EXPECT_EQ (panel.toggles[static_cast<size_t> (i)].getBounds(), at (panel, columns[i], 17, 85, 32)) << i;
        }
    }
    {
        FX_PchShifterPnl panel (25, &fxData);
        panel.attachToState (fxTree, &binder);
        layOut (panel);

        // A margin of 7 on both sides leaves 300 - 14 = 286. The drawable has float bounds, hence
        // the rounding before the comparison.
        EXPECT_EQ (panel.bandShape.getDrawableBounds().toNearestInt(), at (panel, 7, 7, 286, 49));
        // Two columns and their gap take 101 % of the width: the first starts a pixel left of the margin.
        const int columns[] { 6, 160 };
        // 101 % of 286 is about 289, which centred starts 1.4 left of the margin: 7 - 1.4 rounds
        // to 6. The second column ends at 160 + 134 = 294, one pixel past the band's right edge at
        // 293.
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ (panel.knobLabels[i]->getBounds(), at (panel, columns[i], 66, 134, 22)) << i;
            EXPECT_EQ (panel.knobs[i]->getBounds(), at (panel, columns[i], 90, 134, 63)) << i;
            EXPECT_EQ (panel.knobLabels[i + 2]->getBounds(), at (panel, columns[i], 156, 134, 24)) << i;
            EXPECT_EQ (panel.knobs[i + 2]->getBounds(), at (panel, columns[i], 180, 134, 63)) << i;
        }
    }
    {
        FX_FreqShifterPnl panel (26, &fxData);
        panel.attachToState (fxTree, &binder);
        layOut (panel);

        EXPECT_EQ (panel.bandShape.getDrawableBounds().toNearestInt(), at (panel, 7, 7, 286, 58));
        // The slots take the right end of the band. The icons, the label and the slider share what
        // is left of them, from x = 9 to 245, which leaves a gap of 4 before the slots at 249.
        EXPECT_EQ (panel.sidebandSlots.getBounds(), at (panel, 249, 12, 42, 48));
        EXPECT_EQ (panel.downIcon.getBounds(), at (panel, 9, 12, 23, 23));
        EXPECT_EQ (panel.upIcon.getBounds(), at (panel, 222, 12, 23, 23));
        // Centred between the icons: 9 pixels free after the down icon, which ends at 32, and 9
        // before the up icon at 222.
        EXPECT_EQ (panel.sidebandLabel.getBounds(), at (panel, 41, 12, 172, 23));
        EXPECT_EQ (panel.sidebandSlider.getBounds(), at (panel, 9, 37, 236, 23));

        const int columns[] { 6, 157 };
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ (panel.knobLabels[i]->getBounds(), at (panel, columns[i], 72, 137, 21)) << i;
            EXPECT_EQ (panel.knobs[i]->getBounds(), at (panel, columns[i], 95, 137, 61)) << i;
            EXPECT_EQ (panel.knobLabels[i + 2]->getBounds(), at (panel, columns[i], 159, 137, 23)) << i;
            EXPECT_EQ (panel.knobs[i + 2]->getBounds(), at (panel, columns[i], 182, 137, 61)) << i;
        }
    }
}

TEST_F (KnobRowsPanelsTest, EveryControlKeepsAnEmptyOrInsideRectangleAtAnySize)
{
    FX_DualCombPnl dualComb (13, &fxData);
    FX_PchShifterPnl pitch (25, &fxData);
    FX_FreqShifterPnl freq (26, &fxData);

    // The three can share one effects tree because each attaches under its own prefix and so gets
    // its own unit child.
    for (auto* panel : std::initializer_list<FX_KnobRowsPanelBase*> { &dualComb, &pitch, &freq })
    {
        panel->attachToState (fxTree, &binder);

        // Besides one ordinary size, these are very flat, very narrow and tiny panels, where
        // margins and gaps use up the space and a plain subtraction would give negative sizes.
        for (auto [w, h] : { std::pair { 320, 250 }, { 900, 40 }, { 40, 400 }, { 60, 30 }, { 20, 12 }, { 3, 2 } })
        {
            panel->setSize (w, h);
            // The pitch and frequency shifters' two columns and their gap take 101 % of the
            // width, centred: with the narrow margin of a low panel they may reach past its sides.
            const auto allowed = panel->getLocalBounds().expanded (panel == &dualComb ? 0 : w / 200 + 1, 0);
            // Half of the extra 1 % falls on each side, which is w / 200, plus one pixel for
            // rounding: 2 pixels at width 320 and 5 at 900. The dual comb gets no allowance.
            // Height gets none in any panel.
            for (auto* child : panel->getChildren())
            {
                // Drawings size themselves to their paths.
                if (dynamic_cast<juce::Drawable*> (child) != nullptr)
                    continue;
                // Checked apart from the position, because a rectangle with a negative size also
                // counts as empty and would pass the next check unnoticed.
                EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);
                EXPECT_TRUE (child->getBounds().isEmpty() || allowed.contains (child->getBounds()))
                    << panel->unitId << " " << w << " x " << h << " " << typeid (*child).name() << " "
                    << child->getBounds().toString();
            }
        }
    }
}
