/*
 * Drives a modulated reverb panel through its value tree and checks what its controls then show,
 * which of them are enabled and where they lie. The fixture gives each test its own rack tree,
 * binder and undo manager. A test attaches the panel first, because the unit tree it reads belongs
 * to the attached state, then writes to the tree or works a control and compares the outcome. The
 * reset test takes its expected keys, values and order from one table, while the layout tests
 * resize the panel and look at bounds only.
 */
#include "gui/controls/StateBinder.h"
#include "gui/effects/units/reverb/FX_ModVerbPnl.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PropertyWriteLog.h"

#include <gtest/gtest.h>

namespace
{
/** A modulated reverb panel on its own effect rack tree, at the size a 300-pixel rack gives it. */
class ModVerbPanelTest : public testing::Test
{
protected:
    // The width is the panel's factor of 1.57 times the rack height: 300 * 1.57 = 471. The binder
    // gets the same undo manager the tests query, so an undo step made through it would show in
    // canUndo().
    ModVerbPanelTest()
    {
        binder.undoManager = &undo;
        panel.setSize (471, 300);
    }

    void attach()
    {
        panel.attachToState (rack, &binder);
        MessagePump::deliverPending();
    }

    // A missing property comes back as a void var, which converts to 0.0. A comparison with 0.0
    // therefore can't tell an absent key from a zero one, so the reset test also checks the stored
    // type.
    juce::var key (const juce::String& suffix) const { return panel.unitTree[juce::Identifier ("F_H1_" + suffix)]; }

    /** The content area less its margin of 3 %, at least 1 and at most 12 pixels. */
    juce::Rectangle<int> innerArea() const
    {
        // A body 250 pixels high gives 7.5, cut to a margin of 7; one 20 high gives 0, raised to
        // 1; one 500 high gives 15, held at 12.
        return panel.bodyArea.reduced (juce::jlimit (1, 12, static_cast<int> (panel.bodyArea.getHeight() * 0.03f)));
    }

    // Runs the slider's own conversion on its current value, so a wrong value and a wrong format
    // both show up in the text.
    static juce::String textOf (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

    // Members are destroyed in reverse order, so the panel goes first, while the tree, the binder
    // and the undo manager it was attached with still exist. Keep the panel last.
    juce::UndoManager undo;
    StateBinder binder;
    juce::ValueTree rack { "fxmain" };
    FX_ModVerbPnl panel { 32, nullptr };
};

// What resetToDefaults writes, in its order.
std::vector<std::pair<juce::String, double>> resetOrder()
{
    std::vector<std::pair<juce::String, double>> order {
        { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 }, { "k0", 0.0 }, { "l0", 0.5 }, { "m0", 0.0 }
    };
    // The long decimals are 0.3f and 0.35f widened to double. The tests compare exactly, so a
    // plain 0.3 or 0.35 here would not match.
    const std::pair<const char*, double> knobs[] { { "c", 0.0 }, { "d", 0.5 }, { "e", 0.5 },
                                                   { "f", 0.0 }, { "g", 1.0 }, { "h", 0.30000001192092896 },
                                                   { "i", 0.3499999940395355 }, { "n", 0.30000001192092896 },
                                                   { "o", 0.30000001192092896 } };
    for (const auto& [stem, value] : knobs)
    {
        // Each stem gives its base key and then four slot keys at 0, such as c0, c1, c2, c3, c4.
        // With the six single keys that makes 6 + 9 * 5 = 51 entries.
        order.emplace_back (juce::String (stem) + "0", value);
        for (int i = 1; i <= 4; ++i)
            order.emplace_back (juce::String (stem) + juce::String (i), 0.0);
    }
    return order;
}
} // namespace

TEST_F (ModVerbPanelTest, ResetWritesEveryKeyInOrderWithoutUndoAndShowsTheDefaultTexts)
{
    attach();
    const auto order = resetOrder();

    // Away from every default first, so that each write of the reset shows.
    for (const auto& [suffix, value] : order)
        panel.unitTree.setProperty ("F_H1_" + suffix, suffix == "m0" ? 1.0 : value + 0.25, nullptr);
    // Whatever the offset values set off has to run now, or it could mix with the writes of the
    // reset.
    MessagePump::deliverPending();

    undo.clearUndoHistory();
    juce::StringArray written;
    {
        // The log exists only around the reset call, and its keys are copied out before the scope
        // ends. Writes caused by the messages delivered afterwards are not part of the comparison.
        PropertyWriteLog log (panel.unitTree);
        panel.resetToDefaults();
        written = log.keys;
    }
    MessagePump::deliverPending();

    juce::StringArray expected;
    for (const auto& [suffix, value] : order)
    {
        expected.add ("F_H1_" + suffix);
        // The cast below would also accept an int, a bool or a missing key where the value is 0,
        // so the stored type is checked on its own.
        EXPECT_TRUE (key (suffix).isDouble()) << suffix;
        EXPECT_EQ (static_cast<double> (key (suffix)), value) << suffix;
    }
    // Comparing whole lists covers the order as well as missing, repeated and extra writes.
    EXPECT_EQ (written, expected);
    EXPECT_FALSE (undo.canUndo());

    const char* reverbTexts[] { "0 ms", "50", "0 dB", "20 Hz", "20 kHz", "30 %" };
    for (size_t i = 0; i < panel.reverb.knobs.size(); ++i)
        EXPECT_EQ (textOf (panel.reverb.knobs[i].slider), reverbTexts[i]) << i;

    EXPECT_EQ (panel.reverb.decaySlider.getValue(), 0.3499999940395355);
    EXPECT_EQ (textOf (panel.reverb.duckBoxes[0]), "0");
    EXPECT_EQ (textOf (panel.reverb.duckBoxes[1]), "142ms");
    EXPECT_EQ (panel.modPosButton.getCurrentIndex(), 0);
    EXPECT_TRUE (panel.modPosButton.getButton (0).getToggleState());
    // n0 and o0 both reset to 0.3f, yet the texts differ because each slider has its own
    // conversion.
    EXPECT_EQ (textOf (panel.modKnobs[FX_ModVerbPnl::modRateKnob].slider), "0.12 Hz");
    EXPECT_EQ (textOf (panel.modKnobs[FX_ModVerbPnl::modDepthKnob].slider), "30 %");
}

TEST_F (ModVerbPanelTest, AttachingAddsTheUnitWithItsDefaultsAndOnlyGainBipolar)
{
    // A rack-tree property named like a unit key takes the unit's value.
    rack.setProperty ("F_H1_n0", 0.9, nullptr);
    attach();

    // Trees compare equal only when they refer to the same underlying node, so this proves that
    // the panel works on the rack's child and not on a copy.
    ASSERT_EQ (rack.getChildWithName ("F_H1_"), panel.unitTree);
    EXPECT_EQ (static_cast<double> (key ("i0")), 0.3499999940395355);
    EXPECT_EQ (static_cast<double> (key ("n0")), 0.30000001192092896);
    EXPECT_EQ (static_cast<double> (key ("o0")), 0.30000001192092896);
    EXPECT_EQ (static_cast<double> (key ("g0")), 1.0);
    EXPECT_EQ (static_cast<double> (key ("l0")), 0.5);
    EXPECT_EQ (static_cast<double> (key ("m0")), 0.0);
    EXPECT_EQ (static_cast<double> (rack["F_H1_n0"]), 0.30000001192092896);

    for (size_t i = 0; i < panel.reverb.knobs.size(); ++i)
        EXPECT_EQ (panel.reverb.knobs[i].slider.getProperties().contains ("biflag"), i == FxReverbControls::gainKnob)
            << i;

    EXPECT_EQ (panel.titleLabel.getText(), "MODVERB");
    EXPECT_EQ (panel.unitPresetExtension, ".fxmodvrb");
    EXPECT_EQ (panel.getWidthFactor(), 1.57f);
}

TEST_F (ModVerbPanelTest, PresetsLeaveTheThirtySixSlotKeysAlone)
{
    attach();

    juce::StringArray expected { "a0", "b0", "z0", "z1" };
    for (auto* stem : { "c", "d", "e", "f", "g", "h", "i", "n", "o" })
        for (int i = 1; i <= 4; ++i)
            expected.add (juce::String (stem) + juce::String (i));
    // The comparison depends on order: the four single keys come first, then 9 * 4 = 36 slot keys,
    // 40 in all.
    EXPECT_EQ (panel.commonKeys, expected);

    panel.unitTree.setProperty ("F_H1_c1", 3.0, nullptr).setProperty ("F_H1_n2", 0.5, nullptr);
    // Preset properties carry no unit prefix. Only c0 and n0 are outside the common keys and get
    // through; c1, n2, i4 and a0 are offered with differing values to show that they are refused.
    juce::ValueTree preset ("Preset");
    preset.setProperty ("c0", 0.7, nullptr).setProperty ("c1", 9.0, nullptr).setProperty ("n0", 0.6, nullptr)
        .setProperty ("n2", -1.0, nullptr).setProperty ("i4", 1.0, nullptr).setProperty ("a0", 0.0, nullptr);
    panel.applyUnitPreset (preset);

    EXPECT_EQ (static_cast<double> (key ("c0")), 0.7);
    EXPECT_EQ (static_cast<double> (key ("n0")), 0.6);
    EXPECT_EQ (static_cast<double> (key ("c1")), 3.0);
    EXPECT_EQ (static_cast<double> (key ("n2")), 0.5);
    EXPECT_EQ (static_cast<double> (key ("i4")), 0.0);
    EXPECT_TRUE (static_cast<bool> (key ("a0")));
}

TEST_F (ModVerbPanelTest, PowerOffDisablesEveryControlAndDimsTheDuckIcon)
{
    attach();
    auto& reverb = panel.reverb;
    std::vector<juce::Component*> controls { &reverb.decayLabel, &reverb.decayModPair, &reverb.decaySlider,
                                             &panel.modPosLabel, &panel.modPosButton, &reverb.duckLabel,
                                             &panel.ctrlSeqTarget };
    for (size_t i = 0; i < panel.reverb.knobs.size(); ++i)
        controls.insert (controls.end(), { &reverb.knobLabels[i], &reverb.knobs[i] });
    for (size_t i = 0; i < 2; ++i)
        controls.insert (controls.end(),
                         { &panel.modLabels[i], &panel.modKnobs[i], &reverb.duckLabels[i], &reverb.duckBoxes[i] });

    for (const bool on : { false, true })
    {
        // The synchronous notification runs the button's handler before the call returns, so the
        // states can be checked without delivering messages. Off comes first because the unit
        // starts switched on.
        panel.powerButton.setToggleState (on, juce::sendNotificationSync);

        for (size_t i = 0; i < controls.size(); ++i)
            EXPECT_EQ (controls[i]->isEnabled(), on) << i << " power " << on;

        // The icon is disabled with the other controls but must not be hidden. The power button
        // stays enabled, as it is the way back on.
        EXPECT_TRUE (panel.reverb.duckLabel.isVisible());
        EXPECT_TRUE (panel.powerButton.isEnabled());
        EXPECT_TRUE (panel.minimiseButton.isEnabled());
    }
}

TEST_F (ModVerbPanelTest, LayoutKeepsTheBandAndGridInsideAndGivesANarrowPanelNoModulationPart)
{
    attach();
    // The constructor set the size before the panel was attached, and setting the same size again
    // would not trigger a layout, so it is called directly.
    panel.resized();

    const auto inner = innerArea();
    auto& reverb = panel.reverb;
    for (auto* c : std::initializer_list<juce::Component*> { &reverb.decaySlider, &reverb.decayModPair,
                                                             &reverb.duckBoxes[1], &panel.modPosButton,
                                                             &reverb.knobs[5], &panel.modKnobs[1] })
    {
        // An empty rectangle could pass the containment check, so a control that got no room has
        // to be caught first.
        EXPECT_FALSE (c->getBounds().isEmpty());
        EXPECT_TRUE (inner.contains (c->getBounds())) << c->getBounds().toString();
    }

    // The modulation column sits in the middle of its box, right of the reverb part.
    const auto rate = panel.modKnobs[FX_ModVerbPnl::modRateKnob].getBounds();
    EXPECT_GT (rate.getX(), panel.reverb.knobs[FxReverbControls::gainKnob].getRight());
    EXPECT_NEAR (rate.getCentreX(), panel.modPosButton.getBounds().getCentreX(), 1);
    EXPECT_EQ (rate.getY(), panel.reverb.knobs[FxReverbControls::preDelayKnob].getY());

    // A reverb column wide, and both modulation knobs as tall as the lower row's.
    const auto lowerKnob = panel.reverb.knobs[FxReverbControls::hpKnob].getBounds();
    for (auto& knob : panel.modKnobs)
    {
        EXPECT_EQ (knob.getWidth(), lowerKnob.getWidth());
        EXPECT_EQ (knob.getHeight(), lowerKnob.getHeight());
    }
    EXPECT_EQ (panel.modKnobs[FX_ModVerbPnl::modDepthKnob].getY(), lowerKnob.getY());

    // Narrower than 1.09524 times its inner height: the reverb part takes the whole width.
    panel.setSize (300, 300);
    // The body area changes with the panel's size, so the inner area has to be worked out again.
    const auto narrowInner = innerArea();
    EXPECT_EQ (panel.modPosButton.getWidth(), 0);
    EXPECT_EQ (panel.modKnobs[FX_ModVerbPnl::modRateKnob].getWidth(), 0);
    EXPECT_TRUE (narrowInner.contains (panel.reverb.knobs[FxReverbControls::mixKnob].getBounds()));
}

TEST_F (ModVerbPanelTest, EveryControlStaysInsideThePanelAtAnySize)
{
    attach();

    // Besides the normal size, these are very flat, very narrow and tiny panels, where margins and
    // fixed heights can exceed the space there is.
    for (auto [w, h] : { std::pair { 471, 300 }, { 900, 40 }, { 40, 400 }, { 60, 30 }, { 20, 12 }, { 3, 2 } })
    {
        panel.setSize (w, h);
        for (auto* child : panel.getChildren())
        {
            // Drawings size themselves to their paths.
            if (dynamic_cast<juce::Drawable*> (child) != nullptr)
                continue;
            // A control that finds no room may end up empty; one with any area has to lie wholly
            // inside the panel.
            EXPECT_TRUE (child->getBounds().isEmpty() || panel.getLocalBounds().contains (child->getBounds()))
                << w << " x " << h << " " << typeid (*child).name() << " " << child->getBounds().toString();
        }
    }
}
