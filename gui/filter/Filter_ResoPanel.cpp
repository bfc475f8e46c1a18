/*
 * Assembles the page of the band engine: three band knobs, four modulatable knobs, a two-thumb
 * frequency range, a display and three sub-panels. Controls are bound either to host parameters or
 * to properties of the filter tree, and attachToParameters() makes all these connections at the
 * end of construction. The band knobs hold positions from 0 to 1 inside the range, so moving a
 * range thumb changes their texts without changing their values. That update runs from the value
 * listener through a short timer to updateRangeCaption(), which must refresh the limits before the
 * knob texts are rebuilt.
 */
#include "gui/filter/Filter_ResoPanel.h"

#include "base/LogFrequency.h"
#include "dsp/filter/FilterFields.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/controls/FilterPanelStyle.h"
#include "gui/filter/Filter_SvfCtrlPanel.h"
#include "gui/look/KwCLAF_Base.h"

#include <cmath>

// One text for each routing index, 0 to 2, the range loadFromState() clamps to. The constructor
// shows the first until the routing is attached.
const juce::StringArray Filter_ResoPanel::routingTexts { "LFO1 > BP1, BP2, BP3", "LFO1 > BP1, BP3, LFO2 > BP2",
                                                         "LFO1 > BP1, LFO1(inv) > BP2, LFO2 > BP3" };

namespace
{
struct KnobInfo
{
    const char* name;
    // Passed as it stands when attaching; a loaded tree is read with a "0" added, so "A2_f"
    // becomes "A2_f0".
    const char* stem;
    const char* tooltip;
    double sliderFontSize;
    // Filled in from stem at compile time, so it must stay declared after it.
    float resetValue = FilterFields::defaultOf (stem);
};

// The rows are matched to the knobs by position, and the code also indexes the knobs as drive,
// reso, smooth and spread. Moving a row would give a knob another knob's key and tooltip.
constexpr std::array<KnobInfo, Filter_ResoPanel::numKnobs> knobInfo { {
    { "Drive", "A2_f", "Sets the drive amount", 1.4 },
    { "Reso", "A2_e", "Sets the resonance level", 1.4 },
    { "Smooth", "A2_m", "Sets the smoothness of the cutoff changes", 0.7 },
    { "Stereo Spread", "A2_g", "Stereo spreads, BP1 will go to left channel, BP3 will go to right channel", 0.7 },
} };

// Complete names, unlike the stems above: they serve both as parameter IDs and as keys in a loaded
// tree, with nothing added.
constexpr std::array<const char*, 3> bandIds { { "A2_b0", "A2_c0", "A2_d0" } };
constexpr std::array<float, 3> bandResets { { FilterFields::defaultOf (bandIds[0]), FilterFields::defaultOf (bandIds[1]),
                                              FilterFields::defaultOf (bandIds[2]) } };
} // namespace

Filter_ResoPanel::Filter_ResoPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree,
                                    StateBinder* binder, FilterEngineData* displayData)
    : display (displayData), filterTree (tree)
{
    // Computed in single precision; the top end is 20001 Hz.
    bandFreqTable.initialise ([] (double x) { return static_cast<double> (logFrequency (static_cast<float> (x), 50.0f, 20001.0f)); },
                              0.0, 1.0, 128);

    addAndMakeVisible (backgroundPath);
    addAndMakeVisible (captionPath);
    // The two paths are only drawn, so the mouse passes through them to the controls.
    backgroundPath.setInterceptsMouseClicks (false, false);
    captionPath.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (display);
    addAndMakeVisible (lfoControls);
    addAndMakeVisible (envControls);
    addAndMakeVisible (routing);
    addAndMakeVisible (bandModulation);

    // Keeps the caption in step with later changes of the routing; attachToParameters() calls the
    // same update once for the starting state.
    routing.onIndexChange = [this] { updateThreeWayModeCaption (routing, routingCaption, routingTexts); };

    const juce::Colour labelBackground (0xff4e4e4e);
    addAndMakeVisible (routingCaption);
    setUpFilterLabel (routingCaption, labelLook.get(), routingTexts[0], labelBackground, 0.65);
    addAndMakeVisible (smoothLabel);
    setUpFilterLabel (smoothLabel, labelLook.get(), "Smooth", labelBackground, 0.6);
    addAndMakeVisible (spreadLabel);
    setUpFilterLabel (spreadLabel, labelLook.get(), "Stereo Pan", labelBackground, 0.6);

    for (size_t i = 0; i < bandKnobs.size(); ++i)
    {
        auto& knob = bandKnobs[i];
        addAndMakeVisible (knob);
        knob.setName ("BP" + juce::String (i + 1));
        knob.setTooltip ("Adjusts the bandpass frequency");
        knob.setLookAndFeel (&bpKnobLook.get());
        knob.getProperties().set ("fontsize", 1.2);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // Angles run clockwise from the top, so this is a sweep of 270 degrees, from 225 at the
        // lower left to 495, which is 135, at the lower right. The last argument stops the knob at
        // its ends.
        knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
        knob.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff4e4e4e));
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xffa0a0a0));
        knob.setColour (juce::Slider::thumbColourId, juce::Colour (0xffd0d0d0));
        knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
    }

    for (size_t k = 0; k < knobs.size(); ++k)
    {
        auto& knob = knobs[k];
        addAndMakeVisible (knob);
        knob.slider.setName (knobInfo[k].name);
        knob.setKnobColour (juce::Colour (0xff4e4e4e));
        knob.setTextColour (juce::Colour (0xffc0c0c0));
        knob.slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffbdbdbd));
        knob.setModColours (juce::Colour (0xff3e3e3e));
        knob.setFontSize (1.6f);
        knob.modSlotShare = 0.25f;
        // Assigning modSlotShare only stores the number, so the layout is run again by hand to
        // take it up.
        knob.resized();
        knob.slider.setLookAndFeel (&normKnobLook.get());
        knob.slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xffd0d0d0));
        knob.slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff3c3c3c));
        knob.slider.getProperties().set ("fontface", "Medium");
        knob.slider.getProperties().set ("fontsize", knobInfo[k].sliderFontSize);

        // Smooth and Stereo Spread become compact number boxes. This has to come after the common
        // setup, since it replaces the thumb and outline colours set there.
        if (k == smooth || k == spread)
        {
            knob.compactLayout = true;
            knob.visibleModSlots = 2;
            knob.modSlotsBeside = false;
            knob.useNumboxLook();
            knob.slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffdfdfdf));
            knob.slider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff393939));
            knob.slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff6d6d6d));
            knob.slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        }

        knob.slider.setTooltip (knobInfo[k].tooltip);
    }

    addAndMakeVisible (rangeSlider);
    rangeSlider.setLookAndFeel (&rangeLook.get());
    rangeSlider.setColour (juce::Slider::trackColourId, juce::Colour (0xff858585));
    rangeSlider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff101010));
    rangeSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffffffff));
    // The thumbs hold positions from 0 to 1, with an interval of 0 for continuous movement. The
    // range is set before attachToParameters() links the thumbs to the tree, whose values use the
    // same scale.
    rangeSlider.setRange (0.0, 1.0, 0.0);
    rangeSlider.setTooltip ("Sets the frequency range of bandpass filters");

    addAndMakeVisible (drivePosition);
    drivePosition.setLookAndFeel (&prePostLook.get());
    drivePosition.setClickingTogglesState (true);
    drivePosition.getProperties().set ("fontsize", 0.6);
    drivePosition.getProperties().set ("bgcolor", "ff4e4e4e");
    drivePosition.getProperties().set ("outlinecolor", "ffa0a0a0");
    drivePosition.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffdfdfdf));
    drivePosition.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff343434));
    drivePosition.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffbdbdbd));
    drivePosition.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));

    backgroundPath.setFill (juce::Colour (0xff3e3e3e));

    // Left to the end, because attaching pushes values and texts into controls that should be
    // fully set up by then.
    attachToParameters (parameters, binder);
}

Filter_ResoPanel::~Filter_ResoPanel()
{
    // Incoming calls are cut off first: the timer, the two range listeners, then the attachments,
    // which refer to the controls and must not outlive them. Only after that do the controls drop
    // their shared looks.
    stopTimer (captionTimerId);
    rangeSlider.getMinValueObject().removeListener (this);
    rangeSlider.getMaxValueObject().removeListener (this);
    drivePositionAttachment.reset();
    for (auto& attachment : bandAttachments)
        attachment.reset();

    for (auto* label : { &routingCaption, &smoothLabel, &spreadLabel })
        label->setLookAndFeel (nullptr);
    for (auto& knob : bandKnobs)
        knob.setLookAndFeel (nullptr);
    for (auto& knob : knobs)
        knob.slider.setLookAndFeel (nullptr);
    rangeSlider.setLookAndFeel (nullptr);
    drivePosition.setLookAndFeel (nullptr);
}

void Filter_ResoPanel::attachToParameters (juce::AudioProcessorValueTreeState& parameters, StateBinder* binder)
{
    for (size_t i = 0; i < bandKnobs.size(); ++i)
    {
        // Cleared before a new one is made. Plain assignment would build the new attachment while
        // the old one was still listening to the same knob.
        bandAttachments[i].reset();
        if (parameters.getParameter (bandIds[i]) != nullptr)
            bandAttachments[i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
                parameters, bandIds[i], bandKnobs[i]);
        // Set after the attachment, which installs a text function of its own for the parameter
        // and would otherwise replace this one.
        bandKnobs[i].textFromValueFunction = [this] (double v) { return bandFrequencyText (v); };
    }

    // Gives the two slots "A2_b1" to "A2_b4", next to the first band's own "A2_b0".
    bandModulation.bindToState (filterTree, binder, "A2_");

    drivePositionAttachment.reset();
    if (parameters.getParameter ("A2_n0") != nullptr)
        drivePositionAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
            parameters, "A2_n0", drivePosition);

    for (size_t k = 0; k < knobs.size(); ++k)
        knobs[k].attachToParameter (parameters, filterTree, binder, knobInfo[k].stem);
    // These two replace the text function after attaching, so that attaching cannot override them.
    // The loop below then refreshes the texts, which assigning a function does not do.
    knobs[smooth].slider.textFromValueFunction = percentFloorValueText;
    knobs[spread].slider.textFromValueFunction = hundredFloorValueText;
    for (auto& knob : knobs)
        knob.slider.updateText();

    routing.attachToParameter (parameters, "A2_a0");
    // Called directly, so the caption is right even if attaching reported no index change.
    updateThreeWayModeCaption (routing, routingCaption, routingTexts);

    lfoControls.attachToState (filterTree, binder);
    envControls.attachToState (filterTree, binder);

    // Plain tree properties: range moves are not undo steps.
    if (! filterTree.hasProperty ("A2_w0"))
        filterTree.setProperty ("A2_w0", rangeLowReset, nullptr);
    // From here the lower thumb and the tree property are one shared value: moving the thumb
    // writes the tree, and a change in the tree moves the thumb. The starting value is written
    // beforehand because a missing property would read as 0.
    rangeSlider.getMinValueObject().referTo (filterTree.getPropertyAsValue ("A2_w0", nullptr));
    rangeSlider.getMinValueObject().addListener (this);

    if (! filterTree.hasProperty ("A2_x0"))
        filterTree.setProperty ("A2_x0", rangeHighReset, nullptr);
    // The upper thumb is linked in the same way. Both thumbs report to valueChanged(), which does
    // not need to know which one moved.
    rangeSlider.getMaxValueObject().referTo (filterTree.getPropertyAsValue ("A2_x0", nullptr));
    rangeSlider.getMaxValueObject().addListener (this);
}

// Takes positions from 0 to 1 in either order. A pair of 1.2 and 0.3 is clamped to 1.0 and 0.3,
// then swapped to 0.3 and 1.0.
void Filter_ResoPanel::setRange (float low, float high)
{
    // Both thumbs at once, in order: setting one while the other still holds its old place
    // would clamp it there.
    low = juce::jlimit (0.0f, 1.0f, low);
    high = juce::jlimit (0.0f, 1.0f, high);
    if (low > high)
        std::swap (low, high);
    rangeSlider.setMinAndMaxValues (low, high, juce::sendNotification);

    // The slider learns of a tree change a message later; until then it may take the pair for
    // the one it already holds and write nothing.
    if (! juce::approximatelyEqual (rangeSlider.getMinValue(), static_cast<double> (low))
        || ! juce::approximatelyEqual (rangeSlider.getMaxValue(), static_cast<double> (high)))
    {
        rangeSlider.getMinValueObject() = low;
        rangeSlider.getMaxValueObject() = high;
    }
}

void Filter_ResoPanel::loadFromState (const juce::ValueTree& tree)
{
    const auto read = [&tree] (const char* key, double fallback) { return loadedNumber (tree, key, fallback); };

    // The band slots are emptied, not read from the tree, so a load leaves the band frequencies
    // without modulation from them.
    bandModulation.resetSlots();
    lfoControls.loadFromState (tree);
    envControls.loadFromState (tree);

    for (size_t i = 0; i < bandKnobs.size(); ++i)
        bandKnobs[i].setValue (static_cast<float> (read (bandIds[i], bandResets[i])), juce::sendNotificationAsync);

    // A missing key takes the knob's reset value. The temporary string that holds the key lives
    // until the end of the whole statement, so the pointer handed to read stays valid during the
    // call.
    for (size_t k = 0; k < knobs.size(); ++k)
        knobs[k].setValueClearingModulation (
            static_cast<float> (read ((juce::String (knobInfo[k].stem) + "0").toRawUTF8(), knobInfo[k].resetValue)));

    // A stored number counts as on above 0.5; a missing key means off.
    drivePosition.setToggleState (read ("A2_n0", 0.0) > 0.5, juce::sendNotification);
    // Clamped before truncating: a huge value must not overflow the conversion.
    routing.selectIndex (static_cast<float> (std::trunc (juce::jlimit (0.0, 2.0, read ("A2_a0", 0.0)))));

    // A tree without the range keeps the bands where a reset puts them, not all at 50 Hz.
    setRange (static_cast<float> (read ("A2_w0", rangeLowReset)), static_cast<float> (read ("A2_x0", rangeHighReset)));
}

// Sends the starting values through the controls with notification, so parameters and tree follow
// as they would for a change by hand. The sub-panels reset their own controls.
void Filter_ResoPanel::resetControls()
{
    drivePosition.setToggleState (false, juce::sendNotification);
    bandModulation.resetSlots();
    routing.selectIndex (0.0f);

    lfoControls.resetControls();
    envControls.resetControls();

    for (size_t i = 0; i < bandKnobs.size(); ++i)
        bandKnobs[i].setValue (bandResets[i], juce::sendNotification);

    for (size_t k = 0; k < knobs.size(); ++k)
        knobs[k].setValueClearingModulation (knobInfo[k].resetValue);

    setRange (rangeLowReset, rangeHighReset);
}

void Filter_ResoPanel::refreshModSlots()
{
    // Reconnects just the slots each knob shows, then passes the request on to the three
    // sub-panels, which hold slots of their own.
    for (auto& knob : knobs)
        for (int s = 0; s < knob.visibleModSlots; ++s)
            knob.getModSlot (s).connectToEditorState();

    lfoControls.refreshModSlots();
    envControls.refreshModSlots();
    bandModulation.refreshModSlots();
}

juce::String Filter_ResoPanel::bandFrequencyText (double value) const
{
    // The value is a position between the current limits, so the same value gives another text
    // once the range moves. The limits are those of the last updateRangeCaption().
    return freqToHzText (logFrequency (value, bandMinHz, bandMaxHz));
}

void Filter_ResoPanel::updateRangeCaption()
{
    // The limits are updated even when there is no caption area yet, because the band knob texts
    // depend on them too.
    bandMinHz = rangeToHz (rangeSlider.getMinValue());
    bandMaxHz = rangeToHz (rangeSlider.getMaxValue());
    // If the thumbs are momentarily out of order, both limits take the upper thumb's frequency, so
    // the span is never negative.
    if (bandMaxHz < bandMinHz)
        bandMinHz = bandMaxHz;

    juce::Path glyphPath;
    if (! captionArea.isEmpty())
    {
        // The embedded face is chosen by name; style flags play no part in it.
        const juce::Font font (juce::Font (KwCLAF_Base::getEmbeddedTypeface ("Medium")).withHeight (captionArea.getHeight() * 0.75f));
        // Each call adds to the same path over the same rectangle; the justification alone keeps
        // the texts apart, with the lower limit on the left and the upper on the right. A text
        // that is too wide is squeezed on its one line, down to half its width.
        const auto addText = [&] (const juce::String& text, juce::Justification justification)
        {
            juce::GlyphArrangement glyphs;
            glyphs.addFittedText (font, text, captionArea.getX(), captionArea.getY(), captionArea.getWidth(),
                                  captionArea.getHeight(), justification, 1, 0.5f);
            glyphs.createPath (glyphPath);
        };

        addText ("Freq Range", juce::Justification::centred);
        addText (freqToHzText (bandMinHz), juce::Justification::centredLeft);
        addText (freqToHzText (bandMaxHz), juce::Justification::centredRight);
    }

    captionPath.setFill (juce::Colour (isEnabled() ? 0xffcccccc : 0xff808080));
    captionPath.setPath (glyphPath);
}

void Filter_ResoPanel::enablementChanged()
{
    // The caption's colour is fixed when its path is built, so a change of enablement has to build
    // it again.
    updateRangeCaption();
}

void Filter_ResoPanel::visibilityChanged()
{
    // The section hides the page when another type is chosen: the display stops polling now.
    display.updateActivity();
}

void Filter_ResoPanel::valueChanged (juce::Value&)
{
    // Starting a running timer restarts its countdown, so two thumbs moved together, as in
    // setRange(), lead to one refresh about 10 ms after the last change.
    startTimer (captionTimerId, 10);
}

void Filter_ResoPanel::timerCallback (int timerId)
{
    // Makes the timer fire once per request; it would otherwise repeat every 10 ms.
    stopTimer (timerId);
    if (timerId != captionTimerId)
        return;

    updateRangeCaption();
    for (auto& knob : bandKnobs)
    {
        // The knobs' values have not changed, so they would not refresh by themselves. This must
        // follow updateRangeCaption(), which sets the limits their texts use.
        knob.updateText();
        knob.repaint();
    }
}

void Filter_ResoPanel::resized()
{
    const int W = getWidth(), H = getHeight();

    const int m = juce::jlimit (1, 12, LayoutShare::inFloat (W, 0.009f));
    const int Wc = juce::jmax (W - 2 * m, 0);
    const int Hc = juce::jmax (H - 2, 0);
    const int Hu = LayoutShare::inFloat (Hc, 0.99f);
    const int T = juce::jmin (Hu, juce::jlimit (1, 14, LayoutShare::inFloat (Hc, 0.03f)) + 1);

    // The left column takes 22% of the width, the right one 55% of the left, and the middle the
    // rest. A width of 1000 gives about 220, 121 and 659.
    const int L = juce::jmin (Wc, LayoutShare::inFloat (Wc, 0.22f));
    const int S = juce::jmin (Wc - L, LayoutShare::inFloat (L, 0.55f));
    const int M0 = Wc - L - S;

    // Left column: the LFO strip above the envelope strip, each on a rounded box.
    const int R0 = juce::jmax (Hu - T, 0);
    const int A = juce::jmin (R0, LayoutShare::inFloat (R0, 0.5f));
    const int g = juce::jmin (R0 - A, juce::jlimit (1, 12, LayoutShare::inFloat (R0 - A, 0.05f)));
    const juce::Rectangle<int> upper (m, T, L, A), lower (m, T + A + g, L, juce::jmax (R0 - A - g, 0));
    juce::Path boxes;
    boxes.addRoundedRectangle (upper.toFloat(), 2.0f);
    boxes.addRoundedRectangle (lower.toFloat(), 2.0f);
    backgroundPath.setPath (boxes);
    // The panels sit inside their rounded boxes by this margin, so the corners stay visible.
    const int r = juce::jlimit (1, 10, LayoutShare::inFloat (L, 0.02f));
    lfoControls.setBounds (upper.reduced (r));
    envControls.setBounds (lower.reduced (r));

    // Middle column: the display, then the knobs beneath it.
    const int p = juce::jlimit (1, 12, LayoutShare::inFloat (M0, 0.035f));
    const int Mw = M0 - 2 * p;
    // Moves only the left edge of the display; U is shortened by the same amount, so the right
    // edge stays where it was.
    const int q = juce::jmin (Mw, juce::jlimit (1, 12, LayoutShare::inFloat (L, 0.05f)));
    const int Xm = m + L + p + q;
    const int U = juce::jmax (Mw - q, 0);
    const int D = juce::jmin (Hu - T, LayoutShare::inFloat (Hu - T, 0.3f));
    display.setBounds (Xm, T, U, juce::jmax (D, 0));

    const int k1 = juce::jlimit (1, 20, LayoutShare::inFloat (D, 0.07f));
    const int Ui = juce::jmax (U - 2 * k1, 0);
    const int Xi = Xm + k1;
    const int B = Hu - T - D;
    const int k2 = juce::jmin (B, juce::jlimit (1, 10, LayoutShare::inFloat (D, 0.125f)));
    const int y0 = T + D + k2;
    const int Bk = juce::jmax (B - k2, 0);

    const int N = juce::jmin (Ui, LayoutShare::inFloat (Ui, 0.155f));
    // Reso gets Drive's width, or what is left of it on a very narrow page, and is placed from the
    // right edge.
    const int N2 = juce::jmin (N, Ui - N);
    const int k3 = juce::jlimit (1, 10, LayoutShare::inFloat (N, 0.02f));
    const int a = juce::jmin (Bk, juce::jlimit (1, 64, LayoutShare::inFloat (Bk, 0.12f)));
    // Height kept free below the two outer knobs, where the drive position button goes.
    const int b = juce::jmin (Bk - a, juce::jlimit (1, 96, LayoutShare::inFloat (Bk, 0.39f)));
    const int K = juce::jmax (Bk - a - b, 0);
    knobs[drive].setBounds (Xi + k3, y0 + a, juce::jmax (N - 2 * k3, 0), K);
    knobs[reso].setBounds (Xi + Ui - N2 + k3, y0 + a, juce::jmax (N2 - 2 * k3, 0), K);

    // Reads back the bounds just set, so the knob must be placed first. The button is a tenth
    // narrower than the knob and starts 15% of the knob's height below it.
    const auto driveBox = knobs[drive].getBounds();
    const int e = LayoutShare::inFloat (driveBox.getWidth(), 0.05f);
    drivePosition.setBounds (driveBox.getX() + e, driveBox.getBottom() + LayoutShare::inFloat (driveBox.getHeight(), 0.15f),
                             juce::jmax (driveBox.getWidth() - 2 * e, 0), LayoutShare::inFloat (driveBox.getHeight(), 0.3f));

    const int Cw = juce::jmax (Ui - N - N2, 0);
    const int c1 = juce::jlimit (1, 12, LayoutShare::inFloat (Cw, 0.06f));
    const int Cr = juce::jmax (Cw - 2 * c1, 0);
    const int x0 = Xi + N + c1;
    const int P = juce::jmin (Bk, LayoutShare::inFloat (Bk, 0.59f));

    const int n = LayoutShare::inFloat (Cr, 0.29f), s = LayoutShare::inFloat (Cr, 0.03f);
    // Centres the three band knobs. With Cr = 300, n = 87 and s = 9, 21 pixels remain, so the
    // first knob starts 10 to the right of x0.
    int x = x0 + static_cast<int> (static_cast<double> (Cr - 2 * s - 3 * n) * 0.5);
    for (auto& knob : bandKnobs)
    {
        knob.setBounds (x, y0, n, Bk - P);
        x += n + s;
    }

    const int yP = y0 + Bk - P;
    const int t1 = juce::jmin (P, juce::jlimit (1, 12, LayoutShare::inFloat (P, 0.1f)));
    const int P1 = P - t1;
    const int t2 = juce::jmin (P1, juce::jlimit (1, 14, LayoutShare::inFloat (P1, 0.14f)));
    const int P2 = P1 - t2;
    const int Q = juce::jmin (P2, LayoutShare::inFloat (P2, 0.25f));
    // The slider's strip ends t2 above the bottom of the block, and that space goes to the caption
    // under it.
    const int yQ = yP + t1 + (P2 - Q);
    const int P3 = P2 - Q;

    const int k5 = juce::jlimit (1, 24, LayoutShare::inFloat (Cr, 0.03f));
    const int t3 = juce::jmin (P3, juce::jlimit (1, 16, LayoutShare::inFloat (P3, 0.05f)));
    bandModulation.setBounds (x0 + k5, yP + t1, juce::jmax (Cr - 2 * k5, 0), juce::jmax (P3 - t3, 0));

    const int k7 = juce::jlimit (1, 12, LayoutShare::inFloat (Cr, 0.07f));
    const int xs = x0 + k7, Rw = juce::jmax (Cr - 2 * k7, 0);
    const int t4 = juce::jmin (Q, juce::jlimit (1, 20, LayoutShare::inFloat (Q, 0.11f)));
    const int Qs = Q - t4;
    const int k8 = juce::jlimit (1, 10, LayoutShare::inFloat (Qs, 0.2f));
    rangeSlider.setBounds (xs + k8, yQ, juce::jmax (Rw - 2 * k8, 0), juce::jmax (Qs, 0));

    const float rw = static_cast<float> (Rw);
    // A tenth of the width, held between 1 and 18: a width of 150 gives 15, one of 300 gives 18.
    const float d = rw * 0.1f < 1.0f ? 1.0f : juce::jmin (rw * 0.1f, 18.0f);
    const float captionHeight = juce::jmax (static_cast<float> (H - (yQ + Qs)), 0.0f) * 0.9f;
    captionArea = { static_cast<float> (xs) + d, static_cast<float> (yQ + Qs), juce::jmax (rw - 2.0f * d, 0.0f),
                    captionHeight };

    // Right column: routing, then Smooth and Stereo Pan.
    const int c = juce::jlimit (1, 18, LayoutShare::inFloat (S, 0.14f));
    const int Xr = m + Wc - S + c, Sr = juce::jmax (S - 2 * c, 0);
    // The split of the right column follows the display's lower edge, plus a margin, so the two
    // columns line up.
    const int yE = juce::jmin (Hu, T + D + juce::jlimit (1, 14, LayoutShare::inFloat (D, 0.12f)));
    const int E = yE - T;
    const int e1 = juce::jmin (E, juce::jlimit (1, 24, LayoutShare::inFloat (E, 0.12f)));
    const int E1 = E - e1;
    const int v = LayoutShare::inFloat (E1, 0.06f);
    routing.setBounds (Xr, T + v, Sr, juce::jmax (E1 - 2 * v, 0));

    const int F = Hu - yE;
    const int z = juce::jlimit (1, 12, LayoutShare::inFloat (F, 0.03f));
    const int F1 = juce::jmax (F - 2 * z, 0);
    const int y1 = yE + z;
    const int G = juce::jmin (F1, LayoutShare::inFloat (F1, 0.46f));
    const int G2 = juce::jmin (F1 - G, G);
    // Placed from the bottom, so the height the two groups leave over falls between them.
    const int y2 = y1 + F1 - G2;

    // Puts the label above its box with one pixel between them, if any height is left. At a height
    // of 50 with lh = 17, the box starts at y + 18 and is 32 high.
    const auto placeLabelled = [Xr, Sr] (juce::Label& label, juce::Component& box, int y, int height, float share)
    {
        const int lh = juce::jmin (height, LayoutShare::inFloat (height, share));
        const int gap = height - lh > 0 ? 1 : 0;
        label.setBounds (Xr, y, Sr, lh);
        box.setBounds (Xr, y + lh + gap, Sr, juce::jmax (height - lh - gap, 0));
    };
    placeLabelled (smoothLabel, knobs[smooth], y1, G, 0.34f);
    placeLabelled (spreadLabel, knobs[spread], y2, G2, 0.31f);

    // Must come after captionArea has been set: the caption is a finished path and does not follow
    // the new size by itself.
    updateRangeCaption();
}
