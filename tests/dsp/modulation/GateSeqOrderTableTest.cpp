/*
 * Checks the gate sequencer's visiting orders: each must be a permutation of the sixteen cells
 * with a known last cell, and an order or position outside the table must give -1.
 */
#include "dsp/modulation/GateSeqOrderTable.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <set>

TEST (GateSeqOrderTable, EveryOrderVisitsEachCellOnceAndEndsInTheMiddle)
{
    juce::SharedResourcePointer<GateSeqOrderTable> table;
    const int lastCells[] { 9, 10, 6, 5 };

    for (int order = 0; order < GateSeqOrderTable::numOrders; ++order)
    {
        std::set<int> cells;
        for (int position = 0; position < GateSeqOrderTable::numCells; ++position)
            cells.insert (table->cell (order, position));

        // Sixteen distinct values from 0 to 15 can only be each cell once.
        EXPECT_EQ (cells.size(), 16u) << order;
        EXPECT_EQ (*cells.begin(), 0);
        EXPECT_EQ (*cells.rbegin(), 15);
        EXPECT_EQ (table->cell (order, 15), lastCells[order]);
    }

    const std::pair<int, int> outside[] { { -1, 0 }, { 4, 0 }, { 0, -1 }, { 0, 16 } };
    for (const auto& [order, position] : outside)
        EXPECT_EQ (table->cell (order, position), -1);
}
