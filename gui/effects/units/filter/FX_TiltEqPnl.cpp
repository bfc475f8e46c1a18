/*
 * Runs a tilt EQ unit from two tables, one for the knobs and one for the cutoff boxes.
 * Construction, binding and reset all walk these tables by index, so table order, enum order and
 * the control arrays must agree. Attaching goes from beginAttach through the bindings to
 * finishAttach, and stops at once if the first step refuses. Pointer moves on the display come
 * back through the two setters, which move the knob sliders with notification, so the sliders'
 * listeners hear of them as they do of a knob turn.
 */
#include "gui/effects/units/filter/FX_TiltEqPnl.h"

#include "gui/effects/parts/FxSettingRow.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
using Row = FxSettingRow;

// Row i describes knob i and its label, so the order must follow the Knob enum: centreKnob is 0
// and tiltKnob is 1, the two that the display drives.
const Row knobRows[] {
    { "Center", &FxFields::field ("F_D4_c"), "Sets the center frequency", tiltCentreValueText },
    { "Tilt", &FxFields::field ("F_D4_d"), "Controls the tilt", tiltAmountValueText },
    { "Q", &FxFields::field ("F_D4_e"), "Sets the q factor", tiltQValueText },
};

// Number boxes without slots.
const Row cutoffRows[] {
    { "HP", &FxFields::field ("F_D4_f"), "Sets the cutoff frequency of the highpass filter", tiltHpFreqValueText },
    { "LP", &FxFields::field ("F_D4_g"), "Sets the cutoff frequency of the lowpass filter", tiltLpFreqValueText },
};

/** Takes up to the given height off the top of the area: never more than is left. */
juce::Rectangle<int> takeTop (juce::Rectangle<int>& area, int height)
{
    // The area is a reference and loses the strip that is returned, so successive calls stack
    // bands downwards.
    return area.removeFromTop (juce::jlimit (0, area.getHeight(), height));
}

// Keeps the position and raises a negative width or height to 0, which happens when the panel is
// smaller than its insets.
juce::Rectangle<int> nonNegative (int x, int y, int w, int h)
{
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}
} // namespace

// The display is handed this panel as its owner. It is declared after the knobs, so the knobs it
// moves are built before it and destroyed after it.
FX_TiltEqPnl::FX_TiltEqPnl (int effectType, FxDataHandler* data)
    : FX_UnitPanelBase (effectType, data), display (this, data)
{
    applyEffectIdentity ("TILT EQ", ".fxtilt", 0.85f, 1.1f);

    background.setFill (juce::Colour (0xff222222));
    // Neither the shape nor its children take the mouse, so clicks on the dark boxes fall through
    // to what lies behind.
    background.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (background);
    addAndMakeVisible (display);

    const juce::Colour text (0xffd0d0d0);
    for (size_t i = 0; i < knobLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, knobLabels[i], knobRows[i].caption, juce::Colour (0xff4e4e4e), text, 0.9f);

    for (size_t i = 0; i < cutoffLabels.size(); ++i)
        FxPanelSetup::setupCutoffCaption (*this, cutoffLabels[i], cutoffRows[i].caption);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, knobs[i], knobRows[i].caption, 0.55f, FxPanelSetup::smallKnobFont);
        knobs[i].slider.setTooltip (knobRows[i].tooltip);
    }

    for (size_t i = 0; i < cutoffBoxes.size(); ++i)
        FxPanelSetup::setupCutoffBox (*this, cutoffBoxes[i], cutoffRows[i].caption, cutoffRows[i].tooltip);

    updateTitleColour();
}

// The looks are members of the unit base, so they outlast the controls.
FX_TiltEqPnl::~FX_TiltEqPnl() = default;

void FX_TiltEqPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    const juce::NormalisableRange<double> unit (0.0, 1.0);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto& setting = *knobRows[i].setting;
        // The three knobs hold plain 0..1 values, and the row's text function turns such a value
        // into what the user reads.
        bindKnob (knobs[i], binder, FxFields::stemOf (setting), setting.defaultValue, unit, knobRows[i].valueText);

        if (i == tiltKnob)
            knobs[i].slider.getProperties().set ("biflag", 1.0);
    }

    for (size_t i = 0; i < cutoffBoxes.size(); ++i)
        FxPanelSetup::bindCutoffBox (*this, *binder, cutoffBoxes[i], FxFields::valueKeyOf (*cutoffRows[i].setting),
                                     cutoffRows[i].setting->defaultValue, cutoffRows[i].valueText);

    // Just the knob rows are walked, since the cutoff boxes have no slots whose keys could be kept
    // out.
    for (const auto& row : knobRows)
        excludeSlotKeys (FxFields::stemOf (*row.setting));

    finishAttach (rackTree, binder);
}

void FX_TiltEqPnl::resetToDefaults()
{
    // A false return leaves all five settings untouched.
    if (! resetCommonKeys())
        return;

    for (const auto& row : cutoffRows)
        writeDefault (FxFields::valueKeyOf (*row.setting), static_cast<double> (row.setting->defaultValue));

    for (const auto& row : knobRows)
        writeKnobDefault (FxFields::stemOf (*row.setting), static_cast<double> (row.setting->defaultValue));
}

void FX_TiltEqPnl::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    setBodyEnabled (on);
    // Hidden, the display stops polling.
    display.setVisible (on);
}

void FX_TiltEqPnl::setHorizontalFromDisplay (double value)
{
    // With synchronous notification the slider's listeners have run by the time this returns. JUCE
    // holds the value to the slider's range and sends nothing if it has not changed.
    knobs[centreKnob].slider.setValue (value, juce::sendNotificationSync);
}

void FX_TiltEqPnl::setVerticalFromDisplay (double value)
{
    knobs[tiltKnob].slider.setValue (value, juce::sendNotificationSync);
}

void FX_TiltEqPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    auto area = bodyArea.reduced (juce::jlimit (1, 12, LayoutShare::inDouble (bodyArea.getHeight(), 0.03)));
    const int X = area.getX(), Y = area.getY(), W = area.getWidth();
    juce::Path boxes;

    // The display on top.
    const int T = LayoutShare::inDouble (area.getHeight(), 0.43);
    auto displayBand = takeTop (area, T);
    // The gap under the display comes out of the display's own band. With 300 pixels of area, T is
    // 129, the gap 5 and D 124.
    const int D = displayBand.getHeight()
                  - juce::jmin (displayBand.getHeight(),
                                juce::jlimit (1, 8, LayoutShare::inDouble (displayBand.getHeight(), 0.04)));
    boxes.addRoundedRectangle (juce::Rectangle<int> (X, Y, W, D).toFloat(), 2.0f);
    display.setBounds (nonNegative (X + 1, Y + 1, W - 2, D - 2));

    // The cutoff row: HP at the left, LP flush with the right edge.
    auto cutoffBand = takeTop (area, LayoutShare::inDouble (D, 0.41));
    const int S = cutoffBand.getHeight();
    // The strip returned is dropped on purpose: the call is there to shrink the area, which leaves
    // a gap above the knobs.
    takeTop (area, LayoutShare::inDouble (S, 0.25));
    boxes.addRoundedRectangle (cutoffBand.toFloat(), 2.0f);
    // Set once both boxes are in the path, as setPath replaces the whole shape.
    background.setPath (boxes);

    const auto inner = cutoffBand.reduced (LayoutShare::inDouble (W, 0.025), juce::jmax (LayoutShare::inDouble (S, 0.2), 1));
    const int W2 = inner.getWidth();
    const int L = LayoutShare::inDouble (W2, 0.43);
    // LP gets the same width as HP unless less than that is left, so the two cannot overlap. With
    // W2 at 100 both are 43 wide, and LP starts at 57.
    const int L2 = juce::jmin (L, W2 - L);
    const juce::Rectangle<int> parts[] { inner.withWidth (L), nonNegative (inner.getRight() - L2, inner.getY(), L2,
                                                                           inner.getHeight()) };

    for (size_t i = 0; i < cutoffBoxes.size(); ++i)
    {
        const auto& part = parts[i];
        const int labelShare = LayoutShare::inDouble (part.getWidth(), 0.35);
        // A fifth of the caption's share stays empty as a gap before the box. In a part 43 wide
        // the share is 15, the caption 12 and the box 28.
        cutoffLabels[i].setBounds (part.withWidth (labelShare - labelShare / 5));
        cutoffBoxes[i].setBounds (nonNegative (part.getX() + labelShare, part.getY(), part.getWidth() - labelShare,
                                               part.getHeight()));
    }

    // The knob row: Center, Tilt and Q, centred.
    const int K = LayoutShare::inDouble (area.getHeight(), 0.99);
    const int kw = LayoutShare::inDouble (W, 0.31), g = LayoutShare::inDouble (W, 0.033);
    // Half of what the knobs and gaps leave over goes to the left. With W at 400, kw is 124 and g
    // 13, so 2 pixels are over and the row starts 1 pixel in.
    const int firstX = X + LayoutShare::inDouble (W - 2 * g - 3 * kw, 0.5);
    const int lh = LayoutShare::inDouble (K, 0.28);
    // The gap is cut from the caption and not from the knob, which starts at lh either way. With K
    // at 75, lh is 21, the caption 19 and the knob 54 high.
    const int labelHeight = lh - juce::jmin (lh, juce::jlimit (1, 8, LayoutShare::inDouble (lh, 0.1)));

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const int x = firstX + static_cast<int> (i) * (kw + g);
        knobLabels[i].setBounds (nonNegative (x, area.getY(), kw, labelHeight));
        knobs[i].setBounds (nonNegative (x, area.getY() + lh, kw, K - lh));
    }
}
