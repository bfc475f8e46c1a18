#pragma once

#include "gui/look/KwCLAF_Base.h"

#include <array>

/** One step of the step sequencer's editor, a vertical slider: its value as a shaped bar whose
    outline shows the level and whose fill shows the level scaled by the unit's output amount.
    Shape, gate length, tied steps, polarity, output and border colour come as the step's
    properties "shape", "gate", "numconnect", "biflag", "output" and "bgcolor". */
class KwCLAF_MSlider : public KwCLAF_Base
{
public:
    KwCLAF_MSlider();

    static constexpr int numShapes = 7;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    /** The step shapes in a 100 x 1000 box, y = 0 the full level: a block, three falls (straight,
        fast then flat, held then late) and three rises (straight, late, early). */
    std::array<juce::Path, numShapes> shapePaths;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_MSlider)
};
