/*
 * Builds two knobs, stacks them in the panel's height and connects them to the stems "A0_c" and
 * "A0_d". The tree is only stored at construction, so the knobs are unbound until
 * attachToParameters() is called.
 */
#include "gui/filter/Filter_PanLevPanel.h"

#include "dsp/filter/FilterFields.h"
#include "gui/filter/Filter_SvfPanel.h"

Filter_PanLevPanel::Filter_PanLevPanel (juce::ValueTree filterTree) : tree (std::move (filterTree))
{
    for (auto* knob : { &pan, &level })
    {
        addAndMakeVisible (*knob);
        Filter_SvfPanel::setUpSectionKnob (*knob, normLook.get(), knob == &pan ? "Pan" : "Level",
                                           juce::Colour (0xff3e3e3e));
        knob->modSlotsBeside = false;
    }
    pan.setCentreMode (0.0, 0.01);
    pan.slider.setTooltip ("Controls the pan position");
    level.slider.setTooltip ("Controls the amp level");
}

Filter_PanLevPanel::~Filter_PanLevPanel()
{
    // The look is a shared object that goes away with its last user, so the sliders let go of it
    // first.
    pan.slider.setLookAndFeel (nullptr);
    level.slider.setLookAndFeel (nullptr);
}

void Filter_PanLevPanel::attachToParameters (juce::AudioProcessorValueTreeState& parameters, StateBinder* binder)
{
    pan.attachToParameter (parameters, tree, binder, "A0_c");
    level.attachToParameter (parameters, tree, binder, "A0_d");
}

void Filter_PanLevPanel::resetControls()
{
    pan.setValueClearingModulation (FilterFields::defaultOf ("A0_c"));
    level.setValueClearingModulation (FilterFields::defaultOf ("A0_d"));
}

void Filter_PanLevPanel::resized()
{
    const int W = getWidth();
    const int product = static_cast<int> (static_cast<float> (W) * 0.055f);
    const int d = product > 0 ? juce::jlimit (1, 10, product) : 1;
    const int hi = juce::jmax (getHeight() - 2, 0);
    const int k = static_cast<int> (static_cast<float> (hi) * 0.32f);
    const int g = static_cast<int> (static_cast<float> (hi) * 0.12f);
    // The spare height is split above and below the pair. At height 112, hi is 110, k 35 and g 13,
    // so pan starts at 1 + 27 / 2 = 14 and level at 14 + 35 + 13 = 62.
    const int top = 1 + (hi - 2 * k - g) / 2;

    pan.setBounds (d, top, juce::jmax (W - 2 * d, 0), k);
    level.setBounds (d, top + k + g, juce::jmax (W - 2 * d, 0), k);
}
