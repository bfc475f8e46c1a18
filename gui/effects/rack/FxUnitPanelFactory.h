#pragma once

#include "gui/effects/parts/FX_UnitPanelBase.h"

#include <memory>
#include <vector>

class ScopeSampleFifo;

/** Makes the panel of an effect type: a table from types to panel constructors. A type
    without a row gets an empty place in the rack until its panel is built. */
class FxUnitPanelFactory
{
public:
    using Constructor = std::unique_ptr<FX_UnitPanelBase> (*) (int type, FxDataHandler* engineData,
                                                              ScopeSampleFifo* scopeFifo);

    struct Entry
    {
        int type;
        Constructor construct;
    };

    /** The panel of a type, not yet attached to the state; nullptr for a type without a row.
        The scope is made only with the scope stream of an editor above the rack. */
    static std::unique_ptr<FX_UnitPanelBase> create (int type, FxDataHandler* engineData,
                                                     ScopeSampleFifo* scopeFifo = nullptr);

    /** Every row of the table, in type order. */
    static const std::vector<Entry>& entries();

private:
    FxUnitPanelFactory() = delete;
};
