/*
 * Hands the chorus base class a table of knobs and filter fields and calls the base's helpers in
 * the order that attaching and resetting need. The controls and their layout come from the base;
 * only the sequence of steps is set here.
 */
#include "gui/effects/units/modulation/FX_TriChorusPnl.h"

#include "gui/effects/parts/FxValueTexts.h"

namespace
{
// The rows stand in the order of the Knob enum, Left (0) to Mix (5), so an enum value finds its
// own row.
const FX_ChorusPanelBase::Family triChorus {
    "TRI CHORUS",
    ".fxtrichrs",
    0.71f,
    { {
        { "Left", &FxFields::field ("F_C1_c"), "Sets the modulation depth of the left signal", percentValueText },
        { "Center", &FxFields::field ("F_C1_d"), "Sets the modulation depth of the center signal", percentValueText },
        { "Right", &FxFields::field ("F_C1_e"), "Sets the modulation depth of the right signal", percentValueText },
        { "Rate", &FxFields::field ("F_C1_f"), "Sets the modulation speed", triChorusRateValueText },
        { "Stereo", &FxFields::field ("F_C1_g"), "Sets the stereo width", percentValueText },
        { "Mix", &FxFields::field ("F_C1_h"), "Adjusts the mix balance", percentValueText },
    } },
    &FxFields::field ("F_C1_j"),
    &FxFields::field ("F_C1_l"),
};
} // namespace

FX_TriChorusPnl::FX_TriChorusPnl (int effectType, FxDataHandler* data)
    : FX_ChorusPanelBase (effectType, data, triChorus)
{
}

FX_TriChorusPnl::~FX_TriChorusPnl() = default;

void FX_TriChorusPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // On false nothing is bound and finishAttach is skipped; otherwise knobs and boxes are bound
    // and the slot keys excluded before it runs.
    if (! beginAttach (rackTree, binder))
        return;

    bindKnobs (binder);
    bindFilterBoxes (binder);
    excludeKnobSlotKeys();

    finishAttach (rackTree, binder);
}

void FX_TriChorusPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    writeFilterDefaults();
    writeKnobDefaults();
}
