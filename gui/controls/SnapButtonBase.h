#pragma once

#include "gui/look/buttons/KwCLAF_DirButton.h"
#include "gui/controls/KwOverWritePresetWndw.h"

/** A button for one of the twelve trigger-pattern snapshots "A" to "L". Dragging it onto
    another snapshot button asks whether to copy the pattern there; "OK" has the processor copy
    it. */
class SnapButtonBase : public juce::TextButton,
                       public juce::DragAndDropContainer,
                       public juce::DragAndDropTarget
{
public:
    explicit SnapButtonBase (int snapIndex);
    ~SnapButtonBase() override;

    /** The copy question, laid out and drawn as the overwrite question, answered "OK" or "Cancel". */
    class KwConfirmWndw : public KwOverWritePresetWndw
    {
    public:
        KwConfirmWndw (const juce::String& message, int sourceSlot, int targetSlot, SnapButtonBase* owner);
        ~KwConfirmWndw() override;

        const int sourceSlot, targetSlot;

    private:
        void answer (bool copy);

        juce::SharedResourcePointer<KwCLAF_DirButton> dirLook;
        juce::Component::SafePointer<SnapButtonBase> owningButton;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwConfirmWndw)
    };

    /** "A" .. "L". */
    static juce::String slotName (int slot);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    /** Has the processor copy the pattern of one slot into another. */
    void copySnapshot (int sourceSlot, int targetSlot);

    const int snapIndex;

private:
    static int draggedSlot (const SourceDetails& details);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapButtonBase)
};
