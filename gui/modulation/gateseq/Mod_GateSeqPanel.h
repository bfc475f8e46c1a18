#pragma once

#include "gui/look/buttons/KwCLAF_BackButton.h"
#include "gui/look/buttons/KwCLAF_CircleArrowButton.h"
#include "gui/look/buttons/KwCLAF_DiceButton.h"
#include "gui/look/menus/KwCLAF_GateSeqSizeMenu.h"
#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/look/buttons/KwCLAF_LfoButton.h"
#include "gui/look/sliders/KwCLAF_Numbox.h"
#include "gui/controls/RndButton.h"
#include "gui/modulation/gateseq/GateSeqGridPanel.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"
#include "gui/controls/RateCtrlPanel.h"

/** The panel of one of the four gate sequencers (unit indexes 48..51): the 4 x 4 grid in its
    frame, Dice, StepSize, the running-direction button and "rev" beside it, the rate section
    and Shuffle below. */
class Mod_GateSeqPanel : public Mod_UnitPanelBase,
                         public juce::Value::Listener
{
public:
    Mod_GateSeqPanel (int unitIndex, ModDataHandler* engineData);
    ~Mod_GateSeqPanel() override;

    static constexpr int firstUnit = 48;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;
    void valueChanged (juce::Value& value) override;

    /** Opens the direction pop-up beside the direction button, in the modulation rack. */
    void openDirectionPopup();
    /** Sets the running direction, clamped to 0..9. */
    void setDirection (int direction);

    juce::SharedResourcePointer<KwCLAF_CircleArrowButton> circleArrowLook;
    juce::SharedResourcePointer<KwCLAF_LfoButton> lfoButtonLook;
    juce::SharedResourcePointer<KwCLAF_GateSeqSizeMenu> sizeMenuLook;
    juce::SharedResourcePointer<KwCLAF_DiceButton> diceLook;
    juce::SharedResourcePointer<KwCLAF_BackButton> backLook;
    juce::SharedResourcePointer<KwCLAF_Numbox> numboxLook;
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;

    GateSeqGridPanel gridPanel;
    RateCtrlPanel rateCtrl;
    juce::TextButton directionButton;
    juce::Slider stepSizeBox;
    RndButton diceButton;
    juce::Slider directionSlider; // holds the direction; never shown
    juce::TextButton revButton;
    juce::Label shuffleLabel;
    KwModulatableKnob shuffleKnob;
    juce::DrawablePath gridFrame;

    /** The pop-up last opened, while it is open. */
    juce::Component::SafePointer<juce::CallOutBox> directionBox;

private:
    bool hasValidIndex() const noexcept { return unitId >= firstUnit && unitId < firstUnit + 4; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_GateSeqPanel)
};
