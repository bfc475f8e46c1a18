/*
 * Connects an effect unit's panel to its state tree and to the rack that holds it. A derived panel
 * first calls applyEffectIdentity(), which sets the key prefix, then binds its controls between
 * beginAttach() and finishAttach(). The key helpers take bare keys or stems and, when they touch
 * the state, add the prefix themselves. Actions such as moving, removing and minimising are passed
 * to the nearest parent rack and do nothing when there is none.
 */
#include "gui/effects/parts/FX_UnitPanelBase.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "gui/controls/StateBinder.h"
#include "gui/rack/KwRackHost.h"
#include "gui/controls/KwModulatableKnob.h"

FX_UnitPanelBase::FX_UnitPanelBase (int effectType, FxDataHandler* data)
    : KwRackUnitPanelBase (effectType), engineData (data)
{
    // Effect units have no modulator output of their own.
    dragHandle.setVisible (false);
    dragHandle.setEnabled (false);
    bodyColour = palette->colours[37];

    setupUnitButtons();

    // The upper bound is included, so the ids 0 to 40 are accepted, 41 in all.
    for (int type = 0; type <= 40; ++type)
        acceptedUnitIds.add (type);
}

FX_UnitPanelBase::~FX_UnitPanelBase() = default;

void FX_UnitPanelBase::attachToState (juce::ValueTree, StateBinder*) {}

void FX_UnitPanelBase::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

void FX_UnitPanelBase::applyEffectIdentity (const juce::String& title, const juce::String& presetExtension,
                                            float titleFontSize, float unitWidthFactor)
{
    unitPresetExtension = presetExtension;
    keyPrefix = prefixTable->fxPrefix (unitId);
    // A tree type needs a non-empty name, so a unit without a prefix falls back to "unit".
    unitTree = juce::ValueTree (keyPrefix.isNotEmpty() ? juce::Identifier (keyPrefix) : juce::Identifier ("unit"));
    widthFactor = unitWidthFactor;

    setupTitleLabel (titleLabel, title, unitColour, palette->colours[8], titleFontSize);
}

bool FX_UnitPanelBase::beginAttach (juce::ValueTree rackTree, StateBinder* binder)
{
    if (binder == nullptr || ! rackTree.isValid())
        return false;

    // Adding the unit's tree is part of building the rack, not an edit: no undo step.
    undoManager = nullptr;
    // The returned tree replaces the panel's own, so controls must be bound after this line or
    // they would follow the wrong tree.
    unitTree = adoptOrAddUnitTree (rackTree, unitTree);
    undoManager = binder->undoManager;

    bindPowerKey (*binder);
    binder->bindToggle (unitTree, keyPrefix + "z0", false, &minimiseButton);
    return true;
}

void FX_UnitPanelBase::finishAttach (juce::ValueTree rackTree, StateBinder* binder)
{
    attachCtrlSeqTarget (binder);
    copyMatchingProperties (unitTree, rackTree);
    postDeferredUpdatePowerState();
}

void FX_UnitPanelBase::bindKnob (KwModulatableKnob& knob, StateBinder* binder, const juce::String& stem,
                                 float defaultValue, const juce::NormalisableRange<double>& range,
                                 juce::String (*valueText) (double), const juce::String& slotStem)
{
    // Without a slot stem an empty string is passed on; the prefix alone would look like a real
    // key.
    knob.bindToState (unitTree, binder, keyPrefix + stem, defaultValue, range,
                      slotStem.isNotEmpty() ? keyPrefix + slotStem : juce::String());

    if (valueText != nullptr)
        knob.slider.textFromValueFunction = valueText;

    // Rebuilds the text, because assigning a text function does not refresh what the slider
    // already shows.
    knob.slider.updateText();
}

void FX_UnitPanelBase::excludeSlotKeys (const juce::String& stem)
{
    // Slots are numbered 1 to 4 after the stem, and 0 is the knob's own value, which is not added
    // here. Repeated calls add no duplicates.
    for (int i = 1; i <= 4; ++i)
        commonKeys.addIfNotAlreadyThere (stem + juce::String (i));
}

bool FX_UnitPanelBase::resetCommonKeys()
{
    if (! unitTree.isValid())
        return false;

    writeDefault ("0", 0.0);
    writeDefault ("a0", 1.0);
    // This is the key of the minimise button, so a reset also unfolds the unit.
    writeDefault ("z0", 0.0);
    return true;
}

void FX_UnitPanelBase::writeDefault (const juce::String& key, double value)
{
    // The null undo manager keeps default values out of the undo history.
    unitTree.setProperty (keyPrefix + key, value, nullptr);
}

void FX_UnitPanelBase::writeKnobDefault (const juce::String& stem, double value)
{
    writeDefault (stem + "0", value);

    for (int i = 1; i <= 4; ++i)
        writeDefault (stem + juce::String (i), 0.0);
}

void FX_UnitPanelBase::setBodyEnabled (bool on)
{
    for (auto* child : getChildren())
    {
        // Title strip controls are skipped so that a unit that is switched off can still be
        // switched on, minimised or moved.
        const bool stripControl = child == &powerButton || child == &minimiseButton || child == &titleLabel
                                  || child == &dragHandle || child == &pathGroup || child == &ctrlSeqTarget;
        if (! stripControl)
            child->setEnabled (on);
    }

    // Skipped in the loop and set here instead, so it follows the power state even if it is not a
    // direct child.
    ctrlSeqTarget.setEnabled (on);
}

void FX_UnitPanelBase::unitDropped (const SourceDetails& details)
{
    // The dragged unit takes this one's place; the rack writes its chain string either way.
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->moveUnit (juce::jmax (0, unitIdOfDragDescription (details)), unitId);
}

void FX_UnitPanelBase::removeFromRack()
{
    // The rack deletes this panel: nothing may touch it afterwards.
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->removeUnit (unitId);
}

void FX_UnitPanelBase::minimiseClicked()
{
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
    {
        // The layout comes first because scrolling depends on the positions that result from the
        // new height.
        rack->layOutRack();
        rack->scrollToUnit (unitId);
        rack->storeRackStringSoon (50);
    }
}

bool FX_UnitPanelBase::isNumberKey (const juce::String& key) const
{
    return FxDataHandler::isNumberKey (key);
}
