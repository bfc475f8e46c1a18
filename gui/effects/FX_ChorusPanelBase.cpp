/*
 * Builds, binds and lays out a panel body made of a filter band with two boxes above two rows of
 * knobs, with captions, tooltips, key stems and defaults read from a Family record. Construction
 * creates the controls without touching stored state; the bind functions connect them later to
 * keys under unitTree and keyPrefix. The default writers use the same Family values as the
 * binding, so a reset and a newly created property agree. Layout runs from resized(), which also
 * serves the minimised form by stopping after the title bar.
 */
#include "gui/effects/FX_ChorusPanelBase.h"

#include "core/StateBinder.h"
#include "gui/effects/FX_MainPanel.h"
#include "gui/effects/FxPanelSetup.h"
#include "gui/effects/FxValueTexts.h"

namespace
{
// Truncates toward zero instead of rounding: 50 at 0.03 gives 1, not 2. Pixels lost this way are
// absorbed by the gaps or by sizes computed as remainders.
int scaled (int length, float factor) noexcept
{
    return static_cast<int> (static_cast<float> (length) * factor);
}

/** A filter group: caption, a one-pixel gap, the box. */
void layoutFilterGroup (int x, int y, int width, int height, juce::Label& label, juce::Slider& box)
{
    // The caption takes 30 percent and the box whatever is left after the gap. A width of 50 gives
    // 15, 1 and 34; at width 0 the gap shrinks to 0 too, so the box width does not go negative.
    const int L = juce::jmin (scaled (width, 0.30f), width);
    const int d = juce::jmin (1, width - L);
    label.setBounds (x, y, L, height);
    box.setBounds (x + L + d, y, width - L - d, height);
}
} // namespace

FX_ChorusPanelBase::FX_ChorusPanelBase (int effectType, FxDataHandler* data, const Family& f)
    : FX_UnitPanelBase (effectType, data), family (f)
{
    applyEffectIdentity (family.title, family.presetExtension, family.titleFontSize, 1.04f);

    const auto& c = palette->colours;

    // Added before the labels and boxes, so it is painted behind them, and it lets clicks through
    // to whatever lies beneath.
    bandShape.setFill (c[7]);
    bandShape.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (bandShape);

    for (size_t i = 0; i < knobLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, knobLabels[i], family.knobs[i].caption, c[5], c[15], 0.9f);

    for (auto [label, text] : { std::pair { &hpLabel, "HP" }, { &lpLabel, "LP" } })
    {
        FxPanelSetup::setupUnitLabel (*this, *label, text, c[7], c[15], 0.9f);
        label->setJustificationType (juce::Justification::centred);
    }

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, knobs[i], family.knobs[i].caption, 0.65f, FxPanelSetup::unitKnobFont);
        knobs[i].slider.setTooltip (family.knobs[i].tooltip);
    }

    FxPanelSetup::effectPanelAddOutlinedChild (*this, hpBox, "HP", "Sets the cutoff frequency of the highpass filter",
                                               0.72f);
    FxPanelSetup::effectPanelAddOutlinedChild (*this, lpBox, "LP", "Sets the cutoff frequency of the lowpass filter",
                                               0.72f);

    updateTitleColour();
}

// The looks are held by the unit base, so they outlast these controls.
FX_ChorusPanelBase::~FX_ChorusPanelBase() = default;

void FX_ChorusPanelBase::bindKnobs (StateBinder* binder)
{
    const juce::NormalisableRange<double> unit (0.0, 1.0);
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto& row = family.knobs[i];
        bindKnob (knobs[i], binder, row.stem, row.defaultValue, unit, row.valueText);
    }
}

// Needs a non-null binder. A key missing from unitTree is created with the Family default, while a
// stored value is kept.
void FX_ChorusPanelBase::bindFilterBoxes (StateBinder* binder)
{
    const juce::NormalisableRange<double> unit (0.0, 1.0);
    binder->bindSlider (unitTree, keyPrefix + "j0", family.hpDefault, unit, &hpBox);
    binder->bindSlider (unitTree, keyPrefix + "l0", family.lpDefault, unit, &lpBox);
    hpBox.textFromValueFunction = hpLogFreqValueText;
    lpBox.textFromValueFunction = lpLogFreqValueText;
    // Assigning a text function does not refresh text that is already shown, so both boxes are
    // updated by hand after binding.
    hpBox.updateText();
    lpBox.updateText();
}

// Covers the knob stems; the filter keys "j0" and "l0" are not passed on here.
void FX_ChorusPanelBase::excludeKnobSlotKeys()
{
    for (const auto& row : family.knobs)
        excludeSlotKeys (row.stem);
}

// These are full keys, unlike the bare stems that the knob writer passes.
void FX_ChorusPanelBase::writeFilterDefaults()
{
    writeDefault ("j0", static_cast<double> (family.hpDefault));
    writeDefault ("l0", static_cast<double> (family.lpDefault));
}

void FX_ChorusPanelBase::writeKnobDefaults()
{
    for (const auto& row : family.knobs)
        writeKnobDefault (row.stem, static_cast<double> (row.defaultValue));
}

void FX_ChorusPanelBase::updatePowerState()
{
    setBodyEnabled (powerButton.getToggleState());
}

// A changed value can alter the space the unit needs, so the whole rack is laid out again, not
// just this panel. Outside a rack the call does nothing.
void FX_ChorusPanelBase::valueChanged (juce::Value&)
{
    if (auto* rack = findParentComponentOfClass<FX_MainPanel>())
        rack->resized();
}

void FX_ChorusPanelBase::resized()
{
    layoutTitleBar();

    // When minimised, the body controls keep their previous bounds.
    if (minimiseButton.getToggleState())
        return;

    const int m = juce::jlimit (1, 12, scaled (bodyArea.getHeight(), 0.03f));
    const int x0 = bodyArea.getX() + m, y0 = bodyArea.getY() + m;
    const int w0 = juce::jmax (bodyArea.getWidth() - 2 * m, 0), h0 = juce::jmax (bodyArea.getHeight() - 2 * m, 0);

    // Filter band.
    const int t = juce::jmin (scaled (h0, 0.24f), h0);
    // The gap below the band comes out of the band's own share. A body height of 300 gives a
    // margin of 9 and 282 usable pixels; the share is then 67, the gap is capped at 8 and the band
    // is 59 high.
    const int g = juce::jmin (juce::jlimit (1, 8, scaled (t, 0.14f)), t);
    const int b = t - g;

    juce::Path band;
    band.addRoundedRectangle (static_cast<float> (x0), static_cast<float> (y0), static_cast<float> (w0),
                              static_cast<float> (b), 2.0f);
    bandShape.setPath (band);

    const int p = scaled (b, 0.15f);
    const int x1 = x0 + p, w1 = juce::jmax (w0 - 2 * p, 0), h1 = juce::jmax (b - 2 * p, 0);
    const int q = scaled (h1, 0.18f);
    const int y1 = y0 + p + q, r = juce::jmax (h1 - 2 * q, 0);
    // Both groups get 46 percent and the right one is anchored to the right edge, so the rest
    // becomes the space between them: 210 gives two groups of 96 and a space of 18.
    const int G = juce::jmin (scaled (w1, 0.46f), w1);
    const int G2 = juce::jmin (G, w1 - G);
    layoutFilterGroup (x1, y1, G, r, hpLabel, hpBox);
    layoutFilterGroup (x1 + w1 - G2, y1, G2, r, lpLabel, lpBox);

    // Two knob rows of three columns, the second at the bottom.
    const int s = juce::jmin (juce::jlimit (1, 12, scaled (b, 0.08f)), h0 - t);
    const int yk = y0 + t + s, hk = h0 - t - s;
    // Slightly under half, so that anchoring the second row to the bottom leaves a gap. With 211
    // pixels both rows are 103 high and 5 remain between them.
    const int R1 = juce::jmin (scaled (hk, 0.492f), hk);
    const int R2 = juce::jmin (R1, hk - R1);
    const int y2 = yk + hk - R2;
    const int K = scaled (w0, 0.299f), C = scaled (w0, 0.04f);
    // Half of the width left by truncation goes before the first column. At 310 the columns are 92
    // and the gaps 12, leaving 10, so the grid starts 5 pixels in.
    const int firstX = x0 + scaled (w0 - 2 * C - 3 * K, 0.5f);

    const int a1 = juce::jmin (scaled (R1, 0.28f), R1);
    const int e1 = juce::jmin (juce::jlimit (1, 8, scaled (a1, 0.1f)), a1);
    const int a2 = juce::jmin (scaled (R2, 0.28f), R2);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const int x = firstX + static_cast<int> (i % 3) * (K + C);
        if (i < 3)
        {
            knobLabels[i].setBounds (x, yk, K, a1 - e1);
            knobs[i].setBounds (x, yk + a1, K, R1 - a1);
        }
        else
        {
            knobLabels[i].setBounds (x, y2, K, a2);
            knobs[i].setBounds (x, y2 + a2, K, R2 - a2);
        }
    }
}
