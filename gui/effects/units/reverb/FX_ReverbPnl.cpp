/*
 * Assembles the reverb unit's panel from the base class's title bar and key handling and one
 * shared controls object, which creates, binds, resets and places the knobs. What the panel adds
 * itself is the background path behind the two top boxes. That path is rebuilt from the rectangles
 * that the controls' layout returns.
 */
#include "gui/effects/units/reverb/FX_ReverbPnl.h"

#include "gui/rack/KwRackHost.h"

FX_ReverbPnl::FX_ReverbPnl (int effectType, FxDataHandler* data)
    : FX_UnitPanelBase (effectType, data)
{
    applyEffectIdentity ("REVERB", ".fxrvrb", 0.85f, 1.2f);

    boxBackground.setFill (palette->colours[7]);
    boxBackground.setInterceptsMouseClicks (false, false);
    // JUCE paints later children on top, so this goes in before setUp adds the controls.
    addAndMakeVisible (boxBackground);

    reverb.setUp (*this);
    updateTitleColour();
}

// The looks are declared before the controls, so they outlast them.
FX_ReverbPnl::~FX_ReverbPnl() = default;

void FX_ReverbPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    reverb.bind (*this, *binder);
    finishAttach (rackTree, binder);
}

void FX_ReverbPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    FxReverbControls::writeDuckDefaults (*this);
    reverb.writeDefaults (*this);
}

void FX_ReverbPnl::updatePowerState()
{
    setBodyEnabled (powerButton.getToggleState());
}

void FX_ReverbPnl::valueChanged (juce::Value&)
{
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->layOutRack();
}

void FX_ReverbPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    // A body 210 high gives a margin of 6; one 20 high gives 0, raised to 1.
    const int margin = juce::jlimit (1, 12, static_cast<int> (static_cast<float> (bodyArea.getHeight()) * 0.03f));
    const auto placed = reverb.layOut (bodyArea.reduced (margin), FxReverbControls::reverbShares);

    juce::Path boxes;
    for (const auto& box : { placed.decayBox, placed.duckBox })
        boxes.addRoundedRectangle (box.toFloat(), 2.0f);
    boxBackground.setPath (boxes);
}
