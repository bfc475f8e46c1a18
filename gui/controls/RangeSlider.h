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

    /** The step sequencer's steps 0..15 in whole steps, drawn by look in the unit colour. */
    void setUpAsStepRange (juce::LookAndFeel& look, juce::Colour stepColour);
    /** Refers the two thumbs to prefix + "d0" (first step, 0) and + "e0" (last step, 15); the
        first and last step are no undoable edits, so they are created and referred without the
        undo manager. */
    void attachStepRange (juce::ValueTree unitTree, const juce::String& prefix);

private:
    bool rangeDrag = false;
    float minPosAtPress = 0.0f, maxPosAtPress = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RangeSlider)
};
