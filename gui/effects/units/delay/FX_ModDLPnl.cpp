#include "gui/effects/units/delay/FX_ModDLPnl.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
juce::String noValueText (double)
{
    return {};
}

struct KnobRow
{
    const char* caption;
    const char* stem;
    const char* tooltip;
    float bindDefault;
    float resetValue;
    juce::String (*valueText) (double);
};

// The fourth knob has no setting behind it: a stored unit lacking it gets 0.8, a reset 0.5.
const KnobRow modRows[FX_ModDLPnl::numModKnobs] {
    { "Rate", "p", "Sets the modulation speed", 0.367313f, 0.367313f, modDelayRateValueText },
    { "Depth", "q", "Sets the modulation depth", 0.5f, 0.5f, modDelayDepthValueText },
    { "Stereo", "r", "Sets the stereo width", 0.5f, 0.5f, hundredFloorValueText },
    { "----", "s", "", 0.8f, 0.5f, noValueText },
};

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

    const juce::NormalisableRange<double> unit (0.0, 1.0);

    for (size_t i = 0; i < modKnobs.size(); ++i)
        bindKnob (modKnobs[i], binder, modRows[i].stem, modRows[i].bindDefault, unit, modRows[i].valueText);

    for (const auto& row : modRows)
        excludeSlotKeys (row.stem);

    finishAttach (rackTree, binder);
}

void FX_ModDLPnl::resetToDefaults()
{
    if (! unitTree.isValid())
        return;

    resetDelayDefaults();

    for (const auto& row : modRows)
        writeKnobDefault (row.stem, static_cast<double> (row.resetValue));
}

void FX_ModDLPnl::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    updateDelayPowerState();

    headerLabel.setEnabled (on);

    for (size_t i = 0; i < modKnobs.size(); ++i)
    {
        modLabels[i].setEnabled (on);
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
    headerLabel.setBounds (header.reduced (LayoutShare::inFloat (header.getHeight(), 0.16f)));

    placeKnobGrid (section, modLabels.data(), modKnobs.data());
}
