/*
 * Supplies the compressor's own part of a dynamics unit: the knob and time box tables, the column
 * split and a side column with the Makeup switch. FX_DynamicsPanelBase builds and binds the
 * table's controls and lays out the shared area, then calls back here: bindExtras while attaching,
 * resetExtras on a reset, layoutExtras at the end of resized. OutGain and Mix are table entries,
 * so binding and defaults are handled by the base, but their places are set here.
 */
#include "gui/effects/units/dynamics/FX_CompPnl.h"

#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

// The order of the knob entries matters: thresholdKnob, ratioKnob, outGainKnob and mixKnob index
// them by position. The display cast holds because makeDisplay<CompDispPanel> has already built
// that very type.
FX_CompPnl::FX_CompPnl (int effectType, FxDataHandler* data)
    : FX_DynamicsPanelBase (effectType, data, { "COMP", ".fxcomp", 1.5f },
                            { { "Thresh", &FxFields::field ("F_G0_c"), "Sets the threshold level", compThresholdValueText },
                              { "Ratio", &FxFields::field ("F_G0_d"), "Sets the ratio", compRatioValueText },
                              { "OutGain", &FxFields::field ("F_G0_e"), "Sets the output gain", gainTwelveDbValueText, true },
                              { "Mix", &FxFields::field ("F_G0_f"), "Adjusts the mix balance", percentValueText } },
                            { { { "Attack", &FxFields::field ("F_G0_g"), "Sets the attack time", dynamicsAttackValueText },
                                { "Release", &FxFields::field ("F_G0_h"), "Sets the release time", dynamicsReleaseValueText } } },
                            makeDisplay<CompDispPanel>),
      display (static_cast<CompDispPanel&> (getDisplay()))
{
    FxPanelSetup::setupToggle (*this, makeupButton, "Makeup", dirButtonLook.get());
    makeupButton.getProperties().set ("fontsize", static_cast<double> (0.63f));
    makeupButton.getProperties().set ("cornerfactor", 10.0);
    makeupButton.getProperties().set ("bgcolor", "ff4e4e4e");
    makeupButton.getProperties().set ("outlinecolor", "ff222222");
    makeupButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd4d4d4));
    makeupButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff414141));
    makeupButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffadadad));
    makeupButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    makeupButton.setTooltip ("With on, the level of the output signal will be adjusted automatically");
}

FX_CompPnl::~FX_CompPnl()
{
    // Detaches the button while the look held by dirButtonLook still exists.
    makeupButton.setLookAndFeel (nullptr);
}

void FX_CompPnl::bindExtras (StateBinder* binder)
{
    // The key already ends in the "0" that the base appends to the stems of its time boxes.
    binder->bindToggle (unitTree, keyPrefix + "i0", FxFields::defaultOf ("F_G0_i0") > 0.5f, &makeupButton);
}

void FX_CompPnl::resetExtras()
{
    writeDefault ("i0", static_cast<double> (FxFields::defaultOf ("F_G0_i0")));
}

FX_DynamicsPanelBase::Columns FX_CompPnl::layoutColumns (juce::Rectangle<int> inner) const
{
    // The knob column as wide as the side column, the display between them.
    const int IW = inner.getWidth();
    // An inner width of 400 gives a main part of 300 and a side of 100, so the knob column takes
    // 100 and the display the middle 200.
    const int mainWidth = juce::jmin (IW, static_cast<int> (IW * 0.75));
    const int knobWidth = juce::jmin (mainWidth, IW - mainWidth);
    return { knobWidth, inner.getX() + knobWidth, mainWidth - knobWidth };
}

void FX_CompPnl::layoutExtras (const Rows& rows)
{
    const auto& inner = rows.inner;
    const int IW = inner.getWidth();
    // Must stay the same split as in layoutColumns, or the side column would no longer start where
    // the display column ends.
    const int mainWidth = juce::jmin (IW, static_cast<int> (IW * 0.75));
    const int side = IW - mainWidth;
    const int x = inner.getX() + mainWidth + rows.margin;

    placeKnob (outGainKnob, x, rows.firstTop, rows.columnWidth, rows.rowHeight);
    // Mix hangs from the bottom edge instead of using secondTop, which leaves the middle of the
    // column to Makeup.
    placeKnob (mixKnob, x, inner.getBottom() - rows.rowHeight, rows.columnWidth, rows.rowHeight);

    const int gap = juce::jmax (static_cast<int> (rows.rowHeight * 0.1), 1);
    // Reads the OutGain knob's new bottom edge, so that knob has to be placed first.
    makeupButton.setBounds (x + 1, knobs[outGainKnob]->getBottom() + gap, juce::jmax (side - 2 * rows.margin - 2, 0),
                            juce::jmax (static_cast<int> (rows.workHeight * 0.13), 0));
}
