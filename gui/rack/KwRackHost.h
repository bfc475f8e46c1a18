#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>

/** What a rack offers the components inside it. Unit panels, insert slots and the side strip
    find it with findParentComponentOfClass<KwRackHost>(), so they work in either rack without
    knowing which one holds them. A unit is named as its rack names it: a modulation unit index
    or an effect type. */
class KwRackHost
{
public:
    virtual ~KwRackHost() = default;

    /** The dragged unit takes the target unit's place; the chain string follows. */
    virtual void moveUnit (int draggedUnit, int targetUnit) = 0;

    /** Resets a unit and removes its tree and its panel. The panel is deleted, so a panel asking
        for its own removal may touch nothing of itself afterwards. */
    virtual void removeUnit (int unit) = 0;

    /** Lays the rack out again, after a unit changed its width. */
    virtual void layOutRack() = 0;

    /** Writes the chain string after a delay, joining the edit that asked for it. */
    virtual void storeRackStringSoon (int milliseconds) = 0;

    /** Inserts a unit at an insert slot, unless it is in the rack already. */
    virtual void insertUnitFromSlot (int unit, int slotIndex) = 0;

    /** For an insert slot's add menu: which of the 56 modulation unit indices are not in the
        rack. Nothing when this rack's slots open no menu. */
    virtual std::optional<std::array<bool, 56>> getAddMenuUnits() const = 0;

    /** Enables or disables the units as the rack's power button shows. */
    virtual void applyRackPower() = 0;

    /** "Minimize All" (true) and "Unminimize All" (false). */
    virtual void setAllMinimised (bool minimised) = 0;

    /** "Delete All": every unit reset and removed. */
    virtual void removeAllUnits() = 0;

    /** Scrolls the view so that the unit is visible; nothing when it is not in the rack. */
    virtual void scrollToUnit (int unit) = 0;

    /** The rack panel itself: popups of its units take their size from it and open over it. */
    virtual juce::Component& getRackComponent() = 0;
};
