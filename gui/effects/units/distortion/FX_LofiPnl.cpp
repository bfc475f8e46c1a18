/*
 * Builds a unit panel from two row tables, one for the knobs and one for the cutoff boxes,
 * together with a mode selector and a display. The constructor takes captions and tooltips from
 * the rows, attachToState takes their settings and text functions, and resetToDefaults writes
 * their default values. Binding happens between beginAttach and finishAttach, and stops at once if
 * the first refuses. resized works down the body from top to bottom, each band taking its height
 * from what the bands above it left.
 */
#include "gui/effects/units/distortion/FX_LofiPnl.h"

#include "gui/effects/parts/FxSettingRow.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
using Row = FxSettingRow;

// Row i serves knobs[i] and knobLabels[i], so the order must follow the Knob enum. The loops run
// to the size of those arrays, so a missing row would be read past the end of the table.
const Row knobRows[] {
    { "SR", &FxFields::field ("F_E0_c"), "Sets the sampling rate", lofiSampleRateValueText },
    { "Bit", &FxFields::field ("F_E0_d"), "Sets the bit depth", lofiBitValueText },
    // The doubled word is the product's own text.
    { "Quality", &FxFields::field ("F_E0_e"), "Sets the the quality of the bit reduction", hundredFloorValueText },
    { "Mix", &FxFields::field ("F_E0_f"), "Adjusts the mix balance", percentValueText },
};

// Number boxes without slots.
const Row cutoffRows[] {
    { "HP", &FxFields::field ("F_E0_g"), "Sets the cutoff frequency of the highpass filter", shaperHpFreqValueText },
    { "LP", &FxFields::field ("F_E0_h"), "Sets the cutoff frequency of the lowpass filter", shaperLpFreqValueText },
};

// A constexpr reference needs an object with static storage, so the field is looked up while
// compiling. attachToState and resetToDefaults both read it, which keeps their default the same.
constexpr const FxField& mode = FxFields::field ("F_E0_i");

/** A share of a length that is never more than the length. */
int share (int length, double fraction) noexcept { return juce::jmin (LayoutShare::inDouble (length, fraction), length); }

// Only the size is clamped, the position stays: a width of -3 at x 10 becomes an empty rectangle
// still at x 10.
juce::Rectangle<int> nonNegative (int x, int y, int w, int h)
{
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}
} // namespace

// The display gets the panel pointer while only the base and the frame exist, because members are
// built in the order of their declaration; the selector, labels and knobs follow it.
FX_LofiPnl::FX_LofiPnl (int effectType, FxDataHandler* data)
    : FX_UnitPanelBase (effectType, data), display (this, data)
{
    applyEffectIdentity ("LOFI", ".fxlofi", 0.85f, 1.33f);

    frame.setFill (juce::Colour (0xff222222));
    frame.setInterceptsMouseClicks (false, false);
    // JUCE paints children in the order they are added, so the frame goes in first; added later,
    // its filled boxes would cover the display.
    addAndMakeVisible (frame);
    addAndMakeVisible (display);
    addAndMakeVisible (modeSelector);

    const juce::Colour text (0xffd0d0d0);
    for (size_t i = 0; i < knobLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, knobLabels[i], knobRows[i].caption, juce::Colour (0xff4e4e4e), text, 0.82f);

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
FX_LofiPnl::~FX_LofiPnl() = default;

void FX_LofiPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    // The knobs hold a value from 0 to 1, and each row's text function turns it into the text
    // shown.
    const juce::NormalisableRange<double> unit (0.0, 1.0);

    for (size_t i = 0; i < knobs.size(); ++i)
        bindKnob (knobs[i], binder, FxFields::stemOf (*knobRows[i].setting), knobRows[i].setting->defaultValue, unit,
                  knobRows[i].valueText);

    // A box without slots is bound by its one value key, while the knobs above are bound by their
    // stem.
    for (size_t i = 0; i < cutoffBoxes.size(); ++i)
        FxPanelSetup::bindCutoffBox (*this, *binder, cutoffBoxes[i], FxFields::valueKeyOf (*cutoffRows[i].setting),
                                     cutoffRows[i].setting->defaultValue, cutoffRows[i].valueText);

    // The selector is handed the tree and the full key, so the prefix is joined on here.
    // writeDefault in resetToDefaults takes the key without it.
    modeSelector.bindToState (unitTree, binder, keyPrefix + FxFields::valueKeyOf (mode),
                              static_cast<int> (mode.defaultValue));

    // Only the knob rows have slot keys to exclude, so cutoffRows has no such loop.
    for (const auto& row : knobRows)
        excludeSlotKeys (FxFields::stemOf (*row.setting));

    finishAttach (rackTree, binder);
}

void FX_LofiPnl::resetToDefaults()
{
    // If the common keys were not reset, the unit's own keys are left alone too.
    if (! resetCommonKeys())
        return;

    for (const auto& row : cutoffRows)
        writeDefault (FxFields::valueKeyOf (*row.setting), static_cast<double> (row.setting->defaultValue));
    writeDefault (FxFields::valueKeyOf (mode), static_cast<double> (mode.defaultValue));

    // Knobs are reset through their stem, not through a value key as the boxes and the mode are.
    for (const auto& row : knobRows)
        writeKnobDefault (FxFields::stemOf (*row.setting), static_cast<double> (row.setting->defaultValue));
}

void FX_LofiPnl::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    setBodyEnabled (on);
    // Hidden, the display stops polling at its watchdog's next tick.
    display.setVisible (on);
}

void FX_LofiPnl::resized()
{
    layoutTitleBar();

    // Minimised, the method stops after the title bar and the body controls keep their last
    // bounds.
    if (minimiseButton.getToggleState())
        return;

    // The margin follows the height within 1 to 12 pixels: a body 1000 high would ask for 30 and
    // gets 12, one 20 high asks for less than a pixel and gets 1.
    const int m = juce::jlimit (1, 12, LayoutShare::inDouble (bodyArea.getHeight(), 0.03));
    const int x0 = bodyArea.getX() + m, y0 = bodyArea.getY() + m;
    // A body narrower than two margins would give a negative size, so W and H stop at zero and the
    // shares below start from a valid length.
    const int W = juce::jmax (bodyArea.getWidth() - 2 * m, 0), H = juce::jmax (bodyArea.getHeight() - 2 * m, 0);
    juce::Path boxes;

    // Top band: the selector in the left column, the display in a dark box beside it.
    const int T = share (H, 0.43);
    // The gap under the band is 1 to 8 pixels but never more than T. With T at 0 the limit gives
    // 1, the outer minimum brings it back to 0, and T2 stays at 0 instead of -1.
    const int T2 = T - juce::jmin (juce::jlimit (1, 8, LayoutShare::inDouble (T, 0.04)), T);
    const int S = share (W, 0.143);
    // The selector gives up 15 per cent of its column, which becomes the gap before the display
    // box at x0 + S.
    modeSelector.setBounds (nonNegative (x0, y0, S - share (S, 0.15), T2));
    const auto displayBox = nonNegative (x0 + S, y0, W - S, T2);
    boxes.addRoundedRectangle (displayBox.toFloat(), 2.0f);
    // One pixel less on each side leaves a rim of the dark box visible around the display.
    display.setBounds (displayBox.reduced (1));

    // The cutoff row: HP at the left, LP flush with the right edge.
    const int yB = y0 + T, R = H - T;
    // The row height is taken from the display's height, not from H, and is cut to R when less
    // than that remains.
    const int F = juce::jmin (LayoutShare::inDouble (T2, 0.41), R);
    const auto cutoffBand = nonNegative (x0, yB, W, F);
    boxes.addRoundedRectangle (cutoffBand.toFloat(), 2.0f);

    const auto inner = cutoffBand.reduced (LayoutShare::inDouble (W, 0.025), juce::jmax (LayoutShare::inDouble (F, 0.2), 1));
    const int A = share (inner.getWidth(), 0.4);
    // LP is as wide as HP unless less is left. With an inner width of 200, A is 80 and B is the
    // smaller of 120 and 80, so LP starts 120 in and 40 pixels stay free between them.
    const int B = juce::jmin (inner.getWidth() - A, A);
    const juce::Rectangle<int> parts[] { inner.withWidth (A), nonNegative (inner.getRight() - B, inner.getY(), B,
                                                                           inner.getHeight()) };

    for (size_t i = 0; i < cutoffBoxes.size(); ++i)
    {
        const auto& part = parts[i];
        const int L = share (part.getWidth(), 0.35);
        cutoffLabels[i].setBounds (part.withWidth (L - share (L, 0.2)));
        cutoffBoxes[i].setBounds (nonNegative (part.getX() + L, part.getY(), part.getWidth() - L, part.getHeight()));
    }

    // The knob row under a gap: SR, Bit, Quality and Mix, centred.
    const int rowTop = yB + F + juce::jmin (LayoutShare::inDouble (F, 0.25), R - F);
    const int rest = juce::jmax (y0 + H - rowTop, 0);
    const int K = share (rest, 0.99);
    const int kw = LayoutShare::inDouble (W, 0.23), kg = LayoutShare::inDouble (W, 0.03);
    // Four knobs at 23 per cent and three gaps at 3 per cent come to 101 per cent of W. At 400
    // wide they need 404, so the remainder to halve is -4: it can be negative.
    const int firstX = x0 + LayoutShare::inDouble (W - 3 * kg - 4 * kw, 0.5);
    const int l = share (K, 0.28);
    const int labelHeight = l - juce::jmin (juce::jlimit (1, 8, LayoutShare::inDouble (l, 0.1)), l);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const int x = firstX + static_cast<int> (i) * (kw + kg);
        knobLabels[i].setBounds (nonNegative (x, rowTop, kw, labelHeight));
        // The caption's share l and the knob's K - l add up to K, so a change to the caption share
        // moves the knob and resizes it as well.
        knobs[i].setBounds (nonNegative (x, rowTop + l, kw, K - l));
    }

    // The path is in panel coordinates and the frame takes its bounds from it, which is why the
    // frame gets no setBounds call.
    frame.setPath (boxes);
}
