/*
 * Puts the shared reverb controls in a left column and a tremolo section to the right of it.
 * Attaching binds both parts to the unit's tree, then the stored sync state decides which of two
 * overlapping rate knobs shows. Later changes of the sync toggle or the note-value kind arrive in
 * valueChanged, which swaps the knobs and starts a short timer, so the synced text is redrawn once
 * the selector has caught up. Layout places the reverb first, because the tremolo box and knobs
 * take their heights and rows from it.
 */
#include "gui/effects/units/reverb/FX_TremVerbPnl.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/rack/KwRackHost.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxSettingRow.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
constexpr int redrawTimer = 0;
constexpr const FxField& position = FxFields::field ("F_H2_m");
constexpr const FxField& rate = FxFields::field ("F_H2_n");
constexpr const FxField& depth = FxFields::field ("F_H2_o");
constexpr const FxField& syncedRate = FxFields::field ("F_H2_p");
constexpr const FxField& syncSetting = FxFields::field ("F_H2_q");
constexpr const FxField& clockSetting = FxFields::field ("F_H2_r");
// The synced rate's reset value reads "1/2"; a new unit and a double-click give its default "1/4".
constexpr float syncedRateReset = 3.0f;

const juce::Colour labelBackground (0xff4e4e4e), captionColour (0xffd0d0d0);
} // namespace

FX_TremVerbPnl::FX_TremVerbPnl (int effectType, FxDataHandler* data)
    : FX_UnitPanelBase (effectType, data)
{
    applyEffectIdentity ("TREMVERB", ".fxtremvrb", 0.8f, 1.57f);

    const auto boxColour = palette->colours[7];

    // Behind every control of the panel.
    separator.setFill (juce::Colour (0xff080808));
    boxBackground.setFill (boxColour);

    for (auto* shape : { &separator, &boxBackground })
    {
        shape->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*shape);
    }

    reverb.setUp (*this);

    addAndMakeVisible (prePostButton);
    prePostButton.setButtonTexts ("Pre", "Post");
    const juce::String prePostTip ("Tremolo effect will be applied into pre or post reverb process");
    prePostButton.setButtonTooltips (prePostTip, prePostTip);

    addAndMakeVisible (clockTypeButton);

    FxPanelSetup::setupUnitLabel (*this, tremoloLabel, "Tremolo", boxColour, captionColour, 0.65f);
    tremoloLabel.setJustificationType (juce::Justification::centred);

    const char* captions[] { "Rate", "Depth" };
    const char* names[] { "Mod Rate", "Mod Depth" };
    const char* tooltips[] { "Sets the tremolo speed", "Sets the tremolo depth" };

    for (size_t i = 0; i < tremoloLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, tremoloLabels[i], captions[i], labelBackground, captionColour, 0.83f);

    for (size_t i = 0; i < tremoloKnobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, tremoloKnobs[i], names[i], 0.65f, FxPanelSetup::unitKnobFont);
        tremoloKnobs[i].slider.setTooltip (tooltips[i]);
    }

    FxPanelSetup::setupUnitKnob (*this, syncedRateKnob, "Mod S-Rate", 0.65f, FxPanelSetup::unitKnobFont);
    syncedRateKnob.slider.setTooltip ("Sets the tremolo speed");

    FxPanelSetup::effectPanelAddSyncToggle (*this, syncToggle, "sync", "BPM sync");
    syncToggle.getToggleStateValue().addListener (this);

    updateTitleColour();
}

FX_TremVerbPnl::~FX_TremVerbPnl()
{
    // The toggle, the mirror and the knob that the timer redraws are members, so they still exist
    // here and can be let go of before they are destroyed.
    stopTimer (redrawTimer);
    clockTypeMirror.removeListener (this);
    syncToggle.getToggleStateValue().removeListener (this);
}

void FX_TremVerbPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    reverb.bind (*this, *binder);
    // The selector binds at index 0, the position's default.
    static_assert (FxFields::defaultOf ("F_H2_m0") == 0.0f);
    prePostButton.bindToState (unitTree, binder, keyPrefix + FxFields::valueKeyOf (position));

    bindKnob (tremoloKnobs[rateKnob], binder, FxFields::stemOf (rate), rate.defaultValue, fxRangeOf (rate), tremRateValueText);
    bindKnob (tremoloKnobs[depthKnob], binder, FxFields::stemOf (depth), depth.defaultValue, fxRangeOf (depth),
              percentValueText);

    // The value goes under the synced rate's own key, while the last argument points the
    // modulation slots at the free rate's stem. No value text is passed, because the text depends
    // on the note-value kind as well as on the knob.
    bindKnob (syncedRateKnob, binder, FxFields::stemOf (syncedRate), syncedRate.defaultValue, fxRangeOf (syncedRate), nullptr,
              FxFields::stemOf (rate));
    // Capturing this is sound because the slider is a member and ends with the panel. Assigning
    // the function does not refresh the text by itself, hence the updateText after it.
    syncedRateKnob.slider.textFromValueFunction = [this] (double) { return syncedRateText(); };
    syncedRateKnob.slider.updateText();

    binder->bindToggle (unitTree, keyPrefix + FxFields::valueKeyOf (syncSetting), syncSetting.defaultValue > 0.5f,
                        &syncToggle);
    clockTypeButton.bindToState (unitTree, binder, keyPrefix + FxFields::valueKeyOf (clockSetting),
                                 static_cast<int> (clockSetting.defaultValue));

    // referTo shares the source that the selector's value has at this moment, so it comes after
    // bindToState. Were that value pointed elsewhere later, the mirror would stay on the old
    // source.
    clockTypeMirror.referTo (clockTypeButton.getValueSlider().getValueObject());
    clockTypeMirror.addListener (this);

    // The synced knob's slots are the free rate's "n" slots; "p1" .. "p4" stay unbound.
    excludeSlotKeys (FxFields::stemOf (rate));
    excludeSlotKeys (FxFields::stemOf (depth));

    // The toggle's value tells its listeners later, and not at all when the stored state is
    // the one it had: the knobs follow the stored sync now.
    updateSyncControls();
    finishAttach (rackTree, binder);
    // Gives the selector time to settle on the stored kind, then redraws the synced text once.
    startTimer (redrawTimer, 100);
}

void FX_TremVerbPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    FxReverbControls::writeDuckDefaults (*this);
    for (const auto* f : { &position, &syncSetting, &clockSetting })
        writeDefault (FxFields::valueKeyOf (*f), static_cast<double> (f->defaultValue));
    reverb.writeDefaults (*this);
    // Both rates are written whichever knob is showing, so switching sync after a reset also finds
    // a reset value.
    writeKnobDefault (FxFields::stemOf (rate), static_cast<double> (rate.defaultValue));
    writeKnobDefault (FxFields::stemOf (depth), static_cast<double> (depth.defaultValue));
    writeKnobDefault (FxFields::stemOf (syncedRate), static_cast<double> (syncedRateReset));
}

void FX_TremVerbPnl::updatePowerState()
{
    // Both rate knobs, the hidden one too, follow Power.
    setBodyEnabled (powerButton.getToggleState());
}

juce::String FX_TremVerbPnl::syncedRateText() const
{
    // The kind is read from the selector, not from the stored value, so the text is right only
    // after the selector has followed a change. The delayed redraws exist for this reason.
    return tremVerbSyncNoteValueText (syncedRateKnob.slider.getValue(), clockTypeButton.getCurrentIndex());
}

void FX_TremVerbPnl::updateSyncControls()
{
    const bool synced = syncToggle.getToggleState();
    // The two rate knobs have the same bounds, so exactly one of them may be visible at a time.
    syncedRateKnob.setVisible (synced);
    clockTypeButton.setVisible (synced);
    tremoloKnobs[rateKnob].setVisible (! synced);
}

void FX_TremVerbPnl::valueChanged (juce::Value& value)
{
    // JUCE passes listeners a copy of the Value, so the sources are compared; comparing addresses
    // would not match.
    if (value.refersToSameSourceAs (syncToggle.getToggleStateValue()) || value.refersToSameSourceAs (clockTypeMirror))
    {
        updateSyncControls();

        // The selector shows a new kind 100 ms after its value changes; redraw after that.
        if (syncToggle.getToggleState())
            startTimer (redrawTimer, 150);

        // The swap changes visibility only and leaves the bounds as they are, so the rack needs no
        // new layout.
        return;
    }

    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->layOutRack();
}

void FX_TremVerbPnl::handleCommandMessage (int commandId)
{
    if (commandId != ClockTypeButton2::clockChangedCommand)
        return;

    // A change of kind leaves the slider's value alone, so the slider has no cause to rebuild its
    // text. Without this call a "1/4" would stay on screen after a switch to triplets, where it
    // should read "1/4T".
    syncedRateKnob.slider.updateText();
    syncedRateKnob.slider.repaint();
}

void FX_TremVerbPnl::timerCallback (int timerId)
{
    if (timerId != redrawTimer)
        return;

    // JUCE timers repeat until stopped; without this the redraw would run again at every interval.
    stopTimer (redrawTimer);
    syncedRateKnob.slider.updateText();
    syncedRateKnob.slider.repaint();
}

void FX_TremVerbPnl::resized()
{
    layoutTitleBar();

    // While minimised, the controls below the title bar keep the bounds of the last full layout.
    if (minimiseButton.getToggleState())
        return;

    const int m = juce::jlimit (1, 12, LayoutShare::inFloat (bodyArea.getHeight(), 0.03f));
    const auto inner = bodyArea.reduced (m);

    // The reverb column's width follows the height; the gap holds the separator line.
    const int lw = juce::jmin (inner.getWidth(), LayoutShare::inFloat (inner.getHeight(), 1.09524f));
    // An inner area 400 wide and 200 high gives the reverb 219, leaving 181: a gap of 24 and 157
    // for the tremolo. When the area is narrower than the height asks for, the reverb takes all of
    // it, and the gap and tremolo width become 0.
    const int rest = inner.getWidth() - lw;
    const int gap = LayoutShare::inFloat (rest, 0.135f);
    const int tremoloX = inner.getX() + lw + gap;
    const int tremoloWidth = rest - gap;

    juce::Path line;
    // A line half a pixel wide, centred in the gap by the 0.25 taken off: with a column of 219 and
    // a gap of 24 it runs from 230.75 to 231.25.
    line.addRectangle (static_cast<float> (inner.getX() + lw) + static_cast<float> (gap) * 0.5f - 0.25f,
                       static_cast<float> (inner.getY()), 0.5f, static_cast<float> (inner.getHeight()));
    separator.setPath (line);

    // Has to run before the tremolo part is placed: the band height sizes the tremolo box, and the
    // knob rows below are read back from the reverb's bounds.
    const auto placed = reverb.layOut (inner.withWidth (lw), FxReverbControls::tremVerbShares);
    const int th = placed.bandHeight;
    const juce::Rectangle<int> tremoloBox (tremoloX, inner.getY(), tremoloWidth, th);

    juce::Path boxes;
    for (const auto& box : { placed.decayBox, placed.duckBox, tremoloBox })
        boxes.addRoundedRectangle (box.toFloat(), 2.0f);
    boxBackground.setPath (boxes);

    // Tremolo box: caption and Pre/Post above, sync and the note-value kind below.
    auto area = tremoloBox.reduced (LayoutShare::inFloat (th, 0.08f));
    const int areaWidth = area.getWidth();
    // removeFromTop shrinks area as it cuts, so what is left afterwards is the lower row.
    auto upper = area.removeFromTop (LayoutShare::inFloat (area.getHeight(), 0.46f))
                     .reduced (LayoutShare::inFloat (areaWidth, 0.01f), 0);
    prePostButton.setBounds (upper.removeFromRight (LayoutShare::inFloat (upper.getWidth(), 0.52f)));
    upper.removeFromRight (1);
    tremoloLabel.setBounds (upper);

    area.removeFromTop (juce::jmax (LayoutShare::inFloat (area.getHeight(), 0.1f), 1));
    const int lowerHeight = area.getHeight();
    // The sync toggle's width comes from the row's height, so it keeps its proportions when the
    // panel gets wider, and the note-value selector takes up the remaining width.
    const auto syncArea = area.removeFromLeft (LayoutShare::inFloat (lowerHeight, 0.9f));
    syncToggle.setBounds (syncArea.reduced (LayoutShare::inFloat (syncArea.getWidth(), 0.1f)));
    area.removeFromLeft (LayoutShare::inFloat (lowerHeight, 0.12f));
    clockTypeButton.setBounds (area.reduced (0, LayoutShare::inFloat (lowerHeight, 0.14f)));

    // Under the tremolo box, level with the reverb rows; a reverb column wide, but never
    // wider than the tremolo part.
    const int knobWidth = juce::jmin (placed.knobWidth, tremoloWidth);
    // Centres the knob under the box: with the box at 243, 157 wide, and a knob 60 wide, this is
    // 243 + 78 - 30 = 291.
    const int knobX = tremoloX + tremoloWidth / 2 - knobWidth / 2;
    const auto& upperLabel = reverb.knobLabels[FxReverbControls::preDelayKnob];
    const auto& lowerLabel = reverb.knobLabels[FxReverbControls::hpKnob];
    const auto& upperKnob = reverb.knobs[FxReverbControls::preDelayKnob];
    const auto& lowerKnob = reverb.knobs[FxReverbControls::hpKnob];

    // The y is the upper reverb caption's, but the height is the lower one's, because layOut
    // shortens the upper captions by a small gap and the lower ones not.
    tremoloLabels[rateKnob].setBounds (knobX, upperLabel.getY(), knobWidth, lowerLabel.getHeight());
    tremoloKnobs[rateKnob].setBounds (knobX, upperKnob.getY(), knobWidth, lowerKnob.getHeight());
    // Same bounds as the free rate knob, so the swap in updateSyncControls happens in place.
    syncedRateKnob.setBounds (tremoloKnobs[rateKnob].getBounds());
    tremoloLabels[depthKnob].setBounds (knobX, lowerLabel.getY(), knobWidth, lowerLabel.getHeight());
    tremoloKnobs[depthKnob].setBounds (knobX, lowerKnob.getY(), knobWidth, lowerKnob.getHeight());
}
