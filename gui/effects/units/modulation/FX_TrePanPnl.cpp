/*
 * Runs a panel in which two rate knobs, one free and one in note values, share one place, with the
 * sync toggle choosing which is visible. attachToState binds both and then sets their visibility
 * from the stored sync state. Later changes of the toggle arrive in valueChanged and changes of
 * the note-value kind in handleCommandMessage. Turning sync on and changing the kind both start
 * the same timer, whose single tick rewrites the synced rate's text. The knob table, the labels
 * and the knobs are all indexed by the Knob enum, while resized alone maps them to their places on
 * screen.
 */
#include "gui/effects/units/modulation/FX_TrePanPnl.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/rack/KwRackHost.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxSettingRow.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
using Row = FxSettingRow;

// In the order of FX_TrePanPnl::Knob, which is also the key order of a reset.
const Row knobRows[FX_TrePanPnl::numKnobs] {
    { "Rate", &FxFields::field ("F_C7_c"), "Sets the modulation speed", tremRateValueText },
    { "Depth", &FxFields::field ("F_C7_d"), "Sets the modulation depth", percentValueText },
    { "StartPos", &FxFields::field ("F_C7_e"), "Controls the start phase of the modulation signal", hundredValueText },
    { "L-R Ofst", &FxFields::field ("F_C7_f"), "Controls the offset of modulation signal between left and right",
      hundredValueText },
    { "Shape", &FxFields::field ("F_C7_g"), "Controls the shape of the modulation signal", hundredValueText },
    { "Gain", &FxFields::field ("F_C7_l"), "Sets output gain", gainTwelveDbSignedValueText },
};

// These four settings are outside knobRows, so the loops over that table miss them and attaching
// and resetting must name each one. The synced rate has a knob but no label of its own.
constexpr const FxField& syncedRate = FxFields::field ("F_C7_k");
constexpr const FxField& wave = FxFields::field ("F_C7_h");
constexpr const FxField& syncSetting = FxFields::field ("F_C7_i");
constexpr const FxField& clockSetting = FxFields::field ("F_C7_j");

juce::String stemOf (const Row& row) { return FxFields::stemOf (*row.setting); }
const juce::Colour labelBackground (0xff4e4e4e), captionColour (0xffd0d0d0);
} // namespace

// The display receives this panel while it is still being constructed: the members declared before
// display exist, but nothing in the body below has run yet.
FX_TrePanPnl::FX_TrePanPnl (int effectType, FxDataHandler* data)
    : FX_UnitPanelBase (effectType, data), display (this, data)
{
    applyEffectIdentity ("TREPAN", ".fxtp", 0.85f, 1.1f);

    // Stacked from the back: the display's box, the display, the selectors, the captions, sync,
    // then the knobs.
    displayBox.setFill (palette->colours[7]);
    displayBox.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (displayBox);
    addAndMakeVisible (display);

    addAndMakeVisible (clockTypeButton);
    clockTypeButton.setButtonColour (labelBackground);
    clockTypeButton.setColourProperties();

    addAndMakeVisible (waveButton);

    for (size_t i = 0; i < knobLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, knobLabels[i], knobRows[i].caption, labelBackground, captionColour, 0.88f);

    // The sync toggle wears the waveform buttons' grey.
    FxPanelSetup::effectPanelAddSyncToggle (*this, syncToggle, "sync", "BPM sync");
    // This local hides the setting of the same name for the rest of the constructor; here it is
    // the selector's first button, from which the toggle copies its looks once.
    const auto& wave = waveButton.getButton (0);
    for (auto id : { juce::TextButton::buttonOnColourId, juce::TextButton::buttonColourId,
                     juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        syncToggle.setColour (id, wave.findColour (id));
    // A property that the button does not have would be copied as an empty value.
    for (auto* property : { "bgcolor", "outlinecolor" })
        syncToggle.getProperties().set (property, wave.getProperties()[property]);
    syncToggle.getToggleStateValue().addListener (this);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, knobs[i], knobRows[i].caption, 0.65f, FxPanelSetup::unitKnobFont);
        knobs[i].slider.setTooltip (knobRows[i].tooltip);
    }

    // Set up after the six knobs because it shares the free rate knob's bounds; updateSyncControls
    // keeps just one of the two visible.
    FxPanelSetup::setupUnitKnob (*this, syncedRateKnob, "STime", 0.65f, FxPanelSetup::unitKnobFont);

    updateTitleColour();
}

FX_TrePanPnl::~FX_TrePanPnl()
{
    // Both ways back into the panel, the timer and the toggle's listener, are cut here while the
    // members they use still exist.
    stopTimer (redrawTimer);
    syncToggle.getToggleStateValue().removeListener (this);
}

void FX_TrePanPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    const juce::NormalisableRange<double> unit (0.0, 1.0);
    for (size_t i = 0; i < knobs.size(); ++i)
        bindKnob (knobs[i], binder, stemOf (knobRows[i]), knobRows[i].setting->defaultValue, unit, knobRows[i].valueText);
    // Gain reads as a signed dB value, so its arc is drawn from the centre; it is the one knob of
    // this panel with the flag.
    knobs[gainKnob].slider.getProperties().set ("biflag", 1.0);

    waveButton.bindToState (unitTree, binder, keyPrefix + FxFields::valueKeyOf (wave), static_cast<int> (wave.defaultValue));
    binder->bindToggle (unitTree, keyPrefix + FxFields::valueKeyOf (syncSetting), syncSetting.defaultValue > 0.5f, &syncToggle);
    clockTypeButton.bindToState (unitTree, binder, keyPrefix + FxFields::valueKeyOf (clockSetting),
                                 static_cast<int> (clockSetting.defaultValue));

    // The synced knob's slots are the free rate's; its own slot keys stay unbound.
    bindKnob (syncedRateKnob, binder, FxFields::stemOf (syncedRate), syncedRate.defaultValue,
              fxRangeOf (syncedRate), nullptr, stemOf (knobRows[rateKnob]));
    // The text depends on the knob's value and on the selected kind, so the function ignores its
    // argument and reads both controls. The slider cannot notice a change of kind by itself, which
    // is why the timer calls updateText.
    syncedRateKnob.slider.textFromValueFunction = [this] (double) { return syncedRateText(); };
    syncedRateKnob.slider.updateText();

    // The synced rate needs no entry here, as its slots are those of Rate, which the table covers.
    for (const auto& row : knobRows)
        excludeSlotKeys (stemOf (row));

    finishAttach (rackTree, binder);

    // The toggle tells its listeners later, and not at all when the stored state is the one
    // it had: the knobs follow the stored sync now.
    updateSyncControls();
}

void FX_TrePanPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    writeKnobDefault (stemOf (knobRows[rateKnob]), static_cast<double> (knobRows[rateKnob].setting->defaultValue));
    writeKnobDefault (FxFields::stemOf (syncedRate), static_cast<double> (syncedRate.defaultValue));
    // Starts at 1 because Rate is already written above, with the synced rate placed right after
    // it.
    for (size_t i = depthKnob; i < knobs.size(); ++i)
        writeKnobDefault (stemOf (knobRows[i]), static_cast<double> (knobRows[i].setting->defaultValue));

    for (const auto* setting : { &wave, &syncSetting, &clockSetting })
        writeDefault (FxFields::valueKeyOf (*setting), static_cast<double> (setting->defaultValue));
}

void FX_TrePanPnl::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    setBodyEnabled (on);
    display.setVisible (on);
}

juce::String FX_TrePanPnl::syncedRateText() const
{
    return tremVerbSyncNoteValueText (syncedRateKnob.slider.getValue(), clockTypeButton.getCurrentIndex());
}

// Changes visibility only, never bounds, so it can be called at any time and as often as needed
// without a new layout.
void FX_TrePanPnl::updateSyncControls()
{
    const bool synced = syncToggle.getToggleState();
    syncedRateKnob.setVisible (synced);
    clockTypeButton.setVisible (synced);
    knobs[rateKnob].setVisible (! synced);

    // Starting a timer that is already running restarts its wait, so several quick changes end in
    // one redraw.
    if (synced)
        startTimer (redrawTimer, 150);
}

void FX_TrePanPnl::valueChanged (juce::Value& value)
{
    // A Value is a handle, so the toggle's is recognised by its shared source, not by the address
    // of the argument. The early return skips the rack's layout, since swapping the knobs changes
    // no size.
    if (value.refersToSameSourceAs (syncToggle.getToggleStateValue()))
    {
        updateSyncControls();
        return;
    }

    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->layOutRack();
}

void FX_TrePanPnl::handleCommandMessage (int commandId)
{
    // Other command ids are ignored. The selected kind is not read here but when the timer fires.
    if (commandId == ClockTypeButton2::clockChangedCommand)
        startTimer (redrawTimer, 100);
}

void FX_TrePanPnl::timerCallback (int timerId)
{
    if (timerId != redrawTimer)
        return;

    // The timer would repeat, so it is stopped on its first tick to make it a single delayed
    // redraw.
    stopTimer (redrawTimer);
    syncedRateKnob.slider.updateText();
    syncedRateKnob.slider.repaint();
}

void FX_TrePanPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    const auto body = FxPanelSetup::layoutBandOverKnobs (bodyArea, 0.26f, 0.12f, 0.05f);

    // Top row: sync over its note-value kind, the waveform square, then the display's box.
    auto top = body.band;
    const int th = top.getHeight();
    const float f = static_cast<float> (th);

    const auto syncCell = top.removeFromLeft (LayoutShare::inFloat (th, 1.15f));
    const int s = syncCell.getWidth();
    const int sh = LayoutShare::inFloat (th, 0.55f);
    const int inset = LayoutShare::inFloat (s, 0.07f);
    // The toggle takes the part of the cell above sh. With th 40 and sh 22 it is 18 px high; a
    // kindGap of 3 then puts the kind button 21 px down and 19 px high, ending exactly at the
    // band's bottom. The jmax keeps the width from going negative in a very narrow cell.
    syncToggle.setBounds (syncCell.getX() + inset, syncCell.getY(), juce::jmax (s - 2 * inset, 0), th - sh);
    const int kindGap = LayoutShare::inFloat (sh, 0.16f);
    clockTypeButton.setBounds (syncCell.getX(), syncCell.getY() + th - sh + kindGap, s, sh - kindGap);

    top.removeFromLeft (LayoutShare::inFloat (th, 0.08f));
    // Going through float and back leaves th unchanged, so the selector is a square as high as the
    // band.
    waveButton.setBounds (top.removeFromLeft (static_cast<int> (f)));
    top.removeFromLeft (LayoutShare::inFloat (th, 0.1f));

    // By now top is what the cuts from the left have spared, so the box takes all the remaining
    // width.
    juce::Path box;
    box.addRoundedRectangle (top.toFloat(), 2.0f);
    displayBox.setPath (box);

    const int d = LayoutShare::inFloat (th, 0.06f);
    // The display is inset by d on each side; both sizes stop at 0 when the panel is too small for
    // the inset.
    display.setBounds (top.getX() + d, top.getY() + d, juce::jmax (top.getWidth() - 2 * d, 0),
                       juce::jmax (top.getHeight() - 2 * d, 0));

    // Rate, Depth, Shape above; StartPos, L-R Ofst, Gain below.
    const Knob order[] { rateKnob, depthKnob, shapeKnob, startKnob, offsetKnob, gainKnob };
    juce::Label* captions[numKnobs];
    KwModulatableKnob* placed[numKnobs];
    // Maps places to knobs: place 2, at the upper right, gets Shape (index 4), and place 3, at the
    // lower left, gets StartPos (index 2). The order list must name every knob, or the last
    // pointers would stay unset.
    for (size_t i = 0; i < std::size (order); ++i)
    {
        captions[i] = &knobLabels[static_cast<size_t> (order[i])];
        placed[i] = &knobs[static_cast<size_t> (order[i])];
    }
    FxPanelSetup::layoutKnobRows (body.knobs, 3, 0.299f, 0.04f, captions, placed);
    // Copied after the rows are laid out, and also while the knob is hidden, so that the sync
    // toggle can swap the two without a layout.
    syncedRateKnob.setBounds (knobs[rateKnob].getBounds());
}
