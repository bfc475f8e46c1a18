/*
 * Spreads sixteen step-shape selectors across one row, ties each to its own key in the state tree,
 * and hands their redraw requests on to the owner.
 */
#include "gui/modulation/stepseq/StepShapeMenuPanel.h"

#include "gui/controls/Mslider.h"

StepShapeMenuPanel::StepShapeMenuPanel()
{
    for (int i = 0; i < numSteps; ++i)
    {
        auto& selector = selectors[static_cast<size_t> (i)];
        selector.setStepIndex (i);
        selector.onStepRedraw = [this] (int step)
        {
            // The callback is looked up on each redraw, so the owner may set it after construction
            // or leave it empty.
            if (onStepRedraw != nullptr)
                onStepRedraw (step);
        };
        addAndMakeVisible (selector);
    }
}

void StepShapeMenuPanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    for (int i = 0; i < numSteps; ++i)
        selectors[static_cast<size_t> (i)].attachToState (unitTree, binder, prefix + Mslider::stepKeySuffix ('s', i));
}

int StepShapeMenuPanel::getStepShape (int step) const
{
    return juce::isPositiveAndBelow (step, numSteps) ? selectors[static_cast<size_t> (step)].getCurrentShape() : -1;
}

void StepShapeMenuPanel::setConnections (const std::array<bool, numConnectFlags>& joined)
{
    // Flag k belongs to the joint between steps k and k + 1, so the fifteen flags reach selectors
    // 1 to 15 and selector 0 is left alone.
    for (int k = 0; k < numConnectFlags; ++k)
        selectors[static_cast<size_t> (k + 1)].setVisible (! joined[static_cast<size_t> (k)]);
}

void StepShapeMenuPanel::resized()
{
    const int w = juce::jmax (getWidth() - 2, 0), h = juce::jmax (getHeight() - 2, 0);
    // c is a truncated sixteenth of the width, and p centres what is left over. A panel 330 wide
    // gives w = 328, c = 20 and p = 5, so selector 0 starts at x = 6 and is 18 wide.
    const int c = static_cast<int> (static_cast<float> (w) * 0.0625f);
    const int p = 1 + static_cast<int> (static_cast<float> (w - 16 * c) * 0.5f);

    for (int i = 0; i < numSteps; ++i)
        selectors[static_cast<size_t> (i)].setBounds (p + i * c + 1, 1, juce::jmax (c - 2, 0), h);
}

void StepShapeMenuPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[7]);
}
