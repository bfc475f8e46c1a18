/*
 * Checks the two-position waveform selector on its own, without a panel around it: its geometry
 * and looks, and its two-way link with the "i0" property. A click goes from the button to the tree
 * once the posted messages are delivered. A change made in the tree goes the other way, but
 * reaches the buttons only with the follow, which the tests drive by hand through the probe. A
 * test that changes the tree therefore has to follow before it reads the shown index.
 */
#include "gui/controls/StateBinder.h"
#include "gui/effects/units/modulation/ChorusWaveButton.h"
#include "gui/look/buttons/waveform/KwCLAF_BbpWaveformButton.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModeSelectorProbe.h"

#include <gtest/gtest.h>

namespace
{
/** A selector bound to "i0" of a unit tree through a binder with undo, counting the writes. */
struct WaveRig : juce::ValueTree::Listener
{
    explicit WaveRig (const juce::var& stored = {})
    {
        binder.undoManager = &undoManager;
        // Stored before the binding, so that the binding meets an existing value. A void var
        // leaves the key absent, and the default 0 applies.
        if (! stored.isVoid())
            tree.setProperty ("i0", stored, nullptr);
        wave.bindToState (tree, &binder, "i0", 0);
        // Listening starts after the binding, so nothing that happens during it is counted.
        tree.addListener (this);
    }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key) override
    {
        if (key == juce::Identifier ("i0"))
            ++writes;
    }

    int shownIndex() { return ModeSelectorProbe::shownIndex (wave); }

    /** The posted value change, then the 100 ms follow, driven directly. */
    bool follow() { return ModeSelectorProbe::follow (wave, 100); }

    void click (int position)
    {
        // JUCE posts a triggered click as a message, so the click takes effect only in the
        // delivery below.
        wave.getButton (position).triggerClick();
        MessagePump::deliverPending();
    }

    // Members are destroyed in reverse order: the selector goes first, while the tree, the binder
    // and the undo manager it was bound with still exist.
    juce::UndoManager undoManager;
    StateBinder binder;
    juce::ValueTree tree { "F_C0_" };
    ChorusWaveButton wave;
    int writes = 0;
};
} // namespace

TEST (ChorusWaveButton, TwoIconButtonsSideBySideInAOnePixelFrame)
{
    ChorusWaveButton wave;
    wave.setSize (100, 30);

    // The buttons share x 2 to 98, 48 pixels each, and both cover y 1 to 29.
    EXPECT_EQ (wave.getButton (0).getBounds(), juce::Rectangle<int> (2, 1, 48, 28));
    EXPECT_EQ (wave.getButton (1).getBounds(), juce::Rectangle<int> (50, 1, 48, 28));
    EXPECT_EQ (wave.getValueSlider().getName(), "ClockType");
    // Without a parent the slider is never shown; it only carries the value.
    EXPECT_EQ (wave.getValueSlider().getParentComponent(), nullptr);

    for (int i = 0; i < 2; ++i)
    {
        auto& button = wave.getButton (i);
        EXPECT_EQ (button.getButtonText(), i == 0 ? "Sin" : "Tri");
        EXPECT_EQ (static_cast<int> (button.getProperties()["index"]), i);
        EXPECT_EQ (button.getProperties()["outlinecolor"].toString(), "ff8a8a8a");
        EXPECT_EQ (button.getTooltip(), "Selects the waveform of the modulation signal");
        EXPECT_EQ (button.getRadioGroupId(), 1000);
        EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xffd0d0d0u);
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId).getARGB(), 0xff222222u);
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId).getARGB(), 0xff4e4e4eu);
    }
    EXPECT_TRUE (wave.getButton (0).isConnectedOnRight());
    EXPECT_TRUE (wave.getButton (1).isConnectedOnLeft());

    wave.setSize (1, 1); // too small: nothing negative
    EXPECT_EQ (wave.getButton (1).getWidth(), 0);
    EXPECT_EQ (wave.getButton (1).getHeight(), 0);
}

TEST (ChorusWaveButton, AClickWritesOnceAndUndoReselectsAfterTheFollow)
{
    WaveRig rig;
    EXPECT_EQ (static_cast<double> (rig.tree["i0"]), 0.0);
    EXPECT_EQ (rig.shownIndex(), 0);

    // Opens a separate undo step, so that undo() below takes back just the click.
    rig.undoManager.beginNewTransaction();
    rig.click (1);
    EXPECT_EQ (static_cast<double> (rig.tree["i0"]), 1.0);
    EXPECT_EQ (rig.writes, 1);
    ASSERT_TRUE (rig.follow()); // the write comes back and changes nothing
    EXPECT_EQ (rig.shownIndex(), 1);

    rig.click (1); // the selected button again
    // Still 1, which covers both the follow and the second click: neither wrote.
    EXPECT_EQ (rig.writes, 1);

    rig.undoManager.undo();
    EXPECT_EQ (static_cast<double> (rig.tree["i0"]), 0.0);
    EXPECT_EQ (rig.shownIndex(), 1); // not before the follow
    ASSERT_TRUE (rig.follow());
    EXPECT_EQ (rig.shownIndex(), 0);
    EXPECT_EQ (rig.wave.getCurrentIndex(), 0);
}

TEST (ChorusWaveButton, AnyStoredNumberSelectsOneOfTheTwo)
{
    struct Case
    {
        double stored;
        int shown;
    };
    // At binding: above the range the last, below it the first, a fraction the nearest.
    for (const auto& c : { Case { 7.0, 1 }, Case { 2.0, 1 }, Case { 0.7, 1 }, Case { -3.0, 0 }, Case { 1.0, 1 } })
    {
        // Each case needs its own rig, because the stored number must be there when the selector
        // is bound.
        WaveRig rig (c.stored);
        EXPECT_EQ (rig.shownIndex(), c.shown) << c.stored;
        EXPECT_EQ (rig.wave.getCurrentIndex(), c.shown) << c.stored;
    }

    // Later, by a preset or a state load: the follow clamps too, even where the slider keeps the
    // stored number because its clamped value did not change.
    WaveRig rig (1.0);
    // One rig runs through all cases, so their order counts: 7.0 clamps to the 1 already held,
    // -2.0 moves down to 0 and 5.0 back up to 1.
    for (const auto& c : { Case { 7.0, 1 }, Case { -2.0, 0 }, Case { 5.0, 1 } })
    {
        rig.tree.setProperty ("i0", c.stored, nullptr);
        ASSERT_TRUE (rig.follow()) << c.stored;
        EXPECT_EQ (rig.shownIndex(), c.shown) << c.stored;
        EXPECT_EQ (rig.wave.getCurrentIndex(), c.shown) << c.stored;
    }
}

TEST (ChorusWaveButton, DirectionCaptionsKeepTheTooltip)
{
    ChorusWaveButton wave;
    wave.useDirectionCaptions();
    const juce::SharedResourcePointer<KwCLAF_BbpWaveformButton> directionLook;

    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ (wave.getButton (i).getButtonText(), i == 0 ? "Down" : "Up");
        // The shared pointer hands out one instance per type, so equal addresses prove that the
        // buttons use the shared look.
        EXPECT_EQ (&wave.getButton (i).getLookAndFeel(), &directionLook.get());
        EXPECT_EQ (wave.getButton (i).getTooltip(), "Selects the waveform of the modulation signal");
    }
}
