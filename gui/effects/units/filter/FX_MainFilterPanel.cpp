/*
 * Gives the main filter a rack unit whose Power and type act on host parameters, while the lane
 * and Minimise are bound to the rack's state. Host parameters and presets are both reached through
 * the context that findContext() returns, so that lookup is repeated and checked wherever they are
 * needed. attachToState may run again: it replaces the Power attachment and reuses the unit's tree
 * if the rack already holds one.
 */
#include "gui/effects/units/filter/FX_MainFilterPanel.h"

#include "base/StateXmlWriter.h"
#include "gui/controls/KwEditorContext.h"
#include "gui/controls/StateBinder.h"
#include "gui/filter/Filter_SvfCtrlPanel.h"

FX_MainFilterPanel::FX_MainFilterPanel (int effectType, FxDataHandler* data) : FX_UnitPanelBase (effectType, data)
{
    // The main filter's strip is darker than the other units'.
    unitColour = palette->colours[36];
    applyEffectIdentity ("M-FILTER", ".fxmfilter", 0.85f, 0.6f);
    addAndMakeVisible (typeButton);
    isPermanent = true;
    updateTitleColour();
}

FX_MainFilterPanel::~FX_MainFilterPanel()
{
    // The attachment refers to the base's powerButton, so it goes while that button still exists.
    powerAttachment.reset();
}

void FX_MainFilterPanel::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (binder == nullptr)
        return;

    // A ValueTree is a shared handle, so from here on writes to unitTree land in the rack's own
    // node.
    if (auto existing = rackTree.getChildWithName (keyPrefix); existing.isValid())
        unitTree = existing;

    if (auto* context = findContext())
    {
        auto& parameters = context->getHostParameters();
        // Cleared first because the assignment below builds the new attachment before it drops the
        // old one, and both would then be tied to the button for a moment.
        powerAttachment.reset();
        powerAttachment = attachSectionToggle (parameters, "A0_a0", powerButton);
        typeButton.attachToParameter (parameters, "A0_e0");
    }

    attachCtrlSeqTarget (binder);
    binder->bindToggle (unitTree, keyPrefix + "z0", false, &minimiseButton);

    // Appends the unit's tree just when the rack has none under this key, so attaching twice adds
    // no duplicate.
    if (rackTree.isValid() && ! rackTree.getChildWithName (keyPrefix).isValid())
        rackTree.appendChild (unitTree, nullptr);

    postDeferredUpdatePowerState();
}

void FX_MainFilterPanel::resetToDefaults()
{
    writeDefault ("a0", 1.0);
    writeDefault ("z0", 0.0);
    writeDefault ("b0", 0.0);
}

juce::XmlElement FX_MainFilterPanel::createUnitPreset (const juce::String& presetName)
{
    auto* context = findContext();
    if (context == nullptr)
        return juce::XmlElement (juce::String());

    juce::ValueTree preset ("Preset");
    context->writeFilterPresetTree (preset);

    auto xml = StateXmlWriter::fromTree (preset);
    xml->setAttribute ("presetname", presetName);
    return *xml;
}

void FX_MainFilterPanel::applyUnitPreset (juce::ValueTree preset)
{
    // A deep copy, so changes made while loading cannot reach the caller's tree.
    if (auto* context = findContext())
        context->loadFilterPreset (preset.createCopy());
}

void FX_MainFilterPanel::updatePowerState()
{
    setBodyEnabled (powerButton.getToggleState());
}

void FX_MainFilterPanel::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    const int margin = juce::jlimit (1, 12, static_cast<int> (static_cast<float> (bodyArea.getHeight()) * 0.03f));
    const int w = juce::jmax (bodyArea.getWidth() - 2 * margin, 0);
    const int h = juce::jmax (bodyArea.getHeight() - 2 * margin, 0);
    // The inset comes from the width and is used on all four sides. A body 224 by 250 gives a
    // margin of 7, w 210 and d 18, so the button is 174 wide.
    const int d = static_cast<int> (static_cast<float> (w) * 0.09f);
    typeButton.setBounds (bodyArea.getX() + margin + d, bodyArea.getY() + margin + d, juce::jmax (w - 2 * d, 0),
                          juce::jmax (h - 2 * d, 0));
}
