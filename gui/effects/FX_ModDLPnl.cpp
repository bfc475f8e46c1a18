/*
 * Extends the delay panel with a modulation section at its right: a header strip over a grid of
 * four knobs, separated by a thin line. A static table supplies the captions, key stems, defaults
 * and value texts, and its index ties a row to its label and knob. Attaching binds the delay
 * controls and then these knobs between beginAttach and finishAttach, while reset and power
 * changes run the delay part first. One knob is a disabled placeholder that is still bound and
 * reset like the others.
 */
#include "gui/effects/FX_ModDLPnl.h"

#include "core/StateBinder.h"
#include "gui/effects/FxPanelSetup.h"
#include "gui/effects/FxValueTexts.h"

namespace
{
int scaled (int length, float factor) noexcept
{
    return static_cast<int> (static_cast<float> (length) * factor);
}

// Keeps the placeholder knob from showing a number.
juce::String noValueText (double)
{
    return {};
}

// Table order is also screen order: the index divided by 2 picks the row and its remainder the
// column.
struct KnobRow
{
    const char* caption;
    const char* stem;
    const char* tooltip;
    // The value passed when the knob is bound, kept apart from the reset value because the two
    // differ for one row.
    float bindDefault;
    float resetValue;
    juce::String (*valueText) (double);
};

// The fourth knob has no setting behind it: a stored unit lacking it gets 0.8, a reset 0.5.
const KnobRow modRows[FX_ModDLPnl::numModKnobs] {
    { "Rate", "p", "Sets the modulation speed", 0.367313f, 0.367313f, modDelayRateValueText },
    { "Depth", "q", "Sets the modulation depth", 0.5f, 0.5f, modDelayDepthValueText },
    { "Stereo", "r", "Sets the stereo width", 0.5f, 0.5f, hundredFloorValueText },
    { "----", "s", "", 0.8f, 0.5f, noValueText },
};

// Used for both the header strip and its caption's background, so the two blend into one surface.
const juce::Colour boxColour (0xff222222);
} // namespace

FX_ModDLPnl::FX_ModDLPnl (int effectType, FxDataHandler* data)
    : FX_DelayPanelBase (effectType, data)
{
    applyEffectIdentity ("MOD DLY", ".fxmoddl", 0.75f, 1.95f);

    // Behind every control of the section.
    separator.setFill (juce::Colour (0xff080808));
    headerShape.setFill (boxColour);

    for (auto* shape : { &separator, &headerShape })
    {
        shape->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*shape);
    }

    FxPanelSetup::setupUnitLabel (*this, headerLabel, "Modulation", boxColour, juce::Colour (0xffb0b0b0), 0.71f);
    headerLabel.setJustificationType (juce::Justification::centred);

    for (size_t i = 0; i < modLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, modLabels[i], modRows[i].caption, juce::Colour (0xff4e4e4e),
                                      juce::Colour (0xffd0d0d0), 0.92f);

    for (size_t i = 0; i < modKnobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, modKnobs[i], modRows[i].caption, 0.65f, FxPanelSetup::unitKnobFont);

        if (i != unusedKnob)
            modKnobs[i].slider.setTooltip (modRows[i].tooltip);
    }

    modKnobs[unusedKnob].setEnabled (false);
    updateTitleColour();
}

// Stops timer 0 while this class's members still exist, before the base destructors run.
FX_ModDLPnl::~FX_ModDLPnl()
{
    stopTimer (0);
}

// If beginAttach refuses, nothing is bound or excluded. The steps between it and finishAttach rely
// on unitTree.
void FX_ModDLPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    attachDelayControls (unitTree, binder);

    const juce::NormalisableRange<double> unit (0.0, 1.0);

    for (size_t i = 0; i < modKnobs.size(); ++i)
        bindKnob (modKnobs[i], binder, modRows[i].stem, modRows[i].bindDefault, unit, modRows[i].valueText);

    for (const auto& row : modRows)
        excludeSlotKeys (row.stem);

    finishAttach (rackTree, binder);
}

void FX_ModDLPnl::resetToDefaults()
{
    if (! unitTree.isValid())
        return;

    resetDelayDefaults();

    for (const auto& row : modRows)
        writeKnobDefault (row.stem, static_cast<double> (row.resetValue));
}

// The placeholder knob must stay disabled even when the unit is switched on, though its caption
// follows the power state like the rest.
void FX_ModDLPnl::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    updateDelayPowerState();

    headerLabel.setEnabled (on);

    for (size_t i = 0; i < modKnobs.size(); ++i)
    {
        modLabels[i].setEnabled (on);
        modKnobs[i].setEnabled (on && i != unusedKnob);
    }
}

void FX_ModDLPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    const auto inner = insetContent (bodyArea);
    const int x = inner.getX(), y = inner.getY(), W = inner.getWidth(), H = inner.getHeight();

    // The delay part's width follows the height, which keeps its proportions, and the modulation
    // part gets the remainder. A content area 430 by 210 gives 265 to the delay and 165 to the
    // rest.
    const int delayWidth = juce::jmin (W, scaled (H, 1.26455f));
    layoutDelayControls ({ x, y, delayWidth, H });

    const int R = W - delayWidth;
    const int g = juce::jmin (R, scaled (R, 0.09f));

    juce::Path line;
    // Centres a half-pixel line in the gap: with a delay width of 265 and a gap of 14 it starts at
    // x + 271.75.
    line.addRectangle (static_cast<float> (x + delayWidth) + static_cast<float> (g) * 0.5f - 0.25f,
                       static_cast<float> (y), 0.5f, static_cast<float> (H));
    separator.setPath (line);

    const int xs = x + delayWidth + g;
    const int S = R - g;

    // Header strip.
    const int h1 = juce::jmin (H, scaled (H, 0.24f));
    // The space under the header is taken from its own share: 210 high gives a share of 50, of
    // which 7 stay empty and 43 are drawn.
    const int hb = h1 - juce::jmin (h1, juce::jlimit (1, 8, scaled (h1, 0.14f)));
    const juce::Rectangle<int> header (xs, y, S, hb);

    juce::Path strip;
    strip.addRoundedRectangle (header.toFloat(), 2.0f);
    headerShape.setPath (strip);

    const int d = scaled (hb, 0.16f);
    headerLabel.setBounds (xs + d, y + d, juce::jmax (0, S - 2 * d), juce::jmax (0, hb - 2 * d));

    // Two columns by two rows, each a caption over its knob.
    const int B = H - h1;
    const int column = scaled (S, 0.45f);
    const int gap = scaled (S, 0.05f);
    // Centres the grid by halving what truncation left over. A section of 151 has columns of 67
    // and a gap of 7, so 10 remain and the grid starts 5 in.
    const int firstX = xs + scaled (S - 2 * column - gap, 0.5f);
    const int r1 = juce::jmin (B, scaled (B, 0.492f));
    const int r2 = juce::jmin (B - r1, r1);
    // The second row is anchored to the bottom. With 160 pixels below the header both rows are 78
    // high, and the 4 left over separate them.
    const int rowYs[] { y + h1, y + H - r2 };
    const int rowHeights[] { r1, r2 };

    for (int i = 0; i < numModKnobs; ++i)
    {
        const int row = i / 2;
        const int cx = firstX + (i % 2) * (column + gap);
        const int slot = scaled (rowHeights[row], 0.28f);
        // Only the top row trims its caption to leave air above the knob. A row of 78 has a slot
        // of 21, so the top caption is 19 high and the bottom one 21.
        const int label = row == 0 ? slot - juce::jlimit (1, 8, scaled (slot, 0.1f)) : slot;
        const auto index = static_cast<size_t> (i);

        modLabels[index].setBounds (cx, rowYs[row], column, juce::jmax (0, label));
        modKnobs[index].setBounds (cx, rowYs[row] + slot, column, rowHeights[row] - slot);
    }
}
