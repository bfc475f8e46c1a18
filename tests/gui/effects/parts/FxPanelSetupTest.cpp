/*
 * Pins down what the panel setup functions do to a plain widget: they add it to the panel, give it
 * one of the panel's look objects, and set its colours, font properties, texts and behaviour. Each
 * test builds a panel, passes fresh widgets through the setup functions and reads the results
 * back. Some settings are JUCE colour ids and others are named properties, so both are compared.
 * The panel is declared before the widgets and therefore outlives them, which keeps the looks they
 * point to alive.
 */
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/controls/KwModulatableKnob.h"

#include <gtest/gtest.h>

namespace
{
using C = juce::Colour;

// One expected colour of one widget. The pointer is not owned, so the widget has to live until
// expectColours returns.
struct ColourCase
{
    // Printed when the comparison fails, as the colour id alone would not tell which widget was
    // wrong.
    const char* what;
    juce::Component* component;
    int colourId;
    // Alpha in the top byte, then red, green and blue. 0x1abfbfbf is the grey bfbfbf at alpha 26
    // of 255, about a tenth.
    juce::uint32 expected;
};

void expectColours (std::initializer_list<ColourCase> cases)
{
    // findColour falls back to the widget's look when the widget has no colour of its own, so a
    // passing row proves the colour in effect, not where it was set. Comparing ARGB numbers makes
    // a difference in alpha alone fail too.
    for (const auto& c : cases)
        EXPECT_EQ (c.component->findColour (c.colourId).getARGB(), c.expected) << c.what;
}
} // namespace

TEST (FxPanelSetup, KnobColoursAndLayout)
{
    FX_UnitPanelBase panel (40, nullptr);
    KwModulatableKnob knob;
    // The text names the inner slider, while the panel receives the whole knob as its child.
    FxPanelSetup::setupUnitKnob (panel, knob, "Duration", 0.55f, FxPanelSetup::smallKnobFont);

    EXPECT_EQ (knob.getParentComponent(), &panel);
    EXPECT_TRUE (knob.isVisible());
    EXPECT_EQ (knob.slider.getName(), "Duration");
    expectColours ({
        { "knob", &knob.slider, juce::Slider::backgroundColourId, 0xff4e4e4e },
        { "thumb", &knob.slider, juce::Slider::thumbColourId, 0x1abfbfbf },
        { "text", &knob.slider, juce::Slider::textBoxTextColourId, 0xffd0d0d0 },
        { "text box", &knob.slider, juce::Slider::textBoxBackgroundColourId, 0xff292929 },
    });
    const auto& amount = knob.getModSlot (0).getAmountSlider();
    EXPECT_EQ (amount.findColour (juce::Slider::rotarySliderOutlineColourId).getARGB(), 0xff393939u);
    EXPECT_FLOAT_EQ (knob.modSlotShare, 0.25f);
    EXPECT_EQ (knob.visibleModSlots, 2);
    EXPECT_FALSE (knob.modSlotsBeside);
    EXPECT_EQ (knob.slider.getProperties()["fontface"].toString(), "Medium");
    // The property holds a float widened to double. 0.55f becomes about 0.550000012, which is too
    // far from the double 0.55 for this comparison, so the expected value takes the same route.
    EXPECT_DOUBLE_EQ (static_cast<double> (knob.slider.getProperties()["fontsize"]), static_cast<double> (0.55f));
    EXPECT_EQ (knob.slider.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));

    // Two slots in a row below the knob.
    knob.setSize (60, 100);
    const auto s0 = knob.getModSlot (0).getBounds(), s1 = knob.getModSlot (1).getBounds();
    EXPECT_EQ (s0.getY(), s1.getY());
    EXPECT_LT (s0.getX(), s1.getX());
    // Allows the slots to overlap the slider by one pixel, but no more.
    EXPECT_GE (s0.getY(), knob.slider.getBottom() - 1);
}

TEST (FxPanelSetup, LabelWritesItsColourAsHexText)
{
    FX_UnitPanelBase panel (40, nullptr);
    juce::Label label;
    FxPanelSetup::setupUnitLabel (panel, label, "Mix", C (0xff4e4e4e), C (0xffd0d0d0), 0.7f);

    EXPECT_EQ (label.getText(), "Mix");
    // The background is kept twice, as hex text in a property and under the label's colour id
    // below. The text has eight lower-case digits, alpha first, with no prefix, and is compared as
    // a string.
    EXPECT_EQ (label.getProperties()["bgcolor"].toString(), "ff4e4e4e");
    EXPECT_EQ (label.getProperties()["fontface"].toString(), "Medium");
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_FALSE (label.isEditableOnSingleClick() || label.isEditableOnDoubleClick());
    // Comparing addresses shows that the label uses the panel's own look object, not an equal
    // copy.
    EXPECT_EQ (&label.getLookAndFeel(), &panel.labelLook.get());
    expectColours ({ { "label background", &label, juce::Label::backgroundColourId, 0xff4e4e4e },
                     { "label text", &label, juce::Label::textColourId, 0xffd0d0d0 } });
}

// Five setup functions share one panel here. The two filter boxes use the same thumb colour
// f1ebdf, but setupEqSlider leaves it at alpha 1a and setupRepeatFilterBox makes it opaque, so
// swapping the two functions would show.
TEST (FxPanelSetup, BoxesAndTogglesTakeTheirDerivedColours)
{
    FX_UnitPanelBase panel (40, nullptr);
    juce::Slider outlined, filter, repeatBox;
    juce::TextButton power, sync;
    FxPanelSetup::effectPanelAddOutlinedChild (panel, outlined, "Sens", "tip", 0.7f);
    FxPanelSetup::setupEqSlider (panel, filter, "LP", "tip");
    FxPanelSetup::setupRepeatFilterBox (panel, repeatBox, "HP", "tip");
    FxPanelSetup::effectPanelAddPowerToggle (panel, power, "on");
    FxPanelSetup::effectPanelAddSyncToggle (panel, sync, "sync", "BPM sync");

    expectColours ({
        { "outlined background", &outlined, juce::Slider::backgroundColourId, 0xff222222 },
        { "outlined ring", &outlined, juce::Slider::rotarySliderOutlineColourId, 0xffa0a0a0 },
        { "outlined box outline", &outlined, juce::Slider::textBoxOutlineColourId, 0xff686868 },
        { "outlined thumb", &outlined, juce::Slider::thumbColourId, 0x1abfbfbf },
        { "filter thumb", &filter, juce::Slider::thumbColourId, 0x1af1ebdf },
        { "filter box", &filter, juce::Slider::textBoxBackgroundColourId, 0xff222222 },
        { "repeat box thumb", &repeatBox, juce::Slider::thumbColourId, 0xfff1ebdf },
        { "repeat box ring", &repeatBox, juce::Slider::rotarySliderOutlineColourId, 0xff000000 },
        { "power off text", &power, juce::TextButton::textColourOffId, 0xff464646 },
        { "power on text", &power, juce::TextButton::textColourOnId, 0xffc0c0c0 },
        { "sync off text", &sync, juce::TextButton::textColourOffId, 0xff858585 },
        { "sync on", &sync, juce::TextButton::buttonOnColourId, 0xffd0d0d0 },
        { "sync on text", &sync, juce::TextButton::textColourOnId, 0xff4e4e4e },
    });

    EXPECT_EQ (static_cast<int> (outlined.getProperties()["outline"]), 1);
    EXPECT_DOUBLE_EQ (static_cast<double> (repeatBox.getProperties()["fontsize"]), static_cast<double> (0.6f));
    EXPECT_EQ (outlined.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (power.getProperties()["svgname"].toString(), "power");
    // The call passes only "on", so this tooltip comes from the setup function. The sync toggle,
    // by contrast, is handed its own.
    EXPECT_EQ (power.getTooltip(), "Unit on/off");
    EXPECT_EQ (sync.getProperties()["outlinecolor"].toString(), "ff8a8a8a");
    EXPECT_EQ (sync.getProperties()["svgname"].toString(), "sync");
    // A click flips the button's state without a handler having to do it.
    EXPECT_TRUE (sync.getClickingTogglesState());
}

TEST (FxPanelSetup, EqNumberBoxIsARotaryBoxWithoutTextBox)
{
    FX_UnitPanelBase panel (17, nullptr);
    juce::Slider box;
    FxPanelSetup::setupEqSlider (panel, box, "Low Freq", "tip");

    EXPECT_EQ (box.getParentComponent(), &panel);
    EXPECT_TRUE (box.isVisible());
    EXPECT_EQ (box.getName(), "Low Freq");
    EXPECT_EQ (box.getTooltip(), "tip");
    EXPECT_EQ (&box.getLookAndFeel(), &panel.numboxLook.get());
    EXPECT_DOUBLE_EQ (static_cast<double> (box.getProperties()["fontsize"]), static_cast<double> (0.6f));
    EXPECT_EQ (box.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (box.getTextBoxPosition(), juce::Slider::NoTextBox);

    const auto arc = box.getRotaryParameters();
    // The arc runs from 1.25 pi to 2.75 pi, a sweep of 270 degrees that leaves a quarter turn open
    // at the bottom. JUCE measures clockwise from the top and wants the end above the start, hence
    // 2.75 pi and not 0.75 pi.
    EXPECT_NEAR (arc.startAngleRadians, 3.9269910f, 1e-6f);
    // Floats near 8.6 lie about 9.5e-7 apart, so this tolerance admits just the neighbouring
    // value.
    EXPECT_NEAR (arc.endAngleRadians, 8.6393805f, 1e-6f);
    // A drag stops at either end of the arc instead of jumping across the gap.
    EXPECT_TRUE (arc.stopAtEnd);

    expectColours ({
        { "eq ring", &box, juce::Slider::rotarySliderOutlineColourId, 0xff000000 },
        { "eq box", &box, juce::Slider::textBoxBackgroundColourId, 0xff222222 },
        { "eq thumb", &box, juce::Slider::thumbColourId, 0x1af1ebdf },
        { "eq text", &box, juce::Slider::textBoxTextColourId, 0xffdddddd },
    });

    // The cutoff box: the same box on the dark colour, outlined, in larger text.
    juce::Slider cutoff;
    FxPanelSetup::setupCutoffBox (panel, cutoff, "HP", "cutoff tip");
    EXPECT_EQ (cutoff.getTooltip(), "cutoff tip");
    EXPECT_EQ (static_cast<int> (cutoff.getProperties()["outline"]), 1);
    // 0.81 here against 0.6 for the plain box above.
    EXPECT_DOUBLE_EQ (static_cast<double> (cutoff.getProperties()["fontsize"]), static_cast<double> (0.81f));
    expectColours ({
        { "cutoff background", &cutoff, juce::Slider::backgroundColourId, 0xff222222 },
        { "cutoff outline", &cutoff, juce::Slider::textBoxOutlineColourId, 0xff787878 },
        { "cutoff thumb", &cutoff, juce::Slider::thumbColourId, 0x1af1ebdf },
    });
}

TEST (FxPanelSetup, ModulationToggleTakesTheLfoButtonLook)
{
    FX_UnitPanelBase panel (40, nullptr);
    juce::TextButton inv;
    FxPanelSetup::effectPanelSetupToggleButton (panel, inv, "inv");

    EXPECT_EQ (inv.getParentComponent(), &panel);
    EXPECT_TRUE (inv.isVisible());
    EXPECT_EQ (&inv.getLookAndFeel(), &panel.lfoButtonLook.get());
    EXPECT_EQ (inv.getButtonText(), "inv");
    EXPECT_TRUE (inv.getClickingTogglesState());
    EXPECT_DOUBLE_EQ (static_cast<double> (inv.getProperties()["fontsize"]), static_cast<double> (0.85f));
    EXPECT_EQ (inv.getProperties()["outlinecolor"].toString(), "ff8a8a8a");
    EXPECT_TRUE (inv.getTooltip().isEmpty());
    // Group 0 means no radio group in JUCE, so switching this button on leaves its neighbours
    // alone.
    EXPECT_EQ (inv.getRadioGroupId(), 0);
    // On and off swap light and dark: dark text on d0d0d0 when on, lighter text on 4e4e4e when
    // off.
    expectColours ({ { "inv on", &inv, juce::TextButton::buttonOnColourId, 0xffd0d0d0 },
                     { "inv off", &inv, juce::TextButton::buttonColourId, 0xff4e4e4e },
                     { "inv text off", &inv, juce::TextButton::textColourOffId, 0xffa0a0a0 },
                     { "inv text on", &inv, juce::TextButton::textColourOnId, 0xff5e5e5e } });
}
