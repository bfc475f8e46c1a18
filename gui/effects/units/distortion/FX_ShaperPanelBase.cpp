/*
 * Holds what two waveshaping panels share: three knobs, two cutoff boxes and a drawn curve over a
 * pair of axes. A panel built on it supplies its title, selector width and drive text through
 * Identity, and its own controls through bindOwnControls and placeSelector. attachToState binds
 * the shared rows and then calls for the panel's own. resized places everything, stores curveArea
 * and ends with rebuildCurve, for which the path helpers at the end scale a curve into a box and
 * turn it into a fillable outline.
 */
#include "gui/effects/units/distortion/FX_ShaperPanelBase.h"

#include "gui/effects/parts/FxSettingRow.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/rack/KwRackHost.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
using Row = FxSettingRow;

// The clipper and the wavefolder share these fields: the rows name the clipper's entries. The
// knobs' texts are the panel's own.
const Row knobRows[] {
    { "Drive", &FxFields::field ("F_E1_c"), "Sets the drive level", nullptr },
    { "Gain", &FxFields::field ("F_E1_d"), "Sets the output gain", nullptr },
    { "Mix", &FxFields::field ("F_E1_e"), "Adjusts the mix balance", nullptr },
};

// Number boxes without slots.
const Row cutoffRows[] {
    { "HP", &FxFields::field ("F_E1_f"), "Sets the cutoff frequency of the highpass filter", shaperHpFreqValueText },
    { "LP", &FxFields::field ("F_E1_g"), "Sets the cutoff frequency of the lowpass filter", shaperLpFreqValueText },
};

// Evaluated while compiling: it compares default value and kind for each pair of fields and
// returns false at the first difference.
constexpr bool wavefolderSharesTheClippersRows()
{
    const char* keys[][2] { { "F_E1_c", "F_E3_c" }, { "F_E1_d", "F_E3_d" }, { "F_E1_e", "F_E3_e" },
                            { "F_E1_f", "F_E3_f" }, { "F_E1_g", "F_E3_g" } };
    for (const auto& pair : keys)
        if (FxFields::field (pair[0]).defaultValue != FxFields::field (pair[1]).defaultValue
            || FxFields::field (pair[0]).kind != FxFields::field (pair[1]).kind)
            return false;
    return true;
}

// Binding and reset read the F_E1 entries for both panels. If an F_E3 default changed alone, the
// wavefolder would go on using the clipper's value, so the build stops here instead.
static_assert (wavefolderSharesTheClippersRows(), "the shaper panels bind one set of rows");

juce::Rectangle<int> nonNegative (int x, int y, int w, int h)
{
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}
} // namespace

// The selector share and the drive text are kept because resized and attachToState need them
// later; the rest of the identity is used up in the constructor.
FX_ShaperPanelBase::FX_ShaperPanelBase (int effectType, FxDataHandler* data, const Identity& identity)
    : FX_UnitPanelBase (effectType, data), selectorShare (identity.selectorShare), driveText (identity.driveText)
{
    applyEffectIdentity (identity.title, identity.presetExtension, identity.titleFontSize, 1.1f);

    const juce::Colour text (0xffd0d0d0);
    // The knob rows, labels and knobs are matched by index, so all three follow the Knob enum.
    for (size_t i = 0; i < knobLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, knobLabels[i], knobRows[i].caption, juce::Colour (0xff4e4e4e), text, 0.82f);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, knobs[i], knobRows[i].caption, 0.61f, FxPanelSetup::smallKnobFont);
        knobs[i].slider.setTooltip (knobRows[i].tooltip);
    }

    for (size_t i = 0; i < cutoffLabels.size(); ++i)
    {
        FxPanelSetup::setupCutoffCaption (*this, cutoffLabels[i], cutoffRows[i].caption);
        FxPanelSetup::setupCutoffBox (*this, cutoffBoxes[i], cutoffRows[i].caption, cutoffRows[i].tooltip);
    }

    const std::pair<juce::DrawablePath*, juce::uint32> drawables[] { { &background, 0xff222222 },
                                                                       { &axes, 0xff606060 },
                                                                       { &curve, 0xffc0c0c0 } };
    for (const auto& [drawable, colour] : drawables)
    {
        drawable->setFill (juce::Colour (colour));
        drawable->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*drawable);
    }

    updateTitleColour();
}

// The looks are members of the unit base, so they outlast the controls.
FX_ShaperPanelBase::~FX_ShaperPanelBase() = default;

void FX_ShaperPanelBase::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // Without a successful beginAttach nothing is bound, and bindOwnControls is not reached
    // either.
    if (! beginAttach (rackTree, binder))
        return;

    const juce::NormalisableRange<double> unit (0.0, 1.0);
    // These texts stand in for the null entries in knobRows, in the same order as the knobs. Only
    // the first differs between panels, which is why it comes from the identity.
    juce::String (*const knobTexts[]) (double) { driveText, gainTwelveDbSignedValueText, percentValueText };

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto& setting = *knobRows[i].setting;
        bindKnob (knobs[i], binder, FxFields::stemOf (setting), setting.defaultValue, unit, knobTexts[i]);

        // Of the three knobs only Gain has a signed text, and only it is marked.
        if (i == gainKnob)
            knobs[i].slider.getProperties().set ("biflag", 1);
    }

    for (size_t i = 0; i < cutoffBoxes.size(); ++i)
        FxPanelSetup::bindCutoffBox (*this, *binder, cutoffBoxes[i], FxFields::valueKeyOf (*cutoffRows[i].setting),
                                     cutoffRows[i].setting->defaultValue, cutoffRows[i].valueText);

    // Called between beginAttach and finishAttach, so a panel's own controls are bound within the
    // same attach as the shared ones.
    bindOwnControls (binder);

    // The cutoff boxes have no slots and need no exclusion.
    for (const auto& row : knobRows)
        excludeSlotKeys (FxFields::stemOf (*row.setting));

    finishAttach (rackTree, binder);
}

void FX_ShaperPanelBase::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    // Only the shared rows are written here after the common keys; whatever bindOwnControls bound
    // is not among them.
    for (const auto& row : knobRows)
        writeKnobDefault (FxFields::stemOf (*row.setting), static_cast<double> (row.setting->defaultValue));

    for (const auto& row : cutoffRows)
        writeDefault (FxFields::valueKeyOf (*row.setting), static_cast<double> (row.setting->defaultValue));
}

void FX_ShaperPanelBase::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    setBodyEnabled (on);
    // The curve is a drawing and not a control, so it is hidden when the power is off, while the
    // box and the axes stay.
    curve.setVisible (on);
}

void FX_ShaperPanelBase::enablementChanged()
{
    // isEnabled also takes the parents into account, so disabling a component that holds the panel
    // hides the curve too.
    curve.setVisible (isEnabled());
}

// A watched value has changed. Which one does not matter, as the answer is to lay out the whole
// rack again.
void FX_ShaperPanelBase::valueChanged (juce::Value&)
{
    // Outside a rack the search gives null and the change has no effect.
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->layOutRack();
}

void FX_ShaperPanelBase::resized()
{
    layoutTitleBar();

    // Returning here also skips rebuildCurve, so a minimised panel keeps its earlier curve and
    // curveArea.
    if (minimiseButton.getToggleState())
        return;

    const int m = juce::jlimit (1, 12, LayoutShare::inDouble (bodyArea.getHeight(), 0.03));
    const auto I = bodyArea.reduced (m);

    // The display band, with the selector column at its left.
    const int T = juce::jmin (LayoutShare::inDouble (I.getHeight(), 0.43), I.getHeight());
    // The gap is 1 to 8 pixels and never more than T, so an empty band gives a Tc of 0 and not -1.
    const int Tc = T - juce::jmin (juce::jlimit (1, 8, LayoutShare::inDouble (T, 0.04)), T);
    const int c = juce::jmin (LayoutShare::inDouble (I.getWidth(), static_cast<double> (selectorShare)), I.getWidth());
    // The selector is 15 per cent narrower than its column: with c at 100 it is 85 wide and the
    // display box starts at 100.
    placeSelector ({ I.getX(), I.getY(), c - juce::jmin (LayoutShare::inDouble (c, 0.15), c), Tc });

    const juce::Rectangle<int> D (I.getX() + c, I.getY(), I.getWidth() - c, Tc);
    // One pixel inside the display box on every side, so a box of 200 by 100 gives an area of 198
    // by 98. It is a member because the curve is built from it after the layout.
    curveArea = juce::Rectangle<float> (static_cast<float> (D.getX() + 1), static_cast<float> (D.getY() + 1),
                                        static_cast<float> (juce::jmax (D.getWidth() - 2, 0)),
                                        static_cast<float> (juce::jmax (D.getHeight() - 2, 0)));

    // The cutoff row under it, then a gap before the knobs.
    const int r = juce::jmin (LayoutShare::inDouble (Tc, 0.4), I.getHeight() - T);
    // A quarter of the cutoff row, or whatever is left if that is less. T, r and q together
    // therefore never exceed the height, and rest below cannot be negative.
    const int q = juce::jmin (LayoutShare::inDouble (r, 0.25), I.getHeight() - T - r);

    juce::Path boxes;
    boxes.addRoundedRectangle (D.toFloat(), 2.0f);
    boxes.addRoundedRectangle (juce::Rectangle<int> (I.getX(), I.getY() + T, I.getWidth(), r).toFloat(), 2.0f);
    background.setPath (boxes);

    juce::Path lines;
    // The axes are thin filled rectangles, since the drawable has only a fill colour. Half the
    // thickness is taken off to centre them: with the box at y 10 and Tc at 100 the line runs from
    // 59.5 to 60.5.
    lines.addRectangle (static_cast<float> (D.getX()), static_cast<float> (D.getY()) + static_cast<float> (Tc) / 2.0f - 0.5f,
                        static_cast<float> (D.getWidth()), 1.0f);
    lines.addRectangle (static_cast<float> (D.getX()) + static_cast<float> (D.getWidth()) / 2.0f - 0.25f,
                        static_cast<float> (D.getY()), 0.5f, static_cast<float> (Tc));
    axes.setPath (lines);

    // At least one pixel stays free above and below the boxes, however low the row is.
    const int p = juce::jmax (LayoutShare::inDouble (r, 0.2), 1);
    const int inset = LayoutShare::inDouble (I.getWidth(), 0.025);
    const int rowX = I.getX() + inset, rowW = juce::jmax (I.getWidth() - 2 * inset, 0);
    const int rowY = I.getY() + T + p, rowH = juce::jmax (r - 2 * p, 0);
    const int L = juce::jmin (LayoutShare::inDouble (rowW, 0.415), rowW);
    // LP gets the same width as HP or what is left of the row. With rowW at 200, L and R are both
    // 83, LP starts at 117 and 34 pixels stay free between the groups.
    const int R = juce::jmin (rowW - L, L);
    const juce::Rectangle<int> groups[] { { rowX, rowY, L, rowH }, { rowX + rowW - R, rowY, R, rowH } };

    for (size_t i = 0; i < cutoffBoxes.size(); ++i)
    {
        const auto& group = groups[i];
        const int G = group.getWidth();
        const int labelWidth = juce::jmin (LayoutShare::inDouble (G, 0.35), G);
        // A fifth of the caption's share is left empty as the gap before the box, which starts at
        // the full labelWidth.
        cutoffLabels[i].setBounds (group.getX(), rowY,
                                   labelWidth - juce::jmin (LayoutShare::inDouble (labelWidth, 0.2), labelWidth), rowH);
        cutoffBoxes[i].setBounds (nonNegative (group.getX() + labelWidth, rowY, G - labelWidth, rowH));
    }

    // The knobs: Drive, Gain and Mix side by side, centred.
    const int rest = I.getHeight() - T - r - q;
    const int K = juce::jmin (LayoutShare::inDouble (rest, 0.99), rest);
    const int areaY = I.getY() + T + r + q;
    const int kw = LayoutShare::inDouble (I.getWidth(), 0.32), s = LayoutShare::inDouble (I.getWidth(), 0.03);
    // Three knobs at 32 per cent and two gaps at 3 make 102 per cent of the width. At 100 wide
    // they need 102, so the remainder to halve is -2 and not a positive rest.
    const int firstX = I.getX() + LayoutShare::inDouble (I.getWidth() - 2 * s - 3 * kw, 0.5);
    const int lk = juce::jmin (LayoutShare::inDouble (K, 0.28), K);
    // The gap under the caption is 1 to 8 pixels but is held to lk, so the label height cannot go
    // negative.
    const int labelHeight = lk - juce::jmin (juce::jlimit (1, 8, LayoutShare::inDouble (lk, 0.1)), lk);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const int x = firstX + static_cast<int> (i) * (kw + s);
        knobLabels[i].setBounds (nonNegative (x, areaY, kw, labelHeight));
        knobs[i].setBounds (nonNegative (x, areaY + lk, kw, K - lk));
    }

    // This has to come last, once curveArea has the new size; earlier, the curve would be fitted
    // to the old one.
    rebuildCurve();
}

// Leaves 11 per cent free above and below and one pixel at each side. An area 100 high starting at
// 0 gives a box from 11 to 89.
juce::Rectangle<float> FX_ShaperPanelBase::targetBox (juce::Rectangle<float> area)
{
    return { area.getX() + 1.0f, area.getY() + 0.11f * area.getHeight(), juce::jmax (area.getWidth() - 2.0f, 0.0f),
             juce::jmax (0.78f * area.getHeight(), 0.0f) };
}

float FX_ShaperPanelBase::strokeThickness (float targetHeight)
{
    // Three per cent of the height, within 1 to 3: a height of 50 gives 1.5, 20 gives 1 and 200
    // gives 3.
    return juce::jlimit (1.0f, 3.0f, 0.03f * targetHeight);
}

// Stretches the path to fill the target in both directions independently, so its proportions are
// not kept. The path is passed by value and the caller's copy stays as it was.
juce::Path FX_ShaperPanelBase::fitToBox (juce::Path path, juce::Rectangle<float> target)
{
    const auto bounds = path.getBounds();
    // A flat curve has no height to stretch: it keeps its scale and only moves.
    const float sx = bounds.getWidth() > 0.0f ? target.getWidth() / bounds.getWidth() : 1.0f;
    const float sy = bounds.getHeight() > 0.0f ? target.getHeight() / bounds.getHeight() : 1.0f;
    // The path moves to the origin before it is scaled, because scaling would otherwise shift its
    // corner too. A path from x 2 to 6 fitted to a target at 10 with width 40 is scaled by 10: 2
    // goes to 0 and then 10, and 6 goes to 4, 40 and then 50.
    path.applyTransform (juce::AffineTransform::translation (-bounds.getX(), -bounds.getY())
                             .scaled (sx, sy)
                             .translated (target.getX(), target.getY()));
    return path;
}

// Turns the line into a closed shape that a fill colour can paint. It should be given a path that
// is already fitted, since scaling an outline afterwards would stretch its thickness unevenly.
juce::Path FX_ShaperPanelBase::strokeOutline (const juce::Path& path, juce::Rectangle<float> target)
{
    juce::Path outline;
    // The thickness depends on the target's height alone, so a wider panel does not get a thicker
    // line. The butt ends stop exactly where the path does.
    juce::PathStrokeType (strokeThickness (target.getHeight()), juce::PathStrokeType::mitered,
                          juce::PathStrokeType::butt)
        .createStrokedPath (outline, path, {}, 1.0f);
    return outline;
}
