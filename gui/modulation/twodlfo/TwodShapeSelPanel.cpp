/*
 * Offers the six figures as a two-column grid of buttons, each drawn with the figure it stands
 * for, and passes the chosen index to the owner's callback.
 */
#include "gui/modulation/twodlfo/TwodShapeSelPanel.h"

#include "dsp/modulation/TwodShapes.h"
#include "gui/controls/LayoutShare.h"

TwodShapeSelPanel::TwodShapeSelPanel()
{
    const auto background = palette->colours[7];
    const auto kind = palette->twodLfoColour;

    for (int i = 0; i < numFigures; ++i)
    {
        auto& button = buttons[static_cast<size_t> (i)];
        button = std::make_unique<juce::ShapeButton> (juce::String(), background, background, background);
        addAndMakeVisible (*button);
        // These replace the constructor's colours and are, in order, the normal, hover and pressed
        // colours.
        button->setColours (kind.darker (0.7f), kind.brighter (0.1f), kind);

        juce::Path figure, outline;
        // The figure is outlined in a 100 by 100 square, and the button scales it to its own
        // bounds with the proportions kept. The stroke of 4 scales along with it.
        makeTwodShapePath (figure, i, juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 100.0f), 0.0f, 0.0f, 1.0f);
        juce::PathStrokeType (4.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (outline, figure);
        button->setShape (outline, true, true, false);
        // The index is captured by value, so each button keeps its own after the loop has moved
        // on.
        button->onClick = [this, i] { chooseFigure (i); };
    }
}

TwodShapeSelPanel::~TwodShapeSelPanel() = default;

void TwodShapeSelPanel::chooseFigure (int figure)
{
    if (onFigureChosen != nullptr)
        onFigureChosen (figure);
}

void TwodShapeSelPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[7]);
}

void TwodShapeSelPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int b = LayoutShare::inFloat (W, 0.038f);
    const int c = juce::jmax (0, H - 2 * b);
    // Three rows of 29% and two gaps of 5.5% fill 98% of the inner height; y0 puts half of the
    // rest above the grid.
    const int e1 = LayoutShare::inFloat (c, 0.29f), e2 = LayoutShare::inFloat (c, 0.055f);
    const int f = juce::jmax (0, W - 2);
    const int a = juce::jmin (f, LayoutShare::inFloat (f, 0.47f));
    const int y0 = b + static_cast<int> (static_cast<float> (c - 3 * e1 - 2 * e2) * 0.5f);

    for (int i = 0; i < numFigures; ++i)
    {
        // i / 2 is the row and i % 2 the column, so figure 3 lands in the second row on the right.
        // The right column takes f - a, which makes the two columns meet and fill the width.
        const int y = y0 + (i / 2) * (e1 + e2);
        auto& button = *buttons[static_cast<size_t> (i)];

        if (i % 2 == 0)
            button.setBounds (1, y, a, e1);
        else
            button.setBounds (a + 1, y, f - a, e1);
    }
}
