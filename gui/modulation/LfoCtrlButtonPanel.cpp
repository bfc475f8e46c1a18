#include "gui/modulation/LfoCtrlButtonPanel.h"

#include "core/StateBinder.h"
#include "gui/modulation/Mod_LfoPanel.h"

namespace
{
struct SwitchInfo
{
    const char* caption;
    const char* key;
    const char* tooltip;
};

constexpr SwitchInfo switchInfo[] {
    { "Bi", "c0", "Bipolar switch, output signal becomes -1 ~ +1 range" },
    { "Phi", "d0", "Invert the waveform" },
    { "Exp", "e0", "Squares the output signal" },
    { "Sat", "f0", "Saturates the output signal" },
};
} // namespace

LfoCtrlButtonPanel::LfoCtrlButtonPanel()
{
    const auto& c = palette->colours;

    for (size_t i = 0; i < switches.size(); ++i)
    {
        auto& button = switches[i];
        addAndMakeVisible (button);
        button.setButtonText (switchInfo[i].caption);
        button.setLookAndFeel (&look.get());
        button.setClickingTogglesState (true);
        button.setTooltip (switchInfo[i].tooltip);
        button.getProperties().set ("outlinecolor", c[3].darker (0.6f).toString());
        button.setColour (juce::TextButton::buttonOnColourId, c[3]);
        button.setColour (juce::TextButton::buttonColourId, c[5]);
        button.setColour (juce::TextButton::textColourOnId, c[5]);
        button.setColour (juce::TextButton::textColourOffId, c[9]);
        button.getToggleStateValue().addListener (this);
    }
}

LfoCtrlButtonPanel::~LfoCtrlButtonPanel()
{
    for (auto& button : switches)
    {
        button.getToggleStateValue().removeListener (this);
        button.setLookAndFeel (nullptr);
    }
}

void LfoCtrlButtonPanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    if (binder == nullptr)
        return;

    for (size_t i = 0; i < switches.size(); ++i)
        binder->bindToggle (unitTree, prefix + switchInfo[i].key, false, &switches[i]);
}

void LfoCtrlButtonPanel::valueChanged (juce::Value& value)
{
    auto* owner = findParentComponentOfClass<Mod_LfoPanel>();
    if (owner == nullptr)
        return;

    if (value.refersToSameSourceAs (switches[bipolarSwitch].getToggleStateValue()))
        owner->display.rebuildWaveShape();

    owner->display.scheduleRedraw();
}

void LfoCtrlButtonPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}

void LfoCtrlButtonPanel::resized()
{
    const int w = juce::jmax (0, getWidth() - 2);
    const int c = static_cast<int> (static_cast<float> (w) * 0.2f);
    const int g = static_cast<int> (static_cast<float> (w) * 0.06f);
    const int x0 = 1 + static_cast<int> (static_cast<float> (w - 4 * c - 3 * g) * 0.5f);

    for (int i = 0; i < numSwitches; ++i)
        switches[static_cast<size_t> (i)].setBounds (x0 + i * (c + g), 1, c, juce::jmax (0, getHeight() - 2));
}
