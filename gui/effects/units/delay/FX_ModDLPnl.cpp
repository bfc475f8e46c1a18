/*
 * Adds a modulation section to the shared delay panel, driven by a table with one row per knob.
 * The last row has no setting, so the code that reads the table must go through stemOf or test for
 * null before using the field. That knob is still bound, excluded and reset like the others, under
 * a stem of its own, but it can't be enabled.
 */
#include "gui/effects/units/delay/FX_ModDLPnl.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxSettingRow.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
// Stands in the row without a setting, so that bindKnob is handed a real function there too.
juce::String noValueText (double)
{
    return {};
}

// Row i belongs to modLabels[i] and modKnobs[i], so the order must match ModKnob.
const FxSettingRow modRows[FX_ModDLPnl::numModKnobs] {
    { "Rate", &FxFields::field ("F_B3_p"), "Sets the modulation speed", modDelayRateValueText },
    { "Depth", &FxFields::field ("F_B3_q"), "Sets the modulation depth", modDelayDepthValueText },
    { "Stereo", &FxFields::field ("F_B3_r"), "Sets the stereo width", hundredFloorValueText },
    { "----", nullptr, "", noValueText },
};

// The fourth knob has no setting behind it (FxFields::panelKeys): a stored unit lacking it gets
// 0.8, a reset 0.5.
constexpr const char* unusedStem = "s";
constexpr float unusedBindValue = 0.8f, unusedResetValue = 0.5f;

// Gives the key stem for any row: the field's own stem, or "s" for the last row, whose setting is
// null.
juce::String stemOf (const FxSettingRow& row)
{
    return row.setting != nullptr ? FxFields::stemOf (*row.setting) : juce::String (unusedStem);
}

const juce::Colour boxColour (0xff222222);
} // namespace

FX_ModDLPnl::FX_ModDLPnl (int effectType, FxDataHandler* data)
    : FX_DelayPanelBase (effectType, data)
{
    applyEffectIdentity ("MOD DLY", ".fxmoddl", 0.75f, 1.95f);

    // Behind every control of the section.
    addSectionShapes (separator, headerShape, boxColour);

    FxPanelSetup::setupUnitLabel (*this, headerLabel, "Modulation", boxColour, juce::Colour (0xffb0b0b0), 0.71f);
    headerLabel.setJustificationType (juce::Justification::centred);

    for (size_t i = 0; i < modLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, modLabels[i], modRows[i].caption, juce::Colour (0xff4e4e4e),
                                      juce::Colour (0xffd0d0d0), 0.92f);

    for (size_t i = 0; i < modKnobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, modKnobs[i], modRows[i].caption, 0.65f, FxPanelSetup::unitKnobFont);

        if (i != unusedKnob)
            modKnobs[i].slider.setTooltip (modRows[i].tooltip);
    }

    // updatePowerState keeps this up by leaving the knob out when Power is on.
    modKnobs[unusedKnob].setEnabled (false);
    updateTitleColour();
}

FX_ModDLPnl::~FX_ModDLPnl()
{
    stopTimer (0);
}

void FX_ModDLPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    attachDelayControls (unitTree, binder);

    // Range for the knob that has no field to take one from; 0.8 and 0.5 both lie inside it.
    const juce::NormalisableRange<double> unit (0.0, 1.0);

    for (size_t i = 0; i < modKnobs.size(); ++i)
    {
        const auto& row = modRows[i];
        const float start = row.setting != nullptr ? row.setting->defaultValue : unusedBindValue;
        bindKnob (modKnobs[i], binder, stemOf (row), start, row.setting != nullptr ? fxRangeOf (*row.setting) : unit,
                  row.valueText);
    }

    for (const auto& row : modRows)
        excludeSlotKeys (stemOf (row));

    finishAttach (rackTree, binder);
}

void FX_ModDLPnl::resetToDefaults()
{
    // Returns before the shared reset as well, so an unattached panel is left as it is.
    if (! unitTree.isValid())
        return;

    resetDelayDefaults();

    for (const auto& row : modRows)
        writeKnobDefault (stemOf (row), static_cast<double> (row.setting != nullptr ? row.setting->defaultValue
                                                                                   : unusedResetValue));
}

void FX_ModDLPnl::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    updateDelayPowerState();

    headerLabel.setEnabled (on);

    for (size_t i = 0; i < modKnobs.size(); ++i)
    {
        modLabels[i].setEnabled (on);
        // With Power on, knobs 0 to 2 are enabled and knob 3 is not; its label follows Power like
        // the rest.
        modKnobs[i].setEnabled (on && i != unusedKnob);
    }
}

void FX_ModDLPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    const auto section = layoutDelayPart (separator);
    const auto header = layoutHeaderStrip (section, headerShape);
    // The same inset, taken from the height, comes off all four sides, so the side margins don't
    // grow with the width.
    headerLabel.setBounds (header.reduced (LayoutShare::inFloat (header.getHeight(), 0.16f)));

    placeKnobGrid (section, modLabels.data(), modKnobs.data());
}
