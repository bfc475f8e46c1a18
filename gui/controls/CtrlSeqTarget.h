#pragma once

#include "gui/look/menus/KwCLAF_PopupMenu.h"
#include "gui/look/ModSourceNameTable.h"
#include "gui/controls/DelayedCall.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

struct StateBinder;

/** The control-sequencer lane slot of a rack unit: which of the 16 lanes drives the unit
    (0 none, 1..16). The lane lives in a slider that is never shown, bound to the unit's lane
    key. The slot shows the lane's number ("--" for none), offers "Clear" and "Track1".."Track16"
    on a right click, takes a lane handle dropped on it, and blinks while the editor announces
    its lane. */
class CtrlSeqTarget : public juce::Component,
                      public juce::DragAndDropTarget,
                      public juce::MultiTimer,
                      public juce::Value::Listener
{
public:
    CtrlSeqTarget();
    ~CtrlSeqTarget() override;

    /** Binds the lane to the key of the unit tree (default 0: no lane), creating it when
        missing; a second later the slot starts following the editor's announced lane. */
    void bindToState (juce::ValueTree unitTree, const StateBinder& binder, const juce::Identifier& key);

    int getLane() const { return juce::roundToInt (laneSlider.getValue()); }

    /** Rebuilds the corner marks, the highlight outline and the lane number from the size and lane. */
    void updateLook();

    /** Refers the slot to the editor's announced lane when it is showing inside an editor;
        otherwise it stays unconnected until the next binding. */
    void connectToAnnouncedLane();

    /** "Clear" (1000), then "Track1".."Track16" (1001..1016). */
    static juce::PopupMenu createLaneMenu();

    /** A lane menu's answer: 1000..1016 set lane id - 1000; anything else (0 when dismissed)
        changes nothing. */
    void laneMenuResult (int result);

    /** The inset of the marks and the number inside the slot, from its height alone. */
    static float insetFor (float height) noexcept { return juce::jmax (0.13f * height, 1.5f); }

    void mouseDown (const juce::MouseEvent& e) override;
    void enablementChanged() override;
    void resized() override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    /** 1: the blink, every 350 ms after a 10 ms start; 0 only stops itself. */
    void timerCallback (int timerId) override;
    void valueChanged (juce::Value& value) override;

    /** Called after the user gives the slot a lane (menu, drop or clear); the unit panel that
        owns the slot sets it. */
    std::function<void()> onLaneChangedHere;

    // Seams the tests replace. Whether the right button is down, by default from the
    // real-time mouse state; and how the lane menu opens, by default asynchronously.
    std::function<bool()> isRightButtonDown;
    std::function<void (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)>)> showMenu;

    static constexpr int clearMenuId = 1000;
    static constexpr int blinkTimerId = 1;
    static constexpr int blinkStartMs = 10;
    static constexpr int blinkPeriodMs = 350;
    static constexpr int connectDelayMs = 1000;

    juce::Slider laneSlider;
    juce::DrawablePath backgroundPath, cornerMarks, laneNumber, highlight;
    const juce::Colour slotColour { 0xff006cfa };
    /** Refers to the editor's announced lane (a 0-based lane index; negative for none) once connected. */
    juce::Value highlightLaneValue;

private:
    void laneChangedHere (int lane, juce::NotificationType notification);

    juce::SharedResourcePointer<ModSourceNameTable> laneNames;
    juce::SharedResourcePointer<KwCLAF_PopupMenu> menuLook;
    DelayedCall connection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtrlSeqTarget)
};
