/*
 * Tests the knob with its modulation slots, the pair of slots without a knob, and the functions
 * that turn knob positions into text. Most knob tests bind to a plain value tree through a binder
 * with its own undo history, then edit the slots and read the tree keys, or call a setter and read
 * the slider's properties. One test attaches to a real processor instead, where the value lives in
 * a host parameter and the slots in a tree. Layout switches and the number of visible slots are
 * set before the bounds or the binding that use them. The text tests are tables of positions and
 * expected strings.
 */
#include "gui/controls/StateBinder.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/PairOfModKnobs.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestStateBinder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** A knob bound to a unit tree through a binder with its own undo history. */
class KnobTest : public testing::Test
{
protected:
    // The binder only points at the history, which is declared before it and so outlives it.
    KnobTest() { binder.undoManager = &undoManager; }

    juce::UndoManager undoManager;
    StateBinder binder;
    juce::ValueTree tree { "unit" };
    KwModulatableKnob knob;
};

/** The curve the knobs shape a slot's amount with: 3x^2.3 - 2x^3.3. */
double amountCurve (double x)
{
    // The ends are fixed points: 0 gives 0 and 1 gives 3 - 2 = 1. In between, 0.5 gives about
    // 0.609 - 0.203 = 0.406. Pass only x >= 0, since std::pow of a negative base with a fractional
    // exponent is NaN; the table below negates the result for negative amounts instead.
    return 3.0 * std::pow (x, 2.3) - 2.0 * std::pow (x, 3.3);
}
} // namespace

TEST_F (KnobTest, SlotRectanglesForEachLayout)
{
    struct Case
    {
        int width, height;
        bool beside, compact;
        int slots;
        float share;
        juce::Rectangle<int> slider, slot0, slot1;
    };

    // The first rows fit a 1 px border and a 1 px gap. At 100 x 60 the inner height is 58, a
    // quarter of it cut to whole pixels is 14, and the slider keeps 58 - 14 - 1 = 43. At 90 x 60
    // with the slots beside, 88 * 0.25 = 22 leaves 88 - 22 - 1 = 65. With one slot, the first
    // stays where it was with two.
    const Case cases[] = {
        // The default knob, slots in a row below.
        { 100, 60, false, false, 2, 0.25f, { 1, 1, 98, 43 }, { 24, 45, 14, 14 }, { 61, 45, 14, 14 } },
        // Slots in a column beside.
        { 90, 60, true, false, 2, 0.25f, { 1, 1, 65, 58 }, { 67, 6, 22, 22 }, { 67, 32, 22, 22 } },
        { 90, 60, true, false, 1, 0.25f, { 1, 1, 65, 58 }, { 67, 6, 22, 22 }, {} },
        // Number-box layouts: two beside, two below, one.
        { 120, 20, true, true, 2, 0.5f, { 0, 0, 97, 20 }, { 101, 6, 9, 9 }, { 110, 6, 9, 9 } },
        { 80, 50, false, true, 2, 0.25f, { 0, 0, 80, 26 }, { 13, 29, 21, 21 }, { 13 + 21 + 12, 29, 21, 21 } },
        { 100, 20, true, true, 1, 0.25f, { 0, 0, 75, 20 }, { 79, 0, 21, 20 }, {} },
    };

    for (const auto& c : cases)
    {
        KwModulatableKnob k;
        // The switches are set before setBounds, because the layout runs when the size changes and
        // has to see them.
        k.modSlotsBeside = c.beside;
        k.compactLayout = c.compact;
        k.visibleModSlots = c.slots;
        k.modSlotShare = c.share;
        k.setBounds (0, 0, c.width, c.height);

        const auto what = juce::String (c.width) + " x " + juce::String (c.height) + (c.beside ? " beside" : " below")
                        + (c.compact ? " compact, " : ", ") + juce::String (c.slots) + " slots";

        EXPECT_EQ (k.slider.getBounds(), c.slider) << what;
        EXPECT_EQ (k.getModSlot (0).getBounds(), c.slot0) << what;
        EXPECT_TRUE (k.getModSlot (0).isVisible()) << what;
        EXPECT_EQ (k.getModSlot (1).isVisible(), c.slots == 2) << what;

        // With one slot the second is only required to be hidden; its bounds are left open, and
        // the empty rectangle in the table is not compared.
        if (c.slots == 2)
        {
            EXPECT_EQ (k.getModSlot (1).getBounds(), c.slot1) << what;
        }
    }
}

TEST_F (KnobTest, BindingStemSlotsAndAlternativePrefix)
{
    // The digit after the stem picks the role: 0 is the knob's value, 1 and 2 are the source and
    // amount of the first slot, 3 and 4 those of the second. Key 2 is left out on purpose so that
    // binding has to create it.
    tree.setProperty ("A0_c0", 0.7, nullptr);
    tree.setProperty ("A0_c1", 3.0, nullptr);
    tree.setProperty ("A0_c3", 5.0, nullptr);
    tree.setProperty ("A0_c4", -0.25, nullptr);

    knob.bindToState (tree, &binder, "A0_c", 0.5f, { 0.0, 1.0 });

    // Stored values win; missing ones appear with their defaults, without an undo step.
    EXPECT_DOUBLE_EQ (knob.slider.getValue(), 0.7);
    EXPECT_EQ (knob.getModSlot (0).getSource(), 3);
    EXPECT_FLOAT_EQ (knob.getModSlot (1).getAmount(), -0.25f);
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["A0_c2"]), 0.0);
    // Checked before the first edit, so a step found here could only come from the binding.
    EXPECT_FALSE (undoManager.canUndo());

    // Edits go to the keys of the stem.
    knob.getModSlot (1).setSource (9);
    knob.getModSlot (0).setAmount (0.5f);
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["A0_c3"]), 9.0);
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["A0_c2"]), 0.5);

    // The source runs over the binder's source count, in whole steps.
    EXPECT_DOUBLE_EQ (knob.getModSlot (0).getSourceSlider().getMaximum(), 63.0);
    EXPECT_DOUBLE_EQ (knob.getModSlot (0).getSourceSlider().getInterval(), 1.0);
    EXPECT_DOUBLE_EQ (knob.getModSlot (0).getAmountSlider().getMinimum(), -1.0);

    // With an alternative prefix the slots move there and the value stays on the stem.
    juce::ValueTree other ("unit");
    KwModulatableKnob alt;
    alt.bindToState (other, &binder, "M_A0_k", 0.3f, { 0.0, 1.0 }, "M_A0_x");
    // Comparing the full sorted list also shows that no extra key was made, such as a slot key on
    // the stem or a value key on the prefix. Sorting keeps the test independent of the order in
    // which properties were added.
    juce::StringArray keys;
    for (int i = 0; i < other.getNumProperties(); ++i)
        keys.add (other.getPropertyName (i).toString());
    keys.sort (false);
    EXPECT_EQ (keys.joinIntoString (" "), "M_A0_k0 M_A0_x1 M_A0_x2 M_A0_x3 M_A0_x4");
}

TEST_F (KnobTest, OnlyTheVisibleSlotsAreBound)
{
    // Has to be set before binding, which creates keys for the visible slots only. Key 3, the
    // source of the second slot, must therefore be missing.
    knob.visibleModSlots = 1;
    knob.bindToState (tree, &binder, "M_B0_d", 0.0f, { 0.0, 1.0 });
    EXPECT_TRUE (tree.hasProperty ("M_B0_d2"));
    EXPECT_FALSE (tree.hasProperty ("M_B0_d3"));
}

TEST_F (KnobTest, CentreSnap)
{
    struct Case
    {
        double centre, halfWidth, attempted, expected;
        bool detentShown;
    };

    // With centre 0.5 and half width 0.01, the lower edge 0.49 still snaps but the upper edge 0.51
    // does not. With 0.3 and 0.05, 0.27 lies inside 0.25 to 0.35 and snaps. A negative half width
    // turns off both the snapping and the detent mark.
    const Case cases[] = {
        { 0.5, 0.01, 0.495, 0.5, true }, { 0.5, 0.01, 0.49, 0.5, true },  { 0.5, 0.01, 0.509, 0.5, true },
        { 0.5, 0.01, 0.51, 0.51, true }, { 0.5, 0.01, 0.489, 0.489, true }, { 0.3, 0.05, 0.27, 0.3, true },
        { 0.5, -0.01, 0.495, 0.495, false }, { 0.5, -0.01, 0.49, 0.49, false },
    };

    EXPECT_DOUBLE_EQ (knob.slider.snapValue (0.5, juce::Slider::notDragging), 0.5);
    EXPECT_DOUBLE_EQ (knob.slider.snapValue (0.495, juce::Slider::notDragging), 0.495); // off until centre mode

    // One knob goes through all the rows, so the negative rows at the end also show that centre
    // mode can be switched off again after it was on.
    for (const auto& c : cases)
    {
        knob.setCentreMode (c.centre, c.halfWidth);
        EXPECT_DOUBLE_EQ (knob.slider.snapValue (c.attempted, juce::Slider::absoluteDrag), c.expected)
            << c.centre << " +- " << c.halfWidth << " at " << c.attempted;
        EXPECT_EQ (static_cast<bool> (knob.slider.getProperties()["iscenter"]), c.detentShown);
    }
}

TEST_F (KnobTest, ModulationDepthIsTheShapedAmount)
{
    struct Case
    {
        int slot;
        double amount;
        const char* key;
        double expected;
    };

    // Slots count from 0 while the property names count from 1, so slot 2 writes Mod3. The sign of
    // the amount is kept and the curve shapes its size: -0.5 gives about -0.406.
    const Case cases[] = {
        { 0, -0.5, "Mod1", -amountCurve (0.5) }, { 0, 0.5, "Mod1", amountCurve (0.5) }, { 1, 1.0, "Mod2", 1.0 },
        { 1, -1.0, "Mod2", -1.0 },                { 2, 0.25, "Mod3", amountCurve (0.25) }, { 0, 0.0, "Mod1", 0.0 },
    };

    for (const auto& c : cases)
    {
        knob.setModDepth (c.slot, c.amount);
        EXPECT_NEAR (static_cast<double> (knob.slider.getProperties()[c.key]), c.expected, 1.0e-3) << c.amount;
    }

    // The tolerance in the loop would let a small remainder such as 0.0005 through, so zero gets a
    // strict check of its own.
    knob.setModDepth (0, 0.0);
    EXPECT_EQ (static_cast<double> (knob.slider.getProperties()["Mod1"]), 0.0); // exactly

#if ! JUCE_DEBUG
    // A slot out of range changes nothing (a debug build stops at the assertion instead).
    knob.setModDepth (3, 0.5);
    knob.setModRingStyle (-1, juce::Colours::red, true);
    // Slot 3 would have written Mod4 and slot -1 would have written mod0trkcolor, so the absence
    // of these keys shows that neither call stored anything.
    EXPECT_FALSE (knob.slider.getProperties().contains ("Mod4"));
    EXPECT_FALSE (knob.slider.getProperties().contains ("mod0trkcolor"));
#endif
}

TEST_F (KnobTest, RingStyleIsLowerCaseHexWithoutLeadingZeros)
{
    knob.setModRingStyle (1, juce::Colour (0xff00a960), true);
    // A default juce::Colour has the ARGB value 0, which is written as a single "0" rather than as
    // an empty string.
    knob.setModRingStyle (0, juce::Colour(), false);
    knob.setModRingStyle (2, juce::Colour (0x0a0b0c0d), false);

    const auto& props = knob.slider.getProperties();
    EXPECT_EQ (props["mod2trkcolor"].toString(), "ff00a960");
    EXPECT_TRUE (static_cast<bool> (props["polindex2"]));
    EXPECT_EQ (props["mod1trkcolor"].toString(), "0");
    EXPECT_FALSE (static_cast<bool> (props["polindex1"]));
    EXPECT_EQ (props["mod3trkcolor"].toString(), "a0b0c0d");
}

TEST_F (KnobTest, ConstructionDefaults)
{
    EXPECT_EQ (knob.slider.getName(), "----");
    EXPECT_EQ (knob.slider.getTooltip(), "Nothing");
    EXPECT_EQ (knob.slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    // Angles run clockwise from the top in radians, so the travel is 2.75 pi - 1.25 pi = 1.5 pi,
    // or 270 degrees, with the gap at the bottom.
    EXPECT_NEAR (knob.slider.getRotaryParameters().startAngleRadians, juce::MathConstants<float>::pi * 1.25f, 1.0e-6);
    EXPECT_NEAR (knob.slider.getRotaryParameters().endAngleRadians, juce::MathConstants<float>::pi * 2.75f, 1.0e-6);
    EXPECT_TRUE (knob.slider.getRotaryParameters().stopAtEnd);
    EXPECT_DOUBLE_EQ (knob.slider.getVelocityOffset(), 0.033);
    EXPECT_NEAR (static_cast<double> (knob.slider.getProperties()["popupfontsize"]), 0.3, 1.0e-7);
    EXPECT_EQ (knob.getModSlot (0).getParentComponent(), &knob);
    EXPECT_EQ (knob.getModSlot (1).getParentComponent(), &knob);
    // The third slot can be reached by index but is not a child of a default knob, which shows
    // two.
    EXPECT_EQ (knob.getModSlot (2).getParentComponent(), nullptr);
    EXPECT_EQ (knob.getModSlot (1).slotIndex, 1);
}

TEST_F (KnobTest, DisabledKnobIgnoresClicksAndDisablesItsSlots)
{
    knob.setBounds (0, 0, 100, 60);
    knob.setEnabled (false);

    // Both start as true so that a false below can only have been written by the getter, which
    // fills them by reference.
    bool interceptsSelf = true, interceptsChildren = true;
    knob.slider.getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
    EXPECT_FALSE (interceptsSelf);
    EXPECT_FALSE (knob.getModSlot (0).isEnabled());
    EXPECT_FALSE (knob.getModSlot (1).isEnabled());
    // A disabled slot must also turn away a modulation source dragged onto it, not just clicks.
    EXPECT_FALSE (knob.getModSlot (0).isInterestedInDragSource ({ "LFO1", nullptr, {} }));

    knob.setEnabled (true);
    knob.slider.getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
    EXPECT_TRUE (interceptsSelf);
    EXPECT_TRUE (knob.getModSlot (1).isEnabled());
}

TEST_F (KnobTest, ResetClearsEveryVisibleSlot)
{
    // Set before binding so that the third slot gets its keys 5 and 6 as well.
    knob.visibleModSlots = 3;
    knob.bindToState (tree, &binder, "A0_d", 0.5f, { 0.0, 1.0 });

    // Every source and amount is made non-zero first; otherwise the zeros expected below could
    // simply be the defaults.
    for (int i = 0; i < 3; ++i)
    {
        knob.getModSlot (i).setSource (1 + i);
        knob.getModSlot (i).setAmount (0.4f);
    }

    knob.setValueClearingModulation (0.8f);

    // The value passes through a float, and 0.8f widened to double is not 0.8. The expected value
    // takes the same route, or the comparison would fail.
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["A0_d0"]), static_cast<double> (0.8f));
    for (int key = 1; key <= 6; ++key)
        EXPECT_DOUBLE_EQ (static_cast<double> (tree["A0_d" + juce::String (key)]), 0.0) << key;
}

TEST (KwModulatableKnob, AttachesToAHostParameterOrKeepsItsOwnValue)
{
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    KwModulatableKnob knob;
    // The stem is split over two stores: key 0 names the host parameter in the processor's state,
    // while the slot keys 1 to 4 are properties of the given tree.
    knob.attachToParameter (processor.state, processor.filtermain, &stateBinder, "A0_h");

    EXPECT_EQ (knob.slider.parameterId, "A0_h0");
    // The synchronous notification makes the parameter follow before the next line reads it.
    knob.slider.setValue (0.75, juce::sendNotificationSync);
    EXPECT_NEAR (processor.state.getParameter ("A0_h0")->getValue(), 0.75f, 1.0e-6f);
    EXPECT_TRUE (processor.filtermain.hasProperty ("A0_h1"));
    EXPECT_TRUE (processor.filtermain.hasProperty ("A0_h4"));

    // No such parameter: no attachment, and the knob keeps its own value.
    KwModulatableKnob loose;
    loose.slider.setValue (0.25);
    loose.attachToMacroParameter (processor.state, processor.modmain, &stateBinder, "Q9_z");
    EXPECT_TRUE (loose.slider.parameterId.isEmpty());
    EXPECT_DOUBLE_EQ (loose.slider.getValue(), 0.25);
    // The slider has to stay usable after the failed attachment, so it is moved once more and must
    // keep the new value.
    loose.slider.setValue (0.6, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (loose.slider.getValue(), 0.6);
}

TEST (KwModulatableKnob, ValueTexts)
{
    struct Case
    {
        double x;
        const char* percent;
        const char* hundred;
        const char* bipolar;
    };

    // The last rows tell the roundings apart. For 0.127, percent rounds 12.7 to 13 while the
    // second column floors it to 12. The bipolar text floors x * 200 - 100: -74.6 becomes -75 and,
    // at 0.504, 0.8 becomes 0. Its sign comes from the value before flooring, hence "+0" there but
    // a plain "0" at exactly 0.5.
    const Case cases[] = {
        { 0.0, "0 %", "0", "-100" },   { 0.25, "25 %", "25", "-50" },  { 0.5, "50 %", "50", "0" },
        { 0.75, "75 %", "75", "+50" }, { 1.0, "100 %", "100", "+100" }, { 0.504, "50 %", "50", "+0" },
        { 0.127, "13 %", "12", "-75" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (percentValueText (c.x), c.percent) << c.x;
        EXPECT_EQ (hundredFloorValueText (c.x), c.hundred) << c.x;
        EXPECT_EQ (bipolarValueText (c.x), c.bipolar) << c.x;
    }
}

TEST (PairOfModKnobs, ColumnLayoutBindingAndColours)
{
    juce::UndoManager undoManager;
    StateBinder binder;
    binder.undoManager = &undoManager;
    juce::ValueTree tree ("unit");

    PairOfModKnobs pair;
    pair.setBounds (0, 0, 20, 60);

    // a = 18, b = 58 - 36 = 22, gap floor(22 * 0.33) = 7, y0 = 1 + trunc(7.5) = 8.
    EXPECT_EQ (pair.getModSlot (0).getBounds(), juce::Rectangle<int> (1, 8, 18, 18));
    // The second slot follows the first after the gap: 8 + 18 + 7 = 33.
    EXPECT_EQ (pair.getModSlot (1).getBounds(), juce::Rectangle<int> (1, 33, 18, 18));
    EXPECT_EQ (pair.getModSlot (1).slotIndex, 1);
    EXPECT_NEAR (static_cast<double> (pair.getModSlot (0).getAmountSlider().getProperties()["fontsize"]), 0.75, 1.0e-7);
    EXPECT_EQ (pair.getModSlot (0).getAmountSlider().findColour (juce::Slider::rotarySliderOutlineColourId).getARGB(),
               0xff393939u);
    EXPECT_EQ (pair.getModSlot (0).getAmountSlider().findColour (juce::Slider::backgroundColourId).getARGB(),
               0xff4e4e4eu);

    // The pair uses the same numbering as a knob's slots, so the source of the first is key 1 and
    // the amount of the second is key 4. Keys 2 and 3 are not edited here and must exist from the
    // binding alone.
    pair.bindToState (tree, &binder, "F_C0_g");
    pair.getModSlot (0).setSource (2);
    pair.getModSlot (1).setAmount (-0.5f);
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["F_C0_g1"]), 2.0);
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["F_C0_g4"]), -0.5);
    EXPECT_TRUE (tree.hasProperty ("F_C0_g2"));
    EXPECT_TRUE (tree.hasProperty ("F_C0_g3"));

    // The first colour goes to the outline and the second to the background of the amount slider.
    // The second slot is read here and the first one above, so both are covered between them.
    pair.setModColours (juce::Colour (0xff111111), juce::Colour (0xff222222));
    pair.setFontSize (0.5f);
    EXPECT_EQ (pair.getModSlot (1).getAmountSlider().findColour (juce::Slider::rotarySliderOutlineColourId).getARGB(),
               0xff111111u);
    EXPECT_EQ (pair.getModSlot (1).getAmountSlider().findColour (juce::Slider::backgroundColourId).getARGB(),
               0xff222222u);
    EXPECT_NEAR (static_cast<double> (pair.getModSlot (1).getAmountSlider().getProperties()["fontsize"]), 0.5, 1.0e-7);
}

TEST_F (KnobTest, DragsWithTheLeftButtonOnly)
{
    knob.setBounds (0, 0, 100, 60);
    auto& slider = knob.slider;
    slider.setValue (0.5, juce::dontSendNotification);

    // Plays a press, a drag and a release straight into the slider, without a real mouse. All
    // three events carry the same press position, from which a drag distance is measured; the
    // release reports no buttons held.
    const auto dragTo = [&slider] (juce::Point<float> to, juce::ModifierKeys buttons)
    {
        const juce::Point<float> from (50.0f, 20.0f);
        const auto now = juce::Time::getCurrentTime();
        auto mouse = juce::Desktop::getInstance().getMainMouseSource();
        slider.mouseDown (juce::MouseEvent (mouse, from, buttons, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider, now,
                                            from, now, 1, false));
        slider.mouseDrag (juce::MouseEvent (mouse, to, buttons, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider, now,
                                            from, now, 1, true));
        slider.mouseUp (juce::MouseEvent (mouse, to, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider, now, from,
                                          now, 1, true));
    };

    // Both drags go 20 px straight up, from y = 20 to y = 0, and differ only in the button. The
    // second one shows that the movement is enough to change the value, so the first result is not
    // just a drag that was too short.
    dragTo ({ 50.0f, 0.0f }, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.5) << "right-button drags belong to menus";

    dragTo ({ 50.0f, 0.0f }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    EXPECT_GT (slider.getValue(), 0.5);
}

TEST (KwModulatableKnob, ValueTextsOfTheModulationPanels)
{
    struct Case
    {
        const char* name;
        // A std::function holds both the plain text functions and the lambdas below, which fix the
        // maximum rate of one panel.
        std::function<juce::String (double)> text;
        double x;
        const char* expected;
    };

    // The first argument is the maximum in hundredths of a hertz. The product is formed in float
    // and then widened, so it carries float precision.
    const auto rate = [] (double x) { return rateToHzText (static_cast<double> (20.005f * 100.0f), x); };
    // The step and gate sequencers' maximum (4.005 Hz) and the shaper's (10.005 Hz).
    const auto stepRate = [] (double x) { return rateToHzText (static_cast<double> (4.005f * 100.0f), x); };
    const auto shaperRate = [] (double x) { return rateToHzText (static_cast<double> (10.005f * 100.0f), x); };

    // The gain text is x * 48 - 24 floored to tenths: 0.5021 gives 0.1008 and shows +0.1, while
    // 0.4979 gives -0.1008 and shows -0.2. Rates are not proportional to x, as 0.3 of a 20 Hz
    // range shows only 0.31. Their number is padded to four characters, so "4" is followed by
    // three spaces plus the usual one.
    const Case cases[] = {
        { "inGain", inGainDbValueText, 0.0, "-24 dB" },
        { "inGain", inGainDbValueText, 0.5, "0 dB" },
        { "inGain", inGainDbValueText, 0.75, "+12 dB" },
        { "inGain", inGainDbValueText, 1.0, "+24 dB" },
        { "inGain", inGainDbValueText, 0.5021, "+0.1 dB" },
        { "inGain", inGainDbValueText, 0.4979, "-0.2 dB" }, // floors toward -24
        { "signedPercent", signedPercentValueText, 0.25, "-50%" },
        { "signedPercent", signedPercentValueText, 0.5, "0%" },
        { "signedPercent", signedPercentValueText, 0.505, "+1%" },
        { "signedPercent", signedPercentValueText, 0.75, "+50%" },
        { "rate", rate, 0.0, "0.01 Hz" },
        { "rate", rate, 0.3, "0.31 Hz" },
        { "rate", rate, 1.0, "20   Hz" }, // padded on the right, so "Hz" stays in place
        { "stepRate", stepRate, 0.0, "0.01 Hz" },
        { "stepRate", stepRate, 1.0, "4    Hz" },
        { "shaperRate", shaperRate, 1.0, "10   Hz" },
        { "percentFloor", percentFloorValueText, 0.5, "50%" },
        { "percentFloor", percentFloorValueText, 0.999, "99%" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.text (c.x), c.expected) << c.name << " " << c.x;

    // A host may set a decimal comma; the texts keep their point.
    KW_SWITCH_TO_DECIMAL_COMMA (locale);
    for (const auto& c : cases)
        EXPECT_EQ (c.text (c.x), c.expected) << c.name << " " << c.x << " under a decimal comma";
}
