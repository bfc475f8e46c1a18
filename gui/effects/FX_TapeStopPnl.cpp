#include "gui/effects/FX_TapeStopPnl.h"

#include "gui/effects/FxPanelSetup.h"
#include "gui/effects/FxValueTexts.h"

namespace
{
constexpr float timeDefault = 0.5f;    // "735 ms"
constexpr float syncTimeDefault = 4.0f; // "1/4"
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

    bindKnob (timeKnob, binder, "c", timeDefault, { 0.0, 1.0 }, tapeStopTimeValueText);
    // The knob stops at "1/1": the table's "2/1" and "4/1" are never reached.
    bindTriggerControls (binder, syncTimeDefault, 6.0, tapeStopSyncNoteValueText);

    finishAttach (rackTree, binder);
    updateSyncControls();
    ctrlSeqAssignmentChanged();
}

void FX_TapeStopPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    writeKnobDefault ("e", 0.0);
    writeDefault ("f0", 0.0);
    writeDefault ("g0", 0.0);
    writeKnobDefault ("c", timeDefault);
    writeKnobDefault ("d", syncTimeDefault);
}

void FX_TapeStopPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    auto area = bodyArea.reduced (juce::jlimit (1, 12, part (0.03f, bodyArea.getHeight())));
    const int width = area.getWidth();
    juce::Path boxes;

    const int rowHeight = layoutTriggerRow (area, 0.28f, boxes);

    // Sync row: the sync toggle and the clock in one box.
    const auto syncBox = area.removeFromTop (part (0.43f, rowHeight));
    area.removeFromTop (part (0.25f, syncBox.getHeight()));
    boxes.addRoundedRectangle (syncBox.toFloat(), 2.0f);
    boxShape.setPath (boxes);

    layoutSyncControls (syncBox.reduced (part (0.05f, syncBox.getWidth()), juce::jmax (part (0.18f, syncBox.getHeight()), 1)),
                        0.83f);

    // The time caption over whichever time knob shows.
    auto timeBox = area.removeFromTop (part (0.99f, area.getHeight())).reduced (part (0.03f, width), 0);
    auto captionBox = timeBox.removeFromTop (part (0.28f, timeBox.getHeight()));
    captionBox.removeFromBottom (juce::jlimit (1, 8, part (0.1f, captionBox.getHeight())));
    timeLabel.setBounds (captionBox);
    timeKnob.setBounds (timeBox);
    syncTimeKnob.setBounds (timeBox);
}
