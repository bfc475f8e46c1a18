/*
 * Builds, binds and lays out a panel with a reverb part on the left and a modulation part on the
 * right. Two static tables describe the knobs, while the decay slider, the duck boxes and the
 * modulation position button are set up one by one. Attaching connects the controls to keys in the
 * unit's tree between beginAttach and finishAttach, and a reset writes defaults to those same
 * keys. Changing the power state enables or disables the body, and a changed value makes the whole
 * rack lay itself out again.
 */
#include "gui/effects/FX_ModVerbPnl.h"

#include "core/StateBinder.h"
#include "gui/effects/FX_MainPanel.h"
#include "gui/effects/FxPanelSetup.h"
#include "gui/effects/FxValueTexts.h"

namespace
{
// Drops the fraction, so shares of a length add up to no more than the length itself as long as
// their factors do; the layout below hands the lost pixels to gaps.
int scaled (int length, float factor) noexcept
{
    return static_cast<int> (static_cast<float> (length) * factor);
}

// Shrinks a rectangle from both sides without letting a size go negative: 10 wide inset by 6
// becomes 0 wide. The origin still moves by the full inset.
juce::Rectangle<int> inset (juce::Rectangle<int> r, int dx, int dy)
{
    return { r.getX() + dx, r.getY() + dy, juce::jmax (0, r.getWidth() - 2 * dx), juce::jmax (0, r.getHeight() - 2 * dy) };
}

// The caption is the short text on the label, while the name is handed to the knob's setup, so
// "ModDep" on screen belongs to the knob "Mod Depth".
struct KnobRow
{
    const char* caption;
    const char* name;
    // The stem is joined to the unit's prefix on binding. It must also appear in the list of
    // excluded stems in attachToState, which is written out by hand.
    const char* stem;
    const char* tooltip;
    // Used both for binding and for reset, so the two cannot drift apart.
    float defaultValue;
    juce::String (*valueText) (double);
};

// The order matters twice: the first three rows fill the upper line of the grid and the rest the
// lower one, and gainKnob is an index into this table.
const KnobRow reverbRows[FX_ModVerbPnl::numReverbKnobs] {
    { "PreDelay", "PreDelay", "c", "Sets the pre-delay time", 0.0f, preDelayValueText },
    { "HiDamp", "HiDamp", "d", "Sets the hi damp factor, reduces the high-frequency in the reverb", 0.5f,
      hundredFloorValueText },
    { "Gain", "Gain", "e", "Sets the output gain", 0.5f, gainTwelveDbValueText },
    { "HP", "HP", "f", "Sets the cutoff frequency of the highpass filter", 0.0f, reverbHpFreqValueText },
    { "LP", "LP", "g", "Sets the cutoff frequency of the lowpass filter", 1.0f, reverbLpFreqValueText },
    { "Mix", "Mix", "h", "Adjusts the mix balance", 0.3f, percentValueText },
};

// The first row sits level with the upper reverb knobs, the second with the lower ones.
const KnobRow modRows[FX_ModVerbPnl::numModKnobs] {
    { "ModRate", "Mod Rate", "n", "Sets the modulation speed", 0.3f, modVerbRateValueText },
    { "ModDep", "Mod Depth", "o", "Sets the modulation depth", 0.3f, percentValueText },
};

// Decay is a slider outside the tables, so its default is shared by attachToState and
// resetToDefaults through this constant.
constexpr float decayDefault = 0.35f;

const juce::Colour labelBackground (0xff4e4e4e), boxColour (0xff222222), captionColour (0xffd0d0d0);
} // namespace

FX_ModVerbPnl::FX_ModVerbPnl (int effectType, FxDataHandler* data)
    : FX_UnitPanelBase (effectType, data)
{
    applyEffectIdentity ("MODVERB", ".fxmodvrb", 0.8f, 1.57f);

    // Behind every control of the panel.
    separator.setFill (juce::Colour (0xff080808));
    // One shape draws the three boxes of the top band. It must be added before the labels and
    // controls that lie on it, or it would cover them.
    headerShape.setFill (boxColour);

    for (auto* shape : { &separator, &headerShape })
    {
        shape->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*shape);
    }

    addAndMakeVisible (decayModPair);
    // The outline is the box colour brightened by 0.2.
    decayModPair.setModColours (juce::Colour (0xff464646), boxColour);
    addAndMakeVisible (modPosButton);

    for (size_t i = 0; i < reverbLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, reverbLabels[i], reverbRows[i].caption, labelBackground, captionColour, 0.9f);

    FxPanelSetup::setupUnitLabel (*this, decayLabel, "Decay", boxColour, captionColour, 0.79f);
    decayLabel.setJustificationType (juce::Justification::centred);
    FxPanelSetup::setupUnitLabel (*this, modPosLabel, "Mod Pos", boxColour, captionColour, 0.79f);
    modPosLabel.setJustificationType (juce::Justification::centred);

    const char* duckCaptions[] { "Sens", "Rel" };
    for (size_t i = 0; i < duckLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, duckLabels[i], duckCaptions[i], boxColour, captionColour, 0.99f);

    for (size_t i = 0; i < modLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, modLabels[i], modRows[i].caption, labelBackground, captionColour, 0.83f);

    FxPanelSetup::setupUnitLabel (*this, duckLabel, "Duck", boxColour, captionColour, 1.1f);
    // A separate look for this one label; the panel keeps the look object, and the label just
    // points to it.
    duckLabel.setLookAndFeel (&*svgLabelLook);

    for (size_t i = 0; i < reverbKnobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, reverbKnobs[i], reverbRows[i].name, 0.65f, FxPanelSetup::unitKnobFont);
        reverbKnobs[i].slider.setTooltip (reverbRows[i].tooltip);
    }

    for (size_t i = 0; i < modKnobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, modKnobs[i], modRows[i].name, 0.65f, FxPanelSetup::unitKnobFont);
        modKnobs[i].slider.setTooltip (modRows[i].tooltip);
    }

    addAndMakeVisible (decaySlider);
    decaySlider.setLookAndFeel (&*horiSliderLook);
    decaySlider.setSliderStyle (juce::Slider::LinearHorizontal);
    // The slider shows no text box, so nothing here sets a value text for it as is done for the
    // knobs.
    decaySlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    decaySlider.setColour (juce::Slider::backgroundColourId, boxColour);
    decaySlider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff686868));
    decaySlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffcccccc));
    FxPanelSetup::setVelocityDrag (*this, decaySlider);
    decaySlider.setTooltip ("Sets the decay time");

    FxPanelSetup::setupNumberBox (*this, duckBoxes[0],
                                  "The higher this value, the ducking will occur at a lower threshold level");
    FxPanelSetup::setupNumberBox (*this, duckBoxes[1],
                                  "Sets the time it takes the ducking signal to return to initial value");

    updateTitleColour();
}

// The looks are declared before the controls, so they outlast them.
FX_ModVerbPnl::~FX_ModVerbPnl() = default;

// Nothing is bound when beginAttach refuses. Past that point the binder is dereferenced, so it
// must not be null.
void FX_ModVerbPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    const juce::NormalisableRange<double> unit (0.0, 1.0);

    for (size_t i = 0; i < reverbKnobs.size(); ++i)
    {
        const auto& row = reverbRows[i];
        bindKnob (reverbKnobs[i], binder, row.stem, row.defaultValue, unit, row.valueText);

        if (i == gainKnob)
            reverbKnobs[i].slider.getProperties().set ("biflag", 1.0);
    }

    // Slider and modulation pair are bound separately because decay is no knob unit: the slider
    // takes the full key "i0", the pair the stem "i". A missing "i0" is created with the default,
    // outside the undo history.
    binder->bindSlider (unitTree, keyPrefix + "i0", decayDefault, unit, &decaySlider);
    decayModPair.bindToState (unitTree, binder, keyPrefix + "i");

    FxPanelSetup::bindDuckBoxes (*this, *binder, "k0", "l0", duckBoxes);

    modPosButton.bindToState (unitTree, binder, keyPrefix + "m0");

    for (size_t i = 0; i < modKnobs.size(); ++i)
        bindKnob (modKnobs[i], binder, modRows[i].stem, modRows[i].defaultValue, unit, modRows[i].valueText);

    // Six reverb stems, decay and two modulation stems. The duck and position keys "k0", "l0" and
    // "m0" are not in the list. A knob added to a table needs its stem added here as well.
    for (auto* stem : { "c", "d", "e", "f", "g", "h", "i", "n", "o" })
        excludeSlotKeys (stem);

    finishAttach (rackTree, binder);
}

// Stops without writing if resetCommonKeys reports failure. Full keys go through writeDefault and
// bare stems through writeKnobDefault; decay uses the latter although its control is a slider.
void FX_ModVerbPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    writeDefault ("k0", 0.0);
    writeDefault ("l0", 0.5);
    writeDefault ("m0", 0.0);

    for (const auto& row : reverbRows)
        writeKnobDefault (row.stem, static_cast<double> (row.defaultValue));

    writeKnobDefault ("i", static_cast<double> (decayDefault));

    for (const auto& row : modRows)
        writeKnobDefault (row.stem, static_cast<double> (row.defaultValue));
}

void FX_ModVerbPnl::updatePowerState()
{
    // The Duck icon stays in place, dimmed.
    setBodyEnabled (powerButton.getToggleState());
}

// The row's total width is computed by the rack, so a change here has to be laid out from there.
// Without a rack as parent nothing happens.
void FX_ModVerbPnl::valueChanged (juce::Value&)
{
    if (auto* rack = findParentComponentOfClass<FX_MainPanel>())
        rack->resized();
}

void FX_ModVerbPnl::resized()
{
    layoutTitleBar();

    // A minimised unit shows its title bar alone, so the body geometry is left as it was.
    if (minimiseButton.getToggleState())
        return;

    const int m = juce::jlimit (1, 12, scaled (bodyArea.getHeight(), 0.03f));
    const auto inner = inset (bodyArea, m, m);
    const int x = inner.getX(), y = inner.getY(), W = inner.getWidth(), H = inner.getHeight();

    // Reverb part, gap with the separator line, modulation part.
    const int L = juce::jmin (W, scaled (H, 1.09524f));
    const int R = W - L;
    const int g = juce::jmin (R, scaled (R, 0.135f));
    const int xm = x + L + g;
    const int S = R - g;

    juce::Path line;
    // A half-pixel line in the middle of the gap: for a part of 227 and a gap of 23 it starts at x
    // + 238.25.
    line.addRectangle (static_cast<float> (x + L) + static_cast<float> (g) * 0.5f - 0.25f, static_cast<float> (y), 0.5f,
                       static_cast<float> (H));
    separator.setPath (line);

    // Top band: the Decay, Duck and modulation boxes.
    const int h1 = juce::jmin (H, scaled (H, 0.26f));
    // The strip below the boxes is cut from the band's own height: of 54 pixels, 2 stay empty and
    // the boxes are 52 high.
    const int hb = h1 - juce::jmin (h1, juce::jlimit (1, 8, scaled (h1, 0.05f)));
    const int a = juce::jmin (L, scaled (L, 0.55f));
    const int k = juce::jmin (a, juce::jlimit (1, 12, scaled (hb, 0.055f)));

    // The duck box gives up the gap, so its right edge still meets the reverb part's edge. At 227
    // wide, decay takes 103, the gap 2 and duck 122.
    const juce::Rectangle<int> decayBox (x, y, L - a, hb), duckBox (x + L - a + k, y, a - k, hb), modBox (xm, y, S, hb);

    juce::Path boxes;
    for (const auto& box : { decayBox, duckBox, modBox })
        boxes.addRoundedRectangle (box.toFloat(), 2.0f);
    headerShape.setPath (boxes);

    {
        // The modulation pair is placed first, at the right, and the label and slider share the
        // width left of it. An area 101 by 44 gives the pair 24, a gap of 1 and 76 for the others.
        const auto area = inset (decayBox, scaled (hb, 0.03f), scaled (hb, 0.09f));
        const int iw = area.getWidth(), ih = area.getHeight();
        const int pairWidth = juce::jmin (iw, scaled (iw, 0.24f));
        decayModPair.setBounds (area.getRight() - pairWidth, area.getY(), pairWidth, ih);

        const int rest = juce::jmax (0, iw - pairWidth - scaled (pairWidth, 0.05f));
        const int labelHeight = juce::jmin (ih, scaled (ih, 0.48f));
        const int narrow = scaled (rest, 0.01f);
        decayLabel.setBounds (area.getX() + narrow, area.getY(), juce::jmax (0, rest - 2 * narrow), labelHeight);

        // The slider starts after the caption and a gap of 12 percent of the caption's height.
        // With 44 pixels the caption has 21, the slider begins at 23 and gets the last 21.
        const int below = labelHeight + scaled (labelHeight, 0.12f);
        decaySlider.setBounds (area.getX(), area.getY() + below, rest, juce::jmax (0, ih - below));
    }

    FxPanelSetup::layoutDuckBox (inset (duckBox, scaled (hb, 0.09f), scaled (hb, 0.13f)), 0.62, 0.11, duckLabel,
                                 duckLabels, duckBoxes);

    // Kept outside the block because the modulation knobs further down are centred on this area.
    const auto modArea = inset (modBox, scaled (hb, 0.08f), scaled (hb, 0.08f));
    {
        const int iw = modArea.getWidth(), ih = modArea.getHeight();
        const int labelHeight = juce::jmin (ih, scaled (ih, 0.46f));
        const int narrow = scaled (iw, 0.01f);
        modPosLabel.setBounds (modArea.getX() + narrow, modArea.getY(), juce::jmax (0, iw - 2 * narrow), labelHeight);

        const int below = labelHeight + scaled (labelHeight, 0.12f);
        modPosButton.setBounds (modArea.getX(), modArea.getY() + below, iw, juce::jmax (0, ih - below));
    }

    // Knob grid: two rows, each a caption over its knob.
    const int gridY = y + h1 + juce::jlimit (1, 12, scaled (hb, 0.08f));
    // The grid ends at the panel's lower edge, and its height is held at 0 when the band uses up
    // everything.
    const int G = juce::jmax (0, y + H - gridY);
    const int r1 = juce::jmin (G, scaled (G, 0.492f));
    const int r2 = juce::jmin (G - r1, r1);
    // Anchored to the bottom, which turns the truncated pixels into the space between the rows:
    // 150 high gives two rows of 73 and a space of 4.
    const int row2Y = gridY + G - r2;

    const int slot1 = scaled (r1, 0.28f), slot2 = scaled (r2, 0.28f);
    // The upper captions end a little above their knobs: a slot of 20 leaves a caption of 18. The
    // lower captions fill their slot.
    const int label1 = slot1 - juce::jlimit (1, 8, scaled (slot1, 0.1f));

    const int cw = scaled (L, 0.3f);
    const int gap = scaled (L, 0.04f);
    // The three columns are centred in the reverb part. At 227 wide the columns are 68 and the
    // gaps 9, so 5 remain and the first column starts 2 in.
    const int firstX = x + scaled (L - 2 * gap - 3 * cw, 0.5f);

    for (int i = 0; i < numReverbKnobs; ++i)
    {
        const int column = i % 3;
        const int cx = firstX + column * (cw + gap);
        const auto index = static_cast<size_t> (i);

        if (i < 3)
        {
            reverbLabels[index].setBounds (cx, gridY, cw, juce::jmax (0, label1));
            reverbKnobs[index].setBounds (cx, gridY + slot1, cw, r1 - slot1);
        }
        else
        {
            reverbLabels[index].setBounds (cx, row2Y, cw, slot2);
            reverbKnobs[index].setBounds (cx, row2Y + slot2, cw, r2 - slot2);
        }
    }

    // One reverb column wide, in the middle of the modulation box; it may reach into the box's
    // margins but never past the modulation part.
    const int mw = juce::jmin (cw, S);
    // The offset may be negative, which is what lets a knob reach into the margins. With a box of
    // 60, margins of 4 and a reverb column of 68, the knob is 60 wide and the offset (52 - 60) / 2
    // = -4, so it starts exactly at the box's left edge.
    const int mx = modArea.getX() + (modArea.getWidth() - mw) / 2;
    const int rowYs[] { gridY, row2Y };
    const int slotHeights[] { slot1, slot2 };

    // Both knobs take their size from the second row, so they match each other, while their
    // positions follow the reverb rows to keep the knobs level across the panel.
    for (size_t i = 0; i < modKnobs.size(); ++i)
    {
        modLabels[i].setBounds (mx, rowYs[i], mw, slot2);
        modKnobs[i].setBounds (mx, rowYs[i] + slotHeights[i], mw, r2 - slot2);
    }
}
