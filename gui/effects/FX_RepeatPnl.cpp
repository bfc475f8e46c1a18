#include "gui/effects/FX_RepeatPnl.h"

#include "core/StateBinder.h"
#include "gui/effects/FxPanelSetup.h"
#include "gui/effects/FxValueTexts.h"
#include "gui/look/DerivedColours.h"

namespace
{
struct KnobEntry
{
    const char* caption;
    const char* stem;
    float defaultValue;
    float captionFontSize;
    const char* tooltip;
    juce::String (*valueText) (double);
};

const KnobEntry knobEntries[] {
    { "Duration", "c", 0.4f, 0.7f, "Sets the recording time", repeatDurationValueText },
    { "Play Spd", "h", 0.5f, 0.65f, "Sets the playback speed", playSpeedValueText },
    { "Volume", "i", 0.5f, 0.68f, "Controls the output volume", twoHundredFloorValueText },
    { "Mix", "j", 1.0f, 0.7f, "Adjusts the mix balance", percentValueText },
};

constexpr float syncTimeDefault = 2.0f; // "1/32"
const char* const triggerTooltip = "Activates the effect, records the input signal and playback it";

int truncated (double v) { return static_cast<int> (v); }

juce::Rectangle<int> clampedRect (int x, int y, int w, int h)
{
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}

juce::Rectangle<int> inset (juce::Rectangle<int> r, int dx, int dy)
{
    return clampedRect (r.getX() + dx, r.getY() + dy, r.getWidth() - 2 * dx, r.getHeight() - 2 * dy);
}

/** A label at the left 30 % of an area and, after a small gap, its box in the rest. */
void placeLabelAndBox (juce::Rectangle<int> area, juce::Label& label, juce::Slider& box)
{
    const int labelWidth = truncated (area.getWidth() * 0.3);
    const int gap = juce::jmax (truncated (labelWidth * 0.15), 1);
    label.setBounds (clampedRect (area.getX(), area.getY(), labelWidth, area.getHeight()));
    box.setBounds (clampedRect (area.getX() + labelWidth + gap, area.getY(), area.getWidth() - labelWidth - gap,
                                area.getHeight()));
}
} // namespace

const juce::String FX_RepeatPnl::laneNotice { "Under the \ncontrol of \nCTRL SEQ" };

FX_RepeatPnl::FX_RepeatPnl (int effectType, FxDataHandler* data) : FX_UnitPanelBase (effectType, data)
{
    applyEffectIdentity ("REPEAT", ".fxrpt", 0.85f, 1.25f);

    // Added first, so every control lies above them.
    boxShape.setFill (palette->colours[7]);
    laneNoticeShape.setFill (DerivedColours::towardWhite (palette->colours[38], 0.7692308f));
    addAndMakeVisible (boxShape);
    addAndMakeVisible (laneNoticeShape);

    addAndMakeVisible (clockTypeButton);
    clockTypeButton.setButtonColour (palette->colours[7]);

    addAndMakeVisible (triggerSlots);
    triggerSlots.setModColours (juce::Colour (0xff464646), palette->colours[7]);
    triggerSlots.setFontSize (0.72f);

    const juce::Colour captionColour (0xffd0d0d0);
    for (size_t i = 0; i < knobLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, knobLabels[i], knobEntries[i].caption, palette->colours[5], captionColour,
                                      knobEntries[i].captionFontSize);

    for (auto* label : { &lpLabel, &hpLabel })
    {
        FxPanelSetup::setupUnitLabel (*this, *label, label == &lpLabel ? "LP" : "HP", palette->colours[7],
                                      captionColour, 0.75f);
        label->setJustificationType (juce::Justification::centred);
    }

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, knobs[i], knobEntries[i].caption, 0.55f, FxPanelSetup::smallKnobFont);
        knobs[i].slider.setTooltip (knobEntries[i].tooltip);
    }

    FxPanelSetup::setupUnitKnob (*this, syncTimeKnob, "Time", 0.55f, FxPanelSetup::smallKnobFont);
    syncTimeKnob.slider.setTooltip ("Sets the recording time");

    FxPanelSetup::effectPanelAddSyncToggle (*this, syncToggle, "sync", {});
    syncToggle.getToggleStateValue().addListener (this);
    syncToggle.setTooltip ("BPM sync");

    FxPanelSetup::effectPanelAddSyncToggle (*this, repeatTrigger, "repeat", {});
    repeatTrigger.getProperties().set ("svgname", "repeat");
    repeatTrigger.setLookAndFeel (&pauseButtonLook.get());
    repeatTrigger.setColour (juce::TextButton::buttonColourId, palette->colours[7]);
    repeatTrigger.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff555555));
    repeatTrigger.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffd83473));
    repeatTrigger.setTooltip (triggerTooltip);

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

FX_RepeatPnl::~FX_RepeatPnl()
{
    syncToggle.getToggleStateValue().removeListener (this);
    repeatTrigger.setLookAndFeel (nullptr);
}

void FX_RepeatPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    const juce::NormalisableRange<double> unit (0.0, 1.0);
    const auto& duration = knobEntries[durationKnob];
    bindKnob (knobs[durationKnob], binder, duration.stem, duration.defaultValue, unit, duration.valueText);

    // The note-value knob has no slots of its own: one assignment on the Duration keys serves both.
    bindKnob (syncTimeKnob, binder, "d", syncTimeDefault, { 0.0, 7.0, 1.0 }, nullptr, duration.stem);
    syncTimeKnob.slider.textFromValueFunction = [this] (double)
    { return repeatSyncNoteValueText (syncTimeKnob.slider.getValue(), clockTypeButton.getCurrentIndex()); };
    syncTimeKnob.slider.updateText();

    binder->bindToggle (unitTree, keyPrefix + "e0", false, &repeatTrigger);
    triggerSlots.bindToState (unitTree, binder, keyPrefix + "e");
    binder->bindToggle (unitTree, keyPrefix + "f0", false, &syncToggle);
    clockTypeButton.bindToState (unitTree, binder, keyPrefix + "g0", 0);

    for (int i = playSpeedKnob; i < numKnobs; ++i)
    {
        const auto& entry = knobEntries[i];
        bindKnob (knobs[(size_t) i], binder, entry.stem, entry.defaultValue, unit, entry.valueText);
    }
    knobs[playSpeedKnob].slider.getProperties().set ("biflag", 1.0);

    binder->bindSlider (unitTree, keyPrefix + "k0", 1.0f, unit, &lpBox);
    lpBox.textFromValueFunction = repeatLpFreqValueText;
    binder->bindSlider (unitTree, keyPrefix + "l0", 0.0f, unit, &hpBox);
    hpBox.textFromValueFunction = repeatHpFreqValueText;

    for (const char* stem : { "e", "c", "d", "h", "i", "j" })
        excludeSlotKeys (stem);

    finishAttach (rackTree, binder);
    updateSyncControls();
    ctrlSeqAssignmentChanged();
}

void FX_RepeatPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    writeKnobDefault ("e", 0.0);
    writeDefault ("f0", 0.0);
    writeDefault ("g0", 0.0);
    writeDefault ("k0", 1.0);
    writeDefault ("l0", 0.0);
    writeKnobDefault ("c", knobEntries[durationKnob].defaultValue);
    writeKnobDefault ("d", syncTimeDefault);

    for (int i = playSpeedKnob; i < numKnobs; ++i)
        writeKnobDefault (knobEntries[i].stem, knobEntries[i].defaultValue);
}

void FX_RepeatPnl::updatePowerState()
{
    setBodyEnabled (powerButton.getToggleState());
    ctrlSeqAssignmentChanged();
}

bool FX_RepeatPnl::isLaneSet() const
{
    return static_cast<int> (ctrlSeqTarget.laneSlider.getValue()) > 0;
}

void FX_RepeatPnl::ctrlSeqAssignmentChanged()
{
    const bool lane = isLaneSet();
    repeatTrigger.setVisible (! lane);
    triggerSlots.setVisible (! lane);
    laneNoticeShape.setVisible (lane && powerButton.getToggleState());
}

void FX_RepeatPnl::enablementChanged()
{
    laneNoticeShape.setVisible (isEnabled() && isLaneSet() && powerButton.getToggleState());
}

void FX_RepeatPnl::updateSyncControls()
{
    const bool synced = syncToggle.getToggleState();
    knobs[durationKnob].setVisible (! synced);
    syncTimeKnob.setVisible (synced);
    clockTypeButton.setVisible (synced);
}

void FX_RepeatPnl::valueChanged (juce::Value& value)
{
    if (value.refersToSameSourceAs (syncToggle.getToggleStateValue()))
        updateSyncControls();
}

void FX_RepeatPnl::handleCommandMessage (int commandId)
{
    if (commandId != ClockTypeButton2::clockChangedCommand)
        return;

    syncTimeKnob.slider.updateText();
    syncTimeKnob.slider.repaint();
}

void FX_RepeatPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    const int margin = juce::jlimit (1, 12, truncated (bodyArea.getHeight() * 0.03));
    const auto inner = inset (bodyArea, margin, margin);
    const int x = inner.getX(), y = inner.getY(), W = inner.getWidth(), H = inner.getHeight();
    juce::Path boxes;

    // Trigger row: the trigger (or the lane notice) on the left, its slots on the right.
    const int t = juce::jmin (H, truncated (H * 0.41));
    const int T = juce::jmax (0, t - juce::jlimit (1, 8, truncated (t * 0.07)));
    const int P = juce::jmin (W, truncated (W * 0.13));
    const auto triggerBox = clampedRect (x, y, W - P, T);
    const auto slotBox = clampedRect (x + W - P + 1, y, P - 1, T);
    boxes.addRoundedRectangle ((float) triggerBox.getX(), (float) triggerBox.getY(), (float) triggerBox.getWidth(),
                               (float) triggerBox.getHeight(), 4.0f, 4.0f, true, false, true, false);
    boxes.addRoundedRectangle ((float) slotBox.getX(), (float) slotBox.getY(), (float) slotBox.getWidth(),
                               (float) slotBox.getHeight(), 4.0f, 4.0f, false, true, false, true);

    repeatTrigger.setBounds (inset (triggerBox, truncated (triggerBox.getWidth() * 0.1), truncated (T * 0.15)));
    triggerSlots.setBounds (inset (slotBox, juce::jmax (truncated (slotBox.getWidth() * 0.1), 1),
                                   juce::jmax (truncated (T * 0.08), 1)));

    const juce::Font noticeFont = juce::Font (KwCLAF_Base::getEmbeddedTypeface ("Medium")).withHeight (0.225f * (float) T);
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (noticeFont, laneNotice, (float) triggerBox.getX(), (float) triggerBox.getY(),
                          (float) triggerBox.getWidth(), (float) triggerBox.getHeight(), juce::Justification::centred,
                          3, 0.8f);
    juce::Path notice;
    glyphs.createPath (notice);
    laneNoticeShape.setPath (notice);

    // Sync row: sync and clock on the left, the HP and LP boxes on the right.
    const int syncTop = y + t;
    const int s = juce::jmin (H - t, truncated (T * 0.43));
    const int B = juce::jmin (W, truncated (W * 0.65));
    const int gap = truncated (B * 0.05);
    const auto syncBox = clampedRect (x, syncTop, W - B, s);
    const auto filterBox = clampedRect (x + W - B + gap, syncTop, B - gap, s);
    boxes.addRoundedRectangle (syncBox.toFloat(), 2.0f);
    boxes.addRoundedRectangle (filterBox.toFloat(), 2.0f);

    const auto syncInner = inset (syncBox, truncated (syncBox.getWidth() * 0.05), juce::jmax (truncated (s * 0.18), 1));
    const int syncWidth = truncated (syncInner.getWidth() * 0.3);
    syncToggle.setBounds (syncInner.withWidth (syncWidth));
    const int clockWidth = truncated ((syncInner.getWidth() - syncWidth) * 0.88);
    clockTypeButton.setBounds (clampedRect (syncInner.getRight() - clockWidth, syncInner.getY(), clockWidth,
                                            syncInner.getHeight()));

    auto filterInner = inset (filterBox, truncated (filterBox.getWidth() * 0.035), juce::jmax (truncated (s * 0.08), 1));
    filterInner = inset (filterInner, 0, truncated (filterInner.getHeight() * 0.18));
    const int half = truncated (filterInner.getWidth() * 0.47);
    const int lpWidth = juce::jmin (filterInner.getWidth() - half, half);
    placeLabelAndBox (filterInner.withWidth (half), hpLabel, hpBox);
    placeLabelAndBox (clampedRect (filterInner.getRight() - lpWidth, filterInner.getY(), lpWidth,
                                   filterInner.getHeight()),
                      lpLabel, lpBox);

    boxShape.setPath (boxes);

    // Knob row: four columns, centred.
    const int knobTop = syncTop + s + juce::jmin (H - t - s, truncated (s * 0.25));
    const int r = juce::jmax (0, y + H - knobTop);
    const int columnWidth = truncated (W * 0.23), columnGap = truncated (W * 0.026);
    const int firstX = x + (W - (numKnobs * columnWidth + (numKnobs - 1) * columnGap)) / 2;
    const int u = truncated (r * 0.99);
    const int labelHeight = truncated (u * 0.28);

    for (int i = 0; i < numKnobs; ++i)
    {
        const int cx = firstX + i * (columnWidth + columnGap);
        knobLabels[(size_t) i].setBounds (clampedRect (cx, knobTop, columnWidth, labelHeight));
        knobs[(size_t) i].setBounds (clampedRect (cx, knobTop + labelHeight, columnWidth, u - labelHeight));
    }

    syncTimeKnob.setBounds (knobs[durationKnob].getBounds());
}
