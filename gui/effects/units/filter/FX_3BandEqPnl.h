#pragma once

#include "gui/effects/units/filter/Eq3DispPanel.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/controls/PairOfModKnobs.h"

#include <array>

/** The three-band EQ unit: its response display at the top, the high- and low-pass cutoffs in
    a band under it, then the low, mid and high bands in three columns, each band's frequency
    over its gain. Every band parameter is a number box with its two modulation slots beside it. */
class FX_3BandEqPnl : public FX_UnitPanelBase
{
public:
    FX_3BandEqPnl (int effectType, FxDataHandler* engineData);
    ~FX_3BandEqPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    /** Low, mid and high frequency, then low, mid and high gain. */
    static constexpr int numBandControls = 6;

    enum Cutoff
    {
        highPass,
        lowPass,
        numCutoffs
    };

    std::array<juce::Label, numBandControls> captions;
    std::array<juce::Slider, numBandControls> bandSliders;
    std::array<PairOfModKnobs, numBandControls> bandPairs;
    Eq3DispPanel display;
    std::array<juce::Label, numCutoffs> cutoffCaptions;
    std::array<juce::Slider, numCutoffs> cutoffSliders;
    /** Lowest, behind the display and the cutoff band: their dark boxes. */
    juce::DrawablePath background;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_3BandEqPnl)
};
