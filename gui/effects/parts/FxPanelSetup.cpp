/*
 * Creates the shared look, binding and layout of the controls on effect panels, as free functions
 * that work on a panel passed in. Set-up functions add a control as a child and style it from the
 * panel's palette and shared looks; several build on a simpler one and then replace some of its
 * settings, so the order of their lines matters. Bind functions use the panel's unit tree and key
 * prefix, which must be in place before they are called. Layout functions only divide rectangles,
 * limiting most shares to the room that is left.
 */
#include "gui/effects/parts/FxPanelSetup.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/parts/FxValueTexts.h"
#include "gui/look/DerivedColours.h"
#include "gui/controls/KwModulatableKnob.h"

namespace FxPanelSetup
{
namespace
{
constexpr auto pi = juce::MathConstants<float>::pi;

// A thumb is the colour brightened by a half, almost transparent.
juce::Colour faintThumb (juce::Colour colour)
{
    // An alpha of 0x1a is 26 of 255, about a tenth. setupRepeatFilterBox sets it back to full on
    // the same colour.
    return DerivedColours::towardWhite (colour, 0.6666667f).withAlpha (static_cast<juce::uint8> (0x1a));
}

// The common ground of the boxes made by effectPanelAddOutlinedChild and setupEqSlider. It sets no
// colours and no velocity parameters, so callers add those afterwards.
void addNumberBox (FX_UnitPanelBase& panel, juce::Slider& slider, const juce::String& name,
                  const juce::String& tooltip, double fontSize)
{
    panel.addAndMakeVisible (slider);
    slider.setName (name);
    slider.setTooltip (tooltip);
    slider.setLookAndFeel (&panel.numboxLook.get());
    slider.getProperties().set ("fontsize", fontSize);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // Angles run clockwise from the top: 225 degrees is the lower left and 495, or 135 after a
    // full turn, the lower right, which makes a sweep of 270 degrees. The final true stops a drag
    // at the ends instead of letting it wrap round.
    slider.setRotaryParameters (pi * 1.25f, pi * 2.75f, true);
}
} // namespace

void setVelocityDrag (FX_UnitPanelBase& panel, juce::Slider& slider)
{
    // This does not switch velocity mode on. It sets how that mode behaves and lets the user swap
    // into it by holding Ctrl or Alt; either key alone is enough.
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
    // The background is stored twice, as the label's colour and as a text property, so a change of
    // background later has to update both.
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
    // Called by hand after the slot share is set, so that this layout already works with the new
    // share.
    knob.resized();
    knob.visibleModSlots = 2;
    knob.modSlotsBeside = false;

    knob.slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    knob.slider.setColour (juce::Slider::textBoxBackgroundColourId, c[14]);
    knob.slider.getProperties().set ("fontface", "Medium");
    knob.slider.getProperties().set ("fontsize", static_cast<double> (sliderFontSize));
    setVelocityDrag (panel, knob.slider);
}

void setupUnitKnobLarge (FX_UnitPanelBase& panel, KwModulatableKnob& knob, const juce::String& name,
                         float sliderFontSize)
{
    setupUnitKnob (panel, knob, name, sliderFontSize, largeKnobFont);
}

void effectPanelAddOutlinedChild (FX_UnitPanelBase& panel, juce::Slider& slider, const juce::String& name,
                                 const juce::String& tooltip, float fontSize)
{
    // Unlike setupEqSlider, this leaves the velocity parameters at the slider's defaults; a caller
    // that wants the panel's own adds setVelocityDrag.
    addNumberBox (panel, slider, name, tooltip, static_cast<double> (fontSize));
    slider.getProperties().set ("outline", 1);
    slider.setColour (juce::Slider::backgroundColourId, panel.palette->colours[7]);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, panel.palette->colours[9]);
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff686868));
    slider.setColour (juce::Slider::thumbColourId, faintThumb (panel.palette->colours[9]));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
}

void setupEqSlider (FX_UnitPanelBase& panel, juce::Slider& slider, const juce::String& name,
                    const juce::String& tooltip)
{
    addNumberBox (panel, slider, name, tooltip, static_cast<double> (0.6f));
    setVelocityDrag (panel, slider);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff000000));
    slider.setColour (juce::Slider::textBoxBackgroundColourId, panel.palette->colours[7]);
    slider.setColour (juce::Slider::thumbColourId, faintThumb (panel.palette->colours[34]));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
}

void setupCutoffBox (FX_UnitPanelBase& panel, juce::Slider& slider, const juce::String& name,
                     const juce::String& tooltip)
{
    // The tooltip comes last, as the panels set it after their own changes.
    setupEqSlider (panel, slider, name, {});
    // These lines must follow setupEqSlider because they replace what it set: the font size, for
    // one, goes from 0.6 to 0.81.
    slider.setColour (juce::Slider::backgroundColourId, panel.palette->colours[7]);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, panel.palette->colours[7]);
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff787878));
    slider.getProperties().set ("outline", 1);
    slider.getProperties().set ("fontsize", static_cast<double> (0.81f));
    slider.setTooltip (tooltip);
}

void setupCutoffCaption (FX_UnitPanelBase& panel, juce::Label& label, const juce::String& caption)
{
    setupUnitLabel (panel, label, caption, juce::Colour (0xff222222), juce::Colour (0xffd0d0d0), 0.88f);
    // Has to come after setupUnitLabel, which justifies the text to the left.
    label.setJustificationType (juce::Justification::centred);
}

// Call it once the unit tree has been adopted, as beginAttach does, since the binding is made on
// the tree the panel holds at that moment.
void bindCutoffBox (FX_UnitPanelBase& panel, StateBinder& binder, juce::Slider& box, const juce::String& key,
                    float defaultValue, juce::String (*valueText) (double))
{
    binder.bindSlider (panel.unitTree, panel.keyPrefix + key, defaultValue, juce::NormalisableRange<double> (0.0, 1.0),
                       &box);
    box.textFromValueFunction = valueText;
    // Installing a text function does not refresh the text already shown, so without this call the
    // box would keep its default number format until the value next changes.
    box.updateText();
}

void setupRepeatFilterBox (FX_UnitPanelBase& panel, juce::Slider& slider, const juce::String& name,
                           const juce::String& tooltip)
{
    setupEqSlider (panel, slider, name, tooltip);
    // Keeps the brightened colour but makes it opaque, undoing the faint alpha that
    // setupEqSlider's thumb has.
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
    // Both states share one button colour, so of the four colours set here only the text colours
    // tell on from off.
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
    // Properties hold plain values and not a Colour, so the colour is stored as its ARGB hex text,
    // the same form as the literal in setupToggle.
    button.getProperties().set ("outlinecolor", DerivedColours::scaled (c[3], 0.6666667f).toString());
    button.setColour (juce::TextButton::buttonOnColourId, c[3]);
    button.setColour (juce::TextButton::buttonColourId, c[7]);
    button.setColour (juce::TextButton::textColourOffId, DerivedColours::scaled (c[9], 0.8333333f));
    button.setColour (juce::TextButton::textColourOnId, c[5]);
    button.getProperties().set ("reducefactor", 0.0);
}

// The button does not own directionLook, so the caller must keep that look alive for as long as
// the button uses it. effectPanelSetupToggleButton meets this with a look the panel holds.
void setupToggle (FX_UnitPanelBase& panel, juce::TextButton& button, const juce::String& caption,
                  juce::LookAndFeel& directionLook)
{
    panel.addAndMakeVisible (button);
    button.setLookAndFeel (&directionLook);
    button.setButtonText (caption);
    button.setClickingTogglesState (true);
    button.getProperties().set ("fontsize", 0.85f);
    button.getProperties().set ("outlinecolor", "ff8a8a8a");
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff4e4e4e));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa0a0a0));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff5e5e5e));
}

void effectPanelSetupToggleButton (FX_UnitPanelBase& panel, juce::TextButton& button, const juce::String& caption)
{
    setupToggle (panel, button, caption, panel.lfoButtonLook.get());
}

// Carves the toggle out of the right end of the caption's current bounds. Lay the caption out
// afresh before each call, because it is narrowed every time and a second call would start from
// the shortened width.
void shareCaptionWithToggle (juce::Label& caption, juce::TextButton& toggle)
{
    const auto cell = caption.getBounds();
    const int w = cell.getWidth(), h = cell.getHeight();
    // A cell 100 wide and 40 high gives a margin of about 6 and a toggle of about 42, so the
    // toggle starts at 52 and the caption keeps the 52 pixels before it. In a narrow cell the
    // margin is served first, then the toggle, and the caption may shrink to nothing but not
    // below.
    const int margin = juce::jmin (LayoutShare::inFloat (h, 0.15f), w);
    const int width = juce::jmin (LayoutShare::inFloat (h, 1.05f), w - margin);
    toggle.setBounds (cell.getRight() - margin - width, cell.getY(), width, h);
    caption.setSize (w - margin - width, h);
}

void setupSyncToggle (FX_UnitPanelBase& panel, juce::TextButton& button, const juce::String& caption)
{
    effectPanelAddSyncToggle (panel, button, caption, {});
}

void setupNumberBox (FX_UnitPanelBase& panel, juce::Slider& box, const juce::String& tooltip)
{
    effectPanelAddOutlinedChild (panel, box, "box", tooltip, 0.7f);
}

void bindDuckBoxes (FX_UnitPanelBase& panel, StateBinder& binder, const juce::String& sensKey,
                    const juce::String& relKey, std::array<juce::Slider, 2>& boxes)
{
    const juce::NormalisableRange<double> unitRange (0.0, 1.0);
    // The first box takes the sensKey value, starting at 0, the second the relKey value, starting
    // at 0.5. layoutDuckBox places them in this order from left to right.
    binder.bindSlider (panel.unitTree, panel.keyPrefix + sensKey, 0.0f, unitRange, &boxes[0]);
    boxes[0].textFromValueFunction = hundredValueText;
    binder.bindSlider (panel.unitTree, panel.keyPrefix + relKey, 0.5f, unitRange, &boxes[1]);
    boxes[1].textFromValueFunction = duckReleaseValueText;

    for (auto& box : boxes)
        box.updateText();
}

// Places the icon at the left and two columns of caption over box beside it. With inner 200 by 50,
// iconShare 1 and gapShare 0.2, the icon takes 50 and the gap 10, leaving 140. Each column is then
// 65 wide, with 10 between them.
void layoutDuckBox (juce::Rectangle<int> inner, double iconShare, double gapShare, juce::Label& icon,
                    std::array<juce::Label, 2>& captions, std::array<juce::Slider, 2>& boxes)
{
    const int ih = inner.getHeight();
    icon.setBounds (inner.removeFromLeft (juce::jmin (inner.getWidth(), static_cast<int> (ih * iconShare))));
    inner.removeFromLeft (juce::jmin (inner.getWidth(), static_cast<int> (ih * gapShare)));

    const int columnWidth = static_cast<int> (inner.getWidth() * 0.47);
    // The left column keeps the left edge and the right column the right edge, so pixels lost to
    // rounding end up in the middle gap.
    const juce::Rectangle<int> columns[] { inner.withWidth (columnWidth),
                                           inner.withLeft (inner.getRight() - columnWidth) };

    for (size_t i = 0; i < 2; ++i)
    {
        auto column = columns[i];
        captions[i].setBounds (column.removeFromTop (juce::jmin (column.getHeight(), static_cast<int> (ih * 0.4))));
        // This share is of the height left under the caption, not of the whole: at height 50 the
        // caption takes 20, the gap 3 of the remaining 30, and the box 27.
        column.removeFromTop (static_cast<int> (column.getHeight() * 0.1));
        boxes[i].setBounds (column);
    }
}

// Returns the content less its margin, the band at the top, and the area for knobs below it. With
// an inner height of 100, bandShare 0.3, bandGapShare 0.1 and knobGapShare 0.2, the band's share
// is about 30, of which 27 are drawn. The knob gap is about 5, so the knobs start at 35 and get
// 65.
BandLayout layoutBandOverKnobs (juce::Rectangle<int> content, float bandShare, float bandGapShare,
                                float knobGapShare)
{
    const int m = juce::jlimit (1, 12, LayoutShare::inFloat (content.getHeight(), 0.03f));
    const juce::Rectangle<int> inner (content.getX() + m, content.getY() + m, juce::jmax (content.getWidth() - 2 * m, 0),
                                      juce::jmax (content.getHeight() - 2 * m, 0));
    const int h = inner.getHeight();

    const int s = juce::jmin (LayoutShare::inFloat (h, bandShare), h);
    const int drawn = s - juce::jmin (juce::jlimit (1, 8, LayoutShare::inFloat (s, bandGapShare)), s);
    // Measured from the drawn band but added after its full share, and held to h - s so that the
    // knob area cannot get a negative height.
    const int gap = juce::jmin (juce::jlimit (1, 12, LayoutShare::inFloat (drawn, knobGapShare)), h - s);

    return { inner, inner.withHeight (drawn), inner.withTrimmedTop (s + gap) };
}

// Lays out two rows of captioned knobs. Both arrays need 2 * columns entries, the upper row first
// and then the lower: with three columns, entry 3 sits below entry 0.
void layoutKnobRows (juce::Rectangle<int> area, int columns, float columnShare, float gapShare,
                     juce::Label* const* captions, KwModulatableKnob* const* knobs)
{
    const int h = area.getHeight(), w = area.getWidth();
    const int r1 = juce::jmin (LayoutShare::inFloat (h, 0.492f), h);
    // The lower row is never taller than the upper one. At height 200 both are 98, and since the
    // lower row is measured from the bottom edge, the 4 pixels left over separate them.
    const int r2 = juce::jmin (h - r1, r1);
    const int c = LayoutShare::inFloat (w, columnShare), d = LayoutShare::inFloat (w, gapShare);
    // Centres the columns and the gaps between them. At width 300, three columns of 75 and two
    // gaps of 15 fill 255, so the row starts 22 pixels in. The shares are not limited here, so the
    // caller must choose ones that add up to 1 at most.
    const int left = area.getX() + static_cast<int> ((w - columns * c - (columns - 1) * d) * 0.5);

    const int l1 = juce::jmin (LayoutShare::inFloat (r1, 0.28f), r1);
    // Shortens only the upper captions; their knobs still start at l1, so this becomes a small gap
    // under the text. The lower captions use their full height.
    const int e1 = juce::jmin (juce::jlimit (1, 8, LayoutShare::inFloat (l1, 0.1f)), l1);
    const int l2 = juce::jmin (LayoutShare::inFloat (r2, 0.28f), r2);
    const int y2 = area.getBottom() - r2;

    for (int i = 0; i < columns; ++i)
    {
        const int x = left + i * (c + d);
        captions[i]->setBounds (x, area.getY(), c, l1 - e1);
        knobs[i]->setBounds (x, area.getY() + l1, c, r1 - l1);
        captions[columns + i]->setBounds (x, y2, c, l2);
        knobs[columns + i]->setBounds (x, y2 + l2, c, r2 - l2);
    }
}
} // namespace FxPanelSetup
