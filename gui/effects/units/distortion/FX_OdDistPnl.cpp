/*
 * Lays out and binds a unit with three modulatable knobs, three band sliders and a drive type
 * selector. Captions, tooltips, settings and text functions come from two row tables that the
 * constructor, attachToState and resetToDefaults all index or walk, so a control and its default
 * cannot drift apart. The knobs are bound through their stems, the sliders and the selector
 * through single value keys. resized stacks a band box, a selector row and a knob row, and places
 * the knobs by their enum names.
 */
#include "gui/effects/units/distortion/FX_OdDistPnl.h"

#include "gui/effects/parts/FxSettingRow.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
using Row = FxSettingRow;

// The order is tied to the Knob enum: attachToState compares the row index with gainKnob, and
// resized picks the knobs by name. Swapping rows without the enum would put a caption and setting
// on the wrong knob.
const Row knobRows[] {
    { "Drive", &FxFields::field ("F_E2_c"), "Sets the drive level", hundredValueText },
    { "Gain", &FxFields::field ("F_E2_d"), "Sets the output gain", gainTwelveDbSignedValueText },
    { "Mix", &FxFields::field ("F_E2_e"), "Adjusts the mix balance", percentValueText },
};

// Number boxes without slots.
const Row bandRows[] {
    { "Low", &FxFields::field ("F_E2_j"), "Low gain", gainTenDbValueText },
    { "Mid", &FxFields::field ("F_E2_k"), "Mid gain", gainTenDbValueText },
    { "High", &FxFields::field ("F_E2_l"), "High gain", gainTenDbValueText },
};

constexpr const FxField& mode = FxFields::field ("F_E2_f");

juce::Rectangle<int> nonNegative (int x, int y, int w, int h)
{
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}

/** A caption on top of its knob: the caption labelHeight high less the gap, the knob below the
    caption's full share of the row. */
void placeCaptionedKnob (juce::Label& label, KwModulatableKnob& knob, int x, int y, int w, int h, int captionShare,
                         int gap)
{
    // The gap shortens the caption only. With a captionShare of 28 and a gap of 3 the caption is
    // 25 high and the knob still starts 28 below y.
    label.setBounds (nonNegative (x, y, w, captionShare - gap));
    knob.setBounds (nonNegative (x, y + captionShare, w, h - captionShare));
}
} // namespace

FX_OdDistPnl::FX_OdDistPnl (int effectType, FxDataHandler* data) : FX_UnitPanelBase (effectType, data)
{
    applyEffectIdentity ("OD/DIST", ".fxoddist", 0.78f, 0.9f);

    frame.setFill (juce::Colour (0xff222222));
    frame.setInterceptsMouseClicks (false, false);
    // The frame is added before the band sliders and captions so that it is painted behind them.
    addAndMakeVisible (frame);
    addAndMakeVisible (modeSelector);

    const juce::Colour text (0xffd0d0d0);
    for (size_t i = 0; i < knobLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, knobLabels[i], knobRows[i].caption, juce::Colour (0xff4e4e4e), text, 0.88f);

    for (size_t i = 0; i < bandLabels.size(); ++i)
    {
        // These captions lie on the box, so they are given the frame's own colour in place of the
        // grey of the knob captions.
        FxPanelSetup::setupUnitLabel (*this, bandLabels[i], bandRows[i].caption, juce::Colour (0xff222222), text, 0.9f);
        // Set after the shared setup, so that the centring has the last word.
        bandLabels[i].setJustificationType (juce::Justification::centred);
    }

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, knobs[i], knobRows[i].caption, 0.65f, FxPanelSetup::unitKnobFont);
        knobs[i].slider.setTooltip (knobRows[i].tooltip);
    }

    for (size_t i = 0; i < bandSliders.size(); ++i)
        FxPanelSetup::effectPanelAddOutlinedChild (*this, bandSliders[i], bandRows[i].caption, bandRows[i].tooltip, 0.72f);

    updateTitleColour();
}

// The looks are members of the unit base, so they outlast the controls.
FX_OdDistPnl::~FX_OdDistPnl() = default;

void FX_OdDistPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    const juce::NormalisableRange<double> unit (0.0, 1.0);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        bindKnob (knobs[i], binder, FxFields::stemOf (*knobRows[i].setting), knobRows[i].setting->defaultValue, unit,
                  knobRows[i].valueText);

        // Gain is the one knob with a signed text and the one that carries this property; the band
        // sliders below get it too.
        if (i == gainKnob)
            knobs[i].slider.getProperties().set ("biflag", 1);
    }

    modeSelector.bindToState (unitTree, binder, keyPrefix + FxFields::valueKeyOf (mode),
                              static_cast<int> (mode.defaultValue));

    for (size_t i = 0; i < bandSliders.size(); ++i)
    {
        auto& slider = bandSliders[i];
        const auto& setting = *bandRows[i].setting;
        // The sliders are bound directly, so the prefix has to be joined to the key here, and the
        // 0 to 1 range is the one the knobs use.
        binder->bindSlider (unitTree, keyPrefix + FxFields::valueKeyOf (setting), setting.defaultValue, unit, &slider);
        slider.getProperties().set ("biflag", 1);
        slider.textFromValueFunction = bandRows[i].valueText;
        // Assigning textFromValueFunction does not redraw the text box by itself. Without this
        // call the slider could show its old text until the value next changes.
        slider.updateText();
    }

    // The band rows have no slots, so only the knobs' stems are excluded.
    for (const auto& row : knobRows)
        excludeSlotKeys (FxFields::stemOf (*row.setting));

    finishAttach (rackTree, binder);
}

void FX_OdDistPnl::resetToDefaults()
{
    // A refusal here leaves the mode, the bands and the knobs as they are.
    if (! resetCommonKeys())
        return;

    writeDefault (FxFields::valueKeyOf (mode), static_cast<double> (mode.defaultValue));

    for (const auto& row : bandRows)
        writeDefault (FxFields::valueKeyOf (*row.setting), static_cast<double> (row.setting->defaultValue));

    for (const auto& row : knobRows)
        writeKnobDefault (FxFields::stemOf (*row.setting), static_cast<double> (row.setting->defaultValue));
}

void FX_OdDistPnl::updatePowerState()
{
    setBodyEnabled (powerButton.getToggleState());
}

void FX_OdDistPnl::resized()
{
    layoutTitleBar();

    // The rest of the method places body controls only, so a minimised panel is done once its
    // title bar is laid out.
    if (minimiseButton.getToggleState())
        return;

    // The margin is 3 per cent of the height, held within 1 to 12: from a height of 400 upwards it
    // stays at 12.
    const int m = juce::jlimit (1, 12, LayoutShare::inDouble (bodyArea.getHeight(), 0.03));
    const int x0 = bodyArea.getX() + m, y0 = bodyArea.getY() + m;
    const int W = juce::jmax (bodyArea.getWidth() - 2 * m, 0), H = juce::jmax (bodyArea.getHeight() - 2 * m, 0);

    // The band box on top.
    const int T = juce::jmin (LayoutShare::inDouble (H, 0.265), H);
    // The gap is at least 1 pixel but no more than T, so T2 cannot fall below zero.
    const int T2 = T - juce::jmin (juce::jlimit (1, 8, LayoutShare::inDouble (T, 0.05)), T);
    juce::Path box;
    // No clamp is needed here, since W and T2 are already zero or more.
    box.addRoundedRectangle (juce::Rectangle<int> (x0, y0, W, T2).toFloat(), 2.0f);
    frame.setPath (box);

    // Both insets come from the box's height, so widening the panel does not widen the padding.
    const int insetX = LayoutShare::inDouble (T2, 0.1), insetY = LayoutShare::inDouble (T2, 0.15);
    const int IW = juce::jmax (W - 2 * insetX, 0), IH = juce::jmax (T2 - 2 * insetY, 0);
    const int c = LayoutShare::inDouble (IW, 0.328);
    // Three columns of 32.8 per cent leave a little over, and half of it goes in front. With IW at
    // 1000, c is 328, the columns take 984 and the first starts 8 in.
    const int firstColumn = x0 + insetX + LayoutShare::inDouble (IW - 3 * c, 0.5);
    const int s = juce::jmin (LayoutShare::inDouble (IH, 0.62), IH);
    // The gap between caption and slider is cut from the top of the slider's share, not from the
    // caption. With s at 60 and sg at 9 the slider is 51 high.
    const int sg = juce::jmin (LayoutShare::inDouble (s, 0.15), s);
    const int columnInset = LayoutShare::inDouble (c, 0.1);

    for (size_t i = 0; i < bandSliders.size(); ++i)
    {
        const int x = firstColumn + static_cast<int> (i) * c + columnInset;
        const int w = c - 2 * columnInset;
        bandLabels[i].setBounds (nonNegative (x, y0 + insetY, w, IH - s));
        bandSliders[i].setBounds (nonNegative (x, y0 + insetY + IH - s + sg, w, s - sg));
    }

    // Under it the selector row, then the knob row at the bottom of what is left.
    const int R = H - T;
    // The gap above the selector is limited by R as well, so R1 is never negative.
    const int g2 = juce::jmin (juce::jlimit (1, 12, LayoutShare::inDouble (T2, 0.08)), R);
    const int R1 = R - g2;
    const int S = juce::jmin (LayoutShare::inDouble (R1, 0.492), R1);
    const int R2 = R1 - S;
    // The knob row is as high as the selector row while there is room. With R1 at 500, S is 246,
    // R2 is 254 and K is 246, which leaves 8 pixels between the two rows.
    const int K = juce::jmin (R2, S);

    const int cw = LayoutShare::inDouble (W, 0.45), cg = LayoutShare::inDouble (W, 0.07);
    // Two columns of 45 per cent and a gap of 7 take 97 per cent of the width; half the remaining
    // 3 goes to the left of col1.
    const int col1 = x0 + LayoutShare::inDouble (W - 2 * cw - cg, 0.5), col2 = col1 + cw + cg;
    const int selectorY = y0 + T + g2;
    const int rowInset = LayoutShare::inDouble (S, 0.02);
    modeSelector.setBounds (nonNegative (col1 + 1, selectorY + rowInset, cw - 2, S - 2 * rowInset));

    const int l = juce::jmin (LayoutShare::inDouble (S, 0.28), S);
    // Drive shares its row with the selector and has a gap of up to 8 pixels under its caption.
    // Gain and Mix below pass a gap of 0, so their captions touch the knobs.
    placeCaptionedKnob (knobLabels[driveKnob], knobs[driveKnob], col2, selectorY, cw, S, l,
                        juce::jmin (juce::jlimit (1, 8, LayoutShare::inDouble (l, 0.1)), l));

    // The spare height R2 - K goes above the knobs, which sets the row on the bottom edge of the
    // body.
    const int knobY = selectorY + S + (R2 - K);
    const int l2 = juce::jmin (LayoutShare::inDouble (K, 0.28), K);
    placeCaptionedKnob (knobLabels[gainKnob], knobs[gainKnob], col1, knobY, cw, K, l2, 0);
    placeCaptionedKnob (knobLabels[mixKnob], knobs[mixKnob], col2, knobY, cw, K, l2, 0);
}
