#include "gui/effects/units/distortion/FX_PulseModPnl.h"

#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FX_ChorusPanelBase.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
const FX_KnobRowsPanelBase::Identity pulseMod { "PULSEMOD", ".fxplsm", 0.75f, 1.04f, 0.9f, true };

std::vector<FX_KnobRowsPanelBase::KnobRow> knobRows()
{
    return {
        { "PW", "c", "Sets the pulse width", 0.5f, hundredValueText },
        { "Train", "d", "Controls the pulse train", 0.5f, hundredValueText },
        { "Amp", "e", "Adjusts the amp level", 0.8f, hundredValueText },
        { "Gain", "f", "Sets the output gain", 0.5f, gainTwelveDbSignedValueText, true },
        { "Mix", "g", "Adjusts the mix balance", 1.0f, percentValueText },
    };
}

constexpr float hpDefault = 0.1033f, lpDefault = 0.96731f;
} // namespace

FX_PulseModPnl::FX_PulseModPnl (int effectType, FxDataHandler* data)
    : FX_KnobRowsPanelBase (effectType, data, pulseMod, knobRows())
{
    const auto& c = palette->colours;

    addAndMakeVisible (rectButton);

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
    rectButton.bindToState (unitTree, keyPrefix + "i0", binder);

    const juce::NormalisableRange<double> unit (0.0, 1.0);
    binder->bindSlider (unitTree, keyPrefix + "j0", hpDefault, unit, &hpBox);
    hpBox.textFromValueFunction = hpLogFreqValueText;
    hpBox.updateText();
    binder->bindSlider (unitTree, keyPrefix + "k0", lpDefault, unit, &lpBox);
    lpBox.textFromValueFunction = lpLogFreqValueText;
    lpBox.updateText();

    excludeKnobSlotKeys();
    finishAttach (rackTree, binder);
}

void FX_PulseModPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    writeDefault ("j0", static_cast<double> (hpDefault));
    writeDefault ("k0", static_cast<double> (lpDefault));
    writeKnobDefaults();
}

void FX_PulseModPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    const auto grid = FX_ChorusPanelBase::gridFor (bodyArea);
    setBandShape (grid.band);

    hpLabel.setBounds (grid.hpLabel);
    hpBox.setBounds (grid.hpBox);
    lpLabel.setBounds (grid.lpLabel);
    lpBox.setBounds (grid.lpBox);

    // The selector takes the first knob cell, a twentieth of its height in at top and bottom.
    const auto first = grid.cells[0];
    rectButton.setBounds (first.reduced (0, static_cast<int> (static_cast<float> (first.getHeight()) * 0.05f)));

    for (int i = 0; i < knobs.size(); ++i)
    {
        const auto cell = static_cast<size_t> (i + 1);
        knobLabels[i]->setBounds (grid.captions[cell]);
        knobs[i]->setBounds (grid.knobs[cell]);
    }
}
