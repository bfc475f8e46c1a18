/*
 * Sets up the title, the two gain knobs and the lock button once in the constructor, then places
 * them in resized by scaling fixed rectangles. A SliderAttachment ties each knob to its host
 * parameter in both directions, so resetGains can change the parameters just by moving the knobs.
 * The lock's state is handed to the StateBinder under the key "lock" of the main tree.
 */
#include "gui/shell/MasterPanel.h"

#include "gui/controls/StateBinder.h"

namespace
{
// Alpha comes first in the text, so the opaque colour 0xff303030 becomes "ff303030".
juce::String hexText (juce::Colour colour)
{
    return colour.toDisplayString (true).toLowerCase();
}

// The panel's places at its one size, 85 x 317; another size scales them.
const juce::Rectangle<int> titleBounds { 10, 7, 65, 19 };
const juce::Rectangle<int> knobBounds[2] { { 13, 66, 59, 64 }, { 13, 176, 59, 64 } };
const juce::Rectangle<int> lockBounds { 15, 275, 55, 24 };
} // namespace

MasterPanel::MasterPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree,
                          StateBinder* binder)
    : background (palette->colours[1]),
      titleColour (palette->colours[5].brighter (0.3f))
{
    addAndMakeVisible (background);

    addAndMakeVisible (titleLabel);
    titleLabel.setLookAndFeel (&*labelLook);
    titleLabel.setText ("MASTER", juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setEditable (false, false, false);
    titleLabel.setColour (juce::Label::backgroundColourId, titleColour);
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (0xffeeeeee));
    titleLabel.getProperties().set ("bgcolor", hexText (titleColour));
    titleLabel.getProperties().set ("fontsize", 0.88);
    titleLabel.getProperties().set ("fontface", "Medium");

    const char* names[] = { "In", "Out" };
    const char* tooltips[] = { "Controls the input gain", "Controls the output gain" };
    const char* parameterIds[] = { "A0_h0", "A0_i0" };

    for (int i = 0; i < 2; ++i)
    {
        auto& knob = gainKnobs[i];
        addAndMakeVisible (knob);
        knob.setName (names[i]);
        knob.setTooltip (tooltips[i]);
        knob.setLookAndFeel (&*knobLook);
        // The last two arguments let the user hold Ctrl, Alt or Cmd to swap between normal and
        // velocity dragging.
        knob.setVelocityModeParameters (1.0, 1, palette->velocityOffsets[0], true,
                                        juce::ModifierKeys::ctrlAltCommandModifiers);
        knob.getProperties().set ("iscenter", true);
        knob.getProperties().set ("fontface", "Medium");
        knob.getProperties().set ("fontsize", 1.6);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // Angles run clockwise from twelve o'clock: 1.25 pi is 225 degrees and 2.75 pi is 495, a
        // sweep of 270 degrees with its gap at the bottom. The middle value, at 360 degrees,
        // points straight up.
        knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
        knob.setColour (juce::Slider::backgroundColourId, palette->colours[5]);
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff000000));
        knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));
        knob.setColour (juce::Slider::thumbColourId, juce::Colour (0xffb0b0b0));

        // The attachment gives the knob the parameter's range and current value. An id the
        // parameter state does not know leaves the knob visible but connected to nothing.
        if (parameters.getParameter (parameterIds[i]) != nullptr)
            attachments[i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
                parameters, parameterIds[i], knob);
    }

    addAndMakeVisible (lockButton);
    lockButton.setButtonText ("lock");
    lockButton.setClickingTogglesState (true);
    lockButton.setTooltip ("Locks master In/Out knobs, if locked they will not be affected by a preset changes");
    lockButton.setLookAndFeel (&*lockLook);
    lockButton.getProperties().set ("bgcolor", hexText (palette->colours[5]));
    lockButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffe0e0e0));
    lockButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff303030));
    lockButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff808080));
    lockButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
    lockButton.getProperties().set ("svgname", "lock");
    lockButton.getProperties().set ("scale", 0.7);

    // Without a binder the button still toggles, but nothing stores its state.
    if (binder != nullptr)
        binder->bindToggle (mainTree, "lock", false, &lockButton);

    background.toBack();
}

// The attachments are declared after the knobs, so they let go of them first.
MasterPanel::~MasterPanel() = default;

void MasterPanel::resized()
{
    const auto sx = static_cast<float> (getWidth()) / 85.0f;
    const auto sy = static_cast<float> (getHeight()) / 317.0f;
    // Width and height scale independently: at 170 x 634 both factors are 2, so the title's 10, 7,
    // 65, 19 becomes 20, 14, 130, 38. Rounding to whole pixels comes last.
    const auto place = [sx, sy] (juce::Rectangle<int> r)
    {
        return r.toFloat().transformedBy (juce::AffineTransform::scale (sx, sy)).toNearestInt();
    };

    background.setBounds (getLocalBounds());
    titleLabel.setBounds (place (titleBounds));
    gainKnobs[0].setBounds (place (knobBounds[0]));
    gainKnobs[1].setBounds (place (knobBounds[1]));
    lockButton.setBounds (place (lockBounds));
}

// The synchronous notification makes each attachment pass the value on before this returns. A knob
// already at 0.5 does not change and so sends nothing.
void MasterPanel::resetGains()
{
    for (auto& knob : gainKnobs)
        knob.setValue (0.5, juce::sendNotificationSync);
}
