/*
 * Creates, binds, resets and places the controls that the reverb panels have in common. No panel
 * is stored: the caller passes itself in to have the children added and the settings bound or
 * reset, and layOut works on a plain rectangle. A table with one row per knob supplies captions,
 * tooltips, settings and value texts, and its index is also the knob's index. Layout returns the
 * rectangles and sizes that the panel needs for its background and for controls of its own beside
 * the column.
 */
#include "gui/effects/units/reverb/FxReverbControls.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
// A share of a length, held between lo and hi: a length of 104 at 0.08 gives 8, a length of 5
// gives 0 and is raised to 1. Because lo applies even to a length of 0, callers that subtract the
// result from a small strip cap it by that strip first.
int limited (int lo, int hi, int length, float factor) noexcept
{
    return juce::jlimit (lo, hi, LayoutShare::inFloat (length, factor));
}

// Too small a rectangle ends at size 0, not below: 5 wide with a dx of 3 gives width 0, with x
// still moved by 3.
juce::Rectangle<int> inset (juce::Rectangle<int> r, int dx, int dy)
{
    return { r.getX() + dx, r.getY() + dy, juce::jmax (0, r.getWidth() - 2 * dx), juce::jmax (0, r.getHeight() - 2 * dy) };
}

const juce::Colour labelBackground (0xff4e4e4e), boxColour (0xff222222), captionColour (0xffd0d0d0);
} // namespace

// The rows must stay in the order of the Knob enum, since setUp and bind use one index for row and
// knob. A row moved on its own would give a knob another knob's caption and setting.
const std::array<FxReverbControls::KnobRow, FxReverbControls::numKnobs> FxReverbControls::knobRows { {
    { "PreDelay", &FxFields::field ("F_H0_c"), "Sets the pre-delay time", preDelayValueText },
    { "HiDamp", &FxFields::field ("F_H0_d"), "Sets the hi damp factor, reduces the high-frequency in the reverb",
      hundredFloorValueText },
    { "Gain", &FxFields::field ("F_H0_e"), "Sets the output gain", gainTwelveDbValueText },
    { "HP", &FxFields::field ("F_H0_f"), "Sets the cutoff frequency of the highpass filter", reverbHpFreqValueText },
    { "LP", &FxFields::field ("F_H0_g"), "Sets the cutoff frequency of the lowpass filter", reverbLpFreqValueText },
    { "Mix", &FxFields::field ("F_H0_h"), "Adjusts the mix balance", percentValueText },
} };

// The ducking boxes' binding is shared with the delays, whose pair starts the same.
static_assert (FxFields::defaultOf ("F_H0_k0") == 0.0f && FxFields::defaultOf ("F_H0_l0") == 0.5f,
               "bindDuckBoxes binds the reverbs' ducking pair at these defaults");

void FxReverbControls::setUp (FX_UnitPanelBase& panel)
{
    panel.addAndMakeVisible (decayModPair);
    // The outline is the box colour lightened by 0.8333333.
    decayModPair.setModColours (juce::Colour (0xff464646), boxColour);

    for (size_t i = 0; i < knobLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (panel, knobLabels[i], knobRows[i].caption, labelBackground, captionColour, 0.9f);

    FxPanelSetup::setupUnitLabel (panel, decayLabel, "Decay", boxColour, captionColour, 0.79f);
    decayLabel.setJustificationType (juce::Justification::centred);

    const char* duckCaptions[] { "Sens", "Rel" };
    for (size_t i = 0; i < duckLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (panel, duckLabels[i], duckCaptions[i], boxColour, captionColour, 0.99f);

    FxPanelSetup::setupUnitLabel (panel, duckLabel, "Duck", boxColour, captionColour, 1.1f);
    // setLookAndFeel does not take ownership; the shared pointer member is what keeps the look
    // alive while the label uses it.
    duckLabel.setLookAndFeel (&*svgLabelLook);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (panel, knobs[i], knobRows[i].caption, 0.65f, FxPanelSetup::unitKnobFont);
        knobs[i].slider.setTooltip (knobRows[i].tooltip);
    }

    panel.addAndMakeVisible (decaySlider);
    decaySlider.setLookAndFeel (&*horiSliderLook);
    decaySlider.setSliderStyle (juce::Slider::LinearHorizontal);
    decaySlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    decaySlider.setRotaryParameters (juce::MathConstants<float>::pi * 1.05f, juce::MathConstants<float>::pi * 2.95f, true);
    decaySlider.setColour (juce::Slider::backgroundColourId, boxColour);
    decaySlider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff686868));
    decaySlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffcccccc));
    FxPanelSetup::setVelocityDrag (panel, decaySlider);
    decaySlider.setTooltip ("Sets the decay time");

    FxPanelSetup::setupNumberBox (panel, duckBoxes[0],
                                  "The higher this value, the ducking will occur at a lower threshold level");
    FxPanelSetup::setupNumberBox (panel, duckBoxes[1],
                                  "Sets the time it takes the ducking signal to return to initial value");
}

void FxReverbControls::bind (FX_UnitPanelBase& panel, StateBinder& binder)
{
    // The knobs and the decay are stored as 0 to 1; for the knobs, each row's text function turns
    // that into the reading shown.
    const juce::NormalisableRange<double> unit (0.0, 1.0);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto& row = knobRows[i];
        panel.bindKnob (knobs[i], &binder, FxFields::stemOf (*row.setting), row.setting->defaultValue, unit, row.valueText);
    }

    knobs[gainKnob].slider.getProperties().set ("biflag", 1.0);

    // Decay is a plain slider beside a separate modulation pair, so it is bound in two steps: the
    // slider to the value key, the pair to the stem that its slots share.
    binder.bindSlider (panel.unitTree, panel.keyPrefix + FxFields::valueKeyOf (decay), decay.defaultValue, unit,
                       &decaySlider);
    decayModPair.bindToState (panel.unitTree, &binder, panel.keyPrefix + FxFields::stemOf (decay));

    FxPanelSetup::bindDuckBoxes (panel, binder, FxFields::valueKeyOf (duckSensitivity), FxFields::valueKeyOf (duckRelease),
                                 duckBoxes);

    for (const auto& row : knobRows)
        panel.excludeSlotKeys (FxFields::stemOf (*row.setting));

    panel.excludeSlotKeys (FxFields::stemOf (decay));
}

void FxReverbControls::writeDefaults (FX_UnitPanelBase& panel) const
{
    // The ducking pair is not written here, so a full reset calls writeDuckDefaults as well.
    for (const auto& row : knobRows)
        panel.writeKnobDefault (FxFields::stemOf (*row.setting), static_cast<double> (row.setting->defaultValue));

    panel.writeKnobDefault (FxFields::stemOf (decay), static_cast<double> (decay.defaultValue));
}

void FxReverbControls::writeDuckDefaults (FX_UnitPanelBase& panel)
{
    // The ducking boxes are plain sliders without modulation slots, so only their value keys are
    // written.
    for (const auto* f : { &duckSensitivity, &duckRelease })
        panel.writeDefault (FxFields::valueKeyOf (*f), static_cast<double> (f->defaultValue));
}

FxReverbControls::Placement FxReverbControls::layOut (juce::Rectangle<int> column, const Shares& shares)
{
    Placement placed;
    const int W = column.getWidth();

    // Top band: the Decay box and, right of it, the Duck box.
    auto band = column.removeFromTop (LayoutShare::inFloat (column.getHeight(), 0.26f));
    auto grid = column;
    // A column 240 high gives a band of 62, less a gap of 3, so the boxes are 59 high. The cap
    // matters for an empty band, where the gap would still be 1.
    band.removeFromBottom (juce::jmin (band.getHeight(), limited (1, 8, band.getHeight(), 0.05f)));
    const int th = band.getHeight();
    placed.bandHeight = th;

    // What remains of the band becomes the Decay box, and the gap between the two comes off the
    // Duck box. With the plain reverb's shares, a width of 220 and a height of 59, Decay gets 95
    // and Duck 125 less 3, so 122.
    auto duckBox = band.removeFromRight (LayoutShare::inFloat (W, shares.duckBox));
    placed.decayBox = band;
    duckBox.removeFromLeft (limited (1, 12, th, 0.055f));
    placed.duckBox = duckBox;

    {
        // Both insets scale with the band's height, so the border does not grow when the unit is
        // only made wider.
        auto area = inset (placed.decayBox, LayoutShare::inFloat (th, 0.03f), LayoutShare::inFloat (th, 0.09f));
        decayModPair.setBounds (area.removeFromRight (LayoutShare::inFloat (area.getWidth(), shares.decayPair)));
        area.removeFromRight (LayoutShare::inFloat (decayModPair.getWidth(), 0.05f));

        const auto strip = area.removeFromTop (LayoutShare::inFloat (area.getHeight(), 0.48f));
        const int narrow = LayoutShare::inFloat (area.getWidth(), 0.01f);
        decayLabel.setBounds (inset (strip, narrow, 0));
        area.removeFromTop (LayoutShare::inFloat (strip.getHeight(), 0.12f));
        decaySlider.setBounds (area);
    }

    const auto duckArea = inset (duckBox, LayoutShare::inFloat (th, 0.09f), LayoutShare::inFloat (th, 0.13f));
    FxPanelSetup::layoutDuckBox (duckArea, shares.duckIcon, 0.11, duckLabel, duckLabels, duckBoxes);

    if (shares.insetDuckIcon)
        duckLabel.setBounds (duckLabel.getBounds().reduced (LayoutShare::inFloat (duckLabel.getWidth(), 0.01f)));

    // Two knob rows, each a caption over its knob, three columns centred in the column.
    grid.removeFromTop (limited (1, 12, th, 0.08f));
    // The second row copies the first one's height and is cut from the bottom, so any remainder
    // falls between them: 175 gives two rows of 86 with 3 in between.
    auto row1 = grid.removeFromTop (LayoutShare::inFloat (grid.getHeight(), 0.492f));
    auto row2 = grid.removeFromBottom (row1.getHeight());

    const int kw = LayoutShare::inFloat (W, shares.knobColumn);
    const int gap = LayoutShare::inFloat (W, shares.knobGap);
    // Centres three columns and two gaps: a width of 211 with columns of 61 and gaps of 8 uses
    // 199, so the first starts 6 in.
    const int firstX = column.getX() + static_cast<int> ((W - 3 * kw - 2 * gap) * 0.5);
    placed.knobWidth = kw;

    const int s1 = LayoutShare::inFloat (row1.getHeight(), 0.28f);
    const int s2 = LayoutShare::inFloat (row2.getHeight(), 0.28f);
    // Upper captions stop short of their knobs by a small gap: a row 86 high has a strip of 24, so
    // the upper caption is 22 high and the lower one 24. The knobs start 24 down in both rows.
    const int label1 = s1 - juce::jmin (s1, limited (1, 8, s1, 0.1f));

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        // The index runs along the upper row, then the lower: index 4, the LP knob, lands in the
        // middle column of the lower row.
        const int x = firstX + static_cast<int> (i % 3) * (kw + gap);
        const bool upper = i < 3;
        const auto& row = upper ? row1 : row2;
        const int strip = upper ? s1 : s2;

        knobLabels[i].setBounds (x, row.getY(), kw, upper ? label1 : s2);
        knobs[i].setBounds (x, row.getY() + strip, kw, juce::jmax (0, row.getHeight() - strip));
    }

    return placed;
}
