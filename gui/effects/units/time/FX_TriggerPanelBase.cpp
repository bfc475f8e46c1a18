/*
 * Runs the controls that the trigger-started time units share: it builds them, binds them to the
 * unit's state, and decides which of them show. Two watched values drive visibility: the sync
 * toggle picks the time knob, and the lane slider swaps the trigger for the notice. Power and
 * enablement changes lead to the same notice rule, so the notice is worked out in one place. A
 * derived panel binds first and then calls updateSyncControls, which needs its free time knob to
 * exist.
 */
#include "gui/effects/units/time/FX_TriggerPanelBase.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxSettingRow.h"
#include "gui/look/DerivedColours.h"
#include "gui/look/KwCLAF_Base.h"

namespace
{
// The three time units' tables hold the trigger, the sync toggle, the clock and the free time
// alike (checked below), so the tape stop's entries serve every trigger panel.
constexpr const FxField& triggerField = FxFields::field ("F_J0_e");
constexpr const FxField& syncField = FxFields::field ("F_J0_f");
constexpr const FxField& clockField = FxFields::field ("F_J0_g");
constexpr const FxField& freeTimeField = FxFields::field ("F_J0_c");

// Evaluated at compile time: each of the letters e, f and g is compared between the tape stop's
// table and the other two, six comparisons in all.
constexpr bool triggerFieldsAgree()
{
    for (const char* stem : { "e", "f", "g" })
        for (const char* prefix : { "F_J1_", "F_J2_" })
        {
            const char tapeStopKey[] { 'F', '_', 'J', '0', '_', stem[0], 0 };
            const char key[] { prefix[0], prefix[1], prefix[2], prefix[3], prefix[4], stem[0], 0 };
            if (! fxSameSetting (FxFields::field (tapeStopKey), FxFields::field (key)))
                return false;
        }
    // The free time is compared by letter alone, because this class uses that field just for its
    // stem; each unit binds its own range and default.
    return FxFields::field ("F_J1_c").letter == freeTimeField.letter
           && FxFields::field ("F_J2_c").letter == freeTimeField.letter;
}

static_assert (triggerFieldsAgree(), "the time units' trigger, sync, clock and free time are alike");
} // namespace

const juce::String FX_TriggerPanelBase::laneNotice { "Under the \ncontrol of \nCTRL SEQ" };

// Leaves the choice of time knob open: freeTimeKnob is pure virtual here and the derived panel's
// members are not built yet, so updateSyncControls must not be called from this constructor.
FX_TriggerPanelBase::FX_TriggerPanelBase (int effectType, FxDataHandler* data, const TriggerText& triggerText,
                                          const juce::String& timeTooltip)
    : FX_UnitPanelBase (effectType, data)
{
    // Added first, so every control lies above them.
    boxShape.setFill (palette->colours[7]);
    laneNoticeShape.setFill (DerivedColours::towardWhite (palette->colours[38], 0.7692308f));
    addAndMakeVisible (boxShape);
    addAndMakeVisible (laneNoticeShape);

    addAndMakeVisible (clockTypeButton);
    clockTypeButton.setButtonColour (palette->colours[7]);

    addAndMakeVisible (triggerSlots);
    triggerSlots.setModColours (DerivedColours::towardWhite (palette->colours[7], 0.8333333f), palette->colours[7]);
    triggerSlots.setFontSize (0.72f);

    FxPanelSetup::setupUnitKnob (*this, syncTimeKnob, "Time", 0.55f, FxPanelSetup::smallKnobFont);
    syncTimeKnob.slider.setTooltip (timeTooltip);

    FxPanelSetup::effectPanelAddSyncToggle (*this, syncToggle, "sync", {});
    syncToggle.getToggleStateValue().addListener (this);
    syncToggle.setTooltip ("BPM sync");

    FxPanelSetup::effectPanelAddSyncToggle (*this, trigger, triggerText.caption, {});
    trigger.getProperties().set ("svgname", triggerText.iconName);
    trigger.setLookAndFeel (&pauseButtonLook.get());
    trigger.setColour (juce::TextButton::buttonColourId, palette->colours[7]);
    trigger.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff555555));
    trigger.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffd83473));
    trigger.setTooltip (triggerText.tooltip);

    ctrlSeqTarget.laneSlider.getValueObject().addListener (this);
}

// The lane slider belongs to the base class and outlives this part of the object, so its value
// must drop the listener here or it would keep a dangling pointer. The trigger lets go of the
// shared look before this panel gives up its hold on it.
FX_TriggerPanelBase::~FX_TriggerPanelBase()
{
    ctrlSeqTarget.laneSlider.getValueObject().removeListener (this);
    syncToggle.getToggleStateValue().removeListener (this);
    trigger.setLookAndFeel (nullptr);
}

void FX_TriggerPanelBase::bindTriggerControls (StateBinder* binder, const FxField& syncNote,
                                               juce::String (*noteText) (double, int))
{
    // The note-value knob has no slots of its own: one assignment on the free time keys serves both.
    const auto freeTimeStem = FxFields::stemOf (freeTimeField);
    // No text function is passed, because this knob's text depends on the clock as well as on the
    // value; the function set below supplies it.
    bindKnob (syncTimeKnob, binder, FxFields::stemOf (syncNote), syncNote.defaultValue, fxRangeOf (syncNote), nullptr,
              freeTimeStem);
    // Ignores its argument and reads the knob and the clock afresh, so the text always describes
    // the knob's current value.
    syncTimeKnob.slider.textFromValueFunction = [this, noteText] (double)
    { return noteText (syncTimeKnob.slider.getValue(), clockTypeButton.getCurrentIndex()); };
    // Replacing the function does not refresh the text already shown.
    syncTimeKnob.slider.updateText();

    binder->bindToggle (unitTree, keyPrefix + FxFields::valueKeyOf (triggerField), triggerField.defaultValue > 0.5f,
                        &trigger);
    triggerSlots.bindToState (unitTree, binder, keyPrefix + FxFields::stemOf (triggerField));
    binder->bindToggle (unitTree, keyPrefix + FxFields::valueKeyOf (syncField), syncField.defaultValue > 0.5f,
                        &syncToggle);
    clockTypeButton.bindToState (unitTree, binder, keyPrefix + FxFields::valueKeyOf (clockField),
                                 static_cast<int> (clockField.defaultValue));

    for (const auto& stem : { FxFields::stemOf (triggerField), freeTimeStem, FxFields::stemOf (syncNote) })
        excludeSlotKeys (stem);
}

// Leaves both time knobs alone; the derived panel resets those, as their defaults are its own.
void FX_TriggerPanelBase::resetTriggerKeys()
{
    writeKnobDefault (FxFields::stemOf (triggerField), static_cast<double> (triggerField.defaultValue));
    writeDefault (FxFields::valueKeyOf (syncField), static_cast<double> (syncField.defaultValue));
    writeDefault (FxFields::valueKeyOf (clockField), static_cast<double> (clockField.defaultValue));
}

void FX_TriggerPanelBase::updatePowerState()
{
    // The notice depends on the power button too, so the lane rule runs again after the body is
    // switched.
    setBodyEnabled (powerButton.getToggleState());
    ctrlSeqAssignmentChanged();
}

bool FX_TriggerPanelBase::isLaneSet() const
{
    // Zero stands for no lane; the cast drops any fraction, so 0.9 still counts as none and 1.0 as
    // a lane.
    return static_cast<int> (ctrlSeqTarget.laneSlider.getValue()) > 0;
}

void FX_TriggerPanelBase::ctrlSeqAssignmentChanged()
{
    const bool lane = isLaneSet();
    // Visibility here follows the lane alone: with a lane set and the power off, neither the
    // trigger nor the notice shows.
    trigger.setVisible (! lane);
    triggerSlots.setVisible (! lane);
    updateLaneNotice();
}

void FX_TriggerPanelBase::enablementChanged()
{
    updateLaneNotice();
}

void FX_TriggerPanelBase::updateLaneNotice()
{
    // An undo or a load can set the lane while the rack is off: the notice waits for it too.
    laneNoticeShape.setVisible (isEnabled() && isLaneSet() && powerButton.getToggleState());
}

void FX_TriggerPanelBase::updateSyncControls()
{
    const bool synced = syncToggle.getToggleState();
    freeTimeKnob().setVisible (! synced);
    syncTimeKnob.setVisible (synced);
    clockTypeButton.setVisible (synced);
}

void FX_TriggerPanelBase::valueChanged (juce::Value& value)
{
    // The listener may be handed a copy of the Value, so it is recognised by its source and not by
    // its address.
    if (value.refersToSameSourceAs (syncToggle.getToggleStateValue()))
        updateSyncControls();
    else if (value.refersToSameSourceAs (ctrlSeqTarget.laneSlider.getValueObject()))
        ctrlSeqAssignmentChanged();
}

void FX_TriggerPanelBase::handleCommandMessage (int commandId)
{
    if (commandId != ClockTypeButton2::clockChangedCommand)
        return;

    // A new clock type leaves the slider's value unchanged, so the slider would not renew its text
    // by itself.
    syncTimeKnob.slider.updateText();
    syncTimeKnob.slider.repaint();
}

// With an area of 200 by 200 and a slotShare of 0.28, about 82 pixels are cut off the top, some 6
// of them become the gap below, and about 76 are returned. The slots' box takes 56 of the width,
// less one pixel, and the trigger box the other 144.
int FX_TriggerPanelBase::layoutTriggerRow (juce::Rectangle<int>& area, float slotShare, juce::Path& boxes)
{
    const int areaWidth = area.getWidth();
    auto row = area.removeFromTop (LayoutShare::inFloat (area.getHeight(), 0.41f));
    row.removeFromBottom (juce::jlimit (1, 8, LayoutShare::inFloat (row.getHeight(), 0.07f)));
    const int rowHeight = row.getHeight();

    auto slotBox = row.removeFromRight (LayoutShare::inFloat (areaWidth, slotShare));
    slotBox.removeFromLeft (1);
    const auto triggerBox = row;

    // Only the outer corners are rounded, left ones here and right ones on the slots' box, so the
    // two read as one box split by a one-pixel gap.
    boxes.addRoundedRectangle ((float) triggerBox.getX(), (float) triggerBox.getY(), (float) triggerBox.getWidth(),
                               (float) triggerBox.getHeight(), 4.0f, 4.0f, true, false, true, false);
    boxes.addRoundedRectangle ((float) slotBox.getX(), (float) slotBox.getY(), (float) slotBox.getWidth(),
                               (float) slotBox.getHeight(), 4.0f, 4.0f, false, true, false, true);

    trigger.setBounds (triggerBox.reduced (LayoutShare::inFloat (triggerBox.getWidth(), 0.1f),
                                           LayoutShare::inFloat (rowHeight, 0.15f)));
    triggerSlots.setBounds (slotBox.reduced (juce::jmax (LayoutShare::inFloat (slotBox.getWidth(), 0.1f), 1),
                                             juce::jmax (LayoutShare::inFloat (rowHeight, 0.08f), 1)));

    // At 22.5 % of the row height the notice's three lines fill about two thirds of it: 18 pixels
    // each in a row of 80.
    const juce::Font noticeFont =
        juce::Font (KwCLAF_Base::getEmbeddedTypeface ("Medium")).withHeight (0.225f * (float) rowHeight);
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (noticeFont, laneNotice, (float) triggerBox.getX(), (float) triggerBox.getY(),
                          (float) triggerBox.getWidth(), (float) triggerBox.getHeight(), juce::Justification::centred,
                          3, 0.8f);
    // The letters become a path because the notice is a drawable shape; it is rebuilt at each
    // layout, while updateLaneNotice alone decides whether it shows.
    juce::Path notice;
    glyphs.createPath (notice);
    laneNoticeShape.setPath (notice);

    return rowHeight;
}

void FX_TriggerPanelBase::layoutSyncControls (juce::Rectangle<int> area, float clockShare)
{
    // The toggle is cut off first, so clockShare applies to what is left: of 100 pixels the toggle
    // takes 30, and a share of 0.83 gives the clock about 58 of the other 70.
    syncToggle.setBounds (area.removeFromLeft (LayoutShare::inFloat (area.getWidth(), 0.3f)));
    clockTypeButton.setBounds (area.removeFromRight (LayoutShare::inFloat (area.getWidth(), clockShare)));
}
