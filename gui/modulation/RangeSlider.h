#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The step sequencer's first-and-last-step slider: two thumbs on one track, a press between
    them dragging the whole range, and never a range of a single step. The owner gives it its
    look, range and the two bound values. */
class RangeSlider : public juce::Slider
{
public:
    RangeSlider();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void valueChanged() override;

    bool isRangeDrag() const noexcept { return rangeDrag; }

private:
    bool rangeDrag = false;
    float minPosAtPress = 0.0f, maxPosAtPress = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RangeSlider)
};
