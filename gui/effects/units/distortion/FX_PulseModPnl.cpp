/*
 * Adds a rectifier selector and two cutoff boxes to a panel whose knobs are described by a list of
 * rows handed to the base. The base's helpers bind, reset and exclude the knobs, while the boxes
 * and the selector are bound here by their own keys. resized asks the chorus panels' grid for
 * every position and gives its first cell to the selector, so each knob sits one cell later than
 * its row.
 */
#include "gui/effects/units/distortion/FX_PulseModPnl.h"

#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FX_ChorusPanelBase.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
const FX_KnobRowsPanelBase::Identity pulseMod { "PULSEMOD", ".fxplsm", 0.75f, 1.04f, 0.9f, true };

// Order matters: resized places the knobs by index, so PW lands in cell 1 and Mix in cell 5. Gain
// alone sets the flag at the end of its row.
std::vector<FX_KnobRowsPanelBase::KnobRow> knobRows()
{
    return {
        { "PW", FxFields::field ("F_E4_c"), "Sets the pulse width", hundredValueText },
        { "Train", FxFields::field ("F_E4_d"), "Controls the pulse train", hundredValueText },
        { "Amp", FxFields::field ("F_E4_e"), "Adjusts the amp level", hundredValueText },
        { "Gain", FxFields::field ("F_E4_f"), "Sets the output gain", gainTwelveDbSignedValueText, true },
        { "Mix", FxFields::field ("F_E4_g"), "Adjusts the mix balance", percentValueText },
    };
}

constexpr const FxField& rectifier = FxFields::field ("F_E4_i");
// Number boxes without slots.
constexpr const FxField& highPass = FxFields::field ("F_E4_j");
constexpr const FxField& lowPass = FxFields::field ("F_E4_k");
} // namespace

// The identity and the rows go to the base constructor, which runs before the selector, labels and
// boxes of this class exist.
FX_PulseModPnl::FX_PulseModPnl (int effectType, FxDataHandler* data)
    : FX_KnobRowsPanelBase (effectType, data, pulseMod, knobRows())
{
    // The colours come from the palette, which the base must have set by now because it is
    // dereferenced here.
    const auto& c = palette->colours;

    addAndMakeVisible (rectButton);

    // The first pair is spelt out so that the list's element type can be deduced from it. The
    // labels go in by pointer because a list copies its elements and a label cannot be copied.
    for (auto [label, text] : { std::pair { &hpLabel, "HP" }, { &lpLabel, "LP" } })
    {
        FxPanelSetup::setupUnitLabel (*this, *label, text, c[7], c[15], 0.9f);
        label->setJustificationType (juce::Justification::centred);
    }

    FxPanelSetup::effectPanelAddOutlinedChild (*this, hpBox, "HP", "Sets the cutoff frequency of the highpass filter",
                                               0.72f);
    FxPanelSetup::effectPanelAddOutlinedChild (*this, lpBox, "LP", "Sets the cutoff frequency of the lowpass filter",
                                               0.72f);
}

FX_PulseModPnl::~FX_PulseModPnl() = default;

void FX_PulseModPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    bindKnobs (binder);
    // The selector binds at index 0, the rectifier's default.
    static_assert (FxFields::defaultOf ("F_E4_i0") == 0.0f);
    rectButton.bindToState (unitTree, keyPrefix + FxFields::valueKeyOf (rectifier), binder);

    const juce::NormalisableRange<double> unit (0.0, 1.0);
    binder->bindSlider (unitTree, keyPrefix + FxFields::valueKeyOf (highPass), highPass.defaultValue, unit, &hpBox);
    hpBox.textFromValueFunction = hpLogFreqValueText;
    // The text function is set after binding, so the text has to be refreshed by hand; lpBox needs
    // the same three steps.
    hpBox.updateText();
    binder->bindSlider (unitTree, keyPrefix + FxFields::valueKeyOf (lowPass), lowPass.defaultValue, unit, &lpBox);
    lpBox.textFromValueFunction = lpLogFreqValueText;
    lpBox.updateText();

    excludeKnobSlotKeys();
    finishAttach (rackTree, binder);
}

void FX_PulseModPnl::resetToDefaults()
{
    // If the base refuses, neither the cutoffs nor the knobs are written.
    if (! resetCommonKeys())
        return;

    writeDefault (FxFields::valueKeyOf (highPass), static_cast<double> (highPass.defaultValue));
    writeDefault (FxFields::valueKeyOf (lowPass), static_cast<double> (lowPass.defaultValue));
    writeKnobDefaults();
}

void FX_PulseModPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    // The grid is computed from bodyArea on each call and nothing of it is kept, so a change to
    // the chorus grid moves this panel's controls as well.
    const auto grid = FX_ChorusPanelBase::gridFor (bodyArea);
    setBandShape (grid.band);

    hpLabel.setBounds (grid.hpLabel);
    hpBox.setBounds (grid.hpBox);
    lpLabel.setBounds (grid.lpLabel);
    lpBox.setBounds (grid.lpBox);

    // The selector takes the first knob cell, a twentieth of its height in at top and bottom.
    const auto first = grid.cells[0];
    // The cast drops the fraction: a cell 100 high loses 5 pixels at each end, one 50 high loses
    // 2, not 2.5.
    rectButton.setBounds (first.reduced (0, static_cast<int> (static_cast<float> (first.getHeight()) * 0.05f)));

    for (int i = 0; i < knobs.size(); ++i)
    {
        // Cell 0 belongs to the selector, hence the offset. Five knobs need six entries in the
        // grid's captions and knobs; another row would need a seventh.
        const auto cell = static_cast<size_t> (i + 1);
        knobLabels[i]->setBounds (grid.captions[cell]);
        knobs[i]->setBounds (grid.knobs[cell]);
    }
}
