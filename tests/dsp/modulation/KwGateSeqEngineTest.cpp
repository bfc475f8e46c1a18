#include "dsp/modulation/KwGateSeqEngine.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
using namespace ClockedEngineRig;

// Synced 1/64 bar at 120 BPM and 48 kHz: one step lasts 1500 samples (see the step
// sequencer's tests); the middle of step j is at 1500j + 750.
constexpr int stepLength = 1500;

int midStep (int step) { return stepLength * step + stepLength / 2; }

/** Gate-sequencer unit 48 on a rig, synced to 1/64 bar. */
struct GateSeqRig : ModRackRig
{
    GateSeqRig()
    {
        setRack ({ 48 });
        param ("h0", 1.0f);
        param ("j0", 13.0f);
    }

    void param (const juce::String& key, float value) { setKey (*this, "M_I0_" + key, value); }

    void cell (int c, float value)
    {
        param (juce::String (c < 10 ? "l" : "m") + juce::String (c % 10), value);
    }

    /** Cell c holds c / 15, so the output names the cell. */
    void numberedCells()
    {
        for (int c = 0; c < 16; ++c)
            cell (c, (float) c / 15.0f);
    }

    /** The cells visited in the first `count` steps, read from the output. */
    std::vector<int> visit (int count)
    {
        startClean (*this);
        const auto out = capture (*this, 48, count * stepLength);
        std::vector<int> cells;
        for (int j = 0; j < count; ++j)
            cells.push_back ((int) std::lround (out[(size_t) midStep (j)] * 15.0f));
        return cells;
    }

    GateSeqUnitRecord& record() { return modData.gateSeqUnits[0]; }
};
} // namespace

TEST (KwGateSeqEngine, OrdersVisitTheGrid)
{
    struct Row
    {
        float order;
        bool reverse;
        std::vector<int> cells;
    };

    const Row rows[] {
        { 0, false, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
        { 1, false, { 3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12 } },
        { 2, false, { 0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15 } },
        { 3, false, { 3, 7, 11, 15, 2, 6, 10, 14, 1, 5, 9, 13, 0, 4, 8, 12 } },
        { 4, false, { 0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12 } },
        { 5, false, { 3, 2, 1, 0, 4, 5, 6, 7, 11, 10, 9, 8, 12, 13, 14, 15 } },
        { 6, false, { 0, 1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4, 5, 6, 10, 9 } },
        { 7, false, { 3, 2, 1, 0, 4, 8, 12, 13, 14, 15, 11, 7, 6, 5, 9, 10 } },
        { 8, false, { 0, 4, 8, 12, 13, 14, 15, 11, 7, 3, 2, 1, 5, 9, 10, 6 } },
        { 9, false, { 3, 7, 11, 15, 14, 13, 12, 8, 4, 0, 1, 2, 6, 10, 9, 5 } },
        { 0, true, { 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 } },
        { 2, true, { 15, 11, 7, 3, 14, 10, 6, 2, 13, 9, 5, 1, 12, 8, 4, 0 } },
        { 4, true, { 15, 14, 13, 12, 8, 9, 10, 11, 7, 6, 5, 4, 0, 1, 2, 3 } },
        // An order outside 0..9, from a damaged state, plays order 0.
        { -1, false, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
        { 10, false, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
        { 1000, true, { 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 } },
    };

    for (const auto& row : rows)
    {
        GateSeqRig rig;
        rig.numberedCells();
        rig.param ("d0", row.order);
        rig.param ("e0", row.reverse ? 1.0f : 0.0f);
        EXPECT_EQ (rig.visit (16), row.cells) << "order " << row.order << (row.reverse ? " reversed" : "");
        EXPECT_EQ (rig.record().displayCell.load(), row.cells.back()) << row.order;
    }
}

TEST (KwGateSeqEngine, SequenceLengthRepeatsThePattern)
{
    struct Row
    {
        float length;
        int expectedLength;
    };

    // A length below 1 would divide by zero and one above 16 reach past the cells: they
    // count as 1 and 16.
    const Row rows[] { { 16, 16 }, { 8, 8 }, { 5, 5 }, { 1, 1 }, { 0, 1 }, { -3, 1 }, { 40, 16 } };

    for (const auto& row : rows)
    {
        GateSeqRig rig;
        rig.numberedCells();
        rig.param ("c0", row.length);

        // Past the end of the sixteen-step cycle, the count goes on.
        const auto cells = rig.visit (37);
        for (int j = 0; j < (int) cells.size(); ++j)
            EXPECT_EQ (cells[(size_t) j], j % row.expectedLength) << "length " << row.length << " step " << j;
    }
}

TEST (KwGateSeqEngine, AlternatingCellsMakeASquareGateOneStepLong)
{
    GateSeqRig rig;
    for (int c = 0; c < 16; ++c)
        rig.cell (c, c % 2 == 0 ? 1.0f : 0.0f);

    // A cell value outside 0..1 is held to the unipolar range.
    rig.cell (4, 5.0f);
    rig.cell (5, -2.0f);

    startClean (rig);
    const auto out = capture (rig, 48, 8 * stepLength);

    // Step k and its value start at sample 1500k - 1 (give or take one, as the phase sums
    // rounded increments).
    for (int i = 0; i < (int) out.size(); ++i)
    {
        const int step = (i + 1) / stepLength;
        const int intoStep = (i + 1) % stepLength;
        if (intoStep > 0 && intoStep < stepLength - 1)
        {
            ASSERT_EQ (out[(size_t) i], step % 2 == 0 ? 1.0f : 0.0f) << i;
        }
    }
}

TEST (KwGateSeqEngine, SyncedClockFollowsTheHostPosition)
{
    // 1/64 bar at 120 BPM: a cycle of sixteen steps per quarter note.
    GateSeqRig rig;
    rig.numberedCells();
    startClean (rig);
    rig.play (0.0, 120.0f);
    capture (rig, 48, 2000);

    // The host jumps to a quarter of a beat past quarter note 7: a quarter of the cycle, step 4.
    rig.gateData.hostPosition = 7.25;
    rig.run (64);
    EXPECT_EQ (rig.record().displayCell.load(), 4);
    EXPECT_NEAR (rig.channel (48)[63], 4.0f / 15.0f, 1.0e-6f);
}
