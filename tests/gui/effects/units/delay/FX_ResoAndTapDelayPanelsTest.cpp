/*
 * Runs the simple, resonator and multi-tap delay panels through one templated fixture, which
 * attaches a panel to the shared rack tree and records what a reset writes. The expected writes
 * are built from the common delay keys plus whatever the panel type adds after them, so a change
 * to the shared reset shows up in the tests of all three types. Other tests compare knob texts,
 * enabled states, preset handling and layout, and one checks what the factory builds for each type
 * number.
 */
#include "gui/effects/units/delay/FX_MTapDLPnl.h"
#include "gui/effects/units/delay/FX_ResoDLPnl.h"
#include "gui/effects/units/delay/FX_SmpDLPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PropertyWriteLog.h"

namespace
{
/** A delay panel on the rig's effect rack tree, at the size a 181-pixel rack gives it. */
template <typename Panel, int type>
class DelayPanelRig : public FxRackFixture
{
protected:
    DelayPanelRig()
    {
        // The width follows from the panel's own factor: 1.95 gives 352.95 and so 353 pixels, 1.3
        // gives 235.3 and so 235.
        panel.setSize (juce::roundToInt (181 * panel.getWidthFactor()), 181);
    }

    void attach()
    {
        panel.attachToState (fxTree, &binder);
        MessagePump::deliverPending();
    }

    juce::var key (const juce::String& suffix) const { return panel.unitTree[juce::Identifier (panel.keyPrefix + suffix)]; }

    // Formats the value directly instead of moving the slider, which would clamp it to its range
    // first. That lets a test ask for the text of an out-of-range value.
    static juce::String textOf (KwModulatableKnob& knob, double value)
    {
        return knob.slider.getTextFromValue (value);
    }

    /** The keys a reset writes, in order: every key is first set to 0.9, so that each write
        shows as a change. */
    juce::StringArray keysWrittenByReset()
    {
        // Needs an attached panel, since it walks the properties already in the tree. Overwriting
        // existing names leaves their number unchanged, so the loop stays valid. The attached
        // values are lost, so a test must check them before calling this.
        for (int i = 0; i < panel.unitTree.getNumProperties(); ++i)
            panel.unitTree.setProperty (panel.unitTree.getPropertyName (i), 0.9, nullptr);

        // Comes after the 0.9 writes and before the reset, so that a caller's canUndo() check
        // concerns the reset only.
        undoManager.clearUndoHistory();
        PropertyWriteLog log (panel.unitTree);
        panel.resetToDefaults();
        return log.keys;
    }

    Panel panel { type, &fxData };
};

using ResoDelayPanelTest = DelayPanelRig<FX_ResoDLPnl, 3>;
using MultiTapDelayPanelTest = DelayPanelRig<FX_MTapDLPnl, 5>;
using SimpleDelayPanelTest = DelayPanelRig<FX_SmpDLPnl, 1>;

/** The keys the shared delay reset writes, in its order. */
juce::StringArray delayResetKeys (const juce::String& prefix)
{
    // The comparison is ordered and case-sensitive: a0 and A0 are two keys, and the suffix 0 alone
    // gives a key such as F_B0_0. In total there are 10 single keys, 8 stems with 5 indices each,
    // then w0 and x0, which makes 52.
    juce::StringArray keys;
    for (auto* suffix : { "0", "a0", "z0", "A0", "d0", "e0", "h0", "i0", "n0", "o0" })
        keys.add (prefix + suffix);
    for (auto* stem : { "j", "k", "c", "l", "f", "g", "m", "u" })
        for (int i = 0; i <= 4; ++i)
            keys.add (prefix + stem + juce::String (i));
    keys.add (prefix + "w0");
    keys.add (prefix + "x0");
    return keys;
}
} // namespace

TEST (DelayPanelFactory, BuildsTheSimpleResonatorAndMultiTapDelaysWithTheirIdentity)
{
    const struct
    {
        int type;
        const char* title;
        const char* prefix;
        const char* extension;
        float width;
        float titleSize;
    } rows[] {
        { 1, "SIMPLE DLY", "F_B0_", ".fxsmpdl", 1.3f, 0.76f },
        { 3, "RESO DLY", "F_B2_", ".fxresdl", 1.95f, 0.75f },
        { 5, "MTAP DLY", "F_B4_", ".fxmtapdl", 1.3f, 0.76f },
    };

    for (const auto& row : rows)
    {
        // Nothing is attached here, so the title, prefix, tree type and extension must already be
        // in place once the panel is constructed.
        const auto panel = FxUnitPanelFactory::create (row.type, nullptr);
        ASSERT_NE (panel, nullptr) << row.type;
        EXPECT_EQ (panel->titleLabel.getText(), row.title);
        EXPECT_EQ (panel->keyPrefix, row.prefix);
        EXPECT_EQ (panel->unitTree.getType().toString(), row.prefix);
        EXPECT_EQ (panel->unitPresetExtension, row.extension);
        EXPECT_EQ (panel->getWidthFactor(), row.width);
        // The property holds a double, so the float is widened before comparing; 0.76f widened is
        // not the same number as the double 0.76.
        EXPECT_EQ (panel->titleLabel.getProperties()["fontsize"], juce::var (static_cast<double> (row.titleSize)));
    }

    // The panel is destroyed at the end of the statement, so the pointer may only be compared with
    // null.
    EXPECT_NE (dynamic_cast<FX_SmpDLPnl*> (FxUnitPanelFactory::create (1, nullptr).get()), nullptr);
    EXPECT_NE (dynamic_cast<FX_ResoDLPnl*> (FxUnitPanelFactory::create (3, nullptr).get()), nullptr);
    EXPECT_NE (dynamic_cast<FX_MTapDLPnl*> (FxUnitPanelFactory::create (5, nullptr).get()), nullptr);
}

TEST_F (ResoDelayPanelTest, KnobTextsNameTheNoteAndCountCents)
{
    attach();
    auto& k = panel.resoKnobs;

    // A note's octave is the value divided by 12, less one: 61 gives 5 with remainder 1, hence
    // C#4. Cents are the distance from 0.5 times 100, so 0.25 gives -25. The sign is chosen before
    // the fraction is cut: 0.5001 is 0.01 cents up and reads +0 ct, while exactly 0.5 has no sign.
    const struct
    {
        int knob;
        double value;
        const char* text;
    } cases[] {
        { FX_ResoDLPnl::noteKnob, 36.0, "C2" },     { FX_ResoDLPnl::noteKnob, 0.0, "C-1" },
        { FX_ResoDLPnl::noteKnob, 11.0, "B-1" },    { FX_ResoDLPnl::noteKnob, 12.0, "C0" },
        { FX_ResoDLPnl::noteKnob, 61.0, "C#4" },    { FX_ResoDLPnl::noteKnob, 72.0, "C5" },
        { FX_ResoDLPnl::fineKnob, 0.5, "0 ct" },    { FX_ResoDLPnl::fineKnob, 0.0, "-50 ct" },
        { FX_ResoDLPnl::fineKnob, 1.0, "+50 ct" },  { FX_ResoDLPnl::fineKnob, 0.25, "-25 ct" },
        { FX_ResoDLPnl::fineKnob, 0.5001, "+0 ct" }, { FX_ResoDLPnl::decayKnob, 0.5, "50" },
        { FX_ResoDLPnl::colorKnob, 0.8, "80" },
        // Whole hundredths, cut rather than rounded.
        { FX_ResoDLPnl::decayKnob, 0.559, "55" },   { FX_ResoDLPnl::colorKnob, 0.999, "99" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (textOf (k[(size_t) c.knob], c.value), c.text) << c.knob << " at " << c.value;

    // A stored note outside the knob's range (a hand-edited preset) still names a note.
    EXPECT_EQ (textOf (k[FX_ResoDLPnl::noteKnob], 200.0), "C5");
    // The text is held to the ends of the range: 200 reads like 72 and -3 like 0.
    EXPECT_EQ (textOf (k[FX_ResoDLPnl::noteKnob], -3.0), "C-1");
}

TEST_F (ResoDelayPanelTest, AttachCreatesTheResonatorKeysAndResetRestoresThemAfterTheDelayKeys)
{
    attach();
    EXPECT_TRUE (static_cast<bool> (key ("t0")));
    EXPECT_EQ (static_cast<double> (key ("p0")), 36.0);
    EXPECT_EQ (static_cast<double> (key ("q0")), 0.5);
    EXPECT_EQ (static_cast<double> (key ("r0")), 0.5);
    EXPECT_EQ (static_cast<double> (key ("s0")), 0.800000011920929);
    EXPECT_EQ (static_cast<double> (key ("c0")), 0.5);
    EXPECT_EQ (panel.resoKnobs[FX_ResoDLPnl::fineKnob].slider.getProperties()["biflag"], juce::var (1.0));
    // The property must be absent here, not merely zero.
    EXPECT_FALSE (panel.resoKnobs[FX_ResoDLPnl::noteKnob].slider.getProperties().contains ("biflag"));

    // A second panel of the type takes the existing unit with its values.
    panel.unitTree.setProperty ("F_B2_p0", 48.0, nullptr);
    FX_ResoDLPnl second { 3, &fxData };
    second.attachToState (fxTree, &binder);
    // Still one child, so the second panel found the F_B2_ unit instead of appending another.
    EXPECT_EQ (fxTree.getNumChildren(), 1);
    // ValueTree equality means the same underlying node, so this fails for a copy with equal
    // contents.
    EXPECT_EQ (second.unitTree, panel.unitTree);
    EXPECT_EQ (second.resoKnobs[FX_ResoDLPnl::noteKnob].slider.getValue(), 48.0);

    // The second panel is still attached to the same tree during this reset, so the exact list
    // below also shows that it adds no writes of its own.
    const auto written = keysWrittenByReset();

    auto expected = delayResetKeys ("F_B2_");
    // The switch has a single key without slots and is written between the delay keys and the knob
    // keys.
    expected.add ("F_B2_t0");
    for (auto* stem : { "p", "q", "r", "s" })
        for (int i = 0; i <= 4; ++i)
            expected.add ("F_B2_" + juce::String (stem) + juce::String (i));
    EXPECT_EQ (written, expected);
    EXPECT_FALSE (undoManager.canUndo());

    // The type is checked separately because a bool true would also cast to 1.
    EXPECT_TRUE (key ("t0").isInt());
    EXPECT_EQ (static_cast<int> (key ("t0")), 1);
    EXPECT_EQ (static_cast<double> (key ("p0")), 36.0);
    EXPECT_EQ (static_cast<double> (key ("s0")), 0.800000011920929);
    EXPECT_EQ (static_cast<double> (key ("s4")), 0.0);
    // No messages are delivered between the reset and these reads, so the controls must have
    // followed the tree at once.
    EXPECT_TRUE (panel.resonatorToggle.getToggleState());
    EXPECT_EQ (panel.resoKnobs[FX_ResoDLPnl::noteKnob].slider.getValue(), 36.0);
}

TEST_F (ResoDelayPanelTest, PowerSwitchesTheSectionAndTheResonatorSwitchNothing)
{
    attach();
    std::vector<juce::Component*> section { &panel.headerLabel, &panel.resonatorToggle };
    for (size_t i = 0; i < panel.resoKnobs.size(); ++i)
        section.insert (section.end(), { &panel.resoLabels[i], &panel.resoKnobs[i] });

    // Ends with power on, which the click below depends on: a disabled button ignores
    // triggerClick().
    for (const bool on : { false, true })
    {
        panel.powerButton.setToggleState (on, juce::sendNotificationSync);
        for (size_t i = 0; i < section.size(); ++i)
            EXPECT_EQ (section[i]->isEnabled(), on) << i << " power " << on;
        EXPECT_EQ (panel.delayKnobs[FX_DelayPanelBase::timeColumn].isEnabled(), on);
    }

    panel.resonatorToggle.triggerClick();
    // triggerClick() only posts a message, so the key does not change until the queue is
    // delivered. The switch was on after attaching, so one click turns it off.
    MessagePump::deliverPending();
    EXPECT_FALSE (static_cast<bool> (key ("t0")));
    for (auto& knob : panel.resoKnobs)
        EXPECT_TRUE (knob.isEnabled());
}

TEST_F (ResoDelayPanelTest, PresetsLeaveEverySlotKeyAlone)
{
    attach();

    juce::StringArray expected { "a0", "b0", "z0", "z1" };
    for (auto* stem : { "j", "k", "c", "l", "f", "g", "m", "u", "p", "q", "r", "s" })
        for (int i = 1; i <= 4; ++i)
            expected.add (juce::String (stem) + juce::String (i));
    expected.sort (false);
    // Sorted as a copy, which leaves the panel's own list in its order.
    auto keys = panel.commonKeys;
    keys.sort (false);
    EXPECT_EQ (keys, expected);

    // The slot value 5.0 differs from the preset's 1.0, so an overwrite would show. The keys p0
    // and t0 are not in commonKeys and do take the preset's values.
    panel.unitTree.setProperty ("F_B2_q3", 5.0, nullptr);
    juce::ValueTree preset ("Preset");
    preset.setProperty ("p0", 48.0, nullptr).setProperty ("q3", 1.0, nullptr).setProperty ("t0", false, nullptr);
    panel.applyUnitPreset (preset);

    EXPECT_EQ (static_cast<double> (key ("p0")), 48.0);
    EXPECT_EQ (static_cast<double> (key ("q3")), 5.0);
    EXPECT_FALSE (static_cast<bool> (key ("t0")));
}

TEST_F (ResoDelayPanelTest, TheSectionSitsRightOfTheDelayControlsWithTheSwitchBeforeItsCaption)
{
    attach();
    panel.resized();

    const auto inner = FX_DelayPanelBase::insetContent (panel.bodyArea);
    const auto mix = panel.delayKnobs[FX_DelayPanelBase::mixColumn].getBounds();

    for (size_t i = 0; i < panel.resoKnobs.size(); ++i)
    {
        const auto bounds = panel.resoKnobs[i].getBounds();
        EXPECT_FALSE (bounds.isEmpty()) << i;
        EXPECT_TRUE (inner.contains (bounds)) << i << " " << bounds.toString();
        EXPECT_GT (bounds.getX(), mix.getRight()) << i;
        // Each caption starts at its knob's left edge and ends at or above its top.
        EXPECT_EQ (panel.resoLabels[i].getX(), bounds.getX()) << i;
        EXPECT_LE (panel.resoLabels[i].getBottom(), bounds.getY()) << i;
    }
    EXPECT_EQ (panel.resoKnobs[FX_ResoDLPnl::noteKnob].getY(), panel.resoKnobs[FX_ResoDLPnl::fineKnob].getY());
    EXPECT_GT (panel.resoKnobs[FX_ResoDLPnl::decayKnob].getY(), panel.resoKnobs[FX_ResoDLPnl::noteKnob].getBottom());

    // In the header strip: the switch, a square of 90 % of the strip's inner height, then the caption.
    const auto header = panel.headerShape.getDrawableBounds().toNearestInt();
    const auto toggle = panel.resonatorToggle.getBounds();
    // The casts cut fractions, and the expected values must cut at the same steps. With a header
    // 20 pixels high the inset is 3 (from 3.2); a switch 14 high is then 12 wide (from 12.6), and
    // the gap to the caption is 3 (from 3.96).
    const int inset = (int) ((float) header.getHeight() * 0.16f);
    EXPECT_EQ (toggle.getPosition(), header.getPosition() + juce::Point<int> (inset, inset));
    EXPECT_EQ (toggle.getWidth(), (int) ((float) toggle.getHeight() * 0.9f));
    EXPECT_EQ (panel.headerLabel.getX(), toggle.getRight() + (int) ((float) toggle.getWidth() * 0.33f));
    EXPECT_EQ (panel.headerLabel.getRight(), header.getRight() - inset);

    // No wider than 1.26455 times its inner height: the delay controls take the whole width.
    panel.setSize (200, 181);
    for (size_t i = 0; i < panel.resoKnobs.size(); ++i)
        EXPECT_EQ (panel.resoKnobs[i].getWidth(), 0) << i;
    EXPECT_EQ (panel.headerLabel.getWidth(), 0);
    EXPECT_EQ (panel.resonatorToggle.getWidth(), 0);

    // Minimised, nothing moves.
    panel.setSize (353, 181);
    // Taken after the panel is wide again, since at the narrow size the knob had no width and the
    // comparison would prove little.
    const auto before = panel.resoKnobs[FX_ResoDLPnl::colorKnob].getBounds();
    // Set without notification, so only the state that the following resize finds is under test,
    // not the button's own callback.
    panel.minimiseButton.setToggleState (true, juce::dontSendNotification);
    panel.setSize (500, 250);
    EXPECT_EQ (panel.resoKnobs[FX_ResoDLPnl::colorKnob].getBounds(), before);
}

TEST_F (MultiTapDelayPanelTest, SpreadKnobBindsAtATenthAndOffsetDefaultsDifferBetweenAttachAndReset)
{
    attach();
    EXPECT_EQ (static_cast<double> (key ("p0")), 0.10000000149011612);
    // Attaching gives c0 the value 0.59f, while the reset further down writes the shared 0.5.
    EXPECT_EQ (static_cast<double> (key ("c0")), 0.5899999737739563);

    auto& spread = panel.extraColumnKnob;
    // Zero reads as 1 %, not 0 %. Only the first entry names std::pair; the element type is
    // deduced from it for the bare braces that follow.
    for (const auto& [value, text] : { std::pair { 0.0, "1 %" }, { 0.1, "10 %" }, { 1.0, "100 %" } })
        EXPECT_EQ (textOf (spread, value), text) << value;

    const auto written = keysWrittenByReset();
    auto expected = delayResetKeys ("F_B4_");
    // The spread is this type's only addition, five keys placed after the shared ones.
    for (int i = 0; i <= 4; ++i)
        expected.add ("F_B4_p" + juce::String (i));
    EXPECT_EQ (written, expected);
    EXPECT_EQ (static_cast<double> (key ("c0")), 0.5);
    EXPECT_EQ (static_cast<double> (key ("p0")), 0.10000000149011612);
    EXPECT_FALSE (undoManager.canUndo());

    panel.unitTree.setProperty ("F_B4_p2", 0.4, nullptr);
    // The value at index 0 is taken from the preset, while p2 belongs to a slot and keeps its 0.4.
    panel.applyUnitPreset (juce::ValueTree ("Preset").setProperty ("p0", 0.7, nullptr).setProperty ("p2", -1.0, nullptr));
    EXPECT_EQ (static_cast<double> (key ("p0")), 0.7);
    EXPECT_EQ (static_cast<double> (key ("p2")), 0.4);
}

TEST_F (MultiTapDelayPanelTest, PowerSwitchesTheSpreadKnobButNotItsCaptionWhichSitsInTheFirstRow)
{
    attach();
    panel.resized();

    EXPECT_EQ (panel.extraColumnLabel.getText(), "Time Sprd");
    // The slider's name is set apart from the visible caption and is shorter.
    EXPECT_EQ (panel.extraColumnKnob.slider.getName(), "Sprd");

    // Time, the spread, LR Offset and FB share the first row.
    const auto spread = panel.extraColumnKnob.getBounds();
    const auto time = panel.delayKnobs[FX_DelayPanelBase::timeColumn].getBounds();
    const auto offset = panel.delayKnobs[FX_DelayPanelBase::offsetColumn].getBounds();
    EXPECT_FALSE (spread.isEmpty());
    EXPECT_EQ (spread.getY(), time.getY());
    // Strict comparisons of facing edges, so the spread knob may neither touch nor overlap its
    // neighbours.
    EXPECT_GT (spread.getX(), time.getRight());
    EXPECT_LT (spread.getRight(), offset.getX());

    for (const bool on : { false, true })
    {
        panel.powerButton.setToggleState (on, juce::sendNotificationSync);
        EXPECT_EQ (panel.extraColumnKnob.isEnabled(), on) << "power " << on;
        // Unlike the resonator section's captions, this one stays enabled when the power is off.
        EXPECT_TRUE (panel.extraColumnLabel.isEnabled()) << "power " << on;
    }
}

TEST_F (SimpleDelayPanelTest, HoldsOnlyTheSharedDelayKeysAndControls)
{
    attach();
    EXPECT_EQ (static_cast<double> (key ("c0")), 0.5);
    EXPECT_FALSE (panel.unitTree.hasProperty ("F_B0_p0"));
    // The panel has these two members but has not added them as children, so they are never shown.
    EXPECT_EQ (panel.extraColumnKnob.getParentComponent(), nullptr);
    EXPECT_EQ (panel.extraColumnLabel.getParentComponent(), nullptr);

    const auto written = keysWrittenByReset();
    // An exact match, so a single extra key from this type would fail. Its c0 is 0.5 both after
    // attaching and after a reset.
    EXPECT_EQ (written, delayResetKeys ("F_B0_"));
    EXPECT_EQ (static_cast<double> (key ("c0")), 0.5);
    EXPECT_FALSE (undoManager.canUndo());
}
