#pragma once

#include "core/FxPrefixTable.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/DelayedCall.h"
#include "gui/rack/RackChainToken.h"

#include <memory>
#include <vector>

class AddComp;
class FX_MainPanel;
class FX_UnitPanelBase;
class FxDataHandler;
struct StateBinder;

/** The row inside the effect rack's view: the effect unit panels in rack order, with an insert
    slot before, between and after them. It keeps the rack order in the chain string "F_Z0_b0"
    ("FX:" and one token per place: type + 1 followed by the minimise digit; an empty rack is
    "FX:10", the main filter alone) and rebuilds itself from it. The main filter always runs:
    a chain without it gets it in front.

    A type whose panel is not built has an empty place that still writes its token, so the
    engine keeps running that unit; a code naming no type is an empty place whose token is
    dropped. Rack writes stay out of the undo history. */
class FX_CenterContent : public KwGuiBase,
                         public juce::MultiTimer
{
public:
    FX_CenterContent (FX_MainPanel* owner, juce::ValueTree rackTree, FxDataHandler* engineData, StateBinder* binder);
    ~FX_CenterContent() override;

    /** One token of a chain string: its code (type + 1) and its minimise flag. */
    using ChainToken = RackChainToken;

    /** The tokens of an effect chain string in order: the first three characters skipped, each
        code kept at its first occurrence, the main filter put in front when no token names it.
        An empty text reads as "FX:10". */
    static std::vector<ChainToken> readChainTokens (const juce::String& chain);

    /** Lays out slots and places inside an area of that size; returns the width the row needs. */
    int layoutUnits (juce::Rectangle<int> area);

    /** Creates the place of an effect type (a panel, or an empty place when the type has none)
        at a position (-1 or out of range appends); a panel attaches to the state, shown in full.
        It never resets the unit. Callers make sure the type is not in the rack yet. */
    void addUnit (int type, int position);

    /** Inserts a unit at an insert slot unless its type is in the rack, and writes the chain. */
    void insertUnitFromSlot (int type, int slotIndex);

    /** Resets the first unit of the type, removes its tree and panel; the chain follows at once. */
    void removeUnit (int type);

    /** "Delete All": every unit reset and removed, the row rebuilt from "FX:10". */
    void removeAllUnits();

    /** A unit dropped on another takes the target's place; the chain string follows at once. */
    void moveUnit (int draggedType, int targetType);

    /** "Minimize All" (true) and "Unminimize All" (false). */
    void setAllMinimised (bool minimised);

    juce::String writeRackString() const;
    void storeRackString();

    /** Writes the chain string after a delay (a unit's minimise click). */
    void storeRackStringSoon (int milliseconds);

    /** After a load: the whole row again from the chain string; effect unit trees of types
        that have no place in the rack are removed. */
    void rebuildFromState();

    /** True until the rebuild that follows construction has run. */
    bool isFirstBuildPending() const noexcept { return firstBuild.isPending(); }

    /** Enables the unit panels when the rack is powered, disables them when not; the insert
        slots stay. */
    void applyRackPower();

    /** Replaces every insert slot: one more than there are places. */
    void updateInsertSlots();

    void timerCallback (int timerId) override;
    void paint (juce::Graphics& g) override;

    FX_UnitPanelBase* findUnit (int type) const;
    int getNumPlaces() const noexcept { return static_cast<int> (places.size()); }

    /** The panel of a place; nullptr for an empty place or a position outside the row. */
    FX_UnitPanelBase* getUnitAt (int position) const;

    /** The type a place stands for; -1 for a code naming no type or a position outside the row. */
    int getTypeAt (int position) const;

    int getNumInsertSlots() const noexcept { return static_cast<int> (insertSlots.size()); }
    AddComp* getInsertSlot (int index) const;

    const std::vector<juce::Rectangle<int>>& getLayoutRectangles() const noexcept { return layoutRectangles; }

    bool isRackPowered() const;

    static constexpr int writeTimerId = 0;
    static constexpr int numTypes = 41;

    const float minimisedWidthFactor = 0.132f;
    int insertSlotWidth = 0;

private:
    /** A place of the row: a panel, or empty. An empty place remembers the type and flag its
        token had, so writing the chain back keeps a unit whose panel is not built. */
    struct Place
    {
        std::unique_ptr<FX_UnitPanelBase> panel;
        int type = -1;
        bool minimised = false;

        bool isMinimised() const;
    };

    void layoutOwner (bool storeViewFirst);
    void releaseUnit (FX_UnitPanelBase& panel);
    void deletePlace (size_t position);
    void removeStaleUnitTrees();
    bool hasPlaceOfType (int type) const;

    juce::SharedResourcePointer<FxPrefixTable> prefixTable;
    StateBinder* binder;
    std::vector<juce::Rectangle<int>> layoutRectangles;
    std::vector<Place> places;
    std::vector<std::unique_ptr<AddComp>> insertSlots;
    juce::ValueTree rackTree;
    const juce::Identifier chainKey { "F_Z0_b0" };
    FxDataHandler* engineData;
    FX_MainPanel* owner;
    DelayedCall firstBuild;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_CenterContent)
};
