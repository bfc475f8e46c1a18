/*
 * Runs a strip that holds a two-state drive switch above an offset-range selector and ties them to
 * the host parameters "A1_g0" and "A1_h0". Until attachToParameters is called the switch has no
 * binding and changes nothing but itself. Loading and resetting set the switch with a synchronous
 * notification, so a bound parameter follows through the attachment instead of being written here.
 * Layout is plain arithmetic on the panel's size.
 */
#include "gui/filter/Filter_SvfCtrlPanel.h"

#include "base/StateXmlReader.h"
#include "gui/controls/FilterPanelStyle.h"

Filter_SvfCtrlPanel::Filter_SvfCtrlPanel()
{
    addAndMakeVisible (rangeSelector);

    addAndMakeVisible (driveLabel);
    setUpFilterLabel (driveLabel, labelLook.get(), "Drive", juce::Colour (0xff3e3e3e), 0.6);
    addAndMakeVisible (rangeLabel);
    setUpFilterLabel (rangeLabel, labelLook.get(), "Offset Range", juce::Colour (0xff3e3e3e), 0.5);

    addAndMakeVisible (driveSwitch);
    driveSwitch.setLookAndFeel (&switchLook.get());
    driveSwitch.setClickingTogglesState (true);
    driveSwitch.getProperties().set ("fontsize", 0.6);
    driveSwitch.getProperties().set ("bgcolor", "ff3e3e3e");
    driveSwitch.getProperties().set ("outlinecolor", "ffa0a0a0");
    driveSwitch.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff262626));
    driveSwitch.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
    driveSwitch.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffbdbdbd));
    driveSwitch.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    driveSwitch.setTooltip ("Drive position pre/post the filter process");
}

Filter_SvfCtrlPanel::~Filter_SvfCtrlPanel()
{
    // The attachment listens to driveSwitch, so it goes first. The looks are then cleared while
    // the shared pointers still hold them, because a JUCE look-and-feel must not be destroyed
    // while components refer to it.
    switchAttachment.reset();
    for (juce::Component* c : { static_cast<juce::Component*> (&driveLabel), static_cast<juce::Component*> (&rangeLabel),
                                static_cast<juce::Component*> (&driveSwitch) })
        c->setLookAndFeel (nullptr);
}

void Filter_SvfCtrlPanel::attachToParameters (juce::AudioProcessorValueTreeState& parameters)
{
    // Matters when this is called again: a new attachment sets the button at once with a
    // notification, and an old one still listening would write that state to its own parameter.
    switchAttachment.reset();
    switchAttachment = attachSectionToggle (parameters, "A1_g0", driveSwitch);
    rangeSelector.attachToParameter (parameters, "A1_h0");
}

std::unique_ptr<juce::ButtonParameterAttachment> attachSectionToggle (juce::AudioProcessorValueTreeState& parameters,
                                                                      const juce::String& parameterId,
                                                                      juce::Button& button)
{
    if (auto* parameter = parameters.getParameter (parameterId))
        return std::make_unique<juce::ButtonParameterAttachment> (*parameter, button, nullptr);
    // With an empty pointer the button still toggles on screen but drives no parameter.
    return {};
}

double loadedNumber (const juce::ValueTree& tree, const juce::Identifier& key, double fallback)
{
    // The pointer tells a missing property from an unreadable one: with a fallback of 0.5, a
    // missing key gives 0.5 while "abc" gives 0.
    const auto* value = tree.getPropertyPointer (key);
    if (value == nullptr)
        return fallback;

    // What is not a finite number ("abc", "nan", "inf") reads as 0, as the controls' reset does.
    return StateXmlReader::numberFromVar (*value).value_or (0.0);
}

void Filter_SvfCtrlPanel::loadFromState (const juce::ValueTree& svfTree)
{
    // The cut is strict, so exactly 0.5 loads as off.
    driveSwitch.setToggleState (loadedNumber (svfTree, "A1_g0", 0.0) > 0.5, juce::sendNotificationSync);

    // Truncated and clamped, so -1 selects the first position and 2.7 the last.
    rangeSelector.selectIndex (static_cast<float> (loadedNumber (svfTree, "A1_h0", 0.0)));
}

void Filter_SvfCtrlPanel::resetControls()
{
    driveSwitch.setToggleState (false, juce::sendNotificationSync);
    rangeSelector.getButton (0).setToggleState (true, juce::sendNotificationSync);
}

void Filter_SvfCtrlPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int d = juce::jlimit (1, 10, static_cast<int> (static_cast<float> (W) * 0.04f));
    const int hi = juce::jmax (H - 2, 0);
    // Sizes are truncated to whole pixels and capped by the space left, so a tiny panel gets zero
    // heights, not negative ones. At 100 x 100, hi is 98, f 32, g 3 and l 11.
    const int f = juce::jmin (hi, static_cast<int> (static_cast<float> (hi) * 0.3333f));
    const int g = juce::jmin (f, static_cast<int> (static_cast<float> (f) * 0.1f));
    const int l = juce::jmin (f - g, static_cast<int> (static_cast<float> (f - g) * 0.4f));
    const int wi = juce::jmax (W - 2 * d, 0);

    driveLabel.setBounds (d, g + 1, wi, l);

    const int r = f - g - l;
    const int v = juce::jmin (r, static_cast<int> (static_cast<float> (l) * 0.16f));
    const int r2 = r - v;
    driveSwitch.setBounds (d, g + 1 + l + v, wi, r2 - juce::jmin (r2, static_cast<int> (static_cast<float> (l) * 0.35f)));

    const int t = juce::jmin (hi - f, static_cast<int> (static_cast<float> (hi - f) * 0.63f));
    const int l2 = juce::jmin (t, l);
    rangeLabel.setBounds (d, f + 1, wi, l2);

    // Negative on purpose of the sums below: for wi = 92 it is -4, which moves the selector 4
    // pixels right and makes it 8 narrower, an even inset on both sides.
    const int a = static_cast<int> (static_cast<float> (wi) * -0.05f);
    const int b = juce::jmin (t - l2, static_cast<int> (static_cast<float> (l2) * 0.16f));
    rangeSelector.setBounds (d - a, f + 1 + b + l2, juce::jmax (wi + 2 * a, 0), juce::jmax (t - l2 - b, 0));
}
