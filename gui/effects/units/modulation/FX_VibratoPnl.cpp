/*
 * Adds two filter number boxes, in a band above the knobs, to a panel of four knobs in two
 * columns. The base class gets the knob table at construction and handles the knobs' binding, slot
 * keys and defaults. The code here does the matching work for the boxes, which are bound by value
 * key alone, and lays out both parts.
 */
#include "gui/effects/units/modulation/FX_VibratoPnl.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
const FX_KnobRowsPanelBase::Identity vibrato { "VIBRATO", ".fxvib", 0.78f, 0.77f, 0.85f, true };

// Builds a new list for each panel. Gain alone sets the last flag; the other rows leave it at its
// default.
std::vector<FX_KnobRowsPanelBase::KnobRow> knobRows()
{
    return {
        { "Rate", FxFields::field ("F_C2_c"), "Sets the modulation speed", vibratoRateValueText },
        { "Depth", FxFields::field ("F_C2_d"), "Sets the modulation depth", percentValueText },
        { "Stereo", FxFields::field ("F_C2_e"), "Sets the stereo width", percentValueText },
        { "Gain", FxFields::field ("F_C2_f"), "Sets the output gain level", gainTwelveDbSignedValueText, true },
    };
}

// Number boxes without slots.
constexpr const FxField& highPass = FxFields::field ("F_C2_j");
constexpr const FxField& lowPass = FxFields::field ("F_C2_k");

/** A filter group: caption, a one-pixel gap, the box. */
void layoutFilterGroup (juce::Rectangle<int> group, juce::Label& label, juce::Slider& box)
{
    // The share is taken of the whole group before it is cut: with 100 px and a caption of 32, the
    // box gets the 67 px after the gap.
    label.setBounds (group.removeFromLeft (LayoutShare::inFloat (group.getWidth(), 0.32f)));
    group.removeFromLeft (1);
    box.setBounds (group);
}
} // namespace

FX_VibratoPnl::FX_VibratoPnl (int effectType, FxDataHandler* data)
    : FX_KnobRowsPanelBase (effectType, data, vibrato, knobRows())
{
    const auto& c = palette->colours;

    // Naming std::pair in the first entry fixes the element type, so the second can be plain
    // braces. The pairs hold pointers, so the loop sets up the member labels themselves.
    for (auto [label, text] : { std::pair { &hpLabel, "HP" }, { &lpLabel, "LP" } })
    {
        FxPanelSetup::setupUnitLabel (*this, *label, text, c[7], c[15], 0.7f);
        label->setJustificationType (juce::Justification::centred);
    }

    FxPanelSetup::effectPanelAddOutlinedChild (*this, hpBox, "HP", "Sets the cutoff frequency of the highpass filter",
                                               0.72f);
    FxPanelSetup::effectPanelAddOutlinedChild (*this, lpBox, "LP", "Sets the cutoff frequency of the lowpass filter",
                                               0.72f);
}

FX_VibratoPnl::~FX_VibratoPnl() = default;

void FX_VibratoPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    bindKnobs (binder);

    const juce::NormalisableRange<double> unit (0.0, 1.0);
    // The box holds a plain position from 0 to 1, and its text function turns that into the
    // frequency shown. That function is set after binding, so updateText must follow to replace
    // the text already there.
    binder->bindSlider (unitTree, keyPrefix + FxFields::valueKeyOf (highPass), highPass.defaultValue, unit, &hpBox);
    hpBox.textFromValueFunction = hpLogFreqValueText;
    hpBox.updateText();
    binder->bindSlider (unitTree, keyPrefix + FxFields::valueKeyOf (lowPass), lowPass.defaultValue, unit, &lpBox);
    lpBox.textFromValueFunction = delayLpFreqValueText;
    lpBox.updateText();

    excludeKnobSlotKeys();
    finishAttach (rackTree, binder);
}

void FX_VibratoPnl::resetToDefaults()
{
    // A false return means that neither the boxes nor the knobs are written.
    if (! resetCommonKeys())
        return;

    for (const auto* box : { &highPass, &lowPass })
        writeDefault (FxFields::valueKeyOf (*box), static_cast<double> (box->defaultValue));
    writeKnobDefaults();
}

void FX_VibratoPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    const auto body = FxPanelSetup::layoutBandOverKnobs (bodyArea, 0.24f, 0.14f, 0.08f);
    // Reached only when the panel is not minimised, so a minimised one keeps its last band shape.
    setBandShape (body.band);

    // The band: the HP group at the left, the LP group as wide at the right.
    const int th = body.band.getHeight();
    auto a = body.band.reduced (LayoutShare::inFloat (th, 0.1f), LayoutShare::inFloat (th, 0.15f));
    const int q = LayoutShare::inFloat (a.getHeight(), 0.18f);
    auto hp = a.removeFromLeft (LayoutShare::inFloat (a.getWidth(), 0.48f));
    // Reuses the HP group's width, because a second 0.48 share would be taken of the narrower
    // rest. In 200 px both groups get 96 and 8 stay free between them; a share of the remaining
    // 104 would give only about 50.
    auto lp = a.removeFromRight (hp.getWidth());
    layoutFilterGroup (hp.reduced (0, q), hpLabel, hpBox);
    layoutFilterGroup (lp.reduced (0, q), lpLabel, lpBox);

    // Two columns and their gap take 101 % of the width: the first starts at or just left of the margin.
    FxPanelSetup::layoutKnobRows (body.knobs, 2, 0.48f, 0.05f, knobLabels.begin(), knobs.begin());
}
