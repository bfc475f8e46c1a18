/*
 * Gives the controls of effect panels their shared appearance and drag behaviour. Apart from the
 * drag helper and the colour helper, each function takes a panel and a control, adds the control
 * as a child and stores colours and properties on it; labels, number boxes and buttons also get a
 * look that the panel holds. The number box functions build on one another, so a later step may
 * replace a colour that an earlier one set. Values and bounds are left to the panels.
 */
#include "gui/effects/FxPanelSetup.h"

#include "gui/effects/FX_UnitPanelBase.h"
#include "gui/look/DerivedColours.h"
#include "gui/look/KwModulatableKnob.h"

namespace FxPanelSetup
{
namespace
{
constexpr auto pi = juce::MathConstants<float>::pi;

// A thumb is the colour brightened by a half, almost transparent.
juce::Colour faintThumb (juce::Colour colour)
{
    // The cast picks the withAlpha() overload that counts from 0 to 255, so 0x1a is 26 of 255,
    // about 10 % opaque. The float overload expects 0 to 1.
    return DerivedColours::towardWhite (colour, 0.6666667f).withAlpha (static_cast<juce::uint8> (0x1a));
}

void addNumberBox (FX_UnitPanelBase& panel, juce::Slider& slider, const juce::String& name,
                  const juce::String& tooltip, double fontSize)
{
    panel.addAndMakeVisible (slider);
    slider.setName (name);
    slider.setTooltip (tooltip);
    // A component only points to its look and never owns it, so the panel's look must outlive the
    // slider.
    slider.setLookAndFeel (&panel.numboxLook.get());
    slider.getProperties().set ("fontsize", fontSize);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // Angles run clockwise from twelve o'clock: 1.25 pi is 225 degrees (lower left) and 2.75 pi is
    // 495, that is 135 (lower right), a sweep of 270 degrees. The final true stops a drag at
    // either end instead of letting it wrap round.
    slider.setRotaryParameters (pi * 1.25f, pi * 2.75f, true);
}
} // namespace

void setVelocityDrag (FX_UnitPanelBase& panel, juce::Slider& slider)
{
    // This sets how velocity dragging behaves without switching it on: the slider stays in its
    // current mode, and holding ctrl or alt during a drag swaps to the other one. Joining two
    // flags yields an int, hence the cast back to Flags.
    slider.setVelocityModeParameters (1.0, 1, panel.palette->velocityOffsets[0], true,
                                      static_cast<juce::ModifierKeys::Flags> (juce::ModifierKeys::ctrlModifier
                                                                              | juce::ModifierKeys::altModifier));
}

void setupUnitLabel (FX_UnitPanelBase& panel, juce::Label& label, const juce::String& text, juce::Colour background,
                     juce::Colour textColour, float fontSize)
{
    panel.addAndMakeVisible (label);
    label.setLookAndFeel (&panel.labelLook.get());
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setEditable (false, false);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textColourId, textColour);
    // The background is stored twice, as a label colour and as a hex ARGB string property, so a
    // change of one must be repeated for the other.
    label.getProperties().set ("bgcolor", background.toString());
    label.getProperties().set ("fontsize", static_cast<double> (fontSize));
    label.getProperties().set ("fontface", "Medium");
}

void setupUnitKnob (FX_UnitPanelBase& panel, KwModulatableKnob& knob, const juce::String& name, float sliderFontSize,
                    float knobFontSize)
{
    const auto& c = panel.palette->colours;

    panel.addAndMakeVisible (knob);
    knob.slider.setName (name);
    knob.setKnobColour (c[5]);
    knob.setTextColour (c[3]);
    knob.slider.setColour (juce::Slider::thumbColourId, faintThumb (c[9]));
    knob.setModColours (c[13]);
    knob.setFontSize (knobFontSize);

    knob.modSlotShare = 0.25f;
    // The slot share is written straight into a field, so the layout is run by hand right after
    // it.
    knob.resized();
    knob.visibleModSlots = 2;
    knob.modSlotsBeside = false;

    knob.slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    knob.slider.setColour (juce::Slider::textBoxBackgroundColourId, c[14]);
    knob.slider.getProperties().set ("fontface", "Medium");
    knob.slider.getProperties().set ("fontsize", static_cast<double> (sliderFontSize));
    setVelocityDrag (panel, knob.slider);
}

void effectPanelAddOutlinedChild (FX_UnitPanelBase& panel, juce::Slider& slider, const juce::String& name,
                                 const juce::String& tooltip, float fontSize)
{
    // The velocity settings stay at the slider's defaults here, unlike in
    // effectPanelAddFilterSlider().
    addNumberBox (panel, slider, name, tooltip, static_cast<double> (fontSize));
    slider.getProperties().set ("outline", 1);
    slider.setColour (juce::Slider::backgroundColourId, panel.palette->colours[7]);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, panel.palette->colours[9]);
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff686868));
    slider.setColour (juce::Slider::thumbColourId, faintThumb (panel.palette->colours[9]));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
}

void effectPanelAddFilterSlider (FX_UnitPanelBase& panel, juce::Slider& slider, const juce::String& name,
                                const juce::String& tooltip)
{
    addNumberBox (panel, slider, name, tooltip, static_cast<double> (0.6f));
    setVelocityDrag (panel, slider);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff000000));
    slider.setColour (juce::Slider::textBoxBackgroundColourId, panel.palette->colours[7]);
    slider.setColour (juce::Slider::thumbColourId, faintThumb (panel.palette->colours[34]));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
}

void setupRepeatFilterBox (FX_UnitPanelBase& panel, juce::Slider& slider, const juce::String& name,
                           const juce::String& tooltip)
{
    effectPanelAddFilterSlider (panel, slider, name, tooltip);
    // The call above has already set a thumb of alpha 0x1a. Writing the same colour id again
    // replaces it with the same tint, fully opaque, so this line must stay after that call.
    slider.setColour (juce::Slider::thumbColourId, faintThumb (panel.palette->colours[34]).withAlpha (1.0f));
}

void effectPanelAddPowerToggle (FX_UnitPanelBase& panel, juce::TextButton& button, const juce::String& text)
{
    const auto off = panel.palette->colours[7];

    panel.addAndMakeVisible (button);
    button.setLookAndFeel (&panel.svgButtonLook.get());
    button.setButtonText (text);
    button.setClickingTogglesState (true);
    button.getProperties().set ("svgname", "power");
    button.getProperties().set ("scale", static_cast<double> (0.78f));
    button.setTooltip ("Unit on/off");
    // Both states share one fill, so of the colours set here only the text colour tells on from
    // off: a lighter tint of the fill when off, a fixed light grey when on.
    button.setColour (juce::TextButton::buttonColourId, off);
    button.setColour (juce::TextButton::buttonOnColourId, off);
    button.setColour (juce::TextButton::textColourOffId, DerivedColours::towardWhite (off, 0.8333333f));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffc0c0c0));
}

void effectPanelAddSyncToggle (FX_UnitPanelBase& panel, juce::TextButton& button, const juce::String& text,
                              const juce::String& tooltip)
{
    const auto& c = panel.palette->colours;

    panel.addAndMakeVisible (button);
    button.setButtonText (text);
    button.setLookAndFeel (&panel.syncButtonLook.get());
    button.setClickingTogglesState (true);
    button.setTooltip (tooltip);
    button.getProperties().set ("svgname", "sync");
    // Properties carry colours as hex ARGB text; opaque black, for instance, becomes "ff000000".
    button.getProperties().set ("outlinecolor", DerivedColours::scaled (c[3], 0.6666667f).toString());
    button.setColour (juce::TextButton::buttonOnColourId, c[3]);
    button.setColour (juce::TextButton::buttonColourId, c[7]);
    button.setColour (juce::TextButton::textColourOffId, DerivedColours::scaled (c[9], 0.8333333f));
    button.setColour (juce::TextButton::textColourOnId, c[5]);
    button.getProperties().set ("reducefactor", 0.0);
}
} // namespace FxPanelSetup
