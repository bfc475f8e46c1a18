/*
 * Builds two toggle buttons from one small table and binds each to its own key in the unit's
 * state. One index selects both the button and its table entry, in the constructor and when
 * binding.
 */
#include "gui/modulation/random/SahCtrlButtonPanel.h"

#include "gui/controls/StateBinder.h"
#include "gui/modulation/lfo/LfoCtrlButtonPanel.h"

namespace
{
struct SwitchInfo
{
    const char* caption;
    const char* key;
    const char* tooltip;
};

// Keep this in the order of the Switch enum, by which getSwitch picks a button.
constexpr SwitchInfo switchInfo[] {
    { "Bi", "c0", "Bipolar switch, output signal becomes -1 ~ +1 range" },
    { "Lin", "d0", "Linear interpolation between points" },
};
} // namespace

SahCtrlButtonPanel::SahCtrlButtonPanel()
{
    for (size_t i = 0; i < switches.size(); ++i)
    {
        addAndMakeVisible (switches[i]);
        setUpSwitchButton (switches[i], look.get(), switchInfo[i].caption, switchInfo[i].tooltip);
    }
}

SahCtrlButtonPanel::~SahCtrlButtonPanel()
{
    // The buttons let go of the shared look before this row gives up its reference, which may be
    // the last.
    for (auto& button : switches)
        button.setLookAndFeel (nullptr);
}

void SahCtrlButtonPanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    if (binder == nullptr)
        return;

    for (size_t i = 0; i < switches.size(); ++i)
        binder->bindToggle (unitTree, prefix + switchInfo[i].key, false, &switches[i]);
}

void SahCtrlButtonPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}

void SahCtrlButtonPanel::resized()
{
    // At a width of 202, w is 200, each switch 66 and the gap 40; the pair starts at x = 15,
    // leaving 14 pixels free on both sides inside the border.
    const int w = juce::jmax (getWidth() - 2, 0), h = juce::jmax (getHeight() - 2, 0);
    const int sw = static_cast<int> (0.33f * static_cast<float> (w));
    const int gap = static_cast<int> (0.2f * static_cast<float> (w));
    const int x0 = 1 + static_cast<int> (static_cast<float> (w - 2 * sw - gap) * 0.5f);

    for (int i = 0; i < numSwitches; ++i)
        switches[static_cast<size_t> (i)].setBounds (x0 + i * (sw + gap), 1, sw, h);
}
