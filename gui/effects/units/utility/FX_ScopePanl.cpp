/*
 * Shows the live scope and connects its two controls to the stored unit state. Attaching binds the
 * source selector and the Zoom box, then copies the zoom into the display; later zoom changes
 * arrive through the slider's value object and take the same path. The channel choice is only
 * stored here, and the display never reads it. Layout works from the bottom row upwards, with
 * sizes capped so that a small panel collapses to empty bounds.
 */
#include "gui/effects/units/utility/FX_ScopePanl.h"

#include "dsp/effects/model/FxFields.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

FX_ScopePanl::FX_ScopePanl (int effectType, FxDataHandler* data, ScopeSampleFifo* scopeFifo)
    : FX_UnitPanelBase (effectType, data), display (scopeFifo)
{
    applyEffectIdentity ("SCOPE", ".fxscope", 0.85f, 1.2f);

    addAndMakeVisible (sourceSelector);
    FxPanelSetup::setupUnitLabel (*this, zoomLabel, "Zoom", palette->colours[5], palette->colours[3], 0.7f);
    FxPanelSetup::setupEqSlider (*this, zoomSlider, "Zoom", "Sets the zoom factor");
    addAndMakeVisible (display);

    updateTitleColour();
}

FX_ScopePanl::~FX_ScopePanl()
{
    // Ends the subscription made in attachToState; removing a listener that was never added does
    // nothing.
    zoomSlider.getValueObject().removeListener (this);
}

void FX_ScopePanl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    sourceSelector.bindToState (unitTree, binder, keyPrefix + "c0");
    binder->bindSlider (unitTree, keyPrefix + "d0", 1.0f, juce::NormalisableRange<double> (0.0, 4.0), &zoomSlider);
    zoomSlider.textFromValueFunction = scopeZoomValueText;
    zoomSlider.updateText();

    // Removing first keeps a single registration when the panel is attached again.
    zoomSlider.getValueObject().removeListener (this);
    zoomSlider.getValueObject().addListener (this);
    // Value listeners hear only of later changes, and asynchronously, so the zoom that binding has
    // just set is copied here by hand.
    display.verticalZoom = static_cast<float> (zoomSlider.getValue());

    // The scope has no lane: its slot is neither bound nor shown, and power leaves it alone.
    ctrlSeqTarget.setVisible (false);
    copyMatchingProperties (unitTree, rackTree);
    postDeferredUpdatePowerState();
}

void FX_ScopePanl::valueChanged (juce::Value& value)
{
    // A juce::Value passed to a listener may be another object on the same source, so the sources
    // are compared, not the addresses.
    if (value.refersToSameSourceAs (zoomSlider.getValueObject()))
        display.verticalZoom = static_cast<float> (zoomSlider.getValue());
}

void FX_ScopePanl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    writeDefault ("c0", static_cast<double> (FxFields::defaultOf ("F_I3_c0")));
    // The zoom is the display's own, no setting of the unit's: the panel keeps its default.
    writeDefault ("d0", 1.0);
}

void FX_ScopePanl::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    sourceSelector.setEnabled (on);
    zoomLabel.setEnabled (on);
    zoomSlider.setEnabled (on);
    display.setVisible (on);
}

void FX_ScopePanl::resized()
{
    layoutTitleBar();

    // Minimised, the children keep the bounds of the last open layout.
    if (minimiseButton.getToggleState())
        return;

    // A content area smaller than the margins leaves empty bounds, never negative sizes.
    const int m = juce::jlimit (1, 12, LayoutShare::inDouble (bodyArea.getHeight(), 0.03));
    const int x1 = bodyArea.getX() + m, y1 = bodyArea.getY() + m;
    const int w1 = juce::jmax (bodyArea.getWidth() - 2 * m, 0);
    const int h1 = juce::jmax (bodyArea.getHeight() - 2 * m, 0);

    // The row takes 19.5 % of the height and the display the rest: of 200 pixels, about 39 and
    // 161.
    const int row = juce::jmin (h1, LayoutShare::inDouble (h1, 0.195));
    display.setBounds (x1, y1, w1, h1 - row);

    const int pad = juce::jmax (LayoutShare::inDouble (row, 0.1), 1);
    const int x2 = x1 + pad, w2 = juce::jmax (w1 - 2 * pad, 0);
    const int gap = juce::jmin (row, LayoutShare::inDouble (row, 0.24));
    const int stripY = y1 + h1 - row + gap, stripHeight = row - gap;

    const int selectorWidth = juce::jmin (w2, LayoutShare::inDouble (w2, 0.27));
    sourceSelector.setBounds (x2, stripY, selectorWidth, stripHeight);

    const int rest = w2 - selectorWidth;
    const int g = juce::jmin (rest, LayoutShare::inDouble (rest, 0.7));
    const int lw = juce::jmin (g, LayoutShare::inDouble (g, 0.45));
    // The zoom group is right-aligned in what the selector leaves. With 100 pixels left, the group
    // gets about 70: a label share of about 31, of which a fifth stays empty as a gap, and about
    // 39 for the slider.
    zoomLabel.setBounds (x2 + w2 - g, stripY, lw - juce::jmin (lw, LayoutShare::inDouble (lw, 0.2)), stripHeight);
    zoomSlider.setBounds (x2 + w2 - g + lw, stripY, g - lw, stripHeight);
}
