/*
 * Builds the page from a table of knobs, connects its controls to the parameters and places
 * everything by shares of the page's size. The table runs in step with the Knob enum, and set-up,
 * attachment, loading and reset walk the table and the knobs together. Loading and reset set
 * values through setValueClearingModulation, while a drag in the display comes in through the two
 * FromDisplay setters and moves the Cutoff and Reso sliders themselves.
 */
#include "gui/filter/Filter_SvfPanel.h"

#include "dsp/filter/FilterFields.h"
#include "gui/controls/LayoutShare.h"

namespace
{
struct KnobEntry
{
    const char* stem;
    const char* label;
    const char* tooltip;
    // Computed from stem, which must stay declared above it because members are initialised in
    // declaration order. The table rows can therefore leave it out.
    float reset = FilterFields::defaultOf (stem);
};

// Row order must match the Knob enum, since knobs[i] takes row i: offset is 4, so the Offset row
// has to be the fifth.
constexpr std::array<KnobEntry, Filter_SvfPanel::numKnobs> knobEntries { {
    { "A1_a", "Cutoff", "Sets the cutoff frequency" },
    { "A1_b", "Reso", "Sets the resonance level" },
    { "A1_c", "Morph", "Morphs the filter type between LP-BP-HP" },
    { "A1_d", "Drive", "Sets the drive amount" },
    { "A1_e", "Offset", "Controls the frequency offset of left and right" },
    { "A1_f", "Smooth", "Sets the smoothness of the cutoff changes" },
} };
} // namespace

Filter_SvfPanel::Filter_SvfPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree filterTree,
                                  StateBinder* binder, FilterEngineData* displayData)
    : grid (juce::Colour (0xff4e4e4e)), display (displayData), tree (std::move (filterTree))
{
    stripFill.setFill (juce::Colour (0xff3e3e3e));
    stripOutline.setFill (juce::Colour (0xff262626));

    // Later children draw over earlier ones, so the strip must follow its fill and outline, and
    // the display must follow the grid.
    addAndMakeVisible (stripFill);
    addAndMakeVisible (stripOutline);
    addAndMakeVisible (grid);
    addAndMakeVisible (display);
    addAndMakeVisible (strip);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        addAndMakeVisible (knobs[i]);
        setUpSectionKnob (knobs[i], knobLook.get(), knobEntries[i].label, juce::Colour (0xff3e3e3e));
        knobs[i].slider.setTooltip (knobEntries[i].tooltip);
    }
    knobs[offset].setCentreMode (0.0, 0.01);
    // These two lines must come after the loop, because setUpSectionKnob turns modSlotsBeside on
    // for every knob it is given.
    knobs[offset].modSlotsBeside = false;
    knobs[smooth].modSlotsBeside = false;

    attachToParameters (parameters, binder);
}

Filter_SvfPanel::~Filter_SvfPanel()
{
    // A component does not own its look, so each slider lets go of it while knobLook still keeps
    // it alive.
    for (auto& knob : knobs)
        knob.slider.setLookAndFeel (nullptr);
}

// The slider keeps only a reference to the look, so the caller must hold the look for as long as
// it is set. A knob that wants modSlotsBeside off has to change it after this call.
void Filter_SvfPanel::setUpSectionKnob (KwModulatableKnob& knob, juce::LookAndFeel& look, const juce::String& name,
                                        juce::Colour modColour)
{
    knob.slider.setName (name);
    knob.setKnobColour (juce::Colour (0xff4e4e4e));
    knob.setTextColour (juce::Colour (0xffc0c0c0));
    knob.slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffbdbdbd));
    knob.setModColours (modColour);
    knob.setFontSize (1.6f);
    knob.modSlotShare = 0.25f;
    knob.resized();
    knob.modSlotsBeside = true;
    knob.slider.setLookAndFeel (&look);
    knob.slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xffd0d0d0));
    knob.slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff3c3c3c));
    knob.slider.getProperties().set ("fontface", "Medium");
    knob.slider.getProperties().set ("fontsize", 1.4);
}

void Filter_SvfPanel::attachToParameters (juce::AudioProcessorValueTreeState& parameters, StateBinder* binder)
{
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i].attachToParameter (parameters, tree, binder, knobEntries[i].stem);
    strip.attachToParameters (parameters);
}

void Filter_SvfPanel::loadFromState (const juce::ValueTree& svfTree)
{
    strip.loadFromState (svfTree);
    // The saved key is the stem with "0" appended, such as "A1_a0" for Cutoff, whereas
    // attachToParameters passes the bare stem. The table's reset value is handed over as the
    // fallback.
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i].setValueClearingModulation (static_cast<float> (
            loadedNumber (svfTree, juce::String (knobEntries[i].stem) + "0", static_cast<double> (knobEntries[i].reset))));
}

void Filter_SvfPanel::resetControls()
{
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i].setValueClearingModulation (knobEntries[i].reset);
    strip.resetControls();
}

void Filter_SvfPanel::refreshModSlots()
{
    // The limit makes the loop cover at least the first slot, even when visibleModSlots is 0, and
    // never run past numModSlots.
    for (auto& knob : knobs)
        for (int slot = 0; slot < juce::jlimit (1, KwModulatableKnob::numModSlots, knob.visibleModSlots); ++slot)
            knob.getModSlot (slot).connectToEditorState();
}

void Filter_SvfPanel::setHorizontalFromDisplay (double value)
{
    // Synchronous notification runs the slider's listeners before setValue returns, as if the knob
    // itself had been turned.
    knobs[cutoff].slider.setValue (value, juce::sendNotificationSync);
}

void Filter_SvfPanel::setVerticalFromDisplay (double value)
{
    knobs[reso].slider.setValue (value, juce::sendNotificationSync);
}

void Filter_SvfPanel::enablementChanged()
{
    const bool on = isEnabled();
    display.setEnabled (on);
    strip.setEnabled (on);
    for (auto& knob : knobs)
        knob.setEnabled (on);
}

void Filter_SvfPanel::resized()
{
    const int W = getWidth(), H = getHeight();

    const int m = juce::jlimit (1, 12, LayoutShare::inFloat (W, 0.01f));
    const int hi = juce::jmax (H - 2, 0);
    const int wi = juce::jmax (W - 2 * m, 0);

    // Three columns share wi: a on the left, b on the right and c, the remainder, between them.
    // The jmin caps stop a and b from taking more than wi, so c does not go negative on a very
    // narrow page.
    const int a = juce::jmin (wi, LayoutShare::inFloat (wi, 0.135f));
    const int b = juce::jmin (wi - a, LayoutShare::inFloat (a, 0.73f));
    const int c = wi - a - b;
    const int p = juce::jlimit (1, 10, LayoutShare::inFloat (c, 0.02f));

    // The lower quarter, t, holds the row of four knobs and d is left for the display.
    const int t = juce::jmin (hi, LayoutShare::inFloat (hi, 0.25f));
    const int d = hi - t;
    const int v = juce::jlimit (1, 10, LayoutShare::inFloat (d, 0.035f));
    const int u = juce::jmax (c - 2 * p, 0);
    const int x0 = m + a + p;

    const juce::Rectangle<int> displayArea (x0 + v, v + 1, juce::jmax (u - 2 * v, 0), juce::jmax (d - 2 * v, 0));
    grid.setBounds (displayArea);
    // The grid is drawn from its current size, so this must follow setBounds. The display gets the
    // same rectangle so that curve and grid lines coincide.
    grid.rebuildGrid();
    display.setBounds (displayArea);

    // Cutoff, Reso, Morph and Drive under the display.
    const int inset = juce::jmin (t, juce::jlimit (1, 8, LayoutShare::inFloat (t, 0.02f)));
    const int k = juce::jlimit (1, 12, LayoutShare::inFloat (t - inset, 0.06f));
    const int gap = LayoutShare::inFloat (u, 0.03f);
    const int n = LayoutShare::inFloat (u, 0.2f);
    const int r0 = juce::jmax (t - inset - 2 * k, 0);
    // Centres the row: four knobs and three gaps take 4 * 0.2 + 3 * 0.03 = 0.89 of u, and half of
    // the remaining 0.11 goes to the left.
    int x = x0 + LayoutShare::inFloat (u - 3 * gap - 4 * n, 0.5f);
    const int y = d + 1 + inset + k;
    for (const auto i : { cutoff, reso, morph, drive })
    {
        knobs[static_cast<size_t> (i)].setBounds (x, y, n, r0);
        x += n + gap;
    }

    // Smooth over Offset in the right column.
    const int e = hi - r0;
    const int r = LayoutShare::inFloat (e, 0.395f);
    const int s = LayoutShare::inFloat (e, 0.08f);
    // Two knobs and their gap take 2 * 0.395 + 0.08 = 0.87 of e, so about 0.065 of it stays free
    // above and below.
    const int top = LayoutShare::inFloat (e - 2 * r - s, 0.5f) + 1;
    knobs[smooth].setBounds (m + a + c, top, b, r);
    knobs[offset].setBounds (m + a + c, top + r + s, b, r);

    // The control strip on its rounded background in the left column.
    const int inY = juce::jlimit (1, 14, LayoutShare::inFloat (hi, 0.03f));
    const int hs = juce::jmax (hi - 2 * inY, 0);
    juce::Path background;
    background.addRoundedRectangle (static_cast<float> (m), static_cast<float> (inY + 1), static_cast<float> (a),
                                    static_cast<float> (hs), 4.0f);
    juce::Path outline;
    // The stroke is turned into an outline shape because stripOutline paints it with its fill
    // colour.
    juce::PathStrokeType (0.5f).createStrokedPath (outline, background);
    stripFill.setPath (background);
    stripOutline.setPath (outline);

    const int q = LayoutShare::inFloat (a, 0.06f);
    strip.setBounds (m + q, inY + q + 1, juce::jmax (a - 2 * q, 0), juce::jmax (hs - 2 * q, 0));
}
