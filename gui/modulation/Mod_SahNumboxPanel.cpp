#include "gui/modulation/Mod_SahNumboxPanel.h"

#include "core/StateBinder.h"
#include "gui/modulation/Mod_LfoExpansionPanel.h"
#include "gui/modulation/RateCtrlPanel.h"

namespace
{
struct KnobInfo
{
    const char* caption;
    const char* stem;
    double defaultValue;
    const char* tooltip;
    juce::String (*valueText) (double);
};

const KnobInfo knobInfo[] {
    { "Smooth", "l", 0.0, "Controls the start smoothness", percentFloorValueText },
    { "Output", "m", 1.0, "Controls the output level", hundredFloorValueText },
};
} // namespace

Mod_SahNumboxPanel::Mod_SahNumboxPanel()
{
    for (size_t i = 0; i < labels.size(); ++i)
    {
        addAndMakeVisible (labels[i]);
        setUpKnobCaption (labels[i], labelLook.get(), knobInfo[i].caption, "Medium");
    }

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        addAndMakeVisible (knobs[i]);
        knobs[i].slider.setName ({});
        setUpNumberBoxKnob (knobs[i], palette->rndColour, 1, static_cast<double> (0.8f));
        knobs[i].slider.setTooltip (knobInfo[i].tooltip);
    }
}

Mod_SahNumboxPanel::~Mod_SahNumboxPanel()
{
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
}

void Mod_SahNumboxPanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    if (binder == nullptr)
        return;

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        knobs[i].bindToState (unitTree, binder, prefix + knobInfo[i].stem, knobInfo[i].defaultValue,
                              juce::NormalisableRange<double> (0.0, 1.0));
        knobs[i].slider.textFromValueFunction = knobInfo[i].valueText;
        knobs[i].slider.updateText();
    }
}

void Mod_SahNumboxPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}

void Mod_SahNumboxPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int mx = juce::jmin (juce::jlimit (1, 8, static_cast<int> (0.04f * static_cast<float> (w))), w - 1);
    const int rw = w - 1 - mx;
    const int h2 = juce::jmax (h - 2, 0);
    const int rh = static_cast<int> (0.45f * static_cast<float> (h2));
    const int gap = static_cast<int> (0.05f * static_cast<float> (h2));
    int y = 1 + static_cast<int> (static_cast<float> (h2 - 2 * rh - gap) * 0.5f);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const int lh = juce::jmin (static_cast<int> (0.425f * static_cast<float> (rh)), rh);
        labels[i].setBounds (mx, y, rw, lh);
        const int s = juce::jmin (1, rh - lh);
        knobs[i].setBounds (mx, y + lh + s, rw, rh - lh - s);
        y += rh + gap;
    }
}
