/*
 * Groups a waveform button, a rate control, a depth box and a toggle over one set of "A2_" keys in
 * the filter tree. After attachToState() has bound them, loading and resetting work through the
 * controls themselves with notifications on, so the bound state follows from the controls. The two
 * differ in their fallbacks: a key missing from a loaded tree reads 0, while a reset uses the
 * class's default constants. The waveform is set with an asynchronous notification, so its
 * listeners hear of it after the call has returned.
 */
#include "gui/filter/Filter_ResoLfoCtrlPanel.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/controls/FilterPanelStyle.h"
#include "gui/filter/Filter_SvfCtrlPanel.h"
#include "gui/filter/Filter_ResoEnvCtrlPanel.h"

#include <cmath>

Filter_ResoLfoCtrlPanel::Filter_ResoLfoCtrlPanel()
{
    const juce::Colour strip (0xff3e3e3e);

    addAndMakeVisible (separator);
    separator.setFill (juce::Colour (0xff606060));

    addAndMakeVisible (waveform);
    waveform.setBackgroundColour (strip);

    addAndMakeVisible (rate);
    rate.setStripColours (strip, juce::Colour (0xff2f2f2f));

    addAndMakeVisible (title);
    setUpFilterLabel (title, labelLook.get(), "LFO", strip, 0.85);
    // Set after the common label setup, so that the vertical look replaces the ordinary one.
    title.setLookAndFeel (&verticalLook.get());
    title.getProperties().set ("fontsize", 1.3);
    title.getProperties().set ("fontface", "Medium");

    addAndMakeVisible (amountLabel);
    setUpFilterLabel (amountLabel, labelLook.get(), "Amt", strip, 0.65);
    amountLabel.setJustificationType (juce::Justification::centredLeft);

    addAndMakeVisible (depth);
    depth.slider.setName ("Amount");
    setUpStripNumberBox (depth);
    depth.slider.setTooltip ("Sets the LFO depth");

    addAndMakeVisible (bipolar);
    bipolar.setLookAndFeel (&buttonLook.get());
    bipolar.setClickingTogglesState (true);
    bipolar.setTooltip ("Bipolar switch, output signal becomes -1 ~ +1 range");
    bipolar.getProperties().set ("outlinecolor", "ff828282");
    bipolar.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
    bipolar.setColour (juce::TextButton::buttonColourId, strip);
    bipolar.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa0a0a0));
    bipolar.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff4e4e4e));
}

Filter_ResoLfoCtrlPanel::~Filter_ResoLfoCtrlPanel()
{
    // The look pointers are declared after these controls and are therefore released before them.
    // Without this step a control could outlive the look it still refers to.
    bipolar.setLookAndFeel (nullptr);
    amountLabel.setLookAndFeel (nullptr);
    title.setLookAndFeel (nullptr);
}

void Filter_ResoLfoCtrlPanel::attachToState (juce::ValueTree filterTree, StateBinder* binder)
{
    // The key forms differ: the waveform and the toggle take a complete key, the rate control a
    // prefix, and the depth box a stem that loadFromState() reads as "A2_p0".
    waveform.attachToState (filterTree, binder, "A2_r0");
    rate.attachToState (filterTree, binder, "A2_", syncDefault, syncRateDefault, freeRateMaximum, freeRateDefault);
    depth.bindToState (filterTree, binder, "A2_p", depthDefault, { 0.0, 1.0 });
    depth.slider.getProperties().set ("biflag", 1.0);
    depth.slider.textFromValueFunction = signedPercentValueText;
    depth.slider.updateText();
    // Without a binder the toggle still works on screen but is not tied to "A2_y0".
    if (binder != nullptr)
        binder->bindToggle (filterTree, "A2_y0", false, &bipolar);
}

void Filter_ResoLfoCtrlPanel::loadFromState (const juce::ValueTree& bp3Tree)
{
    const auto read = [&bp3Tree] (const char* key) { return loadedNumber (bp3Tree, key, 0.0); };

    // Truncated as a double: the slider clamps it, and a huge value cannot overflow a conversion.
    waveform.getValueSlider().setValue (std::trunc (read ("A2_r0")), juce::sendNotificationAsync);
    depth.setValueClearingModulation (static_cast<float> (read ("A2_p0")));
    bipolar.setToggleState (read ("A2_y0") > 0.5, juce::sendNotification);

    // All four are read before the first rate control is touched, so a notification from one
    // cannot change what is read for the next.
    const double freeRate = read ("A2_k0"), syncRate = read ("A2_j0"), clock = read ("A2_i0"), sync = read ("A2_h0");
    rate.syncButton.setToggleState (sync > 0.5, juce::sendNotification);
    // Clamped first, then truncated: 1.9 selects 1, 7 selects 2 and -3 selects 0.
    rate.clockType.selectIndex (static_cast<float> (std::trunc (juce::jlimit (0.0, 2.0, clock))));
    rate.syncRateKnob.setValueClearingModulation (static_cast<float> (syncRate));
    rate.freeRateKnob.setValueClearingModulation (static_cast<float> (freeRate));
}

void Filter_ResoLfoCtrlPanel::resetControls()
{
    // Sets the controls with notification instead of writing the tree, the same route a load
    // takes.
    bipolar.setToggleState (false, juce::sendNotification);
    waveform.getValueSlider().setValue (0.0, juce::sendNotificationAsync);
    depth.setValueClearingModulation (depthDefault);
    rate.syncButton.setToggleState (syncDefault, juce::sendNotification);
    rate.syncRateKnob.setValueClearingModulation (static_cast<float> (syncRateDefault));
    rate.freeRateKnob.setValueClearingModulation (freeRateDefault);
}

void Filter_ResoLfoCtrlPanel::refreshModSlots()
{
    for (auto* knob : { &rate.syncRateKnob, &rate.freeRateKnob, &depth })
        for (int s = 0; s < knob->visibleModSlots; ++s)
            knob->getModSlot (s).connectToEditorState();
}

void Filter_ResoLfoCtrlPanel::resized()
{
    const int Wi = juce::jmax (getWidth() - 2, 0), Hi = juce::jmax (getHeight() - 2, 0);

    // This margin is taken off the right side; the title starts at the left edge.
    const int g = Wi - juce::jmin (Wi, juce::jlimit (1, 16, LayoutShare::inFloat (Wi, 0.03f)));
    const int Lw = juce::jmin (g, LayoutShare::inFloat (g, 0.08f));
    title.setBounds (1, 1, Lw, Hi);

    int m = g - Lw;
    const int a = juce::jmin (m, juce::jlimit (1, 16, LayoutShare::inFloat (m, 0.03f)));
    // The separator's x position. The controls start b further right, at X, and share the width M.
    const int s = a + Lw + 1;
    juce::Path line;
    line.addRectangle (static_cast<float> (s), 1.0f, 1.0f, static_cast<float> (Hi));
    separator.setPath (line);
    m -= a;

    const int b = juce::jmin (m, juce::jlimit (1, 16, LayoutShare::inFloat (m, 0.05f)));
    const int X = s + b;
    const int M = juce::jmax (m - b, 0);

    const int t = juce::jmin (Hi, juce::jlimit (1, 10, LayoutShare::inFloat (Hi, 0.045f)));
    const int R = juce::jmin (Hi - t, LayoutShare::inFloat (Hi - t, 0.33f));

    const int F = juce::jmin (M, LayoutShare::inFloat (M, 0.15f));
    const int Ws = M - F;
    const int i = LayoutShare::inFloat (Ws, 0.06f);
    waveform.setBounds (X + i, t + 1, juce::jmax (Ws - 2 * i, 0), juce::jmax (R, 0));

    // A quarter of the row is left free above and below, so the toggle takes about the middle half
    // of the waveform's height.
    const int q = LayoutShare::inFloat (R, 0.25f);
    bipolar.setBounds (X + M - F, t + 1 + q, juce::jmax (F, 0), juce::jmax (R - 2 * q, 0));

    const int r2 = Hi - t - R;
    // This vertical gap scales with the width M, not the height, and is cut to the height that is
    // left.
    const int c = juce::jmin (r2, juce::jlimit (1, 24, LayoutShare::inFloat (M, 0.08f)));
    const int Y = t + R + 1 + c;
    const int Rw = juce::jmin (M, LayoutShare::inFloat (M, 0.53f));
    const int Rh = juce::jmax (r2 - c, 0);
    rate.setBounds (X, Y, Rw, Rh);

    const int mRest = M - Rw;
    const int Aw = juce::jmin (mRest, LayoutShare::inFloat (mRest, 0.88f));
    // The column is placed from the right edge, so the unused part of mRest separates it from the
    // rate control.
    const int Ax = X + M - Aw;
    const int k = juce::jmin (Rh, juce::jlimit (1, 24, LayoutShare::inFloat (Rh, 0.1f)));
    const int Lh = juce::jmin (Rh - k, LayoutShare::inFloat (Rh - k, 0.3f));
    amountLabel.setBounds (Ax, Y + k, juce::jmax (Aw, 0), juce::jmax (Lh, 0));
    // The gap under the label scales with the label's height; the depth box takes the rest, down
    // to the lower edge of the rate control.
    const int d = juce::jmin (Rh - k - Lh, juce::jlimit (1, 8, LayoutShare::inFloat (Lh, 0.1f)));
    depth.setBounds (Ax, Y + k + Lh + d, juce::jmax (Aw, 0), juce::jmax (Rh - k - Lh - d, 0));
}
