/*
 * Builds, binds and lays out the equaliser's controls from two tables, one for the band controls
 * and one for the cutoff boxes. An index into a table is also the index of the caption, slider and
 * slot pair, so the table order fixes both the binding and the place on screen. The constructor
 * makes the controls, attachToState connects them to the state tree, and resetToDefaults writes
 * defaults for the same settings. resized cuts the body from the top down, each strip taken from
 * what the last one left.
 */
#include "gui/effects/units/filter/FX_3BandEqPnl.h"

#include "dsp/effects/model/FxFields.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
/** A band control or a cutoff box: the setting it binds (key, default) and what it shows. */
struct Row
{
    const char* caption;
    const FxField* setting;
    const char* tooltip;
    // Receives the slider's 0 to 1 value and returns the text to show.
    juce::String (*valueText) (double);
    // True for the gains. attachToState passes it on as the "biflag" property; the cutoff loop
    // does not read it.
    bool bipolar;
};

// Low, mid and high frequency, then their gains.
const Row bandRows[FX_3BandEqPnl::numBandControls] {
    { "Low Freq", &FxFields::field ("F_D2_c"), "Sets the cutoff frequency of the lowband", eqLowFreqValueText, false },
    { "Mid Freq", &FxFields::field ("F_D2_d"), "Sets the cutoff frequency of the midband", eqMidFreqValueText, false },
    { "Hi Freq", &FxFields::field ("F_D2_e"), "Sets the cutoff frequency of the highband", eqHighFreqValueText, false },
    { "Low Gain", &FxFields::field ("F_D2_f"), "Sets the gain of the lowband", gainTenDbValueText, true },
    { "Mid Gain", &FxFields::field ("F_D2_g"), "Sets the gain of the midband", gainTenDbValueText, true },
    { "Hi Gain", &FxFields::field ("F_D2_h"), "Sets the gain of the highband", gainTenDbValueText, true },
};

// Number boxes without slots.
const Row cutoffRows[FX_3BandEqPnl::numCutoffs] {
    { "HP", &FxFields::field ("F_D2_i"), "Sets the cutoff frequency of the highpass filter", eqHpFreqValueText, false },
    { "LP", &FxFields::field ("F_D2_j"), "Sets the cutoff frequency of the lowpass filter", eqLpFreqValueText, false },
};

// The cutoff captions use boxColour as their background, so they blend into the box behind them.
const juce::Colour captionBackground (0xff4e4e4e), boxColour (0xff222222), captionText (0xffd0d0d0);

/** Takes a strip of up to height from the top of area, never more than is left. */
juce::Rectangle<int> takeTop (juce::Rectangle<int>& area, int height)
{
    // A negative height takes nothing; asking for 15 with 10 left takes 10 and leaves the area
    // empty.
    return area.removeFromTop (juce::jlimit (0, area.getHeight(), height));
}
} // namespace

FX_3BandEqPnl::FX_3BandEqPnl (int effectType, FxDataHandler* data)
    : FX_UnitPanelBase (effectType, data), display (this, data)
{
    applyEffectIdentity ("3BAND EQ", ".fx3band", 0.85f, 1.35f);

    // Added before the other controls, so it lies beneath them.
    background.setFill (boxColour);
    background.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (background);
    addAndMakeVisible (display);

    for (auto& pair : bandPairs)
        addAndMakeVisible (pair);

    for (size_t i = 0; i < captions.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, captions[i], bandRows[i].caption, captionBackground, captionText, 0.9f);

    for (size_t i = 0; i < cutoffCaptions.size(); ++i)
    {
        // The small font and the box colour set these apart from the band captions above.
        FxPanelSetup::setupUnitLabel (*this, cutoffCaptions[i], cutoffRows[i].caption, boxColour, captionText, 0.88f);
        cutoffCaptions[i].setJustificationType (juce::Justification::centred);
    }

    for (size_t i = 0; i < bandSliders.size(); ++i)
    {
        FxPanelSetup::setupEqSlider (*this, bandSliders[i], bandRows[i].caption, {});
        bandSliders[i].setTooltip (bandRows[i].tooltip);
    }

    for (size_t i = 0; i < cutoffSliders.size(); ++i)
        FxPanelSetup::setupCutoffBox (*this, cutoffSliders[i], cutoffRows[i].caption, cutoffRows[i].tooltip);

    updateTitleColour();
}

// The looks are declared before the controls, so they outlast them.
FX_3BandEqPnl::~FX_3BandEqPnl() = default;

void FX_3BandEqPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // On failure nothing is bound; on success unitTree and keyPrefix are used for all the bindings
    // below.
    if (! beginAttach (rackTree, binder))
        return;

    // All these settings are stored as 0 to 1; the text functions make frequencies and decibels of
    // them.
    const juce::NormalisableRange<double> unit (0.0, 1.0);

    for (size_t i = 0; i < bandSliders.size(); ++i)
    {
        const auto& row = bandRows[i];
        auto& slider = bandSliders[i];
        // One stem serves both parts of a control: the slot pair binds to the stem itself, the
        // slider to the stem with "0" added.
        const auto stem = FxFields::stemOf (*row.setting);
        bandPairs[i].bindToState (unitTree, binder, keyPrefix + stem);

        // The number-box look draws the gains from the centre.
        if (row.bipolar)
            slider.getProperties().set ("biflag", 1.0);

        binder->bindSlider (unitTree, keyPrefix + stem + "0", row.setting->defaultValue, unit, &slider);
        // The function is set after the binding, so the text already on show has to be refreshed.
        slider.textFromValueFunction = row.valueText;
        slider.updateText();
    }

    for (size_t i = 0; i < cutoffSliders.size(); ++i)
    {
        const auto& row = cutoffRows[i];
        // Without slots there is no stem to share, so the box binds straight to its value key.
        binder->bindSlider (unitTree, keyPrefix + FxFields::valueKeyOf (*row.setting), row.setting->defaultValue, unit,
                            &cutoffSliders[i]);
        cutoffSliders[i].textFromValueFunction = row.valueText;
        cutoffSliders[i].updateText();
    }

    // The cutoff rows are left out, having no slots.
    for (const auto& row : bandRows)
        excludeSlotKeys (FxFields::stemOf (*row.setting));

    finishAttach (rackTree, binder);
}

void FX_3BandEqPnl::resetToDefaults()
{
    // If the common keys cannot be reset, the unit's own settings stay untouched too.
    if (! resetCommonKeys())
        return;

    // Cutoffs are plain values and are written by value key; the band settings below go through
    // their stems, as in attachToState.
    for (const auto& row : cutoffRows)
        writeDefault (FxFields::valueKeyOf (*row.setting), static_cast<double> (row.setting->defaultValue));

    for (const auto& row : bandRows)
        writeKnobDefault (FxFields::stemOf (*row.setting), static_cast<double> (row.setting->defaultValue));
}

void FX_3BandEqPnl::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    // Runs before the display calls, so whatever it does to the display, that is enabled again
    // afterwards. A disabled display would hide its curve.
    setBodyEnabled (on);

    // The display is hidden rather than dimmed, so it stops polling while the unit is off.
    display.setEnabled (true);
    // Once visible again, the display resumes polling at its watchdog's next tick.
    display.setVisible (on);
}

void FX_3BandEqPnl::resized()
{
    layoutTitleBar();

    // While minimised the body controls keep their last bounds.
    if (minimiseButton.getToggleState())
        return;

    // About 3% of the height, but 12 at most: a body 1000 high would ask for 30 and gets 12.
    const int m = juce::jlimit (1, 12, LayoutShare::inDouble (bodyArea.getHeight(), 0.03));
    auto area = bodyArea.reduced (m);
    // Read before any strip is cut, so these keep describing the whole body while area shrinks.
    const int X = area.getX(), Y = area.getY(), W = area.getWidth(), H = area.getHeight();

    // Display band, with a gap under the display's box.
    const int T = takeTop (area, LayoutShare::inDouble (H, 0.36)).getHeight();
    // T is the strip really taken and D the box within it. A T of 100 leaves a gap of 4 and a D of
    // 96; a T of 0 gives 0, as the gap cannot exceed T.
    const int D = T - juce::jmin (T, juce::jlimit (1, 8, LayoutShare::inDouble (T, 0.04)));
    // One pixel in on each side, so the rim of the dark box stays visible.
    display.setBounds (X + 1, Y + 1, juce::jmax (W - 2, 0), juce::jmax (D - 2, 0));

    // Filter band: HP at the left, LP flush right, each a caption share and its box.
    const auto filterBand = takeTop (area, LayoutShare::inDouble (D, 0.46));
    // Read back from the strip, as it can be less than asked for when little room is left.
    const int S = filterBand.getHeight();
    // The strip returned is dropped on purpose: it is the gap above the band cells.
    takeTop (area, LayoutShare::inDouble (S, 0.25));

    juce::Path boxes;
    boxes.addRoundedRectangle (static_cast<float> (X), static_cast<float> (Y), static_cast<float> (W),
                               static_cast<float> (D), 2.0f);
    // Y + T is the top of filterBand, since area began at Y and lost T.
    boxes.addRoundedRectangle (static_cast<float> (X), static_cast<float> (Y + T), static_cast<float> (W),
                               static_cast<float> (S), 2.0f);
    background.setPath (boxes);

    {
        const int dx = LayoutShare::inDouble (W, 0.025), dy = juce::jmax (LayoutShare::inDouble (S, 0.2), 1);
        const juce::Rectangle<int> inner (filterBand.getX() + dx, filterBand.getY() + dy, juce::jmax (0, W - 2 * dx),
                                          juce::jmax (0, S - 2 * dy));
        const int W2 = inner.getWidth();
        // HP takes 38% and LP at most the same, cut so that it cannot overlap HP. With a W2 of
        // 100, HP covers 0 to 38 and LP 62 to 100.
        const int L = LayoutShare::inDouble (W2, 0.38);
        const int R = juce::jmin (L, W2 - L);
        const juce::Rectangle<int> parts[numCutoffs] { inner.withWidth (L), inner.withLeft (inner.getRight() - R) };

        for (size_t i = 0; i < numCutoffs; ++i)
        {
            auto part = parts[i];
            const int share = LayoutShare::inDouble (part.getWidth(), 0.35);
            // A fifth of the caption's share stays empty as the gap before the box. This reads the
            // part before its left side is cut off below.
            cutoffCaptions[i].setBounds (part.getX(), part.getY(), share - LayoutShare::inDouble (share, 0.2), part.getHeight());
            part.removeFromLeft (share);
            cutoffSliders[i].setBounds (part);
        }
    }

    // Two rows of three cells: frequencies over gains, low, mid and high from the left.
    const int H3 = LayoutShare::inDouble (area.getHeight(), 0.99);
    // The row gap is 1 to 8 pixels, yet not more than the height there is.
    const int g = juce::jmin (H3, juce::jlimit (1, 8, LayoutShare::inDouble (H3, 0.03)));
    const int half = LayoutShare::inDouble (H3 - g, 0.5);
    // Takes what is left, so gap, half and RH add up to H3 exactly: 200 splits into 6, 97 and 97.
    const int RH = H3 - g - half;
    const int rowY[2] { area.getY(), area.getY() + RH + juce::jmin (g, half) };

    // Three cells and two gaps use about 98.5% of the width. A W of 1000 gives cells of 315 and
    // gaps of 20, and the 15 left over is split between the two sides.
    const int cw = LayoutShare::inDouble (W, 0.315), cg = LayoutShare::inDouble (W, 0.02);
    const int firstX = X + LayoutShare::inDouble (W - 2 * cg - 3 * cw, 0.5);
    const int lh = LayoutShare::inDouble (RH, 0.41);
    // The gap under the caption comes out of its share; the outer limit catches a share of 0,
    // which would give -1.
    const int captionHeight = juce::jmax (0, lh - juce::jlimit (1, 8, LayoutShare::inDouble (lh, 0.1)));

    for (size_t i = 0; i < numBandControls; ++i)
    {
        // Index 4, the mid gain, gives column 1 and row 1, right under the mid frequency at index
        // 1.
        const int column = static_cast<int> (i % 3), row = static_cast<int> (i / 3);
        const juce::Rectangle<int> cell (firstX + column * (cw + cg), rowY[row], cw, RH);
        const int pw = LayoutShare::inDouble (cw, 0.3);

        // The slot pair takes the right 30% of the cell at full height; caption and slider stack
        // in the rest.
        bandPairs[i].setBounds (cell.getRight() - pw, cell.getY(), pw, RH);
        const int left = cw - pw;
        captions[i].setBounds (cell.getX(), cell.getY(), left, captionHeight);
        // Starts below the whole caption share, not below the caption, which keeps the gap between
        // them.
        bandSliders[i].setBounds (cell.getX(), cell.getY() + lh, left, juce::jmax (0, RH - lh));
    }
}
