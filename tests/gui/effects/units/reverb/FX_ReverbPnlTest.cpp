/*
 * Checks the reverb panel from its creation by the factory through attaching, value texts, reset,
 * presets and power to its layout. Stored values travel from the unit tree through the bindings to
 * the controls, so most tests write a property, let pending messages run and then read the
 * control. The rig's fixture supplies the rack tree, binder, undo manager and effect data, and the
 * panel must be attached before its unit tree is used. One table of defaults serves both the
 * attach test and the reset test.
 */
#include "gui/effects/units/reverb/FX_ReverbPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PropertyWriteLog.h"

#include <map>

namespace
{
// Asks the slider to format its current value, so the result depends on the bound value as well as
// on the text conversion.
juce::String shownText (juce::Slider& slider)
{
    return slider.getTextFromValue (slider.getValue());
}

/** A reverb panel on the rig's rack tree, at the width a 250-pixel rack gives it. */
class ReverbPanelTest : public FxRackFixture
{
protected:
    // The width factor is 1.2, so a height of 250 gives 250 * 1.2 = 300.
    ReverbPanelTest() { panel.setSize (300, 250); }

    void attach()
    {
        panel.attachToState (fxTree, &binder);
        MessagePump::deliverPending();
    }

    // An absent key reads as a void var and converts to 0.0, so tests that expect zero check for
    // the property or its type as well.
    juce::var key (const juce::String& suffix) const { return panel.unitTree[juce::Identifier ("F_H0_" + suffix)]; }

    FX_ReverbPnl panel { 31, &fxData };
};

// The unit's keys and their binding defaults, which are also what a reset writes.
std::map<juce::String, double> bindingDefaults()
{
    // The map finds defaults by suffix, but it sorts its keys and so says nothing about the order
    // of writing; the reset test keeps its own list for that. It ends up with 5 + 7 * 5 = 40 keys.
    std::map<juce::String, double> keys { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 }, { "k0", 0.0 }, { "l0", 0.5 } };
    // The values for h and i are 0.3f and 0.35f widened to double, written out in full because the
    // comparisons are exact.
    const std::pair<const char*, double> knobs[] { { "c", 0.0 }, { "d", 0.5 }, { "e", 0.5 }, { "f", 0.0 },
                                                   { "g", 1.0 }, { "h", 0.30000001192092896 },
                                                   { "i", 0.3499999940395355 } };
    for (const auto& [stem, value] : knobs)
    {
        keys[juce::String (stem) + "0"] = value;
        for (int i = 1; i <= 4; ++i)
            keys[juce::String (stem) + juce::String (i)] = 0.0;
    }
    return keys;
}
} // namespace

TEST_F (ReverbPanelTest, TheFactoryBuildsTheReverbWithItsTitlePrefixExtensionAndWidth)
{
    auto made = FxUnitPanelFactory::create (31, &fxData);
    auto* reverb = dynamic_cast<FX_ReverbPnl*> (made.get());
    // An assertion that stops the test is needed here, since the lines below dereference the
    // pointer.
    ASSERT_NE (reverb, nullptr);
    EXPECT_EQ (reverb->titleLabel.getText(), "REVERB");
    EXPECT_EQ (reverb->keyPrefix, "F_H0_");
    EXPECT_EQ (reverb->unitPresetExtension, ".fxrvrb");
    EXPECT_EQ (reverb->getWidthFactor(), 1.2f);
}

TEST_F (ReverbPanelTest, AttachingCreatesExactlyTheBindingDefaultsOrKeepsAnExistingUnit)
{
    attach();
    ASSERT_EQ (fxTree.getChildWithName ("F_H0_"), panel.unitTree);

    const auto defaults = bindingDefaults();
    // The loop below finds missing keys; the count finds extra ones. Together they make the match
    // exact.
    EXPECT_EQ (panel.unitTree.getNumProperties(), static_cast<int> (defaults.size()));
    for (const auto& [suffix, value] : defaults)
    {
        // Many defaults are 0, which is also what a missing key converts to, so presence has to be
        // checked before the value.
        ASSERT_TRUE (panel.unitTree.hasProperty ("F_H0_" + suffix)) << suffix;
        EXPECT_EQ (static_cast<double> (key (suffix)), value) << suffix;
    }

    // Only Gain is drawn from the centre.
    for (size_t i = 0; i < panel.reverb.knobs.size(); ++i)
        EXPECT_EQ (panel.reverb.knobs[i].slider.getProperties().contains ("biflag"), i == FxReverbControls::gainKnob)
            << i;

    // A second panel on the same tree adopts the unit with its values.
    panel.unitTree.setProperty ("F_H0_c0", 0.5, nullptr).setProperty ("F_H0_i0", 0.9, nullptr);
    // The changed values of c0 and i0 tell adoption from a fresh start: had the second panel
    // written its defaults, decay would be back at 0.35f and pre-delay at 0 ms.
    FX_ReverbPnl second { 31, &fxData };
    second.attachToState (fxTree, &binder);
    MessagePump::deliverPending();

    int units = 0;
    for (const auto& child : fxTree)
        units += child.hasType ("F_H0_") ? 1 : 0;
    // A second child of the same type would mean that the panel had added a unit of its own beside
    // the existing one.
    EXPECT_EQ (units, 1);
    EXPECT_EQ (second.unitTree, panel.unitTree);
    EXPECT_EQ (second.reverb.decaySlider.getValue(), 0.9);
    EXPECT_EQ (shownText (second.reverb.knobs[FxReverbControls::preDelayKnob].slider), "91.46 ms");
}

TEST_F (ReverbPanelTest, EveryControlShowsTheTextOfItsStoredValue)
{
    attach();
    auto& r = panel.reverb;
    using K = FxReverbControls;

    // The rows take in range ends and places where the format changes. HP passes from "970.6 Hz"
    // at 0.93 to "1.05 kHz" at 0.95, and 0.999 of high damping reads "99", so the percentage is
    // cut and not rounded. Pre-delay is not linear: half way gives 91.46 ms of 500. The ducking
    // boxes put no space before the unit.
    const struct
    {
        juce::Slider* control;
        const char* suffix;
        double value;
        const char* text;
    } cases[] {
        { &r.knobs[K::preDelayKnob].slider, "c0", 0.0, "0 ms" },
        { &r.knobs[K::preDelayKnob].slider, "c0", 0.5, "91.46 ms" },
        { &r.knobs[K::preDelayKnob].slider, "c0", 1.0, "500 ms" },
        { &r.knobs[K::hiDampKnob].slider, "d0", 0.5, "50" },
        { &r.knobs[K::hiDampKnob].slider, "d0", 0.999, "99" },
        { &r.knobs[K::gainKnob].slider, "e0", 0.5, "0 dB" },
        { &r.knobs[K::gainKnob].slider, "e0", 0.0, "-12 dB" },
        { &r.knobs[K::hpKnob].slider, "f0", 0.1, "30.37 Hz" },
        { &r.knobs[K::hpKnob].slider, "f0", 0.25, "56.8 Hz" },
        { &r.knobs[K::hpKnob].slider, "f0", 0.93, "970.6 Hz" },
        { &r.knobs[K::hpKnob].slider, "f0", 0.95, "1.05 kHz" },
        { &r.knobs[K::lpKnob].slider, "g0", 0.0, "300 Hz" },
        { &r.knobs[K::lpKnob].slider, "g0", 1.0, "20 kHz" },
        { &r.knobs[K::mixKnob].slider, "h0", static_cast<double> (0.3f), "30 %" },
        { &r.duckBoxes[0], "k0", 0.25, "25" },
        { &r.duckBoxes[1], "l0", 0.0, "20ms" },
        { &r.duckBoxes[1], "l0", 0.5, "142ms" },
        { &r.duckBoxes[1], "l0", 1.0, "1.5s" },
    };

    for (const auto& c : cases)
    {
        panel.unitTree.setProperty ("F_H0_" + juce::String (c.suffix), c.value, nullptr);
        // The binding has to carry the write to the slider before its text is read.
        MessagePump::deliverPending();
        EXPECT_EQ (shownText (*c.control), c.text) << c.suffix << " at " << c.value;
    }
}

TEST_F (ReverbPanelTest, ResetWritesEveryKeyInOrderWithoutAnUndoStep)
{
    attach();

    // This is the order of writing: five single keys, then each stem's base key followed by its
    // four slots.
    juce::StringArray order { "0", "a0", "z0", "k0", "l0" };
    for (auto* stem : { "c", "d", "e", "f", "g", "h", "i" })
        for (int i = 0; i <= 4; ++i)
            order.add (juce::String (stem) + juce::String (i));

    const auto defaults = bindingDefaults();
    // Setting a property to the value it already has sends no change, so the log would miss a
    // reset write to a key still at its default. Each key is moved by 0.25 first, for example l0
    // from 0.5 to 0.75. The lookup throws if a suffix is missing from the defaults.
    for (const auto& suffix : order)
        panel.unitTree.setProperty ("F_H0_" + suffix, defaults.at (suffix) + 0.25, nullptr);
    MessagePump::deliverPending();
    // The history starts empty here, so any step found at the end can only come from the reset or
    // the messages after it.
    undoManager.clearUndoHistory();

    juce::StringArray written;
    {
        PropertyWriteLog log (panel.unitTree);
        // Goes through the menu's result handler, so the link from the menu entry to the reset is
        // tested too.
        panel.handleUnitMenuResult (KwRackUnitPanelBase::initialiseMenuId); // "Initialize"
        // Copied while the log still exists, and before messages are delivered, so only writes
        // made during the call count.
        written = log.keys;
    }
    MessagePump::deliverPending();

    juce::StringArray expected;
    for (const auto& suffix : order)
    {
        expected.add ("F_H0_" + suffix);
        // An int or bool of equal value would pass the cast below, but the reset has to store
        // doubles.
        EXPECT_TRUE (key (suffix).isDouble()) << suffix;
        EXPECT_EQ (static_cast<double> (key (suffix)), defaults.at (suffix)) << suffix;
    }
    EXPECT_EQ (written, expected);
    EXPECT_FALSE (undoManager.canUndo());

    // HP's lowest text hangs on the last digit of exp(), so it is left out.
    const char* texts[] { "0 ms", "50", "0 dB", nullptr, "20 kHz", "30 %" };
    for (size_t i = 0; i < panel.reverb.knobs.size(); ++i)
    {
        // The null entry stands for HP and is skipped.
        if (texts[i] != nullptr)
        {
            EXPECT_EQ (shownText (panel.reverb.knobs[i].slider), texts[i]) << i;
        }
    }
    EXPECT_EQ (panel.reverb.decaySlider.getValue(), 0.3499999940395355);
    EXPECT_EQ (shownText (panel.reverb.duckBoxes[1]), "142ms");
}

TEST_F (ReverbPanelTest, PresetsLeaveTheTwentyEightSlotKeysAlone)
{
    attach();

    juce::StringArray expected { "a0", "b0", "z0", "z1" };
    for (auto* stem : { "c", "d", "e", "f", "g", "h", "i" })
        for (int i = 1; i <= 4; ++i)
            expected.add (juce::String (stem) + juce::String (i));
    // Order counts in this comparison: four single keys and 7 * 4 = 28 slot keys, 32 in all.
    EXPECT_EQ (panel.commonKeys, expected);

    // Gives two slots values other than their default of 0, so that keeping them can be told from
    // resetting them.
    panel.unitTree.setProperty ("F_H0_c1", 3.0, nullptr).setProperty ("F_H0_i4", 0.5, nullptr);
    juce::ValueTree preset ("Preset");
    preset.setProperty ("c0", 0.7, nullptr).setProperty ("c1", 9.0, nullptr).setProperty ("i0", 0.6, nullptr)
        .setProperty ("i4", -1.0, nullptr).setProperty ("l0", 1.0, nullptr).setProperty ("a0", 0.0, nullptr);
    panel.applyUnitPreset (preset);

    EXPECT_EQ (static_cast<double> (key ("c0")), 0.7);
    EXPECT_EQ (static_cast<double> (key ("i0")), 0.6);
    // l0 is not among the common keys, so the preset's 1.0 replaces the default of 0.5.
    EXPECT_EQ (static_cast<double> (key ("l0")), 1.0);
    EXPECT_EQ (static_cast<double> (key ("c1")), 3.0);
    EXPECT_EQ (static_cast<double> (key ("i4")), 0.5);
    // The preset asks for a0 = 0, but a0 is a common key, so loading a preset can't switch the
    // unit off.
    EXPECT_TRUE (static_cast<bool> (key ("a0")));
}

TEST_F (ReverbPanelTest, AStoredPowerOffDisablesEveryControlSoonAfterAttaching)
{
    // The unit is in the rack before the panel is attached and holds nothing but the power state,
    // so the panel has to adopt it and act on the stored value.
    juce::ValueTree unit ("F_H0_");
    unit.setProperty ("F_H0_a0", false, nullptr);
    fxTree.appendChild (unit, nullptr);
    panel.attachToState (fxTree, &binder);

    auto& r = panel.reverb;
    std::vector<juce::Component*> controls { &r.decayLabel, &r.decayModPair, &r.decaySlider, &r.duckLabel,
                                             &panel.ctrlSeqTarget };
    for (size_t i = 0; i < r.knobs.size(); ++i)
        controls.insert (controls.end(), { &r.knobLabels[i], &r.knobs[i] });
    for (size_t i = 0; i < 2; ++i)
        controls.insert (controls.end(), { &r.duckLabels[i], &r.duckBoxes[i] });

    const auto noneEnabled = [&]
    {
        return std::none_of (controls.begin(), controls.end(), [] (auto* c) { return c->isEnabled(); });
    };
    // The controls need not be disabled by the time attaching returns, so the condition is polled
    // up to a limit.
    EXPECT_TRUE (MessagePump::runUntil (noneEnabled, 2000));
    EXPECT_TRUE (panel.powerButton.isEnabled());

    // Switching by the button notifies synchronously, so here the controls are checked at once,
    // without waiting.
    panel.powerButton.setToggleState (true, juce::sendNotificationSync);
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_TRUE (controls[i]->isEnabled()) << i;
    EXPECT_TRUE (r.duckLabel.isVisible());
}

TEST_F (ReverbPanelTest, LayoutPutsTheBandOverTwoCentredKnobRows)
{
    attach();
    panel.resized();

    const auto inner = panel.bodyArea.reduced (juce::jlimit (1, 12, static_cast<int> (panel.bodyArea.getHeight() * 0.03f)));
    auto& r = panel.reverb;
    using K = FxReverbControls;

    // The casts give the braced list a single element type; the addresses alone are pointers to
    // different classes.
    for (juce::Component* c : { (juce::Component*) &r.decaySlider, (juce::Component*) &r.decayModPair,
                                (juce::Component*) &r.duckLabel, (juce::Component*) &r.duckBoxes[1],
                                (juce::Component*) &r.knobs[K::mixKnob] })
    {
        EXPECT_FALSE (c->getBounds().isEmpty());
        EXPECT_TRUE (inner.contains (c->getBounds())) << c->getBounds().toString();
    }

    // Decay at the left of the band, the ducking boxes right of it, both above the knobs.
    EXPECT_LE (r.decayModPair.getRight(), r.duckLabel.getX());
    // Adding 1 turns the strict comparison into "at or above", so the label may touch the slider
    // but not overlap it.
    EXPECT_LT (r.decayLabel.getBottom(), r.decaySlider.getY() + 1);
    EXPECT_LT (r.decaySlider.getBottom(), r.knobLabels[K::preDelayKnob].getY());

    // Three columns 29 % of the width wide, centred; the lower row ends at the bottom.
    const int kw = static_cast<int> (inner.getWidth() * 0.29f);
    const int leftGap = r.knobs[K::hpKnob].getX() - inner.getX();
    const int rightGap = inner.getRight() - r.knobs[K::mixKnob].getRight();
    // An odd number of spare pixels can't be halved: 37 splits into 18 and 19.
    EXPECT_LE (std::abs (leftGap - rightGap), 1);
    for (size_t i = 0; i < r.knobs.size(); ++i)
    {
        EXPECT_EQ (r.knobs[i].getWidth(), kw) << i;
        // Knobs three apart share a column: index 4 has to start at the same x as index 1.
        EXPECT_EQ (r.knobs[i].getX(), r.knobs[i % 3].getX()) << i;
        EXPECT_EQ (r.knobLabels[i].getBottom() <= r.knobs[i].getY(), true) << i;
    }
    EXPECT_EQ (r.knobs[K::mixKnob].getBottom(), inner.getBottom());
    // In the lower row the label sits directly on its knob, while the upper row must leave a gap
    // between the two.
    EXPECT_EQ (r.knobLabels[K::hpKnob].getBottom(), r.knobs[K::hpKnob].getY());
    EXPECT_LT (r.knobLabels[K::preDelayKnob].getBottom(), r.knobs[K::preDelayKnob].getY());
}
