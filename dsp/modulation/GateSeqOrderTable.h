#pragma once

#include <array>
#include <cstddef>

/** Four fixed visiting orders of the 4 x 4 gate grid (cells numbered row by row): spirals
    from a top corner to the middle. Shared through juce::SharedResourcePointer. */
class GateSeqOrderTable
{
public:
    static constexpr int numOrders = 4;
    static constexpr int numCells = 16;

    /** The cell visited at a position (0..15) of an order (0..3); -1 outside the table. */
    int cell (int order, int position) const noexcept;

private:
    static constexpr std::array<std::array<int, numCells>, numOrders> orders { {
        { 0, 1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4, 5, 6, 10, 9 },
        { 3, 2, 1, 0, 4, 8, 12, 13, 14, 15, 11, 7, 6, 5, 9, 10 },
        { 0, 4, 8, 12, 13, 14, 15, 11, 7, 3, 2, 1, 5, 9, 10, 6 },
        { 3, 7, 11, 15, 14, 13, 12, 8, 4, 0, 1, 2, 6, 10, 9, 5 },
    } };
};
