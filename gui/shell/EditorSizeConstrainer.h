#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

/** The editor's resize limits: its smallest and largest sizes at its fixed aspect, where the
    largest is never past the user area of the display the editor is on, counted in the
    editor's own pixels (so a host's content scale is part of it). Each check reads the display
    anew, so the resize corner, the host's window frame and the host's size checks all stop at
    the display's edge. The corner tells its drags through onCornerDrag: of the resizes this
    checks, only they are the user's own. */
class EditorSizeConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    struct Limits
    {
        int minWidth, minHeight, maxWidth, maxHeight;
        double aspect;
    };

    EditorSizeConstrainer (juce::Component& editor, Limits limits);

    /** The largest size of the aspect within area that the constrainer and the hosts' size
        checks give back unchanged, from whichever side they follow it, so that a host which
        hands it back through them does not move it; within the limits, so the smallest size
        holds on a smaller area. Without an area, the largest size of the limits. */
    static juce::Rectangle<int> largestWithin (std::optional<juce::Rectangle<int>> area, const Limits& limits);

    /** The size within the limits nearest to a wanted one: the wanted size where it is no
        larger than the largest, else the largest; never below the smallest. */
    juce::Rectangle<int> nearestTo (juce::Rectangle<int> wanted) const;

    /** Reads the display the editor is on now and makes the largest size fit its user area. */
    void followDisplay();

    /** Called with true when the resize corner's drag starts, false when it ends. */
    std::function<void (bool dragging)> onCornerDrag;

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;
    void resizeStart() override;
    void resizeEnd() override;

private:
    /** The user area of the display the editor is on, in the editor's own pixels; none without
        a display (headless). */
    std::optional<juce::Rectangle<int>> userAreaInEditorPixels() const;

    juce::Component& editor;
    const Limits limits;
};
