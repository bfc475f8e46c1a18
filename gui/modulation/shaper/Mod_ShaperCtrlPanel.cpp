/*
 * Builds and lays out the rate control and two captioned knobs, and connects them to one shaper
 * unit's state. One small table supplies captions, tooltips and state letters, so construction,
 * binding and layout walk the labels and knobs by the same index. The constructor only sets up
 * looks; attachToState then binds the controls, with defaults from the shaper field table. The
 * owner sets the size, and resized derives the layout from it in whole pixels.
 */
#include "gui/modulation/shaper/Mod_ShaperCtrlPanel.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/StateBinder.h"

namespace
{
struct KnobInfo
{
    const char* caption;
    char letter;
    const char* tooltip;
};

// The row order must match the Knob enum, because the row index also picks the label and the knob.
// The letter serves twice: for the state key and for looking up the default value.
const KnobInfo knobInfo[] {
    { "Smooth", 'f', "Controls the smoothness" },
    { "Output", 'g', "Controls the output level" },
};
} // namespace

Mod_ShaperCtrlPanel::Mod_ShaperCtrlPanel() : rateControl (palette->shaperColour)
{
    const auto& c = palette->colours;
    addAndMakeVisible (rateControl);

    for (size_t i = 0; i < labels.size(); ++i)
    {
        auto& label = labels[i];
        addAndMakeVisible (label);
        label.setLookAndFeel (&labelLook.get());
        label.setText (knobInfo[i].caption, juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centredLeft);
        label.setEditable (false, false, false);
        label.setColour (juce::Label::textColourId, c[15]);
        label.setColour (juce::Label::backgroundColourId, c[5]);
        label.getProperties().set ("bgcolor", c[5].toString());
        label.getProperties().set ("fontsize", static_cast<double> (0.74f));
        label.getProperties().set ("fontface", "Medium");
    }

    // The thumb: the shaper colour a third of the way to white, nearly transparent.
    const auto thumb = palette->shaperColour.brighter (0.5f).withAlpha (static_cast<juce::uint8> (0x1a));

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& knob = knobs[i];
        addAndMakeVisible (knob);
        knob.slider.setName ({});
        knob.visibleModSlots = 2;
        knob.modSlotShare = 0.25f;
        knob.setKnobColour (c[5]);
        knob.setTextColour (c[15]);
        knob.slider.setColour (juce::Slider::thumbColourId, thumb);
        knob.setModColours (c[13]);
        knob.setFontSize (1.6f);
        knob.slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        knob.slider.setColour (juce::Slider::textBoxBackgroundColourId, c[14]);
        knob.slider.getProperties().set ("fontface", "Medium");
        knob.slider.getProperties().set ("fontsize", static_cast<double> (0.75f));
        knob.slider.setTooltip (knobInfo[i].tooltip);
    }
}

Mod_ShaperCtrlPanel::~Mod_ShaperCtrlPanel()
{
    // The labels refer to the shared look without owning it, so they let go of it before the
    // panel's share in it ends.
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
}

void Mod_ShaperCtrlPanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    if (binder == nullptr)
        return;

    const auto& table = ModFields::shaper::table;
    rateControl.attachToState (unitTree, binder, prefix, ModFields::defaultOf (table, 'h') > 0.5f,
                               static_cast<int> (ModFields::defaultOf (table, 'j')), 10.005f, ModFields::defaultOf (table, 'k'));

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& knob = knobs[i];
        const char letter = knobInfo[i].letter;
        knob.bindToState (unitTree, binder, prefix + FieldTrees::stemOf (letter), ModFields::defaultOf (table, letter),
                          juce::NormalisableRange<double> (0.0, 1.0));
        // Assigning the text function does not refresh text already shown, so updateText has to
        // follow.
        knob.slider.textFromValueFunction = hundredFloorValueText;
        knob.slider.updateText();
    }
}

void Mod_ShaperCtrlPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}

// For 330 by 102 pixels, a is 6, H is 100 and b is 4, so the rate control gets (6, 5, 124, 96). Of
// the 199 pixels left, 12 keep it apart from the knobs; two columns of 87 with a gap of 7 start at
// x 145 and 239. Each caption is 26 high at y 7, and its knob is 65 high at y 34.
void Mod_ShaperCtrlPanel::resized()
{
    const auto toInt = [] (float v) { return static_cast<int> (v); };
    const int w = getWidth(), h = getHeight();

    // The left margin is 2% of the width, held within 1 to 8 pixels; the outer limits bring it to
    // 0 when the width is 0 or 1.
    const int a = juce::jmax (0, juce::jmin (w - 1, juce::jlimit (1, 8, toInt (static_cast<float> (w) * 0.02f))));
    const int H = h < 3 ? 0 : h - 2;
    const int b = juce::jmin (H, juce::jlimit (1, 12, toInt (static_cast<float> (H) * 0.045f)));

    const int rest = juce::jmax (0, w - a - 1);
    const int r = juce::jmin (rest, toInt (static_cast<float> (rest) * 0.385f));
    rateControl.setBounds (a, b + 1, r, H - b);

    const int remaining = rest - r;
    const int s = juce::jmin (remaining, toInt (static_cast<float> (r) * 0.1f));
    const int K = juce::jmax (remaining - s, 0);
    const int column = toInt (static_cast<float> (K) * 0.47f);
    const int gap = toInt (static_cast<float> (K) * 0.04f);
    const int inset = toInt (static_cast<float> (H - b) * 0.03f);
    const int C = juce::jmax ((H - b) - 2 * inset, 0);
    const int top = b + 1 + inset;
    const int x0 = a + r + s + toInt (static_cast<float> (K - 2 * column - gap) * 0.5f);
    const int labelHeight = juce::jmin (C, toInt (static_cast<float> (C) * 0.29f));

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const int x = x0 + static_cast<int> (i) * (column + gap);
        labels[i].setBounds (x, top, column, labelHeight);
        knobs[i].setBounds (x, top + labelHeight + 1, column, juce::jmax (0, C - labelHeight - 1));
    }
}
