#include "gui/effects/units/modulation/FX_TriChorusPnl.h"

#include "gui/effects/parts/FxValueTexts.h"

namespace
{
const FX_ChorusPanelBase::Family triChorus {
    "TRI CHORUS",
    ".fxtrichrs",
    0.71f,
    { {
        { "Left", "c", "Sets the modulation depth of the left signal", 0.5f, percentValueText },
        { "Center", "d", "Sets the modulation depth of the center signal", 0.5f, percentValueText },
        { "Right", "e", "Sets the modulation depth of the right signal", 0.5f, percentValueText },
        { "Rate", "f", "Sets the modulation speed", 0.7f, triChorusRateValueText },
        { "Stereo", "g", "Sets the stereo width", 1.0f, percentValueText },
        { "Mix", "h", "Adjusts the mix balance", 1.0f, percentValueText },
    } },
    0.234f,
    0.674f,
};
} // namespace

FX_TriChorusPnl::FX_TriChorusPnl (int effectType, FxDataHandler* data)
    : FX_ChorusPanelBase (effectType, data, triChorus)
{
}

FX_TriChorusPnl::~FX_TriChorusPnl() = default;

void FX_TriChorusPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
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
