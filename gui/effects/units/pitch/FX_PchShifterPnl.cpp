#include "gui/effects/units/pitch/FX_PchShifterPnl.h"

#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
const FX_KnobRowsPanelBase::Identity identity { "PITCH SHIFTER", ".fxpshifter", 0.7f, 0.8f, 0.9f, true };

// Tune stores the semitones themselves.
const std::vector<FX_KnobRowsPanelBase::KnobRow> knobRows {
    { "Tune", "c", "Sets the pitch shift in semitones", 0.0f, pitchTuneValueText, true, -12.0, 12.0, 1.0 },
    { "Fine", "d", "Sets the pitch shift in cents", 0.5f, pitchFineValueText, true },
    { "Grain Size", "e", "Sets the grain size", 0.5f, grainSizeValueText },
    { "Mix", "f", "Adjusts the mix balance", 1.0f, percentValueText },
};
} // namespace

FX_PchShifterPnl::FX_PchShifterPnl (int effectType, FxDataHandler* data)
    : FX_KnobRowsPanelBase (effectType, data, identity, knobRows)
{
    knobLabels[grainKnob]->getProperties().set ("fontsize", 0.75f);
}

FX_PchShifterPnl::~FX_PchShifterPnl() = default;

void FX_PchShifterPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    bindKnobs (binder);
    excludeKnobSlotKeys();
    finishAttach (rackTree, binder);
}

void FX_PchShifterPnl::resetToDefaults()
{
    if (resetCommonKeys())
        writeKnobDefaults();
}

void FX_PchShifterPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    // Two columns and their gap take 101 % of the width: the first starts at or just left of the margin.
    const auto body = FxPanelSetup::layoutBandOverKnobs (bodyArea, 0.24f, 0.14f, 0.08f);
    setBandShape (body.band);
    FxPanelSetup::layoutKnobRows (body.knobs, 2, 0.47f, 0.07f, knobLabels.begin(), knobs.begin());
}
