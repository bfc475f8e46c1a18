#pragma once

#include "gui/modulation/parts/Mod_UnitPanelBase.h"

#include <memory>

/** Makes the panel of a modulation unit index: a table from index ranges to panel
    constructors. */
class ModUnitPanelFactory
{
public:
    using Constructor = std::unique_ptr<Mod_UnitPanelBase> (*) (int unitIndex, ModDataHandler* engineData);

    struct Entry
    {
        int first, last;
        Constructor construct;
    };

    /** The panel of a unit index, not yet attached to the state; nullptr for an index that has
        no unit (20-23, 36-39, 42-47, or outside 0..55). */
    static std::unique_ptr<Mod_UnitPanelBase> create (int unitIndex, ModDataHandler* engineData);

    /** Whether a unit exists for the index. */
    static bool hasUnit (int unitIndex);

private:
    static const Entry* findEntry (int unitIndex);

    ModUnitPanelFactory() = delete;
};
