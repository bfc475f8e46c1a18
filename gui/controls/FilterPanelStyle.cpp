/*
 * Stateless helpers that give labels and number boxes of the filter pages their look, and turn a
 * magnitude into a height and a handle square into a drawable path.
 */
#include "gui/controls/FilterPanelStyle.h"

#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/RateCtrlPanel.h"

#include <cmath>

void setUpFilterLabel (juce::Label& label, juce::LookAndFeel& look, const juce::String& text, juce::Colour background,
                       double fontSize)
{
    label.setLookAndFeel (&look);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textColourId, juce::Colour (0xffd0d0d0));
    label.getProperties().set ("bgcolor", background.toString());
    label.getProperties().set ("fontsize", fontSize);
    label.getProperties().set ("fontface", "Regular");
}

void setUpStripNumberBox (KwModulatableKnob& knob)
{
    // The modulation panels' number box, thumb 0xffdfdfdf, in the strips' darker colours.
    setUpNumberBoxKnob (knob, juce::Colour (0xffd0d0d0), 2, 0.7);
    knob.setKnobColour (juce::Colour (0xff3e3e3e));
    knob.setModColours (juce::Colour (0xff2f2f2f));
}

float responseCurveY (double magnitude, float levelScale)
{
    // With the default scale 0 dB gives 1 - 1.0 * 0.58332 = 0.417 and the -24 dB floor gives
    // 0.942. The 1.69 cap is reached at about 18.4 dB, so larger magnitudes share one height near
    // 0.014.
    const float m = juce::jmin (static_cast<float> (magnitude), 23.9f);
    float dB = -24.0f;
    if (m >= 0.063096f)
        dB = juce::jmax (m > 0.0f ? 20.0f * std::log10 (m) : -100.0f, -24.0f);

    return 1.0f - juce::jmin ((dB + 24.0f) * 1.8f / 48.0f + 0.1f, 1.69f) * levelScale;
}

juce::Path responseHandlePath (juce::Rectangle<float> handleSquare, juce::Rectangle<float> area, float thickness,
                               bool ring)
{
    auto shown = handleSquare;
    // Shrink first: the position limits below depend on the final size. In an area from 0 to 100,
    // a 20 wide handle at 95 moves to 80.
    shown.setSize (juce::jmin (shown.getWidth(), area.getWidth()), juce::jmin (shown.getHeight(), area.getHeight()));
    shown.setPosition (
        juce::jlimit (area.getX(), area.getX() + juce::jmax (area.getWidth() - shown.getWidth(), 0.0f), shown.getX()),
        juce::jlimit (area.getY(), area.getY() + juce::jmax (area.getHeight() - shown.getHeight(), 0.0f), shown.getY()));

    juce::Path disc;
    disc.addEllipse (shown);

    if (! ring)
        return disc;

    // The ring comes back as a closed outline, so the caller fills either result instead of
    // stroking it.
    juce::Path outline;
    juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (outline, disc);
    return outline;
}
