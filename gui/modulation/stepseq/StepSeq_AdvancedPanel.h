#pragma once

#include "core/FxPrefixTable.h"
#include "gui/look/sliders/KwCLAF_HoriSlider2.h"
#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/look/buttons/KwCLAF_LfoButton.h"
#include "gui/look/sliders/KwCLAF_RangeSlider.h"
#include "gui/controls/Mslider.h"
#include "gui/controls/RangeSlider.h"
#include "gui/modulation/parts/ShaperEditCtrlPanel.h"
#include "gui/modulation/stepseq/StepConnectButtonPanel.h"
#include "gui/modulation/stepseq/StepShapeMenuPanel.h"
#include "gui/rack/UnitEditorCloseButton.h"

class KwModRackHost;
class ModDataHandler;
struct StateBinder;

/** The large editor of one step-sequencer unit (24..27), shown over the main panel's upper
    area while the unit's Open is on: the first-and-last-step slider and the sixteen steps, the
    connection and shape rows under them, Bi, Gate and Output for how the bars are drawn, the
    preset strip and the corner "Close". It writes the unit only through its bound controls
    and the modulation rack's step writer and preset application. */
class StepSeq_AdvancedPanel : public KwGuiBase,
                              public juce::Value::Listener,
                              public juce::MultiTimer
{
public:
    /** modRack: the rack the unit sits in, which writes its steps and applies its presets. */
    StepSeq_AdvancedPanel (int unitIndex, ModDataHandler* modData, juce::ValueTree unitTree, StateBinder* binder,
                           KwModRackHost* modRack);
    ~StepSeq_AdvancedPanel() override;

    static constexpr int firstUnit = 24;
    static constexpr const char* presetExtension = ".mstpsq";

    enum TimerId
    {
        gateTimerId = 0,
        outputTimerId = 2
    };

    /** Mode 0 random, 1 cleared steps, through the modulation rack; other modes do nothing. */
    void randomiseOrResetSteps (int mode);
    /** The step's bar drawn in the shape its selector holds; steps outside 0..15 are refused. */
    void showStepShape (int step);
    /** The bars joined by the joined, and the selectors of joined steps hidden. */
    void applyConnections (const std::array<bool, Mslider::numConnectFlags>& joined);
    /** Hands a unit preset to the rack unit of that index through the modulation rack. */
    void applyPresetToUnit (int unitIndex, juce::ValueTree preset);
    /** Root "Preset", one attribute per unit key named by its last two characters, then "presetname". */
    juce::XmlElement createUnitPresetXml (const juce::String& presetName) const;

    int getUnitIndex() const noexcept { return unitIndex; }
    juce::ValueTree getUnitTree() const { return unitTree; }

    void valueChanged (juce::Value& value) override;
    void timerCallback (int timerId) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    juce::SharedResourcePointer<FxPrefixTable> prefixTable;
    juce::SharedResourcePointer<KwCLAF_RangeSlider> rangeLook;
    juce::SharedResourcePointer<KwCLAF_LfoButton> buttonLook;
    juce::SharedResourcePointer<KwCLAF_HoriSlider2> sliderLook;

public:
    RangeSlider rangeSlider;
    Mslider steps;
    StepConnectButtonPanel connectRow;
    StepShapeMenuPanel shapeRow;
    juce::TextButton biButton;
    juce::Slider gateSlider, outputSlider;
    juce::Label gateLabel, outputLabel;
    /** "Close": switches the unit's Open off; the main panel then closes this editor. */
    UnitEditorCloseButton closeButton { buttonLook.get() };
    ShaperEditCtrlPanel presetStrip;

private:
    bool applyPresetRoot (const juce::XmlElement& root);

    const int unitIndex;
    const juce::String prefix;
    juce::ValueTree unitTree;
    KwModRackHost* rack;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSeq_AdvancedPanel)
};
