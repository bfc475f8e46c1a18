/*
 * Bounds-checked lookup into the constant visiting orders.
 */
#include "dsp/modulation/GateSeqOrderTable.h"

int GateSeqOrderTable::cell (int order, int position) const noexcept
{
    // Negative values must stop here, as the casts below would make them huge indices.
    if (order < 0 || order >= numOrders || position < 0 || position >= numCells)
        return -1;

    return orders[static_cast<std::size_t> (order)][static_cast<std::size_t> (position)];
}
