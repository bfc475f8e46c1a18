#pragma once

#include "gui/look/KwCLAF_Base.h"

#include <array>

/** The step-shape selector: a framed cell and the shape whose number the caption holds (0 a flat
    bar, 1 to 6 straight and curved ramps), with wider side margins for shape 0 itself. */
class KwCLAF_ShapeButton : public KwCLAF_Base
{
public:
    KwCLAF_ShapeButton();

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    std::array<juce::Path, 7> shapeIconPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_ShapeButton)
};
