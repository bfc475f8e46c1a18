/*
 * Builds the dual comb panel from two constant tables, one for the knobs and one for the toggles.
 * The two "Long" toggles choose the range in which Delay1 and Delay2 show their times, through
 * delayText(), and leave the knob values as they are. Toggles and delay knobs are paired by index,
 * both for the texts and for the layout. Attaching and resetting walk the same toggle table, so
 * both use the same keys and defaults.
 */
#include "gui/effects/units/modulation/FX_DualCombPnl.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxSettingRow.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
const FX_KnobRowsPanelBase::Identity identity { "DUAL COMB", ".fxdcomb", 0.7f, 1.04f, 0.85f, false };

// The delay knobs have no text function of their own: theirs reads their "Long" toggle.
const std::vector<FX_KnobRowsPanelBase::KnobRow> knobRows {
    { "Delay1", FxFields::field ("F_C6_c"), "Sets the delay time of the first comb filter", nullptr },
    { "Delay2", FxFields::field ("F_C6_d"), "Sets the delay time of the second comb filter", nullptr },
    { "FB", FxFields::field ("F_C6_e"), "Sets the feedback level", hundredValueText },
    { "Tone", FxFields::field ("F_C6_f"), "Controls the tone of the feedback signal", signedHundredValueText, true },
    { "Gain", FxFields::field ("F_C6_g"), "Sets the output gain", gainTwelveDbSignedValueText, true },
    { "Mix", FxFields::field ("F_C6_h"), "Adjusts the mix balance", percentValueText },
};

// The toggles have no value text.
const FxSettingRow toggleRows[] {
    { "Long", &FxFields::field ("F_C6_i"), "", nullptr },
    { "Long", &FxFields::field ("F_C6_j"), "", nullptr },
    { "XFB", &FxFields::field ("F_C6_k"), "Cross feedback switch", nullptr },
};
} // namespace

FX_DualCombPnl::FX_DualCombPnl (int effectType, FxDataHandler* data)
    : FX_KnobRowsPanelBase (effectType, data, identity, knobRows)
{
    const auto& c = palette->colours;

    // The toggles and toggleRows run in step: a toggle added to one needs an entry at the same
    // index in the other.
    for (size_t i = 0; i < toggles.size(); ++i)
    {
        auto& toggle = toggles[i];
        FxPanelSetup::setupToggle (*this, toggle, toggleRows[i].caption, dirButtonLook.get());
        toggle.setTooltip (toggleRows[i].tooltip);
        toggle.getProperties().set ("fontsize", 0.75f);
        toggle.getProperties().set ("outlinecolor", "ff101010");
        toggle.setColour (juce::TextButton::buttonOnColourId, c[15]);
        toggle.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff303030));
        toggle.setColour (juce::TextButton::textColourOffId, c[19]);
        toggle.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff303030));
    }

    // A delay text depends on its toggle: show the new range at once, after a click as after an
    // undo, a preset or Initialize (which change the toggle without a click).
    for (int knob : { delay1Knob, delay2Knob })
    {
        knobs[knob]->slider.textFromValueFunction = [this, knob] (double v) { return delayText (knob, v); };
        // JUCE also calls this when a toggle is merely hovered or pressed, so the refresh may run
        // with the range unchanged; it then writes the same text again.
        toggles[static_cast<size_t> (knob)].onStateChange = [this, knob]
        {
            // The slider's value has not changed, so the slider would not renew its text by
            // itself.
            knobs[knob]->slider.updateText();
            knobs[knob]->repaint();
        };
    }

    // The order matters to delayText(): the first range serves a toggle that is off, the second
    // one that is on.
    delayRanges = { juce::Range<double> (0.001, 0.03504), juce::Range<double> (0.001, 0.30032) };
}

// The look is declared before the toggles, so it outlasts them.
FX_DualCombPnl::~FX_DualCombPnl() = default;

// The knob number doubles as the toggle index, so this works for the two delay knobs only. With
// "Long" on, the same value is shown within 0.001 to 0.30032 instead of 0.001 to 0.03504.
juce::String FX_DualCombPnl::delayText (int knob, double value) const
{
    const auto& range = delayRanges[toggles[static_cast<size_t> (knob)].getToggleState() ? 1 : 0];
    return combDelayValueText (value, range.getStart(), range.getEnd());
}

void FX_DualCombPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    bindKnobs (binder);

    for (size_t i = 0; i < toggles.size(); ++i)
    {
        const auto& setting = *toggleRows[i].setting;
        // A default above 0.5 means on, as the toggle needs a yes or no where the field holds a
        // number.
        binder->bindToggle (unitTree, keyPrefix + FxFields::valueKeyOf (setting), setting.defaultValue > 0.5f, &toggles[i]);
    }

    excludeKnobSlotKeys();
    finishAttach (rackTree, binder);
}

void FX_DualCombPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    // Each toggle's default goes to the key that attachToState() binds, so the bound toggle and
    // the reset agree.
    for (const auto& row : toggleRows)
        writeDefault (FxFields::valueKeyOf (*row.setting), static_cast<double> (row.setting->defaultValue));

    writeKnobDefaults();
}

void FX_DualCombPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    const auto body = FxPanelSetup::layoutBandOverKnobs (bodyArea, 0.24f, 0.14f, 0.04f);
    // Comes before the toggles are placed, because they take their columns from the caption bounds
    // set here.
    FxPanelSetup::layoutKnobRows (body.knobs, 3, 0.299f, 0.04f, knobLabels.begin(), knobs.begin());

    // Each toggle stands in the band above the knob it belongs to, as wide as its column.
    const int strip = body.band.getHeight();
    const int inset = LayoutShare::inFloat (strip, 0.15f);
    // A very low band gives a height of zero here rather than a negative one, and the gap can
    // never exceed what is left.
    const int inner = juce::jmax (strip - 2 * inset, 0);
    const int gap = juce::jmin (LayoutShare::inFloat (inner, 0.1f), inner);

    for (size_t i = 0; i < toggles.size(); ++i)
    {
        const auto column = knobLabels[static_cast<int> (i)]->getBounds();
        // The gap lies above the toggle, inside the inset. For a strip of 100, an inset of 15 and
        // a gap of 7 leave a toggle 63 high that starts 22 below the top of the band and ends 15
        // above its bottom.
        toggles[i].setBounds (column.getX(), body.band.getY() + inset + gap, column.getWidth(), inner - gap);
    }
}
