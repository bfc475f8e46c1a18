/*
 * Adds two filter knobs, an output gain knob and a response display to the shared delay panel. The
 * three settings named at the top tie the methods together: attachToState binds them between
 * beginAttach and finishAttach, and resetToDefaults writes their defaults under the same stems.
 * The display's two setters write into the knobs' sliders, so a drag and a knob turn take the same
 * route. The base's high-pass and low-pass knobs stay out of use, so attaching and each power
 * update leave both disabled.
 */
#include "gui/effects/units/delay/FX_FilterDLPnl.h"

#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxSettingRow.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
// Binding, exclusion and reset all go through these references, so a setting's stem and default
// can't drift apart between them.
constexpr const FxField& centreFrequency = FxFields::field ("F_B5_p");
constexpr const FxField& bandwidth = FxFields::field ("F_B5_q");
constexpr const FxField& outputGain = FxFields::field ("F_B5_r");

int truncated (double v) { return static_cast<int> (v); }
} // namespace

FX_FilterDLPnl::FX_FilterDLPnl (int effectType, FxDataHandler* data)
    : FX_DelayPanelBase (effectType, data), filterDisplay (FxFilterDispPanel::filterDelayOwner, data)
{
    applyEffectIdentity ("FILTER DLY", ".fxfiltdl", 0.75f, 1.95f);

    separatorLine.setFill (juce::Colour (0xff080808));
    displayBox.setFill (juce::Colour (0xff222222));
    addAndMakeVisible (separatorLine);
    addAndMakeVisible (displayBox);
    addAndMakeVisible (filterDisplay);

    const char* captions[] { "Freq", "Width" };
    const char* tooltips[] { "Sets the center frequency", "Controls the filter bandwidth" };

    for (size_t i = 0; i < filterLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, filterLabels[i], captions[i], juce::Colour (0xff4e4e4e),
                                      juce::Colour (0xffd0d0d0), 0.92f);

    for (size_t i = 0; i < filterKnobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, filterKnobs[i], captions[i], 0.65f, FxPanelSetup::unitKnobFont);
        filterKnobs[i].slider.setTooltip (tooltips[i]);
    }

    FxPanelSetup::setupUnitKnob (*this, outGainKnob, "OutGain", 0.65f, FxPanelSetup::unitKnobFont);
    outGainKnob.slider.setTooltip ("Sets the output gain level");
}

FX_FilterDLPnl::~FX_FilterDLPnl()
{
    // The body runs before any member is destroyed, so timer 0 is stopped while the controls still
    // exist.
    stopTimer (0);
}

void FX_FilterDLPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    attachDelayControls (unitTree, binder);

    const auto bind = [&] (KwModulatableKnob& knob, const FxField& f, juce::String (*valueText) (double)) {
        bindKnob (knob, binder, FxFields::stemOf (f), f.defaultValue, fxRangeOf (f), valueText);
    };

    bind (filterKnobs[0], centreFrequency, filterDelayFreqValueText);
    bind (filterKnobs[1], bandwidth, hundredFloorValueText);

    // No high-pass here, and the low-pass place shows the output gain.
    delayLabels[highPassColumn].setText ("---", juce::dontSendNotification);
    delayLabels[lowPassColumn].setText ("OutGain", juce::dontSendNotification);
    delayKnobs[highPassColumn].setEnabled (false);
    delayKnobs[lowPassColumn].setEnabled (false);

    bind (outGainKnob, outputGain, gainTwelveDbSignedValueText);
    outGainKnob.slider.getProperties().set ("biflag", 1.0);

    for (const auto* f : { &centreFrequency, &bandwidth, &outputGain })
        excludeSlotKeys (FxFields::stemOf (*f));

    finishAttach (rackTree, binder);
}

void FX_FilterDLPnl::resetToDefaults()
{
    // Called before the tree is checked: the check below guards only this panel's own three
    // settings.
    resetDelayDefaults();

    if (! unitTree.isValid())
        return;

    for (const auto* f : { &centreFrequency, &bandwidth, &outputGain })
        writeKnobDefault (FxFields::stemOf (*f), static_cast<double> (f->defaultValue));
}

void FX_FilterDLPnl::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    updateDelayPowerState();

    // Repeated after the shared update, so that whatever it did to these two, they end up disabled
    // even with Power on.
    delayKnobs[highPassColumn].setEnabled (false);
    delayKnobs[lowPassColumn].setEnabled (false);

    for (auto& knob : filterKnobs)
        knob.setEnabled (on);

    outGainKnob.setEnabled (on);

    for (auto& label : filterLabels)
        label.setEnabled (on);

    filterDisplay.setVisible (on);
}

void FX_FilterDLPnl::setHorizontalFromDisplay (double value)
{
    // Sent synchronously, so the slider's listeners have run before the display's call returns.
    filterKnobs[0].slider.setValue (value, juce::sendNotificationSync);
}

void FX_FilterDLPnl::setVerticalFromDisplay (double value)
{
    filterKnobs[1].slider.setValue (value, juce::sendNotificationSync);
}

void FX_FilterDLPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    const auto section = layoutDelayPart (separatorLine);

    // A hidden knob keeps the bounds the shared layout gave it, and the gain knob takes them over.
    delayKnobs[lowPassColumn].setVisible (false);
    outGainKnob.setBounds (delayKnobs[lowPassColumn].getBounds());

    const int fx = section.getX(), y = section.getY(), fw = section.getWidth(), h = section.getHeight();

    const int bh = juce::jmin (h, truncated (h * 0.65));
    // The gap under the box is 7% of bh, held to 1 to 8 pixels and to bh itself, so the height
    // can't go negative. With h = 100, bh is 65, the gap 4 (from 4.55) and the box 61; the knobs
    // get the remaining 35.
    const int boxHeight = bh - juce::jmin (bh, juce::jlimit (1, 8, truncated (bh * 0.07)));
    const juce::Rectangle<int> box (fx, y, fw, boxHeight);
    juce::Path boxPath;
    boxPath.addRoundedRectangle (box.toFloat(), 2.0f);
    displayBox.setPath (boxPath);

    // The display's vertical inset follows the area's width, not its height.
    filterDisplay.setBounds (box.reduced (juce::jmax (1, truncated (fw * 0.03)), truncated (fw * 0.1)));

    placeKnobPair (section, y + bh, h - bh, filterLabels.data(), filterKnobs.data(), true);
}
