/*
 * Puts a grain pitch shifter beside the shared delay controls. One table describes the four knobs,
 * and the constructor, attachToState and resetToDefaults all walk it, while the two toggles are
 * bound and reset on their own as booleans. Attaching must go beginAttach, shared controls, own
 * controls, finishAttach, and stops at once if beginAttach refuses. Layout works from the area
 * that the shared delay part leaves over.
 */
#include "gui/effects/units/delay/FX_GrnDLPnl.h"

#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxSettingRow.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
// Row i describes grainLabels[i] and grainKnobs[i], so the rows must keep the order of GrainKnob.
// The array takes its length from its rows, but the constructor counts by numGrainKnobs: a new
// knob without a row would read past the end. Each row needs a setting, because attach and reset
// dereference it unchecked.
struct GrainEntry
{
    const char* caption;
    const FxField* setting;
    float captionFontSize;
    const char* tooltip;
    juce::String (*valueText) (double);
    bool bipolar;
};

// Tune is in whole semitones; the others are normalised.
const GrainEntry grainEntries[] {
    { "Tune", &FxFields::field ("F_B1_p"), 0.92f, "Shifts the pitch of the delayed signal +/- 12st",
      pitchTuneValueText, true },
    { "Fine", &FxFields::field ("F_B1_q"), 0.92f, "Shifts the pitch of the delayed signal +/- 100cents",
      grainFineValueText, true },
    { "Length", &FxFields::field ("F_B1_r"), 0.85f, "Sets the grain length", grainSizeValueText, false },
    { "Pitch Rnd", &FxFields::field ("F_B1_s"), 0.85f, "Adds a small randomness to the pitch shift",
      percentValueText, false },
};

// Kept out of the table because toggles are stored under a value key as on or off, without a range
// or value text.
constexpr const FxField& shifterOn = FxFields::field ("F_B1_t");
constexpr const FxField& shiftPosition = FxFields::field ("F_B1_y");

int truncated (double v) { return static_cast<int> (v); }
} // namespace

FX_GrnDLPnl::FX_GrnDLPnl (int effectType, FxDataHandler* data) : FX_DelayPanelBase (effectType, data)
{
    applyEffectIdentity ("GRAIN DLY", ".fxgrndl", 0.76f, 1.95f);

    // Behind every control of the shifter.
    addSectionShapes (separator, headerShape, palette->colours[7]);

    FxPanelSetup::setupUnitLabel (*this, headerLabel, "Grain Shifter", palette->colours[7], juce::Colour (0xffb0b0b0),
                                  0.5f);

    for (size_t i = 0; i < grainLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, grainLabels[i], grainEntries[i].caption, juce::Colour (0xff4e4e4e),
                                      juce::Colour (0xffd0d0d0), grainEntries[i].captionFontSize);

    for (size_t i = 0; i < grainKnobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, grainKnobs[i], grainEntries[i].caption, 0.65f, FxPanelSetup::unitKnobFont);
        grainKnobs[i].slider.setTooltip (grainEntries[i].tooltip);
    }

    FxPanelSetup::effectPanelAddPowerToggle (*this, grainToggle, "power");
    grainToggle.setTooltip ("Grain shifter on/off");

    FxPanelSetup::effectPanelAddPowerToggle (*this, abToggle, "AB");
    // The button only refers to the look; abButtonLook is what keeps the shared object alive.
    abToggle.setLookAndFeel (&abButtonLook.get());
    abToggle.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    abToggle.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
    abToggle.setTooltip ("A: Pitch shift will be applied to the output signal, B: Pitch shift will be applied to "
                         "the feedback signal");
}

FX_GrnDLPnl::~FX_GrnDLPnl()
{
    stopTimer (0);
    // Lets go of the shared look before abButtonLook gives up its hold, since the look is deleted
    // with its last holder.
    abToggle.setLookAndFeel (nullptr);
}

void FX_GrnDLPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    attachDelayControls (unitTree, binder);

    // The A/B position is a toggle: off (0) the output, on (1) the feedback path.
    for (const auto& [f, toggle] : { std::pair { &shifterOn, &grainToggle }, std::pair { &shiftPosition, &abToggle } })
        binder->bindToggle (unitTree, keyPrefix + FxFields::valueKeyOf (*f), f->defaultValue > 0.5f, toggle);

    for (size_t i = 0; i < grainKnobs.size(); ++i)
    {
        const auto& entry = grainEntries[i];
        const auto& setting = *entry.setting;
        bindKnob (grainKnobs[i], binder, FxFields::stemOf (setting), setting.defaultValue, fxRangeOf (setting),
                  entry.valueText);

        // Knobs that aren't bipolar get no property at all, rather than one set to 0.
        if (entry.bipolar)
            grainKnobs[i].slider.getProperties().set ("biflag", 1.0);
    }

    // Only the knobs' stems are passed on; the two toggles are not.
    for (const auto& entry : grainEntries)
        excludeSlotKeys (FxFields::stemOf (*entry.setting));

    finishAttach (rackTree, binder);
}

// The toggles go straight into the tree with no undo manager, so their reset leaves no undo step.
// A default above 0.5 counts as on, the same test that attachToState uses.
void FX_GrnDLPnl::resetToDefaults()
{
    resetDelayDefaults();

    if (! unitTree.isValid())
        return;

    // The toggles are written as booleans, as their binders store them.
    for (const auto* f : { &shifterOn, &shiftPosition })
        unitTree.setProperty (keyPrefix + FxFields::valueKeyOf (*f), f->defaultValue > 0.5f, nullptr);

    for (const auto& entry : grainEntries)
        writeKnobDefault (FxFields::stemOf (*entry.setting), static_cast<double> (entry.setting->defaultValue));
}

void FX_GrnDLPnl::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    updateDelayPowerState();

    // The shifter's own toggle leaves its knobs usable; only the unit's Power disables them.
    headerLabel.setEnabled (on);
    grainToggle.setEnabled (on);
    abToggle.setEnabled (on);

    for (auto& label : grainLabels)
        label.setEnabled (on);

    for (auto& knob : grainKnobs)
        knob.setEnabled (on);
}

void FX_GrnDLPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    const auto section = layoutDelayPart (separator);
    const auto header = layoutHeaderStrip (section, headerShape);

    // In the strip: on/off at the left, A/B at the right, the caption between.
    const int i = truncated (header.getHeight() * 0.15);
    auto inner = header.reduced (i);
    // The toggle's side is 80% of the inset height, but no wider than the strip. A strip of 200 by
    // 50 is inset by 7 to 186 by 36, giving a toggle of 28 and a gap of 4.
    const int k = juce::jmin (inner.getWidth(), truncated (inner.getHeight() * 0.8));
    grainToggle.setBounds (inner.getX(), inner.getCentreY() - k / 2, k, k);
    inner.removeFromLeft (k);
    inner.removeFromLeft (juce::jmin (inner.getWidth(), truncated (k * 0.17)));
    // A share of what is left after the toggle and gap, not of the whole strip: 154 left gives 26,
    // and the caption gets 128 less half of that, 115.
    const int abWidth = truncated (0.17 * inner.getWidth());
    abToggle.setBounds (inner.removeFromRight (abWidth));
    headerLabel.setBounds (inner.withTrimmedRight (juce::jmin (inner.getWidth(), abWidth / 2)));

    placeKnobGrid (section, grainLabels.data(), grainKnobs.data());
}
