#pragma once

#include "gui/controls/KwGuiBase.h"

#include <array>
#include <functional>
#include <memory>

/** The six figures of the 2-D LFO as buttons in two columns, reading 0 1 / 2 3 / 4 5. A click
    on figure i calls onFigureChosen (i); chooseFigure does the same without a mouse. */
class TwodShapeSelPanel : public KwGuiBase
{
public:
    TwodShapeSelPanel();
    ~TwodShapeSelPanel() override;

    static constexpr int numFigures = 6;

    void chooseFigure (int figure);

    std::function<void (int)> onFigureChosen;

    juce::ShapeButton& getButton (int figure) { return *buttons[static_cast<size_t> (figure)]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    std::array<std::unique_ptr<juce::ShapeButton>, numFigures> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwodShapeSelPanel)
};
