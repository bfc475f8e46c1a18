#include "gui/shell/Corvel_TooltipPanel.h"

Corvel_TooltipPanel::Corvel_TooltipPanel()
    : stripColour (palette->colours[0])
{
    infoLabel.setLookAndFeel (&*infoLook);
    infoLabel.setEditable (false, false, false);
    infoLabel.setColour (juce::Label::backgroundColourId, stripColour);
    infoLabel.setColour (juce::Label::textColourId, juce::Colour (0xffafafaf));
    addAndMakeVisible (infoLabel);

    tipText.setLookAndFeel (&*tipLook);
    tipText.setJustificationType (juce::Justification::centredLeft);
    tipText.setColour (juce::Label::backgroundColourId, stripColour);
    tipText.setColour (juce::Label::textColourId, juce::Colour (0xffd5d5d5));
    addAndMakeVisible (tipText);
}

Corvel_TooltipPanel::~Corvel_TooltipPanel() = default;

void Corvel_TooltipPanel::resized()
{
    const int w = getWidth();
    const int hh = getHeight() - 1;
    const int frame = static_cast<int> (static_cast<float> (hh) * 0.13f);
    const int side = juce::jmax (hh - 2 * frame, 0);

    infoLabel.setBounds (frame, frame + 1, side, side);
    tipText.setBounds (frame + side + static_cast<int> (static_cast<float> (side) * 0.75f), frame + 1,
                       static_cast<int> (static_cast<float> (w) * 0.68f), side);
}
