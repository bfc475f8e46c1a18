#pragma once

#include "gui/look/buttons/KwCLAF_CircleArrowButton.h"
#include "gui/look/buttons/KwCLAF_DiceButton.h"
#include "gui/look/buttons/KwCLAF_LfoButton.h"
#include "gui/look/sliders/KwCLAF_RangeSlider.h"
#include "gui/controls/RndButton.h"
#include "gui/modulation/stepseq/Mod_StepSeqExpansionPanel.h"
#include "gui/modulation/stepseq/Mod_StepSeqNumboxPanel.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"
#include "gui/controls/Mslider.h"
#include "gui/controls/RangeSlider.h"
#include "gui/controls/RateCtrlPanel.h"

/** The panel of one of the four step sequencers (unit indexes 24..27): the sixteen step bars
    under the first-and-last-step slider, Open, Dice, Bi and Show beside them, the rate section
    and the Gate/Output pair below, and, while Show is on, the Shuffle, Jitter and Smooth column. */
class Mod_StepSeqPanel : public Mod_UnitPanelBase,
                         public juce::Value::Listener,
                         public juce::MultiTimer
{
public:
    Mod_StepSeqPanel (int unitIndex, ModDataHandler* engineData);
    ~Mod_StepSeqPanel() override;

    static constexpr int firstUnit = 24;
    static constexpr float showWidthFactor = 1.82412f;

    enum TimerId
    {
        gateTimerId = 1,
        outputTimerId = 2,
        presetTimerId = 3
    };

    void paint (juce::Graphics& g) override;
    void resized() override;
    void unitPresetLoaded() override;
    void resetToDefaults() override;
    float getWidthFactor() const override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;
    void refreshFromState() override;
    void valueChanged (juce::Value& value) override;
    void timerCallback (int timerId) override;

    /** Connections and shapes from the tree to the step bars; a connection joins exactly when
        its value read as an integer is 1, a shape is clamped to 0..6. */
    void refreshSteps();
    /** The step controls hidden while Open is on; shown, they re-read the steps. */
    void openStateChanged();
    /** Left click (0) random steps, right click (1) cleared steps, through the main panel. */
    void diceClicked (bool rightClick);

    /** The time after construction at which the power and Open states are applied. */
    static constexpr int firstUpdateDelayMs = 300;

    juce::SharedResourcePointer<KwCLAF_CircleArrowButton> circleArrowLook;
    juce::SharedResourcePointer<KwCLAF_RangeSlider> rangeLook;
    juce::SharedResourcePointer<KwCLAF_LfoButton> lfoButtonLook;
    juce::SharedResourcePointer<KwCLAF_DiceButton> diceLook;

    juce::DrawablePath backdrop;
    Mslider steps;
    RateCtrlPanel rateControl;
    Mod_StepSeqNumboxPanel gateOutput;
    Mod_StepSeqExpansionPanel extraColumn;
    juce::TextButton showButton;
    RangeSlider rangeSlider;
    juce::TextButton openButton, biButton;
    RndButton diceButton;

private:
    bool hasValidIndex() const noexcept { return unitId >= firstUnit && unitId < firstUnit + 4; }
    int readInteger (const juce::String& suffix) const;

    DelayedCall firstUpdate;
    bool showLayoutSeen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_StepSeqPanel)
};
