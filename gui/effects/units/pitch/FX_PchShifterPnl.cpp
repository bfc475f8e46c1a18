/*
 * Describes the unit as a table of four knobs and leaves binding, resetting and placing them to
 * the base panel's helpers. The table's order has to follow the Knob enum, through which the
 * constructor finds a label.
 */
#include "gui/effects/units/pitch/FX_PchShifterPnl.h"

#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
const FX_KnobRowsPanelBase::Identity identity { "PITCH SHIFTER", ".fxpshifter", 0.7f, 0.8f, 0.9f, true };

// Tune stores the semitones themselves.
const std::vector<FX_KnobRowsPanelBase::KnobRow> knobRows {
    { "Tune", FxFields::field ("F_F0_c"), "Sets the pitch shift in semitones", pitchTuneValueText, true },
    { "Fine", FxFields::field ("F_F0_d"), "Sets the pitch shift in cents", pitchFineValueText, true },
    { "Grain Size", FxFields::field ("F_F0_e"), "Sets the grain size", grainSizeValueText },
    { "Mix", FxFields::field ("F_F0_f"), "Adjusts the mix balance", percentValueText },
};
} // namespace

FX_PchShifterPnl::FX_PchShifterPnl (int effectType, FxDataHandler* data)
    : FX_KnobRowsPanelBase (effectType, data, identity, knobRows)
{
    // Only this caption gets a font size of its own; it is stored as a property on the label.
    knobLabels[grainKnob]->getProperties().set ("fontsize", 0.75f);
}

FX_PchShifterPnl::~FX_PchShifterPnl() = default;

void FX_PchShifterPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // On false no knob is bound and finishAttach() is not reached.
    if (! beginAttach (rackTree, binder))
        return;

    bindKnobs (binder);
    excludeKnobSlotKeys();
    finishAttach (rackTree, binder);
}

void FX_PchShifterPnl::resetToDefaults()
{
    // The knob defaults are written only if resetCommonKeys() returns true.
    if (resetCommonKeys())
        writeKnobDefaults();
}

void FX_PchShifterPnl::resized()
{
    layoutTitleBar();

    // While minimised, the band and knobs are not placed.
    if (minimiseButton.getToggleState())
        return;

    // Two columns and their gap take 101 % of the width: the first starts at or just left of the margin.
    const auto body = FxPanelSetup::layoutBandOverKnobs (bodyArea, 0.24f, 0.14f, 0.08f);
    setBandShape (body.band);
    FxPanelSetup::layoutKnobRows (body.knobs, 2, 0.47f, 0.07f, knobLabels.begin(), knobs.begin());
}
