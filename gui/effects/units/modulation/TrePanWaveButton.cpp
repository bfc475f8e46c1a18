/*
 * Passes a fixed table of captions and joined edges to the base selector, then places the base's
 * four buttons in two rows of two. Both steps count left to right from the top, so the edge flags
 * fit only while resized() keeps that order.
 */
#include "gui/effects/units/modulation/TrePanWaveButton.h"

#include "gui/look/buttons/waveform/KwCLAF_WaveformButton2.h"

TrePanWaveButton::TrePanWaveButton()
    : FxEffectModeSelector (makeTable(), sharedLook<KwCLAF_WaveformButton2>(), false)
{
}

// Static because its result is a base constructor argument, needed before the object exists.
KwModeSelectorBase::Table TrePanWaveButton::makeTable()
{
    auto t = greyTable ({ "Sin", "Tri", "ExpLog", "Down" }, {}, 0.78, 0.5f, false);
    t.layout = Layout::grid;
    // Each button joins the two it touches in the grid.
    t.rowEdges = { juce::Button::ConnectedOnRight | juce::Button::ConnectedOnBottom,
                   juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnBottom,
                   juce::Button::ConnectedOnRight | juce::Button::ConnectedOnTop,
                   juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnTop };
    return t;
}

void TrePanWaveButton::resized()
{
    const int w = juce::jmax (getWidth() - 2, 0), h = juce::jmax (getHeight() - 2, 0);
    // The cast drops the fraction: a component 103 wide gives w = 101 and columns of 50 and 51.
    const int left = static_cast<int> (static_cast<float> (w) * 0.5f);
    const int top = static_cast<int> (static_cast<float> (h) * 0.5f);

    getButton (0).setBounds (1, 1, left, top);
    getButton (1).setBounds (1 + left, 1, w - left, top);
    getButton (2).setBounds (1, 1 + top, left, h - top);
    getButton (3).setBounds (1 + left, 1 + top, w - left, h - top);
}
