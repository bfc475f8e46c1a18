#pragma once

#include "gui/look/KwCLAF_Base.h"
#include "gui/look/menus/KwCLAF_PopupMenu2.h"
#include "gui/look/KwGuiPalette.h"

/** A narrow insert slot of a rack, before, between or after its units. A click on a slot of the
    modulation rack opens the add menu; a pick there inserts that unit at the slot's position. */
class AddComp : public juce::Component,
                public juce::ComponentListener,
                public juce::SettableTooltipClient
{
public:
    explicit AddComp (int slotIndex);
    ~AddComp() override;

    /** Inserts a unit (an effect type in the effect rack) at this slot. The slot is replaced as
        the rack lays itself out again, so nothing of it may be used after this call. */
    void insertUnit (int unitIndex);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void componentBeingDeleted (juce::Component&) override;

    /** The plus sign in a box of 8 x 8 units, as one closed polygon. */
    static juce::Path createIconPath();

    int getSlotIndex() const noexcept { return slotIndex; }
    bool isHovered() const noexcept { return hovered; }
    juce::Component& getInnerStrip() noexcept { return innerStrip; }

private:
    juce::SharedResourcePointer<KwGuiPalette> palette;
    juce::SharedResourcePointer<KwCLAF_Base> baseLook;
    juce::SharedResourcePointer<KwCLAF_PopupMenu2> menuLook;
    juce::Path icon;
    bool hovered = false;
    int slotIndex;
    juce::Component innerStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddComp)
};
