#pragma once

#include "gui/look/labels/KwCLAF_InfoSvgLabel.h"
#include "gui/look/labels/KwCLAF_TooltipLabel.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/look/buttons/KwCLAF_DirButton.h"
#include "gui/shell/TooltipComponent.h"

class GateCtrlSeqData;
struct StateBinder;

/** The strip along the bottom of the window: an info mark, the tooltip of the control
    under the mouse and, at the right end, the "CTRL SEQ" button that opens the
    control-sequencer view; its text is lit while the control sequencer is on. */
class Corvel_TooltipPanel : public KwGuiBase,
                            private juce::Value::Listener
{
    // Declared first, so the looks outlive the labels drawn with them.
    juce::SharedResourcePointer<KwCLAF_InfoSvgLabel> infoLook;
    juce::SharedResourcePointer<KwCLAF_TooltipLabel> tipLook;
    juce::SharedResourcePointer<KwCLAF_DirButton> buttonLook;

public:
    Corvel_TooltipPanel();
    ~Corvel_TooltipPanel() override;

    void resized() override;

    /** Gives the button the control sequencer: its "trigseq" tree, model and binder. */
    void attachCtrlSeq (juce::ValueTree seqTree, GateCtrlSeqData* seqData, StateBinder* binder);

    /** The component the control-sequencer view opens on (the main panel, which holds the strip). */
    void setCallOutParent (juce::Component* parent) noexcept { callOutParent = parent; }

    /** Opens the control-sequencer view in a call-out box on the call-out parent, 0.32 of its
        width by 0.2 of its height, pointing at the button. Nothing unless the strip sits inside
        that parent. */
    void showCtrlSeqView();

    static constexpr juce::uint32 ctrlSeqOnText = 0xff3a8dfb;
    static constexpr juce::uint32 ctrlSeqOffText = 0xffa0a0a0;

    const juce::Colour stripColour;
    juce::Label infoLabel;
    TooltipComponent tipText;
    juce::TextButton ctrlSeqButton;
    /** The open view's box, while there is one. */
    juce::Component::SafePointer<juce::CallOutBox> ctrlSeqBox;

private:
    void valueChanged (juce::Value& value) override;

    juce::ValueTree seqTree;
    GateCtrlSeqData* seqData = nullptr;
    StateBinder* binder = nullptr;
    juce::Component* callOutParent = nullptr;
    juce::Value ctrlSeqPower;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Corvel_TooltipPanel)
};
