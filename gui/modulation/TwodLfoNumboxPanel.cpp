#include "gui/modulation/TwodLfoNumboxPanel.h"

#include "gui/modulation/Mod_TwodLfoPanel.h"

TwodLfoNumboxPanel::TwodLfoNumboxPanel()
    : SourceKnobRow ({ { "Shape", "l", 0.0, "Controls the shape", hundredFloorValueText },
                       { "Size", "m", 1.0, "Controls the shape size", hundredFloorValueText } },
                     juce::SharedResourcePointer<KwGuiPalette>()->twodLfoColour, 1, static_cast<double> (0.8f), "Regular")
{
}

TwodLfoNumboxPanel::~TwodLfoNumboxPanel()
{
    if (listening)
        for (int i = 0; i < numKnobs; ++i)
            getKnob (i).slider.getValueObject().removeListener (this);
}

void TwodLfoNumboxPanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    SourceKnobRow::attachToState (unitTree, binder, prefix);

    if (binder != nullptr && ! listening)
    {
        for (int i = 0; i < numKnobs; ++i)
            getKnob (i).slider.getValueObject().addListener (this);
        listening = true;
    }
}

void TwodLfoNumboxPanel::valueChanged (juce::Value&)
{
    if (auto* owner = findParentComponentOfClass<Mod_TwodLfoPanel>())
        owner->display.rebuildShape();
}

void TwodLfoNumboxPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int x = juce::jmin (W - 1, juce::jlimit (1, 8, static_cast<int> (static_cast<float> (W) * 0.04f)));
    const int a = juce::jmax (0, H - 2);
    const int e = static_cast<int> (static_cast<float> (a) * 0.45f);
    const int f = static_cast<int> (static_cast<float> (a) * 0.05f);
    const int y0 = 1 + static_cast<int> (static_cast<float> (a - 2 * e - f) * 0.5f);

    for (int i = 0; i < numKnobs; ++i)
    {
        const int y = y0 + i * (e + f);
        const int lh = juce::jmin (e, static_cast<int> (static_cast<float> (e) * 0.425f));
        getLabel (i).setBounds (x, y, W - 1 - x, lh);

        if (e - lh > 0)
            getKnob (i).setBounds (x, y + lh + 1, W - 1 - x, e - lh - 1);
        else
            getKnob (i).setBounds (x, y + lh, W - 1 - x, e - lh);
    }
}
