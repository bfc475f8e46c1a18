/*
 * Adds the tape stop's own free time knob and caption to the shared trigger controls and gives
 * them their state keys, defaults and places. Attaching binds the free knob, then the shared
 * controls, and last applies the sync and lane rules to the bound state. Layout hands one
 * shrinking area from row to row, so the order of the cuts decides where everything lands.
 */
#include "gui/effects/units/time/FX_TapeStopPnl.h"

#include "gui/controls/LayoutShare.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxSettingRow.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
constexpr const FxField& timeField = FxFields::field ("F_J0_c");     // starts at "735 ms"
constexpr const FxField& syncNoteField = FxFields::field ("F_J0_d"); // starts at "1/4"
const char* const timeTooltip = "Sets the amout of time until tape reel stops";
} // namespace

FX_TapeStopPnl::FX_TapeStopPnl (int effectType, FxDataHandler* data)
    : FX_TriggerPanelBase (effectType, data, { "Pause", "pause", "Activates the effect" }, timeTooltip)
{
    applyEffectIdentity ("TAPE STOP", ".fxtapestp", 0.77f, 0.65f);

    FxPanelSetup::setupUnitLabel (*this, timeLabel, "Time", palette->colours[5], juce::Colour (0xffd0d0d0), 0.9f);

    FxPanelSetup::setupUnitKnob (*this, timeKnob, "Time", 0.55f, FxPanelSetup::smallKnobFont);
    timeKnob.slider.setTooltip (timeTooltip);

    updateTitleColour();
}

void FX_TapeStopPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    bindKnob (timeKnob, binder, FxFields::stemOf (timeField), timeField.defaultValue, fxRangeOf (timeField),
              tapeStopTimeValueText);
    // The knob stops at "1/1" (the field's range): the value text's "2/1" and "4/1" are never reached.
    bindTriggerControls (binder, syncNoteField, tapeStopSyncNoteValueText);

    finishAttach (rackTree, binder);
    // Value listeners are normally called back later, through the message loop, so the sync and
    // lane rules are applied here at once to the values just bound.
    updateSyncControls();
    ctrlSeqAssignmentChanged();
}

void FX_TapeStopPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    resetTriggerKeys();
    // Both times are reset, the hidden one too, so switching sync afterwards shows a default
    // either way.
    writeKnobDefault (FxFields::stemOf (timeField), static_cast<double> (timeField.defaultValue));
    writeKnobDefault (FxFields::stemOf (syncNoteField), static_cast<double> (syncNoteField.defaultValue));
}

void FX_TapeStopPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    // The margin is 3 % of the body height, held between 1 and 12 pixels: about 6 at a height of
    // 200.
    auto area = bodyArea.reduced (juce::jlimit (1, 12, LayoutShare::inFloat (bodyArea.getHeight(), 0.03f)));
    const int width = area.getWidth();
    juce::Path boxes;

    const int rowHeight = layoutTriggerRow (area, 0.28f, boxes);

    // Sync row: the sync toggle and the clock in one box.
    const auto syncBox = area.removeFromTop (LayoutShare::inFloat (rowHeight, 0.43f));
    area.removeFromTop (LayoutShare::inFloat (syncBox.getHeight(), 0.25f));
    boxes.addRoundedRectangle (syncBox.toFloat(), 2.0f);
    // One path carries all three boxes, so it is handed over only once the trigger row's two and
    // this one are in it.
    boxShape.setPath (boxes);

    layoutSyncControls (syncBox.reduced (LayoutShare::inFloat (syncBox.getWidth(), 0.05f),
                                         juce::jmax (LayoutShare::inFloat (syncBox.getHeight(), 0.18f), 1)),
                        0.83f);

    // The time caption over whichever time knob shows.
    auto timeBox = area.removeFromTop (LayoutShare::inFloat (area.getHeight(), 0.99f))
                       .reduced (LayoutShare::inFloat (width, 0.03f), 0);
    auto captionBox = timeBox.removeFromTop (LayoutShare::inFloat (timeBox.getHeight(), 0.28f));
    captionBox.removeFromBottom (juce::jlimit (1, 8, LayoutShare::inFloat (captionBox.getHeight(), 0.1f)));
    timeLabel.setBounds (captionBox);
    timeKnob.setBounds (timeBox);
    // Both knobs get the same bounds, since updateSyncControls shows just one of them at a time.
    syncTimeKnob.setBounds (timeBox);
}
