/*
 * Adds a resonator section to the shared delay panel: four knobs described by a table, and a
 * toggle handled apart from them. attachToState binds the shared controls first, then the toggle
 * and the knobs, and closes with finishAttach; resetToDefaults follows the same order when it
 * writes defaults. Power enables and disables the whole section, while the section's own toggle
 * has no part in that.
 */
#include "gui/effects/units/delay/FX_ResoDLPnl.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxSettingRow.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
// The order must match ResoKnob, as the rows are paired with labels and knobs by index and
// fineKnob is picked out by number. A row left out would hold a null setting, which attach and
// reset dereference without a test.
const FxSettingRow resoRows[FX_ResoDLPnl::numResoKnobs] {
    { "Note", &FxFields::field ("F_B2_p"), "Sets the pitch", resoNoteValueText },
    { "Fine", &FxFields::field ("F_B2_q"), "Sets the pitch fine", resoFineValueText },
    { "Decay", &FxFields::field ("F_B2_r"), "Sets the decay time", hundredFloorValueText },
    { "Color", &FxFields::field ("F_B2_s"), "Controls the sound color", hundredFloorValueText },
};

constexpr const FxField& resonatorOn = FxFields::field ("F_B2_t");

const juce::Colour boxColour (0xff222222);
} // namespace

FX_ResoDLPnl::FX_ResoDLPnl (int effectType, FxDataHandler* data)
    : FX_DelayPanelBase (effectType, data)
{
    applyEffectIdentity ("RESO DLY", ".fxresdl", 0.75f, 1.95f);

    // Behind every control of the section.
    addSectionShapes (separator, headerShape, boxColour);

    FxPanelSetup::setupUnitLabel (*this, headerLabel, "Resonator", boxColour, juce::Colour (0xffb0b0b0), 0.68f);

    for (size_t i = 0; i < resoLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, resoLabels[i], resoRows[i].caption, juce::Colour (0xff4e4e4e),
                                      juce::Colour (0xffd0d0d0), 0.92f);

    for (size_t i = 0; i < resoKnobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, resoKnobs[i], resoRows[i].caption, 0.65f, FxPanelSetup::unitKnobFont);
        resoKnobs[i].slider.setTooltip (resoRows[i].tooltip);
    }

    FxPanelSetup::effectPanelAddPowerToggle (*this, resonatorToggle, "power");
    resonatorToggle.setTooltip ("Resonator on/off");

    updateTitleColour();
}

FX_ResoDLPnl::~FX_ResoDLPnl()
{
    // Done in the body, while the labels and knobs are still there for a late timer call.
    stopTimer (0);
}

void FX_ResoDLPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // On refusal nothing below is bound, and finishAttach is not reached.
    if (! beginAttach (rackTree, binder))
        return;

    attachDelayControls (unitTree, binder);
    binder->bindToggle (unitTree, keyPrefix + FxFields::valueKeyOf (resonatorOn), resonatorOn.defaultValue > 0.5f,
                        &resonatorToggle);

    for (size_t i = 0; i < resoKnobs.size(); ++i)
    {
        const auto& setting = *resoRows[i].setting;
        bindKnob (resoKnobs[i], binder, FxFields::stemOf (setting), setting.defaultValue, fxRangeOf (setting),
                  resoRows[i].valueText);

        // Of the four, only Fine gets this flag; the others are left without the property.
        if (i == fineKnob)
            resoKnobs[i].slider.getProperties().set ("biflag", 1.0);
    }

    for (const auto& row : resoRows)
        excludeSlotKeys (FxFields::stemOf (*row.setting));

    finishAttach (rackTree, binder);
}

void FX_ResoDLPnl::resetToDefaults()
{
    // An invalid tree skips the shared reset too, not just the resonator's settings.
    if (! unitTree.isValid())
        return;

    resetDelayDefaults();
    // The toggle is written as a whole number, as it always has been.
    unitTree.setProperty (keyPrefix + FxFields::valueKeyOf (resonatorOn), static_cast<int> (resonatorOn.defaultValue),
                          nullptr);

    for (const auto& row : resoRows)
        writeKnobDefault (FxFields::stemOf (*row.setting), static_cast<double> (row.setting->defaultValue));
}

void FX_ResoDLPnl::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    updateDelayPowerState();

    headerLabel.setEnabled (on);
    resonatorToggle.setEnabled (on);

    for (size_t i = 0; i < resoKnobs.size(); ++i)
    {
        resoLabels[i].setEnabled (on);
        resoKnobs[i].setEnabled (on);
    }
}

void FX_ResoDLPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    const auto section = layoutDelayPart (separator);
    auto header = layoutHeaderStrip (section, headerShape);
    // Everything in the strip is placed inside this inset, which is measured from the height on
    // all sides.
    header = header.reduced (LayoutShare::inFloat (header.getHeight(), 0.16f));

    // The switch is a square a little shorter than the strip, then a third of it as a gap.
    const int bw = juce::jmin (header.getWidth(), LayoutShare::inFloat (header.getHeight(), 0.9f));
    // Each cut shortens header from the left, so the order is switch, gap, caption. An inset strip
    // 200 wide and 40 high gives a switch about 36 wide, a gap of about 12 and some 152 for the
    // caption; a very narrow one leaves the caption no width.
    resonatorToggle.setBounds (header.removeFromLeft (bw));
    header.removeFromLeft (juce::jmin (header.getWidth(), LayoutShare::inFloat (bw, 0.33f)));
    headerLabel.setBounds (header);

    placeKnobGrid (section, resoLabels.data(), resoKnobs.data());
}
