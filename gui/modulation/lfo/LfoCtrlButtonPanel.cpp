/*
 * Runs a row of four toggle buttons that share one look, and reports their changes to the owner.
 * One table gives each button its caption, key and tooltip, the constructor listens to the toggle
 * values, and attachToState() binds them to the unit's tree. A change then passes through
 * valueChanged() to onSwitchChange.
 */
#include "gui/modulation/lfo/LfoCtrlButtonPanel.h"

#include "gui/controls/StateBinder.h"

namespace
{
struct SwitchInfo
{
    const char* caption;
    const char* key;
    const char* tooltip;
};

// Rows must stay in the order of the Switch enum, since the same index picks the row and the
// button.
constexpr SwitchInfo switchInfo[] {
    { "Bi", "c0", "Bipolar switch, output signal becomes -1 ~ +1 range" },
    { "Phi", "d0", "Invert the waveform" },
    { "Exp", "e0", "Squares the output signal" },
    { "Sat", "f0", "Saturates the output signal" },
};
} // namespace

void setUpSwitchButton (juce::TextButton& button, juce::LookAndFeel& look, const juce::String& caption,
                        const juce::String& tooltip)
{
    const juce::Colour light (0xffd0d0d0), grey (0xff4e4e4e);
    button.setButtonText (caption);
    button.setLookAndFeel (&look);
    button.setClickingTogglesState (true);
    button.setTooltip (tooltip);
    button.getProperties().set ("outlinecolor", light.darker (0.6f).toString());
    button.setColour (juce::TextButton::buttonOnColourId, light);
    button.setColour (juce::TextButton::buttonColourId, grey);
    button.setColour (juce::TextButton::textColourOnId, grey);
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa0a0a0));
}

LfoCtrlButtonPanel::LfoCtrlButtonPanel()
{
    for (size_t i = 0; i < switches.size(); ++i)
    {
        auto& button = switches[i];
        addAndMakeVisible (button);
        setUpSwitchButton (button, look.get(), switchInfo[i].caption, switchInfo[i].tooltip);
        // Listening to the value instead of to clicks also catches changes that come from the
        // bound state.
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
    // The listener is handed a copy of the Value, so comparing addresses would fail; comparing the
    // sources tells whether it was "Bi".
    if (onSwitchChange != nullptr)
        onSwitchChange (value.refersToSameSourceAs (switches[bipolarSwitch].getToggleStateValue()));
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
    // Rounding leftovers are split to centre the row. A width of 212 gives w 210, c 42 and g 12,
    // which leaves 6 over, so x0 is 4.
    const int x0 = 1 + static_cast<int> (static_cast<float> (w - 4 * c - 3 * g) * 0.5f);

    for (int i = 0; i < numSwitches; ++i)
        switches[static_cast<size_t> (i)].setBounds (x0 + i * (c + g), 1, c, juce::jmax (0, getHeight() - 2));
}
