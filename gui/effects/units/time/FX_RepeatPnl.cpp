/*
 * Builds the panel of the repeat unit, and through a second constructor that takes title, preset
 * extension and trigger texts, a panel for the reverse unit from the same settings. One table
 * describes the four knobs and drives their captions, binding and reset. Attaching binds the
 * knobs, the trigger controls and the two filter boxes before the sync display is brought up to
 * date. Layout works downwards through a trigger row, a sync and filter row and a knob row, each
 * scaled from the space or row above it.
 */
#include "gui/effects/units/time/FX_RepeatPnl.h"

#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxSettingRow.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
// The reverse's table is the repeat's (checked below), so the repeat's entries serve both panels.
struct KnobEntry
{
    FxSettingRow row;
    float captionFontSize;
};

// The order must match the panel's knob enum, with Duration ahead of Play Spd: binding and reset
// treat Duration by itself and loop over the rest from Play Spd on.
const KnobEntry knobEntries[] {
    { { "Duration", &FxFields::field ("F_J2_c"), "Sets the recording time", repeatDurationValueText }, 0.7f },
    { { "Play Spd", &FxFields::field ("F_J2_h"), "Sets the playback speed", playSpeedValueText }, 0.65f },
    { { "Volume", &FxFields::field ("F_J2_i"), "Controls the output volume", twoHundredFloorValueText }, 0.68f },
    { { "Mix", &FxFields::field ("F_J2_j"), "Adjusts the mix balance", percentValueText }, 0.7f },
};

constexpr const FxField& syncNoteField = FxFields::field ("F_J2_d"); // starts at "1/32"
constexpr const FxField& lowPassField = FxFields::field ("F_J2_k");
constexpr const FxField& highPassField = FxFields::field ("F_J2_l");

constexpr bool reverseAndRepeatAlike()
{
    // Sizes are compared first, so the loop below cannot index past the end of the shorter table.
    if (FxFields::reverse.size() != FxFields::repeat.size())
        return false;
    for (size_t i = 0; i < FxFields::repeat.size(); ++i)
    {
        if (! fxSameSetting (FxFields::reverse[i], FxFields::repeat[i]))
            return false;
    }
    return true;
}

// Stops the build as soon as the two tables differ in length or in one entry, since the reverse
// panel would then bind to wrong settings.
static_assert (reverseAndRepeatAlike(), "the reverse panel binds the repeat's entries");

juce::String stemOf (const KnobEntry& entry) { return FxFields::stemOf (*entry.row.setting); }

/** A share of a length: the single-precision product, truncated. */
int truncated (float v) { return static_cast<int> (v); }

// Subtracted margins can exceed a small area; the size then ends at 0 while the position stays as
// given.
juce::Rectangle<int> clampedRect (int x, int y, int w, int h)
{
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}

/** A label at the left 30 % of an area and, after a small gap, its box in the rest. */
void placeLabelAndBox (juce::Rectangle<int> area, juce::Label& label, juce::Slider& box)
{
    // An area 111 wide gives the label 33 and a gap of 4 (4.95 truncated), leaving 74 for the box.
    // The gap stays at least 1, however narrow the area.
    const int labelWidth = truncated (area.getWidth() * 0.3f);
    const int gap = juce::jmax (truncated (labelWidth * 0.15f), 1);
    label.setBounds (clampedRect (area.getX(), area.getY(), labelWidth, area.getHeight()));
    box.setBounds (clampedRect (area.getX() + labelWidth + gap, area.getY(), area.getWidth() - labelWidth - gap,
                                area.getHeight()));
}
} // namespace

FX_RepeatPnl::FX_RepeatPnl (int effectType, FxDataHandler* data)
    : FX_RepeatPnl (effectType, data, "REPEAT", ".fxrpt",
                    { "repeat", "repeat", "Activates the effect, records the input signal and playback it" })
{
}

// What sets one unit apart from the other comes in as arguments; the controls built below are the
// same for both.
FX_RepeatPnl::FX_RepeatPnl (int effectType, FxDataHandler* data, const juce::String& title,
                            const juce::String& presetExtension, const TriggerText& triggerText)
    : FX_TriggerPanelBase (effectType, data, triggerText, "Sets the recording time")
{
    applyEffectIdentity (title, presetExtension, 0.85f, 1.25f);

    const juce::Colour captionColour (0xffd0d0d0);
    for (size_t i = 0; i < knobLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, knobLabels[i], knobEntries[i].row.caption, palette->colours[5], captionColour,
                                      knobEntries[i].captionFontSize);

    for (auto* label : { &lpLabel, &hpLabel })
    {
        FxPanelSetup::setupUnitLabel (*this, *label, label == &lpLabel ? "LP" : "HP", palette->colours[7],
                                      captionColour, 0.75f);
        label->setJustificationType (juce::Justification::centred);
    }

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, knobs[i], knobEntries[i].row.caption, 0.55f, FxPanelSetup::smallKnobFont);
        knobs[i].slider.setTooltip (knobEntries[i].row.tooltip);
    }

    const std::pair<juce::Slider*, const char*> boxes[] {
        { &lpBox, "Sets the cutoff frequency of the lowpass filter" },
        { &hpBox, "Sets the cutoff frequency of the highpass filter" },
    };
    for (const auto& [box, tooltip] : boxes)
    {
        FxPanelSetup::setupRepeatFilterBox (*this, *box, box == &lpBox ? "LP" : "HP", {});
        box->setColour (juce::Slider::backgroundColourId, palette->colours[7]);
        box->setColour (juce::Slider::textBoxBackgroundColourId, palette->colours[7]);
        box->setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff787878));
        box->getProperties().set ("outline", 1);
        box->getProperties().set ("fontsize", static_cast<double> (0.7f));
        box->setTooltip (tooltip);
    }

    updateTitleColour();
}

void FX_RepeatPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    // Captures by reference, which is fine because it is used only within this call.
    const auto bindEntry = [&] (int knob)
    {
        const auto& row = knobEntries[knob].row;
        bindKnob (knobs[(size_t) knob], binder, FxFields::stemOf (*row.setting), row.setting->defaultValue,
                  fxRangeOf (*row.setting), row.valueText);
    };

    bindEntry (durationKnob);
    bindTriggerControls (binder, syncNoteField, repeatSyncNoteValueText);

    for (int i = playSpeedKnob; i < numKnobs; ++i)
        bindEntry (i);
    // Marks Play Spd as bipolar, with the same property that the reverb's Gain knob carries.
    knobs[playSpeedKnob].slider.getProperties().set ("biflag", 1.0);

    binder->bindSlider (unitTree, keyPrefix + FxFields::valueKeyOf (lowPassField), lowPassField.defaultValue,
                        fxRangeOf (lowPassField), &lpBox);
    lpBox.textFromValueFunction = repeatLpFreqValueText;
    binder->bindSlider (unitTree, keyPrefix + FxFields::valueKeyOf (highPassField), highPassField.defaultValue,
                        fxRangeOf (highPassField), &hpBox);
    hpBox.textFromValueFunction = repeatHpFreqValueText;

    for (int i = playSpeedKnob; i < numKnobs; ++i)
        excludeSlotKeys (stemOf (knobEntries[i]));

    finishAttach (rackTree, binder);
    // Called after the binding above, so that the controls already hold this unit's stored values
    // when the display is updated from them.
    updateSyncControls();
    ctrlSeqAssignmentChanged();
}

void FX_RepeatPnl::resetToDefaults()
{
    // When the common reset declines, none of the unit's own keys below are touched.
    if (! resetCommonKeys())
        return;

    resetTriggerKeys();
    writeDefault (FxFields::valueKeyOf (lowPassField), static_cast<double> (lowPassField.defaultValue));
    writeDefault (FxFields::valueKeyOf (highPassField), static_cast<double> (highPassField.defaultValue));
    // The free duration and the synced note are both written, whichever is in use, so changing
    // sync after a reset also finds a default.
    writeKnobDefault (stemOf (knobEntries[durationKnob]),
                      static_cast<double> (knobEntries[durationKnob].row.setting->defaultValue));
    writeKnobDefault (FxFields::stemOf (syncNoteField), static_cast<double> (syncNoteField.defaultValue));

    for (int i = playSpeedKnob; i < numKnobs; ++i)
        writeKnobDefault (stemOf (knobEntries[i]), static_cast<double> (knobEntries[i].row.setting->defaultValue));
}

void FX_RepeatPnl::resized()
{
    layoutTitleBar();

    // While minimised, only the title bar is laid out and the rest keeps its earlier bounds.
    if (minimiseButton.getToggleState())
        return;

    // The upper limit keeps tall panels from growing wide borders: a body 500 high would give
    // about 15 and gets 12.
    const int margin = juce::jlimit (1, 12, truncated (bodyArea.getHeight() * 0.03f));
    auto area = bodyArea.reduced (margin);
    const int W = area.getWidth();
    juce::Path boxes;

    // Trigger row: the trigger (or the lane notice) on the left, its slots on the right.
    const int rowHeight = layoutTriggerRow (area, 0.13f, boxes);

    // Sync row: sync and clock on the left, the HP and LP boxes on the right.
    auto syncBox = area.removeFromTop (truncated (rowHeight * 0.43f));
    // With a trigger row 50 high, this row is 21 high (21.5 truncated) and the gap under it 5.
    const int s = syncBox.getHeight();
    area.removeFromTop (truncated (s * 0.25f));
    // The gap between the two boxes is taken from the filter side: a width of 310 gives it 201,
    // less 10, so 191, and leaves the sync box 109.
    auto filterBox = syncBox.removeFromRight (truncated (W * 0.65f));
    filterBox.removeFromLeft (truncated (filterBox.getWidth() * 0.05f));
    boxes.addRoundedRectangle (syncBox.toFloat(), 2.0f);
    boxes.addRoundedRectangle (filterBox.toFloat(), 2.0f);

    layoutSyncControls (syncBox.reduced (truncated (syncBox.getWidth() * 0.05f), juce::jmax (truncated (s * 0.18f), 1)),
                        0.88f);

    auto filterInner = filterBox.reduced (truncated (filterBox.getWidth() * 0.035f), juce::jmax (truncated (s * 0.08f), 1));
    filterInner = filterInner.reduced (0, truncated (filterInner.getHeight() * 0.18f));
    // HP takes the left 47 % and LP the same width from the right edge: 180 gives two parts of 84
    // with 12 between them.
    const int half = truncated (filterInner.getWidth() * 0.47f);
    const int lpWidth = juce::jmin (filterInner.getWidth() - half, half);
    placeLabelAndBox (filterInner.withWidth (half), hpLabel, hpBox);
    placeLabelAndBox (clampedRect (filterInner.getRight() - lpWidth, filterInner.getY(), lpWidth,
                                   filterInner.getHeight()),
                      lpLabel, lpBox);

    // Set once the trigger row and both boxes of this row have gone into the path, so one shape
    // draws the backgrounds of both rows.
    boxShape.setPath (boxes);

    // Knob row: four columns, centred.
    const int columnWidth = truncated (W * 0.23f), columnGap = truncated (W * 0.026f);
    // A width of 310 gives columns of 71 and gaps of 8, together 308, so the first column starts 1
    // in.
    const int firstX = area.getX() + (W - (numKnobs * columnWidth + (numKnobs - 1) * columnGap)) / 2;
    // With 120 left, the row uses 118: captions of 33 and knobs of 85.
    const int u = truncated (area.getHeight() * 0.99f);
    const int labelHeight = truncated (u * 0.28f);

    for (int i = 0; i < numKnobs; ++i)
    {
        const int cx = firstX + i * (columnWidth + columnGap);
        knobLabels[(size_t) i].setBounds (clampedRect (cx, area.getY(), columnWidth, labelHeight));
        knobs[(size_t) i].setBounds (clampedRect (cx, area.getY() + labelHeight, columnWidth, u - labelHeight));
    }

    // Shares the Duration knob's place, so it must follow the loop that sets those bounds.
    syncTimeKnob.setBounds (knobs[durationKnob].getBounds());
}
