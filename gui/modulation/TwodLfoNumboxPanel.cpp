#include "gui/modulation/TwodLfoNumboxPanel.h"

#include "core/StateBinder.h"
#include "gui/modulation/Mod_LfoExpansionPanel.h"
#include "gui/modulation/Mod_TwodLfoPanel.h"
#include "gui/modulation/RateCtrlPanel.h"

namespace
{
struct KnobInfo
{
    const char* caption;
    const char* stem;
    double defaultValue;
    const char* tooltip;
};

const KnobInfo knobInfo[] {
    { "Shape", "l", 0.0, "Controls the shape" },
    { "Size", "m", 1.0, "Controls the shape size" },
};
} // namespace

TwodLfoNumboxPanel::TwodLfoNumboxPanel()
{
    for (size_t i = 0; i < labels.size(); ++i)
    {
        addAndMakeVisible (labels[i]);
        setUpKnobCaption (labels[i], labelLook.get(), knobInfo[i].caption, "Regular");
    }

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        addAndMakeVisible (knobs[i]);
        knobs[i].slider.setName ({});
        setUpNumberBoxKnob (knobs[i], palette->twodLfoColour, 1, static_cast<double> (0.8f));
        knobs[i].slider.setTooltip (knobInfo[i].tooltip);
    }
}

TwodLfoNumboxPanel::~TwodLfoNumboxPanel()
{
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        if (listening)
            knobs[i].slider.getValueObject().removeListener (this);
        labels[i].setLookAndFeel (nullptr);
    }
}

void TwodLfoNumboxPanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    if (binder == nullptr)
        return;

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& knob = knobs[i];
        knob.bindToState (unitTree, binder, prefix + knobInfo[i].stem, knobInfo[i].defaultValue,
                          juce::NormalisableRange<double> (0.0, 1.0));
        if (! listening)
            knob.slider.getValueObject().addListener (this);
        knob.slider.textFromValueFunction = hundredFloorValueText;
        knob.slider.updateText();
    }
    listening = true;
}

void TwodLfoNumboxPanel::valueChanged (juce::Value&)
{
    if (auto* owner = findParentComponentOfClass<Mod_TwodLfoPanel>())
        owner->display.rebuildShape();
}

void TwodLfoNumboxPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}

void TwodLfoNumboxPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int x = juce::jmin (W - 1, juce::jlimit (1, 8, static_cast<int> (static_cast<float> (W) * 0.04f)));
    const int a = juce::jmax (0, H - 2);
    const int e = static_cast<int> (static_cast<float> (a) * 0.45f);
    const int f = static_cast<int> (static_cast<float> (a) * 0.05f);
    const int y0 = 1 + static_cast<int> (static_cast<float> (a - 2 * e - f) * 0.5f);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const int y = y0 + static_cast<int> (i) * (e + f);
        const int lh = juce::jmin (e, static_cast<int> (static_cast<float> (e) * 0.425f));
        labels[i].setBounds (x, y, W - 1 - x, lh);

        if (e - lh > 0)
            knobs[i].setBounds (x, y + lh + 1, W - 1 - x, e - lh - 1);
        else
            knobs[i].setBounds (x, y + lh, W - 1 - x, e - lh);
    }
}
