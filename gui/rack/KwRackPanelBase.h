#pragma once

#include "gui/look/menus/KwCLAF_PopupMenu.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/rack/MyViewport.h"

#include <functional>

/** Base of the two rack panels: the strip that holds a rack's side panel and its scrolling row
    of units. */
class KwRackPanelBase : public KwGuiBase
{
public:
    KwRackPanelBase() = default;
    ~KwRackPanelBase() override = default;

    /** Writes the current scroll position to the rack tree. */
    virtual void storeViewPosition() {}

    /** Shows createRackUnitMenu() beside a component, when an editor with a sized background is
        above this panel. The choice is dropped. */
    virtual void showRackUnitMenu (juce::Component* target);

    /** "Save", "Save as", "Open Preset Folder", "Set Preset Folder", "Initialize", "Delete This Module". */
    virtual juce::PopupMenu createRackUnitMenu();

    /** Menu options shared by the rack menus: at least 6 % of the editor background's width
        wide, items 3.3 % of its height high, attached to the target, inside the background.
        Gives false when there is no editor above the component or its background has no size. */
    static bool makeRackMenuOptions (juce::Component& target, juce::PopupMenu::Options& options);

    juce::Rectangle<int> getInnerArea() const noexcept { return innerArea; }

    static constexpr const char* viewPositionKey = "viewposfactorx";

protected:
    /** The scrolling view over a rack's row: the row viewed (not owned by the view), only the
        horizontal bar, always shown, in the scrollbar look, heard by the listener and by this
        panel's mouse handling; dragging inside the rack moves units, not the view. */
    void setUpRackView (MyViewport& viewport, juce::Component& row, juce::ScrollBar::Listener& listener,
                        juce::LookAndFeel& barLook);

    /** Undoes setUpRackView before the view and the row go. */
    void releaseRackView (MyViewport& viewport, juce::ScrollBar::Listener& listener);

    /** Lays out the side strip (sideShare of the inner width) and the view beside it; layoutRow
        lays the row out inside the area it is given and returns the width the row needs. Then
        the stored view position is restored. */
    void layoutRack (float sideShare, juce::Component& sidePanel, MyViewport& viewport, juce::Component& row,
                     const std::function<int (juce::Rectangle<int>)>& layoutRow, const juce::ValueTree& rackTree);

    /** The view position as a fraction of the row's width, into the rack tree without undo. */
    static void storeViewFactor (juce::ValueTree rackTree, const MyViewport& viewport, const juce::Component& row);

    /** The view moved to the stored fraction of the row's width. */
    static void restoreViewFactor (const juce::ValueTree& rackTree, MyViewport& viewport, const juce::Component& row);

    /** The poll of the view position: stores it when it differs from the stored one. */
    void pollViewFactor (const juce::ValueTree& rackTree, const MyViewport& viewport, const juce::Component& row);

    /** Scrolls so that a unit of the row is visible, keeping two insert slots beside it. */
    static void scrollToShow (MyViewport& viewport, const juce::Component& row, const juce::Component* unit,
                              int insertSlotWidth);

    juce::Rectangle<int> innerArea;

private:
    juce::SharedResourcePointer<KwCLAF_PopupMenu> rackMenuLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwRackPanelBase)
};
