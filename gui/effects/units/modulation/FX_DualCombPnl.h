#pragma once

#include "gui/effects/parts/FX_KnobRowsPanelBase.h"
#include "gui/look/buttons/KwCLAF_DirButton.h"

#include <array>

/** The dual comb unit: the delays of its two comb filters, each with a "Long" toggle above it
    that switches its knob to the long range, feedback with the cross-feedback toggle "XFB",
    tone, gain and mix. */
class FX_DualCombPnl : public FX_KnobRowsPanelBase
{
public:
    FX_DualCombPnl (int effectType, FxDataHandler* engineData);
    ~FX_DualCombPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum Knob
    {
        delay1Knob,
        delay2Knob,
        feedbackKnob,
        toneKnob,
        gainKnob,
        mixKnob
    };

    /** The toggles in layout order, each above the knob of the same index. */
    enum Toggle
    {
        long1Toggle,
        long2Toggle,
        crossFeedbackToggle
    };

    juce::SharedResourcePointer<KwCLAF_DirButton> dirButtonLook;
    std::array<juce::TextButton, 3> toggles;

    /** A delay knob's range in seconds, short (toggle off) and long (on). */
    std::array<juce::Range<double>, 2> delayRanges;

private:
    /** The delay text of a knob with its "Long" toggle as it is now. */
    juce::String delayText (int knob, double value) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_DualCombPnl)
};
