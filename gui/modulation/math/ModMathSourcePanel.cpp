/*
 * Lets the user choose one source and its level for a math unit. The choice is held as a number in
 * a hidden slider, which a drop or the Clear button writes and attachToState ties to the unit
 * tree. A change of that number comes back through valueChanged to refreshDisplay, which rebuilds
 * the box and the label as paths. The areas it draws in are worked out by resized, which therefore
 * ends by calling it.
 */
#include "gui/modulation/math/ModMathSourcePanel.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/StateBinder.h"
#include "gui/look/DerivedColours.h"
#include "gui/look/KwCLAF_Base.h"

namespace
{
const juce::Colour noSourceColour { 0xff606060 };
}

ModMathSourcePanel::ModMathSourcePanel()
{
    boxShape.setFill (palette->colours[7]);
    // Lets the mouse through to the panel itself; otherwise the panel's own tooltip would not show
    // over the box. The label shape below needs the same.
    boxShape.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (boxShape);
    textShape.setFill (juce::Colour (0xff909090));
    textShape.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (textShape);

    setTooltip ("Drag and drop a modulation source here");

    addAndMakeVisible (clearButton);
    clearButton.setButtonText ("Clear");
    clearButton.setLookAndFeel (&clearLook.get());
    clearButton.setTooltip ("Clear the mod source assignment");
    clearButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff6a6a6a));
    clearButton.setColour (juce::TextButton::buttonColourId, palette->colours[5]);
    clearButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff999999));
    clearButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
    clearButton.onClick = [this]
    {
        // Zero stands for no source. The slider holds the new value at once but its Value
        // listeners are told later, so the label is redrawn here without waiting for valueChanged.
        sourceValue.setValue (0.0, juce::sendNotification);
        refreshDisplay();
    };

    addAndMakeVisible (levelBar);
    levelBar.setLookAndFeel (&barLook.get());
    levelBar.setName ("RndRange");
    levelBar.setTooltip ("Adjusts the volume of the source signal");
    levelBar.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    levelBar.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    levelBar.setRotaryParameters (4.0840702f, 8.4823008f, true);
    levelBar.setRange (0.0, 1.0);
    // Holding Ctrl or Alt while dragging swaps between absolute and velocity-based dragging.
    levelBar.setVelocityModeParameters (1.0, 1, palette->velocityOffsets[0], true,
                                       static_cast<juce::ModifierKeys::Flags> (juce::ModifierKeys::ctrlModifier
                                                                               | juce::ModifierKeys::altModifier));
    levelBar.setColour (0x1001b00, juce::Colour (0x50ffffff));
    levelBar.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    levelBar.getProperties().set ("fontsize", static_cast<double> (0.72f));
    levelBar.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffe0e0e0));
    levelBar.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff000000));
    levelBar.setColour (juce::Slider::backgroundColourId, palette->colours[5]);
    levelBar.setColour (juce::Slider::textBoxBackgroundColourId, palette->colours[7]);
    levelBar.setColour (juce::Slider::trackColourId, juce::Colour (0xffe0e0e0));
}

ModMathSourcePanel::~ModMathSourcePanel()
{
    // Stops value callbacks before the shapes and names they use are destroyed.
    sourceValue.getValueObject().removeListener (this);
    // The looks are declared after the button and the bar, so they are released first. Neither
    // control may still point at its look by then.
    clearButton.setLookAndFeel (nullptr);
    levelBar.setLookAndFeel (nullptr);
}

void ModMathSourcePanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix, int slot)
{
    jassert (slot >= 0 && slot < 3);
    // The assertion above is gone in release builds, so this check is what keeps the key arrays
    // from being read out of bounds.
    if (binder == nullptr || slot < 0 || slot >= 3)
        return;

    const char* sourceKeys[] { "c0", "d0", "e0" };
    const char* levelKeys[] { "i0", "j0", "k0" };
    const auto& table = ModFields::math::table;
    // The first letter of the key also finds the default in the table: slot 1 binds prefix + "d0"
    // with the default of 'd'. The top of the range is the number of source names, since 0 is
    // taken by "none" and the last source has the index size().
    binder->bindSlider (unitTree, prefix + sourceKeys[slot], ModFields::defaultOf (table, sourceKeys[slot][0]),
                        juce::NormalisableRange<double> (0.0, static_cast<double> (names->sourceNames.size())), &sourceValue);
    sourceValue.getValueObject().addListener (this);
    binder->bindSlider (unitTree, prefix + levelKeys[slot], ModFields::defaultOf (table, levelKeys[slot][0]), juce::NormalisableRange<double> (0.0, 1.0), &levelBar);
    // Adding a listener does not call it, so the bound value is shown here explicitly.
    refreshDisplay();
}

// No source and math sources share one grey, and XY takes a slightly scaled palette colour of its
// own. Only the other kinds reach the palette's lookup by kind.
juce::Colour ModMathSourcePanel::sourceColour (const KwGuiPalette& palette, int n)
{
    const auto kind = ModSourceNameTable::kindOfSource (n);
    if (kind == ModSourceNameTable::none || kind == ModSourceNameTable::math)
        return noSourceColour;

    if (kind == ModSourceNameTable::xy)
        return DerivedColours::scaled (palette.xyColour, 0.9090909f);

    return palette.getSourceKindColour (kind);
}

void ModMathSourcePanel::refreshDisplay()
{
    juce::Path box;
    box.addRoundedRectangle (boxArea, 2.0f);
    boxShape.setPath (box);

    const int n = static_cast<int> (sourceValue.getValue());
    // The range keeps the value within the source list; a label beyond the table is a fault.
    jassert (n <= ModSourceNameTable::numShortNames);
    // Returning here keeps the previous label, its colour and shownText, while the box has already
    // taken its new size.
    if (n > ModSourceNameTable::numShortNames)
        return;

    // Indexes start at 1 and the name table at 0, so index 1 shows shortNames[0].
    shownText = n <= 0 ? juce::String ("--") : names->shortNames[n - 1];

    juce::GlyphArrangement glyphs;
    // The label stays on one line and may be squeezed to half its width to fit, so a long name
    // gets narrower before it is cut.
    glyphs.addFittedText (juce::Font (KwCLAF_Base::getEmbeddedTypeface ("Bold")).withHeight (1.1f * textArea.getHeight()),
                          shownText, textArea.getX(), textArea.getY(), textArea.getWidth(), textArea.getHeight(),
                          juce::Justification::centred, 1, 0.5f);
    juce::Path text;
    glyphs.createPath (text);

    textShape.setFill (sourceColour (*palette, n).brighter (0.1f));
    textShape.setPath (text);
}

bool ModMathSourcePanel::isInterestedInDragSource (const SourceDetails& details)
{
    // A disabled slot refuses the drag outright, so a unit that is switched off cannot be given a
    // source.
    return isEnabled() && names->sourceNames.contains (details.description.toString());
}

void ModMathSourcePanel::itemDropped (const SourceDetails& details)
{
    // Math outputs (channels 52..55) are taken as a gesture but never as a source.
    const int position = names->sourceNames.indexOf (details.description.toString());
    // Position 0 is stored as 1 and position 51 as 52. An unknown name gives -1 and, like 52 and
    // above, leaves the current source in place.
    if (position >= 0 && position <= 51)
        sourceValue.setValue (position + 1, juce::sendNotificationAsync);

    refreshDisplay();
}

// Only the label disappears when the slot is disabled; the box stays, and the source value is
// untouched.
void ModMathSourcePanel::enablementChanged()
{
    textShape.setVisible (isEnabled());
}

void ModMathSourcePanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}

// Splits the slot into a left part with the box above the level bar and a right third for Clear.
// At 100 x 80 the left part is 67 wide and the right 33; Clear gets a gap of 7 and sits at x 74, y
// 16, sized 26 x 48, and the bar takes y 63 to 80.
void ModMathSourcePanel::resized()
{
    const float W = static_cast<float> (getWidth()), H = static_cast<float> (getHeight());
    const int nearestH = juce::roundToInt (H);

    const float s = juce::jmin (W, W * 0.33f);
    const int lw = juce::roundToInt (W - s);
    const int rw = juce::roundToInt (s);

    const int g = juce::jmin (juce::jlimit (1, 10, static_cast<int> (static_cast<float> (rw) * 0.23f)), rw);
    const int v = static_cast<int> (static_cast<float> (nearestH) * 0.2f);
    clearButton.setBounds (lw + g, v, juce::jmax (rw - g, 0), juce::jmax (nearestH - 2 * v, 0));

    const float hb = juce::jmin (H, H * 0.21f);
    levelBar.setBounds (0, juce::roundToInt (H - hb), lw, juce::roundToInt (hb));

    const float hu = (H - hb) - juce::jmin (H - hb, (H - hb) * 0.035f);
    boxArea = { 1.0f, 1.0f, juce::jmax (W - s - 2.0f, 0.0f), juce::jmax (hu - 2.0f, 0.0f) };

    // The label's inset grows with the box height but stays within 1 to 12 pixels; the jmax calls
    // keep a tiny slot from getting negative sizes.
    const float e = juce::jlimit (1.0f, 12.0f, hu * 0.12f);
    textArea = { boxArea.getX() + e, boxArea.getY() + e, juce::jmax (boxArea.getWidth() - 2.0f * e, 0.0f),
                 juce::jmax (boxArea.getHeight() - 2.0f * e, 0.0f) };

    // The paths hold fixed coordinates, so they must be rebuilt whenever the areas change.
    refreshDisplay();
}
