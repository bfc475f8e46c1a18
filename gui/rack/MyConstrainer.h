#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps a dragged square component's centre inside a limit rectangle, optionally without
    horizontal movement. */
class MyConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    /** The rectangle the component's centre stays in (both edges included). */
    void setCentreLimits (juce::Rectangle<int> limits) noexcept { centreLimits = limits; }
    juce::Rectangle<int> getCentreLimits() const noexcept { return centreLimits; }

    void setHorizontalLocked (bool shouldLock) noexcept { horizontalLocked = shouldLock; }
    bool isHorizontalLocked() const noexcept { return horizontalLocked; }

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;

private:
    juce::Rectangle<int> centreLimits;
    bool horizontalLocked = false;
};
