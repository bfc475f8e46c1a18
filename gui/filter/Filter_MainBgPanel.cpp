/*
 * Paints a plain colour with up to four filled shapes over it. Shapes are set one by one, but
 * appear only once rebuild has put them into the composite.
 */
#include "gui/filter/Filter_MainBgPanel.h"

Filter_MainBgPanel::Filter_MainBgPanel (juce::Colour backgroundColour) : background (backgroundColour)
{
    addAndMakeVisible (composite);
    composite.setBufferedToImage (true);
    setBufferedToImage (true);
    // Opaque means that paint must cover the whole area, which fillAll does with a solid colour.
    setOpaque (true);
}

Filter_MainBgPanel::~Filter_MainBgPanel()
{
    composite.removeAllChildren();
}

void Filter_MainBgPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void Filter_MainBgPanel::setShape (int index, juce::Colour fill, const juce::Path& path)
{
    // An index outside 0..3 lands on the nearest shape.
    auto& shape = shapes[static_cast<size_t> (juce::jlimit (0, 3, index))];
    shape.setFill (fill);
    shape.setPath (path);
}

void Filter_MainBgPanel::rebuild()
{
    // Adding in index order fixes the stacking, with shape 0 lowest.
    composite.removeAllChildren();
    for (auto& shape : shapes)
        composite.addAndMakeVisible (shape);
}
