/*
 * Builds and runs a panel with two filter boxes in a band above six knobs, all described by a
 * Family table. The constructor creates the look of the controls, and derived panels then call the
 * protected helpers to bind them to the unit's state, keep slot keys out of presets and write
 * defaults. Labels, knobs and table rows share one index, so their order must agree. Layout is
 * split in two: gridFor() computes rectangles only, and resized() applies them.
 */
#include "gui/effects/parts/FX_ChorusPanelBase.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/rack/KwRackHost.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

// The table is kept by reference, not copied, so it must outlive the panel.
FX_ChorusPanelBase::FX_ChorusPanelBase (int effectType, FxDataHandler* data, const Family& f)
    : FX_UnitPanelBase (effectType, data), family (f)
{
    applyEffectIdentity (family.title, family.presetExtension, family.titleFontSize, 1.04f);

    const auto& c = palette->colours;

    // The band is added before the labels, knobs and boxes so that it is painted behind them, and
    // it lets mouse clicks through.
    bandShape.setFill (c[7]);
    bandShape.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (bandShape);

    for (size_t i = 0; i < knobLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, knobLabels[i], family.knobs[i].caption, c[5], c[15], 0.9f);

    for (auto [label, text] : { std::pair { &hpLabel, "HP" }, { &lpLabel, "LP" } })
    {
        FxPanelSetup::setupUnitLabel (*this, *label, text, c[7], c[15], 0.9f);
        // setupUnitLabel() aligns text to the left, so centring has to follow it.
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
        bindKnob (knobs[i], binder, FxFields::stemOf (*row.setting), row.setting->defaultValue, unit, row.valueText);
    }
}

void FX_ChorusPanelBase::bindFilterBoxes (StateBinder* binder)
{
    const juce::NormalisableRange<double> unit (0.0, 1.0);
    // Binding needs the full key, so the prefix is added here; writeFilterDefaults() passes the
    // bare key because writeDefault() adds the prefix itself.
    binder->bindSlider (unitTree, keyPrefix + FxFields::valueKeyOf (*family.highPass), family.highPass->defaultValue, unit,
                        &hpBox);
    binder->bindSlider (unitTree, keyPrefix + FxFields::valueKeyOf (*family.lowPass), family.lowPass->defaultValue, unit,
                        &lpBox);
    hpBox.textFromValueFunction = hpLogFreqValueText;
    lpBox.textFromValueFunction = lpLogFreqValueText;
    // A slider does not notice that its text function was replaced, so the text is rebuilt by
    // hand; otherwise it would keep the old format until the next change.
    hpBox.updateText();
    lpBox.updateText();
}

void FX_ChorusPanelBase::excludeKnobSlotKeys()
{
    for (const auto& row : family.knobs)
        excludeSlotKeys (FxFields::stemOf (*row.setting));
}

void FX_ChorusPanelBase::writeFilterDefaults()
{
    for (const auto* box : { family.highPass, family.lowPass })
        writeDefault (FxFields::valueKeyOf (*box), static_cast<double> (box->defaultValue));
}

void FX_ChorusPanelBase::writeKnobDefaults()
{
    for (const auto& row : family.knobs)
        writeKnobDefault (FxFields::stemOf (*row.setting), static_cast<double> (row.setting->defaultValue));
}

void FX_ChorusPanelBase::updatePowerState()
{
    setBodyEnabled (powerButton.getToggleState());
}

void FX_ChorusPanelBase::valueChanged (juce::Value&)
{
    // Outside a rack there is no such parent, and the call does nothing.
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->layOutRack();
}

FX_ChorusPanelBase::Grid FX_ChorusPanelBase::gridFor (juce::Rectangle<int> content)
{
    Grid grid;

    const auto body = FxPanelSetup::layoutBandOverKnobs (content, 0.24f, 0.14f, 0.08f);
    grid.band = body.band;

    const int x0 = body.band.getX(), y0 = body.band.getY(), w0 = body.band.getWidth(), b = body.band.getHeight();
    // The band is inset by a padding of 15 % of its height on all four sides, then by a further 18
    // % of the remaining height above and below. The jmax() calls turn a band that is too small
    // into empty rectangles instead of negative sizes.
    const int p = LayoutShare::inFloat (b, 0.15f);
    const int x1 = x0 + p, w1 = juce::jmax (w0 - 2 * p, 0), h1 = juce::jmax (b - 2 * p, 0);
    const int q = LayoutShare::inFloat (h1, 0.18f);
    const int y1 = y0 + p + q, r = juce::jmax (h1 - 2 * q, 0);
    const int G = juce::jmin (LayoutShare::inFloat (w1, 0.46f), w1);
    // The second group never gets more than the first leaves over. With w1 = 100, both groups are
    // 46 wide and 8 pixels stay free between them, since the LP group is set against the right
    // edge.
    const int G2 = juce::jmin (G, w1 - G);

    // A filter group: caption, a one-pixel gap, the box.
    const auto group = [&] (int x, int width, juce::Rectangle<int>& label, juce::Rectangle<int>& box)
    {
        // For a group 100 wide, the caption takes 30, the gap 1 and the box 69. The gap shrinks to
        // 0 when the caption already fills the width.
        const int L = juce::jmin (LayoutShare::inFloat (width, 0.30f), width);
        const int d = juce::jmin (1, width - L);
        label = { x, y1, L, r };
        box = { x + L + d, y1, width - L - d, r };
    };
    group (x1, G, grid.hpLabel, grid.hpBox);
    group (x1 + w1 - G2, G2, grid.lpLabel, grid.lpBox);

    // Two knob rows of three columns, the second at the bottom.
    const int yk = body.knobs.getY(), hk = body.knobs.getHeight();
    // With hk = 250, both rows are 123 high and the second starts at yk + 127, which leaves 4
    // pixels between the rows.
    const int R1 = juce::jmin (LayoutShare::inFloat (hk, 0.492f), hk);
    const int R2 = juce::jmin (R1, hk - R1);
    const int y2 = yk + hk - R2;
    const int K = LayoutShare::inFloat (w0, 0.299f), C = LayoutShare::inFloat (w0, 0.04f);
    // Three columns and two gaps take about 97.7 % of the width; half of the rest goes to the
    // left, which centres the columns.
    const int firstX = x0 + LayoutShare::inFloat (w0 - 2 * C - 3 * K, 0.5f);

    const int a1 = juce::jmin (LayoutShare::inFloat (R1, 0.28f), R1);
    // Space between a first-row caption and its knob, 1 to 8 pixels but never more than the
    // caption strip. With R1 = 25 the strip is 7 and the space 1, so the caption is 6 high and the
    // knob 18. Second-row captions fill their whole strip.
    const int e1 = juce::jmin (juce::jlimit (1, 8, LayoutShare::inFloat (a1, 0.1f)), a1);
    const int a2 = juce::jmin (LayoutShare::inFloat (R2, 0.28f), R2);

    for (size_t i = 0; i < numKnobs; ++i)
    {
        const int x = firstX + static_cast<int> (i % 3) * (K + C);
        if (i < 3)
        {
            grid.cells[i] = { x, yk, K, R1 };
            grid.captions[i] = { x, yk, K, a1 - e1 };
            grid.knobs[i] = { x, yk + a1, K, R1 - a1 };
        }
        else
        {
            grid.cells[i] = { x, y2, K, R2 };
            grid.captions[i] = { x, y2, K, a2 };
            grid.knobs[i] = { x, y2 + a2, K, R2 - a2 };
        }
    }

    return grid;
}

void FX_ChorusPanelBase::resized()
{
    layoutTitleBar();

    // A minimised panel lays out its title bar alone; the body controls keep their previous
    // bounds.
    if (minimiseButton.getToggleState())
        return;

    const auto grid = gridFor (bodyArea);

    juce::Path band;
    band.addRoundedRectangle (grid.band.toFloat(), 2.0f);
    bandShape.setPath (band);

    hpLabel.setBounds (grid.hpLabel);
    hpBox.setBounds (grid.hpBox);
    lpLabel.setBounds (grid.lpLabel);
    lpBox.setBounds (grid.lpBox);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        knobLabels[i].setBounds (grid.captions[i]);
        knobs[i].setBounds (grid.knobs[i]);
    }
}
