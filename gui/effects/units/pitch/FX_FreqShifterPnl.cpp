/*
 * Adds a sideband slider with its modulation slots to the knobs that the base panel builds from a
 * table. Base helpers bind, reset and place the knobs, while the slider, slots, caption and icons
 * are handled here by hand. The slider and its slots share one key stem: 0 after the stem is the
 * slider's value and the digits from 1 up are the slots, so attaching and resetting have to use
 * the same stem.
 */
#include "gui/effects/units/pitch/FX_FreqShifterPnl.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"
#include "gui/look/DerivedColours.h"

namespace
{
const FX_KnobRowsPanelBase::Identity identity { "FREQ SHIFTER", ".fxfshifter", 0.7f, 0.8f, 0.9f, true };

// The order has to match the Knob enum: the constructor reaches the third row's label through
// offsetKnob, so moving a row would give that label's font size to another knob.
const std::vector<FX_KnobRowsPanelBase::KnobRow> knobRows {
    { "Freq", FxFields::field ("F_F1_c"), "Sets the frequency shift in Hz", freqShifterFreqValueText, true },
    { "Fine", FxFields::field ("F_F1_d"), "Sets the frequency shift in Hz", freqShifterFineValueText, true },
    { "LR Offst", FxFields::field ("F_F1_e"), "Sets the frequency offset between left and right", freqShifterOffsetValueText, true },
    { "Mix", FxFields::field ("F_F1_f"), "Adjusts the mix balance", percentValueText },
};

// The sideband slider: the balance of the lower and the upper sideband, with slots.
constexpr const FxField& sideband = FxFields::field ("F_F1_g");
} // namespace

FX_FreqShifterPnl::FX_FreqShifterPnl (int effectType, FxDataHandler* data)
    : FX_KnobRowsPanelBase (effectType, data, identity, knobRows)
{
    const auto& c = palette->colours;
    const auto dark = c[7];

    addAndMakeVisible (sidebandSlots);
    sidebandSlots.setModColours (DerivedColours::towardWhite (dark, 0.8333333f), dark);

    knobLabels[offsetKnob]->getProperties().set ("fontsize", 0.75f);

    FxPanelSetup::setupUnitLabel (*this, sidebandLabel, "Sideband", dark, c[15], 0.74f);
    sidebandLabel.setJustificationType (juce::Justification::centred);

    // Drawn as the icons their texts name.
    for (auto* icon : { &downIcon, &upIcon })
    {
        FxPanelSetup::setupUnitLabel (*this, *icon, icon == &downIcon ? "Down" : "Up", dark, c[15], 0.99f);
        icon->setLookAndFeel (&svgLabelLook.get());
    }

    addAndMakeVisible (sidebandSlider);
    sidebandSlider.setLookAndFeel (&horiSliderLook.get());
    sidebandSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    // With NoTextBox the 20 by 20 size has no effect.
    sidebandSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    sidebandSlider.setColour (juce::Slider::backgroundColourId, dark);
    sidebandSlider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff686868));
    sidebandSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffcccccc));
    FxPanelSetup::setVelocityDrag (*this, sidebandSlider);
    sidebandSlider.setTooltip ("Controls the mix balance between the lower sideband and the higer sideband");
}

// The looks are declared before the controls, so they outlast them.
FX_FreqShifterPnl::~FX_FreqShifterPnl() = default;

void FX_FreqShifterPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // On false nothing is bound here, so finishAttach() runs only after a beginAttach() that
    // returned true.
    if (! beginAttach (rackTree, binder))
        return;

    bindKnobs (binder);
    // The slider binds to the key ending in 0, with the field's own range and default; the slots
    // get the bare stem.
    const auto sidebandStem = FxFields::stemOf (sideband);
    binder->bindSlider (unitTree, keyPrefix + sidebandStem + "0", sideband.defaultValue,
                        { sideband.minimum, sideband.maximum }, &sidebandSlider);
    sidebandSlots.bindToState (unitTree, binder, keyPrefix + sidebandStem);

    excludeKnobSlotKeys();
    excludeSlotKeys (sidebandStem);
    finishAttach (rackTree, binder);
}

void FX_FreqShifterPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    // The sideband field is not a row of knobRows, so its value and slots need their own writes
    // beside writeKnobDefaults().
    const auto sidebandStem = FxFields::stemOf (sideband);
    writeDefault (sidebandStem + "0", static_cast<double> (sideband.defaultValue));
    writeKnobDefaults();

    // Starts at 1 because key 0 is the slider's value: a loop from 0 would overwrite the default
    // stored above with 0.0.
    for (int slot = 1; slot <= FxField::numSlotKeys; ++slot)
        writeDefault (sidebandStem + juce::String (slot), 0.0);
}

void FX_FreqShifterPnl::resized()
{
    layoutTitleBar();

    // A minimised unit gets only its title bar laid out; the controls below are placed again by
    // the first resized() after it opens.
    if (minimiseButton.getToggleState())
        return;

    const auto body = FxPanelSetup::layoutBandOverKnobs (bodyArea, 0.26f, 0.05f, 0.08f);
    setBandShape (body.band);
    FxPanelSetup::layoutKnobRows (body.knobs, 2, 0.48f, 0.05f, knobLabels.begin(), knobs.begin());

    // Inside the band: the slots at the right; left of them the icon row, "Down", the caption
    // and "Up", over the slider.
    const int bh = body.band.getHeight();
    // Both margins are shares of the band's height, so a wider panel does not widen them.
    const int mx = LayoutShare::inFloat (bh, 0.05f), my = LayoutShare::inFloat (bh, 0.1f);
    const int x = body.band.getX() + mx, y = body.band.getY() + my;
    const int w = juce::jmax (0, body.band.getWidth() - 2 * mx), h = juce::jmax (0, bh - 2 * my);

    const int pw = juce::jmin (w, LayoutShare::inFloat (w, 0.15f));
    sidebandSlots.setBounds (x + w - pw, y, pw, h);

    // The gap to the slots is a tenth of their width, capped at the space left so that bw cannot
    // go below zero.
    const int bw = (w - pw) - juce::jmin (w - pw, LayoutShare::inFloat (pw, 0.1f));
    const int lh = juce::jmin (h, LayoutShare::inFloat (h, 0.48f));
    // The icons are squares of the row's height while there is room. With lh = 30, a bw of 100
    // gives 30, 40 and 30 for "Down", caption and "Up"; a bw of 50 gives 30, 0 and 20, so the
    // caption goes first, then "Up" shrinks.
    const int dw = juce::jmin (bw, lh);
    const int uw = juce::jmin (lh, bw - dw);
    const int mw = bw - dw - uw;
    const int inset = LayoutShare::inFloat (mw, 0.05f);
    downIcon.setBounds (x, y, dw, lh);
    upIcon.setBounds (x + bw - uw, y, uw, lh);
    sidebandLabel.setBounds (x + dw + inset, y, juce::jmax (0, mw - 2 * inset), lh);

    // Capped at the height left under the icon row, so the slider's height ends at zero at worst.
    const int gap = juce::jmin (h - lh, LayoutShare::inFloat (lh, 0.12f));
    sidebandSlider.setBounds (x, y + lh + gap, bw, h - lh - gap);
}
