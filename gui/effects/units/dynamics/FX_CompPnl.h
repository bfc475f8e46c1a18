#pragma once

#include "gui/effects/units/dynamics/CompDispPanel.h"
#include "gui/effects/units/dynamics/FX_DynamicsPanelBase.h"
#include "gui/look/buttons/KwCLAF_DirButton.h"

/** The compressor unit: Thresh and Ratio at the left, the transfer display with its reduction
    bar in the middle over Attack and Release, OutGain, the Makeup switch and Mix at the right. */
class FX_CompPnl : public FX_DynamicsPanelBase
{
public:
    FX_CompPnl (int effectType, FxDataHandler* engineData);
    ~FX_CompPnl() override;

    enum ExtraKnob
    {
        outGainKnob = 2,
        mixKnob
    };

    juce::SharedResourcePointer<KwCLAF_DirButton> dirButtonLook;
    juce::TextButton makeupButton;
    CompDispPanel& display;

protected:
    Columns layoutColumns (juce::Rectangle<int> inner) const override;
    void layoutExtras (const Rows& rows) override;
    void bindExtras (StateBinder* binder) override;
    void resetExtras() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_CompPnl)
};
