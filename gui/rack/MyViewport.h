#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The scrolling view of a rack. The wheel scrolls it only when wheelScrolling is set, which
    nothing does: turning the wheel over the units leaves the rack where it is, and the
    always-visible scrollbar takes the wheel over itself. */
class MyViewport : public juce::Viewport
{
public:
    MyViewport() = default;

    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    juce::ValueTree unusedTree;
    bool wheelScrolling = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyViewport)
};
