/*
 * Drives a tremolo reverb panel on the rig's rack tree and checks what reaches the unit's keys,
 * the engine record and the visible controls. Tests attach the panel themselves, so that one of
 * them can store a unit in the tree first. After that, setKey() changes the tree from outside and
 * delivers the messages that let the controls follow. The panel redraws its note text from timer
 * 0, and the sync test runs that callback by hand to see which action started it. resetOrder() is
 * the shared table for the reset and, apart from the "p" keys, for the defaults of a new unit.
 */
#include "gui/effects/units/reverb/FX_TremVerbPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PropertyWriteLog.h"

namespace
{
// Asks the slider's own text function, so it also works for a knob that is hidden at the moment.
juce::String shownText (juce::Slider& slider)
{
    return slider.getTextFromValue (slider.getValue());
}

/** A tremolo reverb panel on the rig's rack tree, at the width a 250-pixel rack gives it. */
class TremVerbPanelTest : public FxRackFixture
{
protected:
    // The width is 250 * 1.57 = 392.5, cut to 392. Attaching is left out here because the stored
    // power test must add its unit to the tree before the panel looks for one.
    TremVerbPanelTest() { panel.setSize (392, 250); }

    // Messages posted during the attach have run when this returns, but timers have not been
    // waited for: the 100 ms redraw is still due.
    void attach()
    {
        panel.attachToState (fxTree, &binder);
        MessagePump::deliverPending();
    }

    // A missing key gives a void var, which casts to 0.0. Tests that must tell "missing" from
    // "zero" ask hasProperty() or isDouble() as well.
    juce::var key (const juce::String& suffix) const { return panel.unitTree[juce::Identifier ("F_H2_" + suffix)]; }
    // The null undo manager keeps the write out of the undo history, so a later undo() still
    // reaches the last edit made through a control.
    void setKey (const juce::String& suffix, const juce::var& value)
    {
        panel.unitTree.setProperty ("F_H2_" + suffix, value, nullptr);
        MessagePump::deliverPending();
    }

    /** Lets the redraw the attach posts run now, so a test sees only the timers it starts. */
    void runRedraw()
    {
        // Calling the callback directly saves the wait. It does nothing when no redraw is due; the
        // sync test checks that the callback stops the timer.
        if (panel.isTimerRunning (0))
            panel.timerCallback (0);
    }

    // The synced knob lives outside tremoloKnobs although it shares the free rate knob's place and
    // modulation slots.
    juce::Slider& syncedRate() { return panel.syncedRateKnob.slider; }
    KwModulatableKnob& freeRate() { return panel.tremoloKnobs[FX_TremVerbPnl::rateKnob]; }

    // As a member of the derived class, the panel is built after the fixture base and destroyed
    // before it, so what the base holds outlives the panel.
    FX_TremVerbPnl panel { 33, &fxData };
};

// What a reset writes, in its order; "p0" is reset to 3 although its binding default is 4.
std::vector<std::pair<juce::String, double>> resetOrder()
{
    // The eight keys without modulation slots come first. With the ten stems below, each giving
    // one base key and four slots, the table has 8 + 10 * 5 = 58 entries.
    std::vector<std::pair<juce::String, double>> order { { "0", 0.0 },  { "a0", 1.0 }, { "z0", 0.0 }, { "k0", 0.0 },
                                                         { "l0", 0.5 }, { "m0", 0.0 }, { "q0", 0.0 }, { "r0", 0.0 } };
    // The long decimals are 0.3f and 0.35f widened to double. The tests compare exactly, so a
    // plain 0.3 would not match.
    const std::pair<const char*, double> knobs[] { { "c", 0.0 }, { "d", 0.5 }, { "e", 0.5 },
                                                   { "f", 0.0 }, { "g", 1.0 }, { "h", 0.30000001192092896 },
                                                   { "i", 0.3499999940395355 }, { "n", 0.5 },
                                                   { "o", 0.5 }, { "p", 3.0 } };
    for (const auto& [stem, value] : knobs)
    {
        // The base key goes before its slots: "d" gives d0 at 0.5, then d1 to d4 at 0.0.
        order.emplace_back (juce::String (stem) + "0", value);
        for (int i = 1; i <= 4; ++i)
            order.emplace_back (juce::String (stem) + juce::String (i), 0.0);
    }
    return order;
}
} // namespace

TEST_F (TremVerbPanelTest, TheFactoryBuildsItWithItsTitlePrefixExtensionAndWidth)
{
    // The returned object owns the panel and the cast only borrows it, so both must stay in this
    // scope. The assertion below ends the test before a null result is used.
    auto made = FxUnitPanelFactory::create (33, &fxData);
    auto* tremVerb = dynamic_cast<FX_TremVerbPnl*> (made.get());
    ASSERT_NE (tremVerb, nullptr);
    EXPECT_EQ (tremVerb->titleLabel.getText(), "TREMVERB");
    EXPECT_EQ (tremVerb->keyPrefix, "F_H2_");
    EXPECT_EQ (tremVerb->unitPresetExtension, ".fxtremvrb");
    EXPECT_EQ (tremVerb->getWidthFactor(), 1.57f);
}

TEST_F (TremVerbPanelTest, ANewUnitGetsTheBindingDefaultsAndShowsTheFreeRate)
{
    attach();
    // ValueTree equality asks whether both refer to the same shared node, so this shows that the
    // panel works on the rack's own child and not on a copy with equal content.
    ASSERT_EQ (fxTree.getChildWithName ("F_H2_"), panel.unitTree);

    // Every reset key but the synced rate's unbound slots, and "p0" at its binding default.
    int expectedCount = 0;
    for (const auto& [suffix, value] : resetOrder())
    {
        // The synced knob takes its modulation slots from the "n" keys, so attaching has no reason
        // to create p1 to p4.
        if (suffix.startsWith ("p") && suffix != "p0")
        {
            EXPECT_FALSE (panel.unitTree.hasProperty ("F_H2_" + suffix)) << suffix;
            continue;
        }
        // Of the 58 entries four are skipped, which leaves 54.
        ++expectedCount;
        ASSERT_TRUE (panel.unitTree.hasProperty ("F_H2_" + suffix)) << suffix;
        EXPECT_EQ (static_cast<double> (key (suffix)), suffix == "p0" ? 4.0 : value) << suffix;
    }
    // Every expected key was found above, so an equal count rules out additional ones.
    EXPECT_EQ (panel.unitTree.getNumProperties(), expectedCount);

    EXPECT_EQ (shownText (freeRate().slider), "1.89 Hz");
    EXPECT_EQ (shownText (panel.tremoloKnobs[FX_TremVerbPnl::depthKnob].slider), "50 %");
    // The binding default 4 is the step that reads "1/4"; the reset's 3 would read "1/2".
    EXPECT_EQ (shownText (syncedRate()), "1/4");
    EXPECT_EQ (syncedRate().getDoubleClickReturnValue(), 4.0);
    EXPECT_EQ (panel.prePostButton.getButton (0).getButtonText(), "Pre");
    EXPECT_EQ (panel.prePostButton.getButton (1).getButtonText(), "Post");
    EXPECT_TRUE (panel.prePostButton.getButton (0).getToggleState());
    EXPECT_TRUE (panel.reverb.knobs[FxReverbControls::gainKnob].slider.getProperties().contains ("biflag"));

    EXPECT_TRUE (freeRate().isVisible());
    EXPECT_FALSE (panel.syncedRateKnob.isVisible());
    EXPECT_FALSE (panel.clockTypeButton.isVisible());
}

TEST_F (TremVerbPanelTest, ResetWritesEveryKeyInOrderWithoutAnUndoStepAndTheSyncedRateReadsHalfNotes)
{
    attach();
    const auto order = resetOrder();

    // Away from every default first, so that each write of the reset shows; the stepped
    // controls get a whole step.
    for (const auto& [suffix, value] : order)
    {
        // These keys hold switches or steps, where a quarter would fall between two positions.
        const bool stepped = suffix == "m0" || suffix == "q0" || suffix == "r0" || suffix == "p0";
        // A ValueTree does not notify its listeners when a value stays the same, so a key left at
        // its default would be missing from the log. Here c0 goes to 0.25 and p0 to 4. The loop
        // also creates p1 to p4, which attaching left out.
        panel.unitTree.setProperty ("F_H2_" + suffix, stepped ? value + 1.0 : value + 0.25, nullptr);
    }
    // Delivering first lets pending updates finish before the history is cleared, so that
    // canUndo() below speaks for the reset alone.
    MessagePump::deliverPending();
    undoManager.clearUndoHistory();

    juce::StringArray written;
    {
        // The log lives only for this block, and its keys are copied out before it goes. Whatever
        // the messages delivered afterwards may write is not counted as part of the reset.
        PropertyWriteLog log (panel.unitTree);
        panel.handleUnitMenuResult (KwRackUnitPanelBase::initialiseMenuId); // "Initialize"
        written = log.keys;
    }
    MessagePump::deliverPending();

    juce::StringArray expected;
    for (const auto& [suffix, value] : order)
    {
        expected.add ("F_H2_" + suffix);
        // The cast alone would accept a bool or an int, so the type is checked too: a0 has to be
        // stored as 1.0, not as true.
        EXPECT_TRUE (key (suffix).isDouble()) << suffix;
        EXPECT_EQ (static_cast<double> (key (suffix)), value) << suffix;
    }
    // The arrays are compared element by element, so a missing, additional or misplaced key fails.
    EXPECT_EQ (written, expected) << written.joinIntoString (" ");
    EXPECT_FALSE (undoManager.canUndo());

    EXPECT_EQ (shownText (syncedRate()), "1/2");
    // A double-click still returns to the binding default 4, so it leads to "1/4" while the reset
    // leads to "1/2".
    EXPECT_EQ (syncedRate().getDoubleClickReturnValue(), 4.0);
    EXPECT_FALSE (panel.syncToggle.getToggleState());
}

TEST_F (TremVerbPanelTest, EverySyncedStepReadsItsOwnNoteWithTheClockSuffix)
{
    attach();
    // The index is the stored step, from the longest note at 0 to the shortest at 8.
    const char* notes[] { "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };

    juce::StringArray seen;
    for (int step = 0; step <= 8; ++step)
    {
        setKey ("p0", step);
        EXPECT_EQ (shownText (syncedRate()), notes[step]) << step;
        // A text is added only if it is new, so the final size of nine means that no two steps
        // share a text.
        seen.addIfNotAlreadyThere (shownText (syncedRate()));
    }
    EXPECT_EQ (seen.size(), 9);

    // A stored value past the last step reads the last note.
    setKey ("p0", 12.0);
    EXPECT_EQ (shownText (syncedRate()), "1/64");

    setKey ("p0", 4.0);
    // Kind 1 adds "T" to the note; the sync test below also covers 2, which adds "D", and 0, which
    // adds nothing.
    setKey ("r0", 1.0);
    followClock (panel.clockTypeButton);
    EXPECT_EQ (shownText (syncedRate()), "1/4T");
}

// One panel goes through a chain of states, each built on the one before: attached, synced, three
// clock kinds, free again, undone. The timer's interval tells which action scheduled the redraw:
// 100 ms for the attach, 150 ms for the sync switch or a new kind.
TEST_F (TremVerbPanelTest, SyncSwapsTheRateKnobsAndRedrawsTheNoteAfterTheSelectorSettles)
{
    attach();

    // The attach itself redraws the note 100 ms later.
    EXPECT_TRUE (panel.isTimerRunning (0));
    EXPECT_EQ (panel.getTimerInterval (0), 100);
    // Without this the attach's timer would still be running, and the check after the sync switch
    // could not tell who started it.
    runRedraw();
    EXPECT_FALSE (panel.isTimerRunning (0));

    panel.syncToggle.setToggleState (true, juce::sendNotificationSync);
    // The key is written within the toggle's notification, while the visibility is checked only
    // after the messages have run.
    EXPECT_TRUE (static_cast<bool> (key ("q0")));
    MessagePump::deliverPending();
    EXPECT_TRUE (panel.syncedRateKnob.isVisible());
    EXPECT_EQ (panel.syncedRateKnob.slider.getName(), "Mod S-Rate");
    EXPECT_TRUE (panel.clockTypeButton.isVisible());
    EXPECT_FALSE (freeRate().isVisible());
    // Equal bounds mean that the swap does not move anything in the layout.
    EXPECT_EQ (panel.syncedRateKnob.getBounds(), freeRate().getBounds());
    EXPECT_TRUE (panel.isTimerRunning (0));
    EXPECT_EQ (panel.getTimerInterval (0), 150);
    runRedraw();

    // A new kind while synced: the selector's command and the panel's own redraw show it.
    for (const auto& [index, text] : { std::pair { 1, "1/4T" }, std::pair { 2, "1/4D" }, std::pair { 0, "1/4" } })
    {
        // The order 1, 2, 0 makes each pass a real change, as the kind starts at 0. triggerClick()
        // only posts the click, so the next line waits until the key has the new index.
        panel.clockTypeButton.getButton (index).triggerClick();
        ASSERT_TRUE (MessagePump::runUntil ([&] { return static_cast<int> (key ("r0")) == index; }, 2000));
        followClock (panel.clockTypeButton);
        EXPECT_EQ (shownText (syncedRate()), text);
        // A stopped timer reports an interval of 0, so this also shows that the timer is running.
        EXPECT_EQ (panel.getTimerInterval (0), 150) << index;
        runRedraw();
    }

    // Sync off: the free rate returns and nothing is scheduled, not even by a new kind.
    undoManager.beginNewTransaction();
    panel.syncToggle.setToggleState (false, juce::sendNotificationSync);
    MessagePump::deliverPending();
    EXPECT_TRUE (freeRate().isVisible());
    EXPECT_FALSE (panel.syncedRateKnob.isVisible());
    EXPECT_FALSE (panel.clockTypeButton.isVisible());
    // The last pass of the loop ran its redraw, so a timer running here could only come from
    // switching sync off.
    EXPECT_FALSE (panel.isTimerRunning (0));

    // This write bypasses the undo history, so the sync switch remains the step that undo()
    // reaches.
    setKey ("r0", 2.0);
    followClock (panel.clockTypeButton);
    EXPECT_FALSE (panel.isTimerRunning (0));
    EXPECT_EQ (static_cast<double> (key ("r0")), 2.0);

    // Undo of the sync switch swaps the knobs back as well.
    undoManager.undo();
    MessagePump::deliverPending();
    EXPECT_TRUE (panel.syncedRateKnob.isVisible());
    EXPECT_FALSE (freeRate().isVisible());
}

TEST_F (TremVerbPanelTest, PresetsLeaveTheThirtySixSlotKeysAloneAndBothRateKnobsShareTheirSlots)
{
    attach();

    // Nine stems with slots 1 to 4 make 36 keys, and with the four single ones the list has 40.
    // The stem "p" is absent because it has no slots of its own.
    juce::StringArray expected { "a0", "b0", "z0", "z1" };
    for (auto* stem : { "c", "d", "e", "f", "g", "h", "i", "n", "o" })
        for (int i = 1; i <= 4; ++i)
            expected.add (juce::String (stem) + juce::String (i));
    EXPECT_EQ (panel.commonKeys, expected);

    // The two slots get values that differ from the preset's, 3 against 9 and 0.5 against -1, so
    // an overwritten slot would show.
    setKey ("n1", 3.0);
    setKey ("o2", 0.5);
    juce::ValueTree preset ("Preset");
    // Preset keys are bare suffixes and the panel adds its prefix, so "n0" lands in "F_H2_n0".
    preset.setProperty ("n0", 0.7, nullptr).setProperty ("n1", 9.0, nullptr).setProperty ("o2", -1.0, nullptr)
        .setProperty ("p0", 6.0, nullptr).setProperty ("q0", 1.0, nullptr).setProperty ("a0", 0.0, nullptr);
    panel.applyUnitPreset (preset);
    MessagePump::deliverPending();

    EXPECT_EQ (static_cast<double> (key ("n0")), 0.7);
    EXPECT_EQ (static_cast<double> (key ("p0")), 6.0);
    EXPECT_EQ (static_cast<double> (key ("n1")), 3.0);
    EXPECT_EQ (static_cast<double> (key ("o2")), 0.5);
    // The preset carries a0 as 0, but a0 is one of the common keys, so the unit keeps its power
    // state.
    EXPECT_TRUE (static_cast<bool> (key ("a0")));
    // The preset's q0 was taken over, and the visible knobs have followed it.
    EXPECT_TRUE (panel.syncedRateKnob.isVisible());

    // The synced knob edits the free rate's slots; no "p" slot key ever appears.
    EXPECT_EQ (panel.syncedRateKnob.getModSlot (0).getSource(), 3);
    EXPECT_FALSE (panel.unitTree.hasProperty ("F_H2_p1"));
}

TEST_F (TremVerbPanelTest, TheRateKnobsAndTheDepthKnobReachWhatTheUnitReadsAsRateAndDepth)
{
    // The unit takes its free rate, and in sync the slots that move the note, from tremoloRate,
    // its depth from tremoloDepth (TremoloUnit tests that); the knobs must land there.
    attach();
    // Being a reference, it shows at each check what has reached the record by then.
    const auto& record = fxData.tremVerb;

    freeRate().slider.setValue (0.8, juce::sendNotificationSync);
    panel.tremoloKnobs[FX_TremVerbPnl::depthKnob].slider.setValue (0.2, juce::sendNotificationSync);
    MessagePump::deliverPending();
    // The slider works in double and the record is compared as float, so the check allows for
    // rounding.
    EXPECT_FLOAT_EQ (record.tremoloRate.base, 0.8f);
    EXPECT_FLOAT_EQ (record.tremoloDepth.base, 0.2f);

    // A slot set on the synced rate knob's key moves the rate's slot.
    ASSERT_EQ (panel.syncedRateKnob.getModSlot (0).getSource(), 0);
    setKey ("n1", 3.0);
    EXPECT_EQ (panel.syncedRateKnob.getModSlot (0).getSource(), 3);
    EXPECT_EQ (static_cast<int> (record.tremoloRate.source1), 3);
    // The depth's own source stays at 0, which shows that "n1" moves the rate alone.
    EXPECT_EQ (static_cast<int> (record.tremoloDepth.source1), 0);
}

TEST_F (TremVerbPanelTest, AStoredPowerOffDisablesEveryControlSoonAfterAttachingHiddenRateIncluded)
{
    juce::ValueTree unit ("F_H2_");
    unit.setProperty ("F_H2_a0", false, nullptr).setProperty ("F_H2_q0", true, nullptr);
    // The unit is in the tree before the attach, so the panel takes over its stored "power off,
    // sync on" and does not start from defaults.
    fxTree.appendChild (unit, nullptr);
    panel.attachToState (fxTree, &binder);

    auto& r = panel.reverb;
    // The power button is not in the list, as the test uses it to switch the unit on again.
    std::vector<juce::Component*> controls { &r.decayLabel,  &r.decayModPair,        &r.decaySlider,
                                             &r.duckLabel,   &panel.tremoloLabel,    &panel.prePostButton,
                                             &panel.syncToggle, &panel.clockTypeButton, &panel.syncedRateKnob,
                                             &panel.ctrlSeqTarget };
    for (size_t i = 0; i < r.knobs.size(); ++i)
        controls.insert (controls.end(), { &r.knobLabels[i], &r.knobs[i] });
    for (size_t i = 0; i < 2; ++i)
        controls.insert (controls.end(), { &r.duckLabels[i], &r.duckBoxes[i], &panel.tremoloLabels[i],
                                           &panel.tremoloKnobs[i] });

    // The stored sync has already hidden the free rate knob. It is still in the list through
    // tremoloKnobs, so being hidden does not excuse it from being disabled.
    EXPECT_FALSE (freeRate().isVisible());
    const auto noneEnabled = [&]
    {
        return std::none_of (controls.begin(), controls.end(), [] (auto* c) { return c->isEnabled(); });
    };
    // Disabling comes some time after the attach, so the test polls for up to two seconds.
    EXPECT_TRUE (MessagePump::runUntil (noneEnabled, 2000));

    panel.powerButton.setToggleState (true, juce::sendNotificationSync);
    // No messages are delivered in between: switching power on has to enable the controls within
    // the call.
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_TRUE (controls[i]->isEnabled()) << i;
}

TEST_F (TremVerbPanelTest, TheTremoloSectionStandsBesideTheReverbColumnAndLevelWithItsRows)
{
    attach();
    panel.resized();

    auto& r = panel.reverb;
    using K = FxReverbControls;
    // The margin is 3 % of the body height, kept between 1 and 12 pixels; a height of 250 gives
    // 7.5, cut to 7.
    const auto inner = panel.bodyArea.reduced (juce::jlimit (1, 12, static_cast<int> (panel.bodyArea.getHeight() * 0.03f)));
    // The reverb column's width depends on the height: 236 pixels inside the margin give 258. What
    // lies right of this edge belongs to the tremolo section.
    const int columnRight = inner.getX() + static_cast<int> (inner.getHeight() * 1.09524f);

    EXPECT_LE (r.knobs[K::mixKnob].getRight(), columnRight);
    EXPECT_LE (r.duckBoxes[1].getRight(), columnRight);
    // The casts give all list elements one type, which the braced list needs.
    for (juce::Component* c : { (juce::Component*) &panel.tremoloLabel, (juce::Component*) &panel.prePostButton,
                                (juce::Component*) &panel.syncToggle, (juce::Component*) &panel.clockTypeButton,
                                (juce::Component*) &freeRate(), (juce::Component*) &panel.tremoloKnobs[1] })
    {
        // An empty rectangle could still pass the two position checks below, so it is ruled out
        // first.
        EXPECT_FALSE (c->getBounds().isEmpty());
        EXPECT_GT (c->getX(), columnRight);
        EXPECT_TRUE (inner.contains (c->getBounds())) << c->getBounds().toString();
    }

    // Caption left of Pre/Post, sync left of the kind selector, both rows inside the top band.
    EXPECT_LT (panel.tremoloLabel.getRight(), panel.prePostButton.getX());
    EXPECT_LT (panel.syncToggle.getRight(), panel.clockTypeButton.getX());
    EXPECT_LE (panel.prePostButton.getBottom(), panel.syncToggle.getY());
    EXPECT_LT (panel.clockTypeButton.getBottom(), r.knobLabels[K::preDelayKnob].getY());

    // Rate and Depth under the tremolo box's centre, level with the reverb's rows, each the
    // size of a lower-row knob.
    const auto& lower = r.knobs[K::hpKnob];
    // The box spans from the caption's left edge to the right edge of Pre/Post. Halving in whole
    // pixels may lose half a pixel, hence the tolerance of 1 below.
    const int boxCentre = (panel.tremoloLabel.getX() + panel.prePostButton.getRight()) / 2;
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_NEAR (panel.tremoloKnobs[i].getBounds().getCentreX(), boxCentre, 1) << i;
        EXPECT_EQ (panel.tremoloKnobs[i].getWidth(), lower.getWidth());
        EXPECT_EQ (panel.tremoloKnobs[i].getHeight(), lower.getHeight());
        EXPECT_EQ (panel.tremoloLabels[i].getHeight(), r.knobLabels[K::hpKnob].getHeight());
    }
    EXPECT_EQ (freeRate().getY(), r.knobs[K::preDelayKnob].getY());
    EXPECT_EQ (panel.tremoloLabels[0].getY(), r.knobLabels[K::preDelayKnob].getY());
    EXPECT_EQ (panel.tremoloKnobs[1].getY(), lower.getY());
    EXPECT_EQ (panel.tremoloLabels[1].getY(), r.knobLabels[K::hpKnob].getY());
}

TEST_F (TremVerbPanelTest, EveryControlStaysInsideThePanelAtAnySize)
{
    attach();

    // After the usual size come a flat, a narrow and three tiny panels, where fixed margins and
    // minimum sizes could push a control over the edge.
    for (auto [w, h] : { std::pair { 392, 250 }, { 900, 40 }, { 40, 400 }, { 60, 30 }, { 20, 12 }, { 3, 2 } })
    {
        panel.setSize (w, h);
        for (auto* child : panel.getChildren())
        {
            // Drawings size themselves to their paths.
            if (dynamic_cast<juce::Drawable*> (child) != nullptr)
                continue;
            // A control without room may shrink to nothing, so empty bounds pass wherever they
            // lie.
            EXPECT_TRUE (child->getBounds().isEmpty() || panel.getLocalBounds().contains (child->getBounds()))
                << w << " x " << h << " " << typeid (*child).name() << " " << child->getBounds().toString();
        }
    }
}
