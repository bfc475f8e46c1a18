/*
 * Stacks two square modulation slots in a column over a plain background. The constructor numbers
 * the slots and gives them default colours, binding hands each one its own pair of keys, and later
 * colour or font changes go to both alike.
 */
#include "gui/controls/PairOfModKnobs.h"

PairOfModKnobs::PairOfModKnobs()
{
    backgroundColour = palette->colours[5];

    for (int i = 0; i < 2; ++i)
    {
        auto& slot = modSlots[static_cast<size_t> (i)];
        addAndMakeVisible (slot);
        slot.slotIndex = i;
        slot.getAmountSlider().getProperties().set ("fontsize", static_cast<double> (0.75f));
        slot.setBaseColour (backgroundColour);
        slot.setOutlineColour (palette->colours[13]);
    }
}

void PairOfModKnobs::bindToState (juce::ValueTree tree, StateBinder* binder, const juce::String& prefix)
{
    modSlots[0].bindToState (tree, binder, prefix + "1", prefix + "2");
    modSlots[1].bindToState (tree, binder, prefix + "3", prefix + "4");
}

void PairOfModKnobs::setModColours (juce::Colour outline, juce::Colour base)
{
    backgroundColour = base;

    for (auto& slot : modSlots)
    {
        slot.setBaseColour (base);
        slot.setOutlineColour (outline);
    }

    repaint();
}

void PairOfModKnobs::setFontSize (float size)
{
    for (auto& slot : modSlots)
        slot.getAmountSlider().getProperties().set ("fontsize", static_cast<double> (size));
}

void PairOfModKnobs::resized()
{
    // At 30 by 100 pixels, a is 28, b is 98 - 56 = 42 and the gap is 13. The slots then start at y
    // 15 and 56, with the remaining height split above and below.
    const int a = juce::jmax (getWidth() - 2, 0);
    const int b = juce::jmax (getHeight() - 2, 0) - 2 * a;
    const int gap = static_cast<int> (std::floor (static_cast<float> (b) * 0.33f));
    const int y0 = 1 + static_cast<int> (static_cast<float> (b - gap) * 0.5f);

    modSlots[0].setBounds (1, y0, a, a);
    modSlots[1].setBounds (1, y0 + a + gap, a, a);
}

void PairOfModKnobs::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}
