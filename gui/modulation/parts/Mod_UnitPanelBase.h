#pragma once

#include "base/FieldSpec.h"
#include "gui/rack/KwRackUnitPanelBase.h"

class ModDataHandler;
struct StateBinder;

/** Base of every modulation unit panel: the unit index, key prefix and unit tree, the rules
    for reordering by drag and drop inside the modulation rack, removal, and the unit presets
    kept under the "presetLocation_mod" folder.

    A unit panel builds on it in one way: its constructor calls applyKindIdentity and then
    builds its controls; its attachToState calls beginAttach, binds its own controls (adding
    the slot keys of its knobs with excludeSlotKeys or excludeSlotKeysOf its kind's table), and
    ends with finishAttach; its resetToDefaults writes its kind's table (resetToTableDefaults), or
    starts with resetCommonKeys and writes its own keys with writeDefault. */
class Mod_UnitPanelBase : public KwRackUnitPanelBase
{
public:
    Mod_UnitPanelBase (int unitIndex, ModDataHandler* engineData);
    ~Mod_UnitPanelBase() override;

    void enablementChanged() override {}

    /** Adopts or adds the unit tree in the rack tree, binds the controls through the binder,
        binds the lane slot, copies matching properties and posts the power update. Called by
        the rack right after construction. */
    virtual void attachToState (juce::ValueTree rackTree, StateBinder* binder);

    /** After undo or redo, for state beyond the bound controls. */
    virtual void refreshFromState() {}

    /** Called by the rack after resetToDefaults, before the unit's tree and panel go. */
    virtual void prepareForRemoval() {}

    void unitDropped (const SourceDetails& details) override;
    void removeFromRack() override;
    bool isNumberKey (const juce::String& key) const override;

    /** What a unit kind shows and stores: title, colour, preset extension, width and key prefix. */
    struct Identity
    {
        juce::String title;
        juce::Colour colour;
        juce::String presetExtension;
        float widthFactor = 0.1f;
        float titleFontSize = 0.9f;
        bool presetsEnabled = true;
        juce::String keyPrefix;
    };

    /** The identity of a unit index that has a unit; an empty title for any other index. */
    static Identity identityOf (int unitIndex, const KwGuiPalette& palette, const FxPrefixTable& prefixes);

    ModDataHandler* engineData;

protected:
    void minimiseClicked() override;

    /** Names the panel's display that polls the engine: it stays enabled, and so polls, only
        while Power is on and the unit is not minimised. */
    void setLiveDisplay (juce::Component& display) { liveDisplay = &display; }

    /** Enables the live display exactly while Power is on and the unit is not minimised; called
        on a minimise click, and by the panel's resized and updatePowerState. */
    void updateLiveDisplay();

    /** Takes the kind's identity: preset extension, key prefix, an empty unit tree of that name,
        width, colour, title label and the title strip's colours. */
    void applyKindIdentity();

    /** The first steps of attaching: the lane slot hidden, the binder's undo manager kept, the
        drag handle named, the unit tree adopted from the rack tree or added to it, Power
        ("a0"), Minimize ("z0") and, when there is one, the extra toggle ("z1") bound. False,
        with nothing done, without a binder or a rack tree. */
    bool beginAttach (juce::ValueTree rackTree, StateBinder* binder, const juce::String& handleName,
                      juce::Button* extraToggle);

    /** The last steps of attaching: the lane slot bound, the power update posted, the unit's
        properties copied into matching properties of the rack tree. */
    void finishAttach (juce::ValueTree rackTree, StateBinder* binder);

    /** Unit presets leave the knob's slot keys (stem + "1" .. stem + 2n) alone. */
    void excludeSlotKeys (const juce::String& slotStem, int numSlots);

    /** Unit presets leave the slot keys of every field of the kind's table alone. */
    template <typename Field>
    void excludeSlotKeysOf (const FieldSection<Field>& table)
    {
        for (const auto& f : table)
            if (f.modulationSlots)
                excludeSlotKeys (FieldTrees::stemOf (f.letter), f.slotPairs);
    }

    /** Writes every default key of the kind's table through the undo manager, as doubles (slot
        keys 0, those of a field whose slots a new tree lacks too), in table order: a unit added
        to the rack starts from them. False when the unit
        tree is invalid. */
    template <typename Field>
    bool resetToTableDefaults (const FieldSection<Field>& table)
    {
        if (! unitTree.isValid())
            return false;

        for (const auto& f : table)
        {
            // A panel's own key without a tree type is one only the reset writes.
            if (f.tree == TreeValue::none && f.locate != nullptr)
                continue;
            const auto stem = FieldTrees::stemOf (f.letter);
            writeDefault (f.digit < 0 && f.digit != Field::anyDigit ? stem : stem + juce::String (f.valueDigit()),
                          static_cast<double> (f.defaultValue));
            for (int slot = 1; slot <= f.treeSlotKeys(); ++slot)
                writeDefault (stem + juce::String (slot), 0.0);
        }
        return true;
    }

    /** Writes "a0" 1, "z0" 0, with the extra toggle "z1" 0, and the lane "0" 0 through the undo
        manager; false when the unit tree is invalid. */
    bool resetCommonKeys (bool withExtraToggle);

    /** Writes keyPrefix + key through the undo manager. */
    void writeDefault (const juce::String& key, double value);

private:
    juce::Component* liveDisplay = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_UnitPanelBase)
};
