#pragma once

#include "gui/look/KwGuiPalette.h"
#include "gui/rack/MyConstrainer.h"

class ShapeEditPanel;

/** One draggable marker of the shaper editor canvas: a curve point (x and level) or the handle
    of the segment that starts at the point of the same index (its curvature). */
class ShaperPathPoint : public juce::Component
{
public:
    enum class Kind
    {
        point,
        handle
    };

    ShaperPathPoint (ShapeEditPanel& owner, int index, float x, float level, Kind kind, float curvature);
    ~ShaperPathPoint() override;

    bool isHandle() const noexcept { return kind == Kind::handle; }

    int index = 0;
    float x = 0.0f;     // 0..1, points only
    float level = 0.0f; // 0..1 with 1 at the top, points only
    float curvature = 0.0f;
    MyConstrainer constrainer;

    juce::Colour getFillColour() const noexcept { return fill; }
    juce::Colour getHoverOutlineColour() const noexcept { return hoverOutline; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

private:
    const Kind kind;
    ShapeEditPanel& canvas;
    juce::SharedResourcePointer<KwGuiPalette> palette;
    const juce::Colour fill, outline, hoverOutline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShaperPathPoint)
};
