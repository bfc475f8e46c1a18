#pragma once

#include "core/FxPrefixTable.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/DelayedCall.h"

#include <array>
#include <memory>
#include <vector>

class AddComp;
class Mod_MainPanel;
class Mod_UnitPanelBase;
class ModDataHandler;
struct StateBinder;

/** The row inside the modulation rack's view: the unit panels in rack order, with an insert
    slot before, between and after them. It keeps the rack order in the chain string
    "M_Z0_b0" ("MOD:" and one token per place: unit index + 1 followed by the minimise digit;
    an empty rack is the empty string), rebuilds itself from that string after a load and
    follows it after undo and redo.

    Every rack edit (insert, delete, Delete All, drop, Minimize All) is one undo step: it begins
    a transaction before its first write, and the chain string written 10 or 50 ms later joins
    that transaction. Following the state after undo or redo writes nothing, so the redo
    history stays. */
class Mod_CenterContent : public KwGuiBase,
                          public juce::MultiTimer
{
public:
    Mod_CenterContent (Mod_MainPanel* owner, juce::ValueTree rackTree, ModDataHandler* engineData, StateBinder* binder);
    ~Mod_CenterContent() override;

    /** Lays out slots and places inside an area of that size; returns the width the row needs. */
    int layoutUnits (juce::Rectangle<int> area);

    /** Creates the place for a unit index (a panel, or an empty place for an index without a
        unit) at a position (-1 or out of range appends); a panel attaches to the state and, with
        reset, writes its defaults. Callers make sure the index is not in the rack yet. */
    void addUnit (int unitIndex, int position, bool reset);

    /** Inserts a unit at an insert slot as one undo step, at its defaults, and scrolls to it;
        nothing is added when the unit is already in the rack. */
    void insertUnitFromSlot (int unitIndex, int slotIndex);

    /** Resets the unit, removes its tree and its panel; with writeSoon the chain string follows
        10 ms later. */
    void removeUnit (int unitIndex, bool writeSoon);

    /** "Delete All": every unit reset and removed, the chain string emptied. */
    void removeAllUnits();

    /** A unit dropped on another takes the target's place; the chain string follows at once. */
    void moveUnit (int draggedUnitIndex, int targetUnitIndex);

    /** "Minimize All" (true) and "Unminimize All" (false). */
    void setAllMinimised (bool minimised);

    juce::String writeRackString() const;
    void storeRackString();

    /** Writes the chain string after a delay, joining the edit that asked for it. */
    void storeRackStringSoon (int milliseconds);

    /** After a load: the whole row again from the chain string; unit trees that belong to no
        unit in the rack are removed. */
    void rebuildFromState();

    /** True until the rebuild that follows construction has run: panels found before then are
        replaced by it. */
    bool isFirstBuildPending() const noexcept { return firstBuild.isPending(); }

    /** After undo or redo: panels deleted and created (adopting their trees) and put in the
        order of the chain string. Writes nothing. */
    void resyncFromState();

    /** Enables the unit panels and shows the insert slots when the rack is powered; disables
        and hides them when not. */
    void applyRackPower();

    /** Replaces every insert slot: one more than there are places. */
    void updateInsertSlots();

    /** Hands a unit preset tree to the unit of that index; nothing without one. */
    void applyPresetToUnit (int unitIndex, juce::ValueTree preset);

    /** Writes the sixteen steps of a unit as one undo step: mode 0 random values, shapes 0..6
        and connections (each a chance of 0.3), mode 1 zeros. Other modes, and a unit without a
        tree, write nothing. */
    void writeUnitSteps (int mode, int unitIndex);

    /** A chain string still waiting for its timer is written now, into the edit it belongs to. */
    void flushPendingWrite();

    /** Begins an undo transaction of the binder's undo manager, after any pending write of the
        previous edit. */
    void beginRackEdit();

    void timerCallback (int timerId) override;
    void paint (juce::Graphics& g) override;

    Mod_UnitPanelBase* findUnit (int unitIndex) const;
    int getNumPlaces() const noexcept { return static_cast<int> (places.size()); }

    /** The panel of a place; nullptr for an empty place or a position outside the row. */
    Mod_UnitPanelBase* getUnitAt (int position) const;

    /** The unit indices of the panels in rack order (empty places left out). */
    std::vector<int> getUnitOrder() const;

    /** Which of the 56 unit indices are not in the rack. */
    std::array<bool, 56> getAvailableUnits() const;

    int getNumInsertSlots() const noexcept { return static_cast<int> (insertSlots.size()); }
    AddComp* getInsertSlot (int index) const;

    /** The rectangles of the last layout, slot and place alternating. */
    const std::vector<juce::Rectangle<int>>& getLayoutRectangles() const noexcept { return layoutRectangles; }

    bool isRackPowered() const;

    static constexpr int writeTimerId = 0;

    const float minimisedWidthFactor = 0.132f;
    int insertSlotWidth = 0;

private:
    void layoutOwner (bool storeViewFirst);
    void deletePlace (size_t position);
    void removeStaleUnitTrees();
    juce::UndoManager* getUndoManager() const noexcept;

    juce::SharedResourcePointer<FxPrefixTable> prefixTable;
    StateBinder* binder;
    std::vector<juce::Rectangle<int>> layoutRectangles;
    std::vector<std::unique_ptr<Mod_UnitPanelBase>> places; // nullptr: an empty place
    std::vector<std::unique_ptr<AddComp>> insertSlots;
    juce::ValueTree rackTree;
    const juce::Identifier chainKey { "M_Z0_b0" };
    ModDataHandler* engineData;
    Mod_MainPanel* owner;
    juce::StringArray stepValueKeys, stepConnectKeys, stepShapeKeys;
    juce::Random random;
    DelayedCall firstBuild;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_CenterContent)
};
