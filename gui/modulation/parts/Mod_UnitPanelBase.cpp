/*
 * Gives modulation unit panels their identity, their shared state handling and their dealings with
 * the rack. A table maps each unit index to a kind, and applyKindIdentity copies the matching
 * entry into the panel and makes a placeholder unit tree. beginAttach swaps that tree for the one
 * in the rack tree and binds the common buttons, and finishAttach completes the work after the
 * panel has bound its own controls. Moving, removing and minimising are passed to the rack host
 * found among the parents, and do nothing there without one.
 */
#include "gui/modulation/parts/Mod_UnitPanelBase.h"

#include "dsp/modulation/ModDataHandler.h"
#include "gui/controls/StateBinder.h"
#include "gui/rack/KwRackHost.h"

namespace
{
struct Kind
{
    // Both ends belong to the range. The ranges must not overlap, since the first match wins.
    int first, last;
    const char* word;
    int paletteIndex;
    float darkening; // each of red, green and blue times 1 / (1 + darkening)
    const char* extension;
    float widthFactor;
    float titleFontSize;
    bool presets;
};

// Unit index range, title word, colour, preset extension and width of each kind.
constexpr Kind kinds[] {
    { 0, 7, "LFO", 25, 1.1f, ".mlfo", 0.75377f, 0.9f, true },
    { 8, 11, "RND", 27, 1.1f, ".mrnd", 0.8190955f, 0.9f, true },
    { 12, 15, "ENV", 28, 1.0f, ".menvf", 0.75f, 0.9f, true },
    { 16, 19, "XY", 29, 1.0f, ".mxy", 0.7f, 0.9f, true },
    { 24, 27, "STPSQ", 30, 1.1f, ".mstpsq", 1.38f, 0.85f, true },
    { 28, 31, "SHAPER", 31, 1.1f, ".mshpr", 1.256281f, 0.7f, true },
    { 32, 35, "2DLFO", 26, 1.0f, ".m2dlfo", 0.944724f, 0.85f, true },
    { 40, 41, "MCR", 32, 1.0f, ".mmacr", 0.7135678f, 0.85f, false },
    { 48, 51, "GATESQ", 33, 1.1f, ".mgtsq", 0.82f, 0.67f, true },
    { 52, 55, "MATH", 34, 1.3f, ".mmath", 0.6f, 0.85f, true },
};
} // namespace

// Looks for the kind whose range holds the index and fills in an Identity from it. Index 13 falls
// in 12 to 15 and becomes "ENV2" with the prefix of unit 13; an index in a gap, such as 20, falls
// through to the default Identity.
Mod_UnitPanelBase::Identity Mod_UnitPanelBase::identityOf (int unitIndex, const KwGuiPalette& palette,
                                                           const FxPrefixTable& prefixes)
{
    for (const auto& kind : kinds)
    {
        if (unitIndex < kind.first || unitIndex > kind.last)
            continue;

        Identity identity;
        const int number = unitIndex - kind.first + 1;
        identity.colour = palette.colours[kind.paletteIndex].darker (kind.darkening);
        identity.presetExtension = kind.extension;
        identity.widthFactor = kind.widthFactor;
        identity.titleFontSize = kind.titleFontSize;
        identity.presetsEnabled = kind.presets;

        if (unitIndex >= 40 && unitIndex <= 41)
        {
            // A macro unit holds four controls; the second one's tree is named by its first control.
            identity.title = unitIndex == 40 ? "MCR1-4" : "MCR5-8";
            // Each macro control has a prefix index of its own, so unit 40 uses 40 and unit 41
            // uses 44, the first control of the second group.
            identity.keyPrefix = prefixes.modPrefix (40 + 4 * (unitIndex - 40));
        }
        else
        {
            identity.title = kind.word + juce::String (number);
            identity.keyPrefix = prefixes.modPrefix (unitIndex);
        }

        return identity;
    }

    return {};
}

Mod_UnitPanelBase::Mod_UnitPanelBase (int unitIndex, ModDataHandler* data)
    : KwRackUnitPanelBase (unitIndex), engineData (data)
{
    setupUnitButtons();

    // Range ends are exclusive: 0 to 19, 24 to 35, 40 to 41 and 48 to 55. These are the same
    // indexes the kinds table covers, so a new kind needs an entry in both places.
    for (const auto& range : { juce::Range<int> (0, 20), juce::Range<int> (24, 36), juce::Range<int> (40, 42),
                               juce::Range<int> (48, 56) })
        for (int id = range.getStart(); id < range.getEnd(); ++id)
            acceptedUnitIds.add (id);
}

Mod_UnitPanelBase::~Mod_UnitPanelBase() = default;

void Mod_UnitPanelBase::attachToState (juce::ValueTree, StateBinder*) {}

void Mod_UnitPanelBase::applyKindIdentity()
{
    const auto identity = identityOf (unitId, *palette, *prefixTable);
    jassert (identity.title.isNotEmpty());

    unitPresetExtension = identity.presetExtension;
    keyPrefix = identity.keyPrefix;
    // An Identifier must not be empty, hence the fallback name. The tree made here belongs to no
    // rack yet; its type is the key prefix.
    unitTree = juce::ValueTree (keyPrefix.isNotEmpty() ? juce::Identifier (keyPrefix) : juce::Identifier ("unit"));
    widthFactor = identity.widthFactor;
    unitColour = identity.colour;
    presetsEnabled = identity.presetsEnabled;

    setupTitleLabel (titleLabel, identity.title, unitColour, palette->colours[8], identity.titleFontSize);
    updateTitleColour();
}

bool Mod_UnitPanelBase::beginAttach (juce::ValueTree rackTree, StateBinder* binder, const juce::String& handleName,
                                     juce::Button* extraToggle)
{
    // Checked before anything is changed, so a refused attach leaves the panel as it was.
    if (binder == nullptr || ! rackTree.isValid())
        return false;

    undoManager = binder->undoManager;
    dragHandle.setSourceName (handleName);
    // Must come before the bindings, which would otherwise hold on to the placeholder tree.
    unitTree = adoptOrAddUnitTree (rackTree, unitTree);

    bindPowerKey (*binder);
    binder->bindToggle (unitTree, keyPrefix + "z0", false, &minimiseButton);

    if (extraToggle != nullptr)
        binder->bindToggle (unitTree, keyPrefix + "z1", false, extraToggle);

    return true;
}

void Mod_UnitPanelBase::finishAttach (juce::ValueTree rackTree, StateBinder* binder)
{
    attachCtrlSeqTarget (binder);
    postDeferredUpdatePowerState();
    copyMatchingProperties (unitTree, rackTree);
}

void Mod_UnitPanelBase::excludeSlotKeys (const juce::String& slotStem, int numSlots)
{
    // Every slot has two keys, counted from 1: stem "c" with 3 slots excludes "c1" to "c6". Key
    // "c0" is not touched, and attaching again adds no duplicates.
    for (int i = 1; i <= 2 * numSlots; ++i)
        commonKeys.addIfNotAlreadyThere (slotStem + juce::String (i));
}

bool Mod_UnitPanelBase::resetCommonKeys (bool withExtraToggle)
{
    if (! unitTree.isValid())
        return false;

    writeDefault ("a0", 1.0);
    writeDefault ("z0", 0.0);

    // A panel without the extra toggle passes false, so no "z1" property is created in its tree.
    if (withExtraToggle)
        writeDefault ("z1", 0.0);

    writeDefault ("0", 0.0);
    return true;
}

void Mod_UnitPanelBase::writeDefault (const juce::String& key, double value)
{
    // The write joins the undo history only when an undo manager is set, which beginAttach takes
    // from the binder.
    unitTree.setProperty (keyPrefix + key, value, undoManager);
}

void Mod_UnitPanelBase::unitDropped (const SourceDetails& details)
{
    // The dragged unit takes this one's place; the rack writes its chain string either way.
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->moveUnit (juce::jmax (0, unitIdOfDragDescription (details)), unitId);
}

void Mod_UnitPanelBase::removeFromRack()
{
    // The rack deletes this panel: nothing may touch it afterwards.
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->removeUnit (unitId);
}

void Mod_UnitPanelBase::updateLiveDisplay()
{
    // Stays null for a panel that never called setLiveDisplay.
    if (liveDisplay != nullptr)
        liveDisplay->setEnabled (powerButton.getToggleState() && ! minimiseButton.getToggleState());
}

void Mod_UnitPanelBase::minimiseClicked()
{
    // Updated before the rack is asked for, so the display follows the button even when the panel
    // has no rack above it.
    updateLiveDisplay();

    if (auto* rack = findParentComponentOfClass<KwRackHost>())
    {
        rack->layOutRack();

        // The minimise flags of the chain string follow, joining the click's undo step.
        rack->storeRackStringSoon (50);
    }
}

bool Mod_UnitPanelBase::isNumberKey (const juce::String& key) const
{
    // The rule is a static function of the engine class, so it does not depend on engineData being
    // set.
    return ModDataHandler::isNumberKey (key);
}
