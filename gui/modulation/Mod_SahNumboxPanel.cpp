#include "gui/modulation/Mod_SahNumboxPanel.h"

Mod_SahNumboxPanel::Mod_SahNumboxPanel()
    : SourceKnobRow ({ { "Smooth", "l", 0.0, "Controls the start smoothness", percentFloorValueText },
                       { "Output", "m", 1.0, "Controls the output level", hundredFloorValueText } },
                     juce::SharedResourcePointer<KwGuiPalette>()->rndColour, 1, static_cast<double> (0.8f), "Medium")
{
}

Mod_SahNumboxPanel::~Mod_SahNumboxPanel() = default;

void Mod_SahNumboxPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int mx = juce::jmin (juce::jlimit (1, 8, static_cast<int> (0.04f * static_cast<float> (w))), w - 1);
    const int rw = w - 1 - mx;
    const int h2 = juce::jmax (h - 2, 0);
    const int rh = static_cast<int> (0.45f * static_cast<float> (h2));
    const int gap = static_cast<int> (0.05f * static_cast<float> (h2));
    int y = 1 + static_cast<int> (static_cast<float> (h2 - 2 * rh - gap) * 0.5f);

    for (int i = 0; i < numKnobs; ++i)
    {
        const int lh = juce::jmin (static_cast<int> (0.425f * static_cast<float> (rh)), rh);
        getLabel (i).setBounds (mx, y, rw, lh);
        const int s = juce::jmin (1, rh - lh);
        getKnob (i).setBounds (mx, y + lh + s, rw, rh - lh - s);
        y += rh + gap;
    }
}
