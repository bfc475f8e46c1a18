/*
 * Builds, binds, lays out and resets the controls that the delay panels have in common. A column
 * table pairs each knob with its setting among the simple delay's fields, and compile-time checks
 * prove that these settings fit the other delay types too, so one table serves them. The
 * constructor sets the controls up and listens to the PingPong and sync toggles;
 * attachDelayControls then binds them to unitTree and shows those the stored state calls for.
 * Later toggle changes arrive in valueChanged, which switches visibility, and a one-shot timer
 * refreshes the synced time's text. multiTapLayout must be set before attaching and layout, as
 * both branch on it.
 */
#include "gui/effects/units/delay/FX_DelayPanelBase.h"

#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxSettingRow.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
// In column order: Time, LR Offset, FB, HP, LP, Input, Mix. Every delay's table starts with the
// simple delay's fields, so its entries serve all six panels (checked below).
const FxSettingRow columns[] {
    { "Time", &FxFields::field ("F_B0_k"), "Sets the delay time", delayTimeValueText },
    { "LR Offset", &FxFields::field ("F_B0_c"), "Adjusts the delay time offset between left and right",
      delayOffsetValueText },
    { "FB", &FxFields::field ("F_B0_l"), "Sets the feedback level", delayFeedbackValueText },
    { "HP", &FxFields::field ("F_B0_f"), "Sets the frequency of the highpass filter", delayHpFreqValueText },
    { "LP", &FxFields::field ("F_B0_g"), "Sets the frequency of the lowpass filter", delayLpFreqValueText },
    { "Input", &FxFields::field ("F_B0_u"), "Controls the input gain", delayInputGainValueText },
    { "Mix", &FxFields::field ("F_B0_m"), "Adjusts the mix balance", percentValueText },
};

// The order in which the knobs bind and their slot keys join the preset exclusions.
constexpr FX_DelayPanelBase::Column bindOrder[] {
    // Mix comes before Input here, unlike in the Column enum, so this list can't be replaced by a
    // loop from 0 to numColumns without changing the order. resetDelayDefaults writes its knobs in
    // the same order.
    FX_DelayPanelBase::timeColumn,     FX_DelayPanelBase::offsetColumn, FX_DelayPanelBase::feedbackColumn,
    FX_DelayPanelBase::highPassColumn, FX_DelayPanelBase::lowPassColumn, FX_DelayPanelBase::mixColumn,
    FX_DelayPanelBase::inputColumn,
};

// Settings without a row in columns. Binding and reset both take their keys and defaults from
// these names, so the two can't drift apart.
constexpr const FxField& pingPong = FxFields::field ("F_B0_d");
constexpr const FxField& swapChannels = FxFields::field ("F_B0_e");
constexpr const FxField& tempoSync = FxFields::field ("F_B0_h");
constexpr const FxField& clockType = FxFields::field ("F_B0_i");
constexpr const FxField& syncNote = FxFields::field ("F_B0_j");
constexpr const FxField& crossFeedback = FxFields::field ("F_B0_n");
constexpr const FxField& invertFeedback = FxFields::field ("F_B0_o");
constexpr const FxField& duckSensitivity = FxFields::field ("F_B0_w");
constexpr const FxField& duckRelease = FxFields::field ("F_B0_x");
constexpr const FxField& reverseDelay = FxFields::field ("F_B0_A");

/** The multi-tap's offset starts right of the centre; a reset puts it at the centre too. */
constexpr const FxField& multiTapOffset = FxFields::field ("F_B4_c");

/** Each delay's table holds the simple delay's fields alike, but the multi-tap offset's start. */
constexpr bool sharedFieldsAgree()
{
    // Runs at compile time through the static_assert below: a delay table that lacks a shared
    // field, or gives it another kind, range, step or slot count, stops the build instead of
    // binding a knob with the wrong range.
    for (int type = 2; type <= 6; ++type)
    {
        const auto& s = FxFields::sections[static_cast<size_t> (type)];
        for (const auto& f : FxFields::simpleDelay)
        {
            // Fields are matched by letter and value digit, not by position, so a delay's table
            // may hold further fields of its own or another order.
            const int index = s.indexOf (f.letter, f.valueDigit());
            if (index < 0)
                return false;
            const auto& g = s.fields[index];
            const bool offsetOfMultiTap = type == 5 && f.letter == 'c';
            // The last test works as an exclusive or: the default must differ for letter 'c' of
            // type 5 and must be equal everywhere else. Giving the multi-tap offset the simple
            // delay's start would therefore fail the check as well, a sign that multiTapOffset is
            // no longer needed.
            if (g.kind != f.kind || g.minimum != f.minimum || g.maximum != f.maximum || g.step != f.step
                || g.modulationSlots != f.modulationSlots
                || (g.defaultValue != f.defaultValue) != offsetOfMultiTap)
                return false;
        }
    }
    return true;
}

static_assert (sharedFieldsAgree(), "the delay panels bind every delay's shared settings from the simple delay's");
// bindDuckBoxes is handed keys but no defaults, so a changed default in the field table would not
// reach it; this stops the build when that happens.
static_assert (FxFields::defaultOf ("F_B0_w0") == 0.0f && FxFields::defaultOf ("F_B0_x0") == 0.5f,
               "bindDuckBoxes binds the delays' ducking pair at these defaults");

// Cuts toward zero: 54.6 gives 54 and -1.5 gives -1. Sizes cut this way never exceed their exact
// share, and the pixels left over end up in the gaps.
int truncated (double v) { return static_cast<int> (v); }

// Only the size is clamped; x and y stay as given. A box 5 wide inset by 4 on both sides comes to
// 5 - 8 = -3 and so gets width 0, with its x still moved by 4.
juce::Rectangle<int> clampedRect (int x, int y, int w, int h)
{
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}

// Shrinks r by dx at the left and right and dy at the top and bottom, never below 0.
juce::Rectangle<int> insetBy (juce::Rectangle<int> r, int dx, int dy)
{
    return clampedRect (r.getX() + dx, r.getY() + dy, r.getWidth() - 2 * dx, r.getHeight() - 2 * dy);
}

// Mind the order of the arguments: the fills come as on, off, but the text colours as off, on.
void setToggleColours (juce::TextButton& b, juce::uint32 on, juce::uint32 off, juce::uint32 textOff,
                       juce::uint32 textOn)
{
    b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (on));
    b.setColour (juce::TextButton::buttonColourId, juce::Colour (off));
    b.setColour (juce::TextButton::textColourOffId, juce::Colour (textOff));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (textOn));
}
} // namespace

// The box background is added first so that the controls added after it are drawn on top.
// multiTapLayout still has its initial false here, because a derived constructor's body runs
// later; whatever depends on it waits for attachDelayControls or layout.
FX_DelayPanelBase::FX_DelayPanelBase (int effectType, FxDataHandler* data)
    : FX_UnitPanelBase (effectType, data)
{
    unitColour = juce::Colour (0xff353535);

    boxBackground.setFill (juce::Colour (0xff222222));
    addAndMakeVisible (boxBackground);

    addAndMakeVisible (clockTypeButton);
    clockTypeButton.setButtonColour (juce::Colour (0xff4e4e4e));
    clockTypeButton.setColourProperties();

    const juce::Colour captionBackground (0xff4e4e4e), captionText (0xffd0d0d0);

    for (int i = 0; i < numColumns; ++i)
        FxPanelSetup::setupUnitLabel (*this, delayLabels[(size_t) i], columns[i].caption, captionBackground,
                                      captionText, 0.91f);

    delayLabels[offsetColumn].getProperties().set ("fontsize", 0.81f);

    const juce::Colour duckBackground (0xff222222);

    for (size_t i = 0; i < duckParamLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, duckParamLabels[i], i == 0 ? "Sens" : "Rel", duckBackground,
                                      captionText, 0.99f);

    FxPanelSetup::setupUnitLabel (*this, duckLabel, "Duck", duckBackground, captionText, 0.99f);
    // Components don't own their look. The look members are declared before the controls, so they
    // are destroyed after them, and no control outlives the look it points to.
    duckLabel.setLookAndFeel (&svgLabelLook.get());

    for (int i = 0; i < numColumns; ++i)
    {
        auto& knob = delayKnobs[(size_t) i];
        FxPanelSetup::setupUnitKnob (*this, knob, columns[i].caption, 0.65f, FxPanelSetup::unitKnobFont);
        knob.slider.setTooltip (columns[i].tooltip);
    }

    FxPanelSetup::setupUnitKnob (*this, syncNoteKnob, "STime", 0.65f, FxPanelSetup::unitKnobFont);
    syncNoteKnob.slider.setTooltip ("Sets the delay time");

    for (size_t i = 0; i < feedbackToggles.size(); ++i)
    {
        auto& toggle = feedbackToggles[i];
        FxPanelSetup::setupToggle (*this, toggle, i == 0 ? "xfb" : "inv", dirButtonLook.get());
        // Set after setupToggle, so that this look is the one that stays on the button, whatever
        // look the helper was given.
        toggle.setLookAndFeel (&lfoButtonLook.get());
        toggle.getProperties().set ("outlinecolor", "ff7a7a7a");
    }

    feedbackToggles[1].setTooltip ("Inverts the feedback signal");

    FxPanelSetup::setupToggle (*this, pingPongToggle, "pingpong", dirButtonLook.get());
    pingPongToggle.setLookAndFeel (&lfoButtonLook.get());
    pingPongToggle.getProperties().set ("outlinecolor", "ff5e5e5e");
    setToggleColours (pingPongToggle, 0xffd0d0d0, 0xff222222, 0xffa0a0a0, 0xff4e4e4e);
    // Listens to the button's state value and not to clicks, so a change that comes from the bound
    // state, such as a preset or a reset, updates the panel as well.
    pingPongToggle.getToggleStateValue().addListener (this);
    pingPongToggle.setTooltip ("PingPong");

    FxPanelSetup::setupToggle (*this, reverseToggle, "REV", dirButtonLook.get());
    reverseToggle.getProperties().set ("fontsize", 0.68f);
    reverseToggle.getProperties().set ("outlinecolor", "ff5e5e5e");
    setToggleColours (reverseToggle, 0xffd0d0d0, 0xff222222, 0xffa0a0a0, 0xff4e4e4e);
    reverseToggle.setTooltip ("Reverses the delayed signal");

    FxPanelSetup::setupToggle (*this, swapToggle, "Swap", dirButtonLook.get());
    swapToggle.getProperties().set ("outlinecolor", "ff555555");
    setToggleColours (swapToggle, 0xffd0d0d0, 0xff222222, 0xffa0a0a0, 0xff4e4e4e);

    FxPanelSetup::setupSyncToggle (*this, syncToggle, "sync");
    syncToggle.getToggleStateValue().addListener (this);
    syncToggle.getProperties().set ("bgcolor", "ff4e4e4e");
    syncToggle.getProperties().set ("outlinecolor", "ff222222");
    setToggleColours (syncToggle, 0xffd4d4d4, 0xff414141, 0xffadadad, 0xff121212);
    syncToggle.setTooltip ("BPM sync");

    FxPanelSetup::setupNumberBox (*this, duckNumberBoxes[0],
                                  "The higher this value, the ducking will occur at a lower threshold level");
    FxPanelSetup::setupNumberBox (*this, duckNumberBoxes[1],
                                  "Sets the time it takes the ducking signal to return to initial value");

    updateTitleColour();
}

// The listeners are taken off in the body, while the toggles that own the values still exist;
// members are destroyed only after it.
FX_DelayPanelBase::~FX_DelayPanelBase()
{
    stopTimer (0);
    pingPongToggle.getToggleStateValue().removeListener (this);
    syncToggle.getToggleStateValue().removeListener (this);
}

// Height 210 gives 6.3, cut to 6; height 20 gives 0 and is raised to 1; height 500 gives 15 and is
// held at 12.
int FX_DelayPanelBase::contentMargin (int contentHeight)
{
    return juce::jlimit (1, 12, truncated (contentHeight * 0.03));
}

juce::Rectangle<int> FX_DelayPanelBase::insetContent (juce::Rectangle<int> content)
{
    // The height alone sets the margin, and it is used on all four sides, so widening a panel
    // doesn't change it.
    const int m = contentMargin (content.getHeight());
    return insetBy (content, m, m);
}

//==============================================================================
void FX_DelayPanelBase::attachDelayControls (juce::ValueTree, StateBinder* binder)
{
    // Without a binder or a valid unit tree nothing is bound, and the visibility updates at the
    // end are skipped too.
    if (binder == nullptr || ! unitTree.isValid())
        return;

    // Power and Minimize are bound by beginAttach; the lane and the deferred power update by
    // finishAttach.
    const auto bindToggle = [&] (const FxField& f, juce::TextButton& toggle) {
        // Toggle defaults are stored as floats, 0 or 1; comparing with 0.5 turns them into a bool
        // without testing floats for equality.
        binder->bindToggle (unitTree, keyPrefix + FxFields::valueKeyOf (f), f.defaultValue > 0.5f, &toggle);
    };

    bindToggle (pingPong, pingPongToggle);
    bindToggle (swapChannels, swapToggle);
    bindToggle (tempoSync, syncToggle);

    // In the multi-tap arrangement the sync toggle sits in the dark top box instead of the knob
    // grid, so it takes that box's fill and a lighter outline. This can't be done in the
    // constructor, where the flag isn't set yet.
    if (multiTapLayout)
    {
        syncToggle.getProperties().set ("bgcolor", "ff222222");
        syncToggle.getProperties().set ("outlinecolor", "ff808080");
        syncToggle.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff222222));
    }

    clockTypeButton.bindToState (unitTree, binder, keyPrefix + FxFields::valueKeyOf (clockType),
                                 static_cast<int> (clockType.defaultValue));

    if (multiTapLayout)
    {
        clockTypeButton.setButtonColour (juce::Colour (0xff222222));
        clockTypeButton.setOutlineColour (juce::Colour (0xff808080));
    }

    syncNoteKnob.bindToState (unitTree, binder, keyPrefix + FxFields::stemOf (syncNote), syncNote.defaultValue,
                              fxRangeOf (syncNote));
    // The function ignores its argument and reads the slider and the note-value selector itself,
    // since the text depends on both. It is installed after binding, and updateText then replaces
    // the text that was made without it.
    syncNoteKnob.slider.textFromValueFunction = [this] (double) { return syncNoteText(); };
    syncNoteKnob.slider.updateText();
    excludeSlotKeys (FxFields::stemOf (syncNote));

    for (auto column : bindOrder)
    {
        const auto& row = columns[column];
        // The multi-tap's offset is bound with its own setting because its default differs; the
        // other columns use the simple delay's entry from the table.
        const auto& setting = column == offsetColumn && multiTapLayout ? multiTapOffset : *row.setting;
        auto& knob = delayKnobs[(size_t) column];
        bindKnob (knob, binder, FxFields::stemOf (setting), setting.defaultValue, fxRangeOf (setting), row.valueText);

        if (column == offsetColumn)
            knob.slider.getProperties().set ("biflag", 1.0);

        excludeSlotKeys (FxFields::stemOf (setting));
    }

    bindToggle (crossFeedback, feedbackToggles[0]);
    bindToggle (invertFeedback, feedbackToggles[1]);

    FxPanelSetup::bindDuckBoxes (*this, *binder, FxFields::valueKeyOf (duckSensitivity),
                                 FxFields::valueKeyOf (duckRelease), duckNumberBoxes);

    bindToggle (reverseDelay, reverseToggle);

    if (multiTapLayout)
        reverseToggle.getProperties().set ("fontsize", 0.58f);

    // Called directly once the toggles hold their stored states: value listeners are told
    // asynchronously, and not at all when the stored state equals the one a toggle already had.
    updateSwapVisibility();
    updateSyncControls();
}

void FX_DelayPanelBase::resetDelayDefaults()
{
    // When the common keys can't be reset, the delay's keys are left alone too, so the unit isn't
    // reset halfway.
    if (! resetCommonKeys())
        return;

    // Toggles, the note-value kind and the ducking pair are written under a single value key each;
    // the knobs go through writeKnobDefault, which takes the stem.
    for (const auto* f :
         { &reverseDelay, &pingPong, &swapChannels, &tempoSync, &clockType, &crossFeedback, &invertFeedback })
        writeDefault (FxFields::valueKeyOf (*f), static_cast<double> (f->defaultValue));

    writeKnobDefault (FxFields::stemOf (syncNote), static_cast<double> (syncNote.defaultValue));

    // The multi-tap variant resets its offset to the centre too, the simple delay's start.
    for (auto column : { timeColumn, offsetColumn, feedbackColumn, highPassColumn, lowPassColumn, mixColumn,
                         inputColumn })
    {
        const auto& setting = *columns[column].setting;
        writeKnobDefault (FxFields::stemOf (setting), static_cast<double> (setting.defaultValue));
    }

    for (const auto* f : { &duckSensitivity, &duckRelease })
        writeDefault (FxFields::valueKeyOf (*f), static_cast<double> (f->defaultValue));
}

// Reads the power button's state at the moment of the call, so it has to run again after each
// power change. The Duck caption is hidden rather than disabled.
void FX_DelayPanelBase::updateDelayPowerState()
{
    const bool on = powerButton.getToggleState();

    for (int i = 0; i < numColumns; ++i)
    {
        delayLabels[(size_t) i].setEnabled (on);
        delayKnobs[(size_t) i].setEnabled (on);
    }

    for (size_t i = 0; i < 2; ++i)
    {
        feedbackToggles[i].setEnabled (on);
        duckNumberBoxes[i].setEnabled (on);
        duckParamLabels[i].setEnabled (on);
    }

    // The casts give the list one element type; from pointers to different classes the compiler
    // could not deduce it.
    for (juce::Component* control : { (juce::Component*) &clockTypeButton, (juce::Component*) &syncNoteKnob,
                                      (juce::Component*) &pingPongToggle, (juce::Component*) &swapToggle,
                                      (juce::Component*) &syncToggle, (juce::Component*) &reverseToggle,
                                      (juce::Component*) &ctrlSeqTarget })
        control->setEnabled (on);

    duckLabel.setVisible (on);
}

//==============================================================================
juce::String FX_DelayPanelBase::syncNoteText() const
{
    return delaySyncNoteValueText (syncNoteKnob.slider.getValue(), clockTypeButton.getCurrentIndex());
}

// The synced knob has the same bounds as the Time knob, so exactly one of the two may show at a
// time. Turning sync on also starts the timer, which renews the note text 150 ms later.
void FX_DelayPanelBase::updateSyncControls()
{
    const bool synced = syncToggle.getToggleState();
    syncNoteKnob.setVisible (synced);
    clockTypeButton.setVisible (synced);
    delayKnobs[timeColumn].setVisible (! synced);

    if (synced)
        startTimer (0, 150);
}

void FX_DelayPanelBase::updateSwapVisibility()
{
    // The visibility has to be set before the placing, which reads it to decide whether PingPong
    // shares its place.
    swapToggle.setVisible (pingPongToggle.getToggleState());
    placePingPongAndSwap();
}

void FX_DelayPanelBase::valueChanged (juce::Value& value)
{
    // One listener serves both toggles, so the value's source tells which of them changed.
    if (value.refersToSameSourceAs (pingPongToggle.getToggleStateValue()))
        updateSwapVisibility();
    else if (value.refersToSameSourceAs (syncToggle.getToggleStateValue()))
        updateSyncControls();
}

void FX_DelayPanelBase::handleCommandMessage (int commandId)
{
    // The note-value kind changed: its suffix shows once the selector has settled.
    if (commandId == 1000)
        startTimer (0, 100);
}

void FX_DelayPanelBase::timerCallback (int timerId)
{
    if (timerId != 0)
        return;

    // A timer repeats until it is stopped, so this makes it fire once. Starting id 0 again while
    // it runs restarts the wait, so quick changes end in a single refresh.
    stopTimer (0);
    // Changing the note-value kind leaves the slider's own value as it was, so the slider wouldn't
    // rebuild its text by itself.
    syncNoteKnob.slider.updateText();
    syncNoteKnob.slider.repaint();
}

//==============================================================================
void FX_DelayPanelBase::placePingPongAndSwap()
{
    if (swapToggle.isVisible())
    {
        // Works on a copy, so the stored place stays whole for when Swap hides again. With a width
        // of 101, Swap gets the right 50 and PingPong the left 51.
        auto place = pingPongPlace;
        swapToggle.setBounds (place.removeFromRight (place.getWidth() / 2));
        pingPongToggle.setBounds (place);
    }
    else
    {
        pingPongToggle.setBounds (pingPongPlace);
    }
}

void FX_DelayPanelBase::layoutDelayControls (juce::Rectangle<int> area)
{
    // While minimised, the controls and pingPongPlace keep the bounds of the last full layout.
    if (minimiseButton.getToggleState())
        return;

    const int x = area.getX(), y = area.getY(), w = juce::jmax (0, area.getWidth()),
              h = juce::jmax (0, area.getHeight());

    // Top band: two rounded boxes, the toggles on the left, ducking on the right.
    const int b0 = juce::jmin (h, truncated (h * 0.26));
    // For an area of 260 x 210, b0 is 54, g1 is 7 and the boxes are b = 47 high. rw is 153 and lw
    // 107; with g2 = 2 the left box is 105 wide and the right one 151, with 4 pixels between them.
    const int g1 = juce::jlimit (1, 8, truncated (b0 * 0.14));
    const int b = b0 - juce::jmin (b0, g1);
    const int rw = juce::jmin (w, truncated (w * 0.59));
    const int lw = w - rw;
    const int g2 = juce::jlimit (1, 12, truncated (b * 0.055));

    const auto leftBox = clampedRect (x, y, lw - g2, b);
    const auto rightBox = clampedRect (x + lw + g2, y, rw - g2, b);

    juce::Path boxes;
    boxes.addRoundedRectangle (leftBox.toFloat(), 2.0f);
    boxes.addRoundedRectangle (rightBox.toFloat(), 2.0f);
    boxBackground.setPath (boxes);

    const int r = truncated (b * 0.1);
    const auto leftInner = insetBy (leftBox, r, r);
    const auto rightInner = insetBy (rightBox, r, r);

    const int lih = leftInner.getHeight();
    const int toggleDx = truncated (lih * 0.1), toggleDy = truncated (lih * 0.13);

    if (! multiTapLayout)
    {
        // removeFromLeft cuts the left part off halves, so what remains in it afterwards is the
        // right half, where REV goes.
        auto halves = leftInner;
        const auto left = halves.removeFromLeft (halves.getWidth() / 2);
        pingPongPlace = insetBy (left, toggleDx, toggleDy);
        reverseToggle.setBounds (insetBy (halves, toggleDx, toggleDy));
    }
    else
    {
        // Sync over the note-value kind on the left, REV on the right; no PingPong place.
        pingPongPlace = {};
        auto rest = leftInner;
        // With a left inner box of 97 x 39, 59 go to this region, which the inset leaves at 55 x
        // 37, and 38 stay in rest for REV. Sync becomes 41 x 16, and the selector 51 x 18 starts
        // 19 below the region's top.
        const auto region = insetBy (rest.removeFromLeft (truncated (leftInner.getWidth() * 0.61)),
                                     truncated (lih * 0.07), truncated (lih * 0.05));
        const int trimmedWidth = region.getWidth() - truncated (region.getWidth() * 0.08);

        const int upper = truncated (region.getHeight() * 0.46);
        const int syncHeight = upper - truncated (upper * 0.09);
        const int syncSide = truncated (trimmedWidth * 0.1);
        syncToggle.setBounds (clampedRect (region.getX() + syncSide, region.getY(), trimmedWidth - 2 * syncSide,
                                           syncHeight));

        const int remaining = region.getHeight() - upper;
        const int gap = truncated (remaining * 0.1);
        clockTypeButton.setBounds (clampedRect (region.getX(), region.getY() + upper + gap, trimmedWidth,
                                                remaining - gap));

        reverseToggle.setBounds (insetBy (rest, toggleDx, toggleDy));
    }

    // Must follow both branches, since it places from the pingPongPlace they have just set. The
    // multi-tap's empty place gives PingPong and Swap no size, so they don't appear there.
    placePingPongAndSwap();

    FxPanelSetup::layoutDuckBox (rightInner, 0.9, 0.12, duckLabel, duckParamLabels, duckNumberBoxes);

    // Knob grid: four columns, two rows.
    const int gridTop = y + b0 + juce::jlimit (1, 12, truncated (b * 0.08));
    // Continuing with 260 x 210: the grid starts 57 below y and is 153 high. Columns are 57 wide
    // with gaps of 10, and the first starts 1 pixel in. Both rows are 75 high; the lower one is
    // set from the bottom, at 135, which leaves 3 pixels between them.
    const int gridHeight = juce::jmax (0, y + h - gridTop);
    const int cw = truncated (w * 0.22), cg = truncated (w * 0.04);
    const int firstX = x + truncated ((w - 3 * cg - 4 * cw) * 0.5);
    const int r1 = juce::jmin (gridHeight, truncated (gridHeight * 0.493));
    const int r2 = juce::jmin (gridHeight - r1, r1);

    auto columnRect = [&] (int col, int top, int height) {
        return clampedRect (firstX + col * (cw + cg), top, cw, height);
    };

    const int upperTop = gridTop;
    const int lowerTop = gridTop + gridHeight - r2;

    // The column is a parameter because Time stands second in the plain arrangement, beside the
    // sync cell, and first in the multi-tap one, which gives the second column to the extra knob.
    auto placeTime = [&] (int col) {
        placeLabelAndKnob (delayLabels[timeColumn], delayKnobs[timeColumn], columnRect (col, upperTop, r1), true);
        syncNoteKnob.setBounds (delayKnobs[timeColumn].getBounds());
    };

    if (! multiTapLayout)
    {
        // Column 1: sync over the note-value kind.
        const auto cell = columnRect (0, upperTop, r1);
        // A cell of 57 x 75 shrinks to 55 x 63, and then to a height of 55. Sync takes the top 23
        // at a width of 47, the selector the bottom 23 at full width, leaving 9 between them.
        auto inner = insetBy (cell, juce::jmax (1, truncated (cw * 0.03)), truncated (r1 * 0.09));
        inner.setHeight (inner.getHeight() - truncated (inner.getHeight() * 0.13));
        const int partHeight = truncated (inner.getHeight() * 0.43);
        const int side = truncated (inner.getWidth() * 0.09);
        syncToggle.setBounds (clampedRect (inner.getX() + side, inner.getY(), inner.getWidth() - 2 * side, partHeight));
        clockTypeButton.setBounds (clampedRect (inner.getX(), inner.getBottom() - partHeight, inner.getWidth(),
                                                partHeight));

        placeTime (1);
    }
    else
    {
        placeTime (0);
        placeLabelAndKnob (extraColumnLabel, extraColumnKnob, columnRect (1, upperTop, r1), true);
    }

    placeLabelAndKnob (delayLabels[offsetColumn], delayKnobs[offsetColumn], columnRect (2, upperTop, r1), true);

    // FB's label slot, from its right end: "inv", a gap, "xfb", then the caption.
    {
        // placeLabelAndKnob has already given the caption the whole slot; it is set again below to
        // what the toggles leave. In a slot of 57 x 19, "inv" takes 19, the gap 4 and "xfb" 19, so
        // 15 remain for "FB". The jmin calls keep a narrow slot from going below 0.
        auto labelRect = placeLabelAndKnob (delayLabels[feedbackColumn], delayKnobs[feedbackColumn],
                                            columnRect (3, upperTop, r1), true);
        const int hl = labelRect.getHeight();
        const int s = juce::jmin (cw, truncated (hl * 1.05));
        feedbackToggles[1].setBounds (labelRect.removeFromRight (juce::jmin (s, labelRect.getWidth())));
        labelRect.removeFromRight (juce::jmin (labelRect.getWidth(), truncated (hl * 0.25)));
        feedbackToggles[0].setBounds (labelRect.removeFromRight (juce::jmin (s, labelRect.getWidth())));
        delayLabels[feedbackColumn].setBounds (labelRect);
    }

    // The order on screen, which differs from the enum: Input stands first here, ahead of the two
    // filters.
    const Column lowerRow[] { inputColumn, highPassColumn, lowPassColumn, mixColumn };

    for (int col = 0; col < 4; ++col)
        placeLabelAndKnob (delayLabels[lowerRow[col]], delayKnobs[lowerRow[col]], columnRect (col, lowerTop, r2),
                           false);
}

//==============================================================================
juce::Rectangle<int> FX_DelayPanelBase::placeLabelAndKnob (juce::Label& caption, KwModulatableKnob& knob,
                                                           juce::Rectangle<int> cell, bool trimCaption)
{
    // The cell is a copy, and removeFromTop leaves the knob's part in it. A cell 75 high gives a
    // slot of 21 and a knob of 54; trimming shortens only the caption, to 19, so the knob's bounds
    // are the same either way.
    const int slot = truncated (cell.getHeight() * 0.28);
    auto captionRect = cell.removeFromTop (slot);

    if (trimCaption)
    {
        const int gap = juce::jlimit (1, 8, truncated (slot * 0.1));
        captionRect.removeFromBottom (juce::jmin (captionRect.getHeight(), gap));
    }

    caption.setBounds (captionRect);
    knob.setBounds (cell);

    return captionRect;
}

juce::Rectangle<int> FX_DelayPanelBase::layoutDelayPart (juce::DrawablePath& separator)
{
    const auto inner = insetContent (bodyArea);
    const int x = inner.getX(), y = inner.getY(), w = inner.getWidth(), h = inner.getHeight();

    // The shared part's width follows the height, so extra width goes to the panel's own section.
    // For 600 x 210 it is 265 wide; 335 remain, the gap takes 30 and the section gets 305. In an
    // area too narrow for that, the shared part takes it all and the section's width is 0.
    const int dw = juce::jmin (w, truncated (h * 1.26455));
    layoutDelayControls ({ x, y, dw, h });

    const int rest = w - dw;
    const int gap = juce::jmin (rest, truncated (rest * 0.09));
    juce::Path line;
    line.addRectangle ((float) (x + dw) + (float) gap * 0.5f - 0.25f, (float) y, 0.5f, (float) h);
    separator.setPath (line);

    return { x + dw + gap, y, rest - gap, h };
}

void FX_DelayPanelBase::addSectionShapes (juce::DrawablePath& separator, juce::DrawablePath& headerShape,
                                          juce::Colour headerColour)
{
    separator.setFill (juce::Colour (0xff080808));
    headerShape.setFill (headerColour);

    for (auto* shape : { &separator, &headerShape })
    {
        shape->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*shape);
    }
}

juce::Rectangle<int> FX_DelayPanelBase::layoutHeaderStrip (juce::Rectangle<int> section, juce::DrawablePath& shape)
{
    // For a section 210 high, h1 is 50 and the gap 7, so the strip is 43 high. placeKnobGrid
    // starts its knobs at the same 24 %; change the two together, or the knobs overlap the strip
    // or drift away from it.
    const int h1 = juce::jmin (section.getHeight(), truncated (section.getHeight() * 0.24));
    const auto strip = section.withHeight (h1 - juce::jmin (h1, juce::jlimit (1, 8, truncated (h1 * 0.14))));

    juce::Path path;
    path.addRoundedRectangle (strip.toFloat(), 2.0f);
    shape.setPath (path);
    return strip;
}

// captions and knobs must each point to at least two elements in a row. A section 305 wide gives
// columns of 137 with 15 between them, the first starting 8 in, which leaves 8 on the right as
// well.
void FX_DelayPanelBase::placeKnobPair (juce::Rectangle<int> section, int top, int height, juce::Label* captions,
                                       KwModulatableKnob* knobs, bool trimCaptions)
{
    const int s = section.getWidth();
    const int cw = truncated (s * 0.45), cg = truncated (s * 0.05);
    const int firstX = section.getX() + truncated ((s - 2 * cw - cg) * 0.5);

    for (int i = 0; i < 2; ++i)
        placeLabelAndKnob (captions[i], knobs[i], clampedRect (firstX + i * (cw + cg), top, cw, height), trimCaptions);
}

// Needs four captions and four knobs in a row; the second pair starts at index 2. For a height of
// 210, the upper row starts at 50 and both rows are 78 high; the lower one starts at 132, 4 below
// the end of the upper one.
void FX_DelayPanelBase::placeKnobGrid (juce::Rectangle<int> section, juce::Label* captions, KwModulatableKnob* knobs)
{
    const int h = section.getHeight();
    const int h1 = juce::jmin (h, truncated (h * 0.24));
    const int below = h - h1;
    const int r1 = juce::jmin (below, truncated (below * 0.492));
    const int r2 = juce::jmin (below - r1, r1);

    placeKnobPair (section, section.getY() + h1, r1, captions, knobs, true);
    placeKnobPair (section, section.getBottom() - r2, r2, captions + 2, knobs + 2, false);
}
