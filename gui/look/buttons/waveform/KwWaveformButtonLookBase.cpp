/*
 * Draws a selector in two passes: the background pass draws the cell and stores a stroke width,
 * then the text pass strokes the path that waveformFor returns. The background must come first,
 * because the width depends on that button's height.
 */
#include "gui/look/buttons/waveform/KwWaveformButtonLookBase.h"

#include "gui/look/buttons/ButtonLook.h"

void KwWaveformButtonLookBase::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                     bool shouldDrawButtonAsHighlighted, bool)
{
    // A height of 51 gives 3; heights up to 17 give the minimum of 1.
    iconStrokeThickness = juce::jmax (static_cast<float> (button.getHeight() - 1) * 0.06f, 1.0f);
    ButtonLook::drawCell (g, button, outlineColour (button), shouldDrawButtonAsHighlighted);
}

void KwWaveformButtonLookBase::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    ButtonLook::strokeInsetIcon (g, button, waveformFor (button.getButtonText()), iconStrokeThickness);
}

juce::Colour KwWaveformButtonLookBase::outlineColour (const juce::Button& button) const
{
    return KnobLook::withAlphaByte (button.findColour (juce::TextButton::buttonOnColourId), 0x61);
}

juce::Path KwWaveformButtonLookBase::mirrored (juce::Path path)
{
    path.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f));
    return path;
}
