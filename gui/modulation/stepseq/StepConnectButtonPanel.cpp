/*
 * Shows the joins between neighbouring steps as fifteen toggle buttons and reports them as one
 * array of flags. attachToState() ties each toggle to its state key and then listens to it; from
 * then on a changed toggle, whether clicked or altered through the state, reaches valueChanged()
 * and leaves through onConnectionsChange. An owner that needs the flags without waiting for a
 * change reads getFlags().
 */
#include "gui/modulation/stepseq/StepConnectButtonPanel.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/StateBinder.h"
#include "gui/controls/Mslider.h"

StepConnectButtonPanel::StepConnectButtonPanel()
{
    for (auto& toggle : toggles)
    {
        addAndMakeVisible (toggle);
        toggle.setButtonText ("Connect");
        toggle.setTooltip ("Connects this slider to the previous one");
        toggle.setClickingTogglesState (true);
        toggle.setLookAndFeel (&look.get());
        toggle.getProperties().set ("outlinecolor", "0");
        toggle.setColour (juce::TextButton::buttonOnColourId, palette->stepSeqColour);
        toggle.setColour (juce::TextButton::buttonColourId, palette->colours[5]);
        toggle.setColour (juce::TextButton::textColourOffId, palette->colours[9]);
        toggle.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff101010));
    }
}

StepConnectButtonPanel::~StepConnectButtonPanel()
{
    // The member look is declared after toggles and so is released before the buttons are
    // destroyed; they must drop their pointer to it here.
    for (auto& toggle : toggles)
    {
        toggle.getToggleStateValue().removeListener (this);
        toggle.setLookAndFeel (nullptr);
    }
}

void StepConnectButtonPanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    if (binder == nullptr || ! unitTree.isValid())
        return;

    const bool joined = ModFields::defaultOf (ModFields::stepseq::table, 'q') > 0.5f;
    for (int k = 0; k < numToggles; ++k)
    {
        auto& toggle = toggles[static_cast<size_t> (k)];
        binder->bindToggle (unitTree, prefix + Mslider::stepKeySuffix ('q', k), joined, &toggle);
        toggle.getToggleStateValue().addListener (this);
    }
}

std::array<bool, StepConnectButtonPanel::numToggles> StepConnectButtonPanel::getFlags() const
{
    std::array<bool, numToggles> joined {};
    for (size_t k = 0; k < joined.size(); ++k)
        joined[k] = toggles[k].getToggleState();
    return joined;
}

void StepConnectButtonPanel::valueChanged (juce::Value&)
{
    // Which toggle changed does not matter, because the owner gets the whole set each time.
    if (onConnectionsChange != nullptr)
        onConnectionsChange (getFlags());
}

void StepConnectButtonPanel::resized()
{
    // The width is cut into sixteen equal columns and the left-over pixels are split between both
    // ends. With a width of 510, w is 508, c is 31 and p is 7, so toggle 0 starts at 38, one
    // column in: step 0 has no earlier step to join.
    const int w = juce::jmax (getWidth() - 2, 0), h = juce::jmax (getHeight() - 2, 0);
    const int c = static_cast<int> (static_cast<float> (w) * 0.0625f);
    const int p = 1 + static_cast<int> (static_cast<float> (w - 16 * c) * 0.5f);

    for (int k = 0; k < numToggles; ++k)
        toggles[static_cast<size_t> (k)].setBounds (p + (k + 1) * c, 1, c, h);
}

void StepConnectButtonPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[7]);
}
