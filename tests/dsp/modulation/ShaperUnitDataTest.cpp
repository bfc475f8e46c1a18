/*
 * Checks how a record takes curves from the editor, from a stored tree or from a reset and hands
 * them to the engine. A writer leaves a pending curve, updateWorkingPoints takes it over and
 * returns whether there was one, and getWorkingPoints then shows what the engine plays, so the
 * tests make those calls in that order. Trees are read by property count and prefix, and every
 * curve comes out sorted and within its ranges. One test runs the writers against a reading thread
 * to show that curves arrive whole and without allocation on the reader's side.
 */
#include "dsp/modulation/ShaperUnitData.h"
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

// GoogleTest finds this by argument-dependent lookup, so it has to stay outside the unnamed
// namespace below. The fields print in the order of the braced initialisers: curvature, level, x.
void PrintTo (const CurvePoint& p, std::ostream* out)
{
    *out << "{ curvature " << p.curvature << ", level " << p.level << ", x " << p.x << " }";
}

namespace
{
// Copies the list into a vector so that it compares with the expected ones. It takes over nothing
// itself: without updateWorkingPoints first, it shows the previous curve.
std::vector<CurvePoint> working (ShaperUnitData& shaper)
{
    const auto& list = shaper.getWorkingPoints();
    return { list.begin(), list.end() };
}

/** An "editorvt" tree holding the first numProperties of the properties of four points, in
    the order the editor writes them (x, level, curvature per point). */
juce::ValueTree curveTree (const juce::String& prefix, int numProperties)
{
    juce::ValueTree tree ("editorvt");
    int written = 0;

    for (int k = 1; k <= 4; ++k)
    {
        const auto n = juce::String (k);
        // Point 2, for example, gets x 0.25, level 0.4 and curvature -0.5, which the load test
        // looks for.
        const double values[] { 0.25 * (k - 1), 0.2 * k, -0.5 };
        const char* names[] { "s_x", "s_y", "s_c" };

        // The limit can fall inside a point: with 8 properties the third point has x and level but
        // no curvature.
        for (int i = 0; i < 3 && written < numProperties; ++i, ++written)
            tree.setProperty (prefix + names[i] + n, values[i], nullptr);
    }

    return tree;
}
} // namespace

TEST (ShaperUnitData, NewRecordHandsTheDefaultPairToTheEngineAtItsFirstBlock)
{
    ShaperUnitData shaper;

    // Starts after the record is built, so only the hand-over and the reading of the size must be
    // free of allocations.
    AllocationCounter allocations;
    EXPECT_TRUE (shaper.updateWorkingPoints());
    EXPECT_EQ (shaper.getWorkingPoints().size(), 2);
    EXPECT_FALSE (shaper.updateWorkingPoints());
    EXPECT_EQ (allocations.count(), 0u);

    EXPECT_EQ (working (shaper), ShaperUnitData::defaultPoints());
    EXPECT_EQ (working (shaper)[1], (CurvePoint { 0.0f, 1.0f, 0.5f }));
}

TEST (ShaperUnitData, LoadPointsReadsWholePointsFromTheCurveTree)
{
    struct Row
    {
        int numProperties;
        bool foreignProperty;  // one more property that is no point value
        size_t expectedPoints; // 0: the default pair
    };

    // Three properties make a point; a tree with fewer than six holds no two points.
    const Row rows[] { { 12, false, 4 }, { 9, false, 3 }, { 8, false, 2 }, { 6, false, 2 },
                       { 5, false, 0 }, { 0, false, 0 }, { 8, true, 3 } };

    for (const auto& row : rows)
    {
        ShaperUnitData shaper;
        shaper.setPrefix ("M_F2_");
        // Points are counted from the number of properties, whatever their names: 8 and the
        // foreign one make 9, hence three points, while 8 alone make two and leave the incomplete
        // third out.
        auto tree = curveTree ("M_F2_", row.numProperties);
        if (row.foreignProperty)
            tree.setProperty ("viewpos", 0.5, nullptr);

        shaper.loadPoints (tree);
        ASSERT_TRUE (shaper.updateWorkingPoints());
        const auto points = working (shaper);

        if (row.expectedPoints == 0)
        {
            EXPECT_EQ (points, ShaperUnitData::defaultPoints()) << row.numProperties;
            continue;
        }

        ASSERT_EQ (points.size(), row.expectedPoints) << row.numProperties;
        EXPECT_EQ (points[1], (CurvePoint { -0.5f, 0.4f, 0.25f })) << row.numProperties;

        // The third point lacks its curvature, which reads 0.
        if (row.foreignProperty)
        {
            EXPECT_EQ (points[2], (CurvePoint { 0.0f, 0.6f, 0.5f }));
        }
    }
}

TEST (ShaperUnitData, PointsAreSortedByPositionAndClampedToTheirRanges)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();

    // curvature, level, x
    std::vector<CurvePoint> drawn { { 0.2f, 0.5f, 0.75f },
                                    { 3.0f, 1.5f, -0.2f },   // curvature past 1 would divide by zero in the engine
                                    { -4.0f, -1.0f, 0.4f },
                                    { 0.0f, 0.9f, 0.4f },    // same position: keeps its place after the previous one
                                    { nan, nan, 2.0f } };

    // The point at x -0.2 moves to 0 and so comes first, with 3.0 and 1.5 both cut to 1. The
    // values without a number become 0, and x 2.0 becomes 1.
    const std::vector<CurvePoint> expected { { 1.0f, 1.0f, 0.0f },
                                             { -1.0f, 0.0f, 0.4f },
                                             { 0.0f, 0.9f, 0.4f },
                                             { 0.2f, 0.5f, 0.75f },
                                             { 0.0f, 0.0f, 1.0f } };

    ShaperUnitData shaper;
    shaper.setPoints (drawn);
    EXPECT_EQ (drawn, ShaperUnitData::defaultPoints()); // the caller gets the previous list back

    shaper.updateWorkingPoints();
    EXPECT_EQ (working (shaper), expected);

    // A curve read from a state is cleaned up the same way.
    juce::ValueTree tree ("editorvt");
    // Point 1 becomes level 1 and curvature -1 at 0.9. Point 2 moves from -3 to 0, so the two
    // change places.
    for (const auto& [name, value] : { std::pair<const char*, double> { "M_F0_s_x1", 0.9 }, { "M_F0_s_y1", 7.0 },
                                       { "M_F0_s_c1", -9.0 }, { "M_F0_s_x2", -3.0 }, { "M_F0_s_y2", 0.5 },
                                       { "M_F0_s_c2", 0.5 } })
        tree.setProperty (name, value, nullptr);

    shaper.setPrefix ("M_F0_");
    shaper.loadPoints (tree);
    shaper.updateWorkingPoints();
    EXPECT_EQ (working (shaper), (std::vector<CurvePoint> { { 0.5f, 0.5f, 0.0f }, { -1.0f, 1.0f, 0.9f } }));
}

TEST (ShaperUnitData, AllThreeWritersHandOverWholeCurvesToTheEngine)
{
    ShaperUnitData shaper;
    shaper.setPrefix ("M_F1_");

    // Every curve a writer hands over has all its points at one level, and each writer's
    // curve has its own length: a mixed curve shows a hand-over that was not whole.
    auto levelCurve = [] (int count, float level)
    {
        // Positions i / count rise and stay below 1, so sorting and clamping leave the curve as it
        // is.
        std::vector<CurvePoint> points;
        for (int i = 0; i < count; ++i)
            points.push_back ({ 0.0f, level, static_cast<float> (i) / static_cast<float> (count) });
        return points;
    };

    juce::ValueTree stored ("editorvt");
    for (int k = 1; k <= 40; ++k)
    {
        stored.setProperty ("M_F1_s_x" + juce::String (k), (k - 1) / 40.0, nullptr);
        stored.setProperty ("M_F1_s_y" + juce::String (k), 0.75, nullptr);
        stored.setProperty ("M_F1_s_c" + juce::String (k), 0.0, nullptr);
    }

    std::atomic<bool> done { false };
    std::atomic<int> takenOver { 0 };
    // Needs no atomic: only the audio thread writes it, and it is read here after that thread has
    // been joined.
    bool torn = false;

    std::thread audio ([&]
    {
        // Made inside the thread that reads, while the writers allocate in theirs: the zero
        // expected below relies on the count leaving those out.
        AllocationCounter allocations;
        while (! done.load())
        {
            if (! shaper.updateWorkingPoints())
                continue;

            const auto& points = shaper.getWorkingPoints();
            const float level = points[0].level;
            // 0.25 and 0.75 are exact in float, so comparing with == is sound. Any other first
            // level is taken for the default pair, whose points need not share a level and so skip
            // the check below.
            const int expectedSize = level == 0.25f ? 100 : (level == 0.75f ? 40 : 2);
            torn = torn || points.size() != expectedSize;
            for (const auto& p : points)
                torn = torn || (p.level != level && expectedSize != 2);
            ++takenOver;
        }
        torn = torn || allocations.count() != 0;
    });

    std::thread editor ([&]
    {
        for (int i = 0; i < 2000; ++i)
        {
            // Built anew on each pass, because setPoints swaps the previous list into its
            // argument.
            auto points = levelCurve (100, 0.25f);
            shaper.setPoints (points);
        }
    });

    for (int i = 0; i < 2000; ++i)
    {
        if (i % 2 == 0)
            shaper.loadPoints (stored);
        else
            shaper.resetPoints();
    }

    // The order matters: the reader must run until the last curve is written, and joining it
    // before done is set would wait forever.
    editor.join();
    done = true;
    audio.join();
    EXPECT_FALSE (torn);
    // Without a single take-over the check for torn curves would pass having seen nothing.
    EXPECT_GT (takenOver.load(), 0);
}

TEST (ShaperUnitData, ReadCurveGivesDefaultsForMissingOrNonNumericValues)
{
    struct Row
    {
        const char* name;
        std::vector<std::pair<const char*, juce::var>> properties;
        std::vector<CurvePoint> expected; // empty: no two points
    };

    // Six properties are enough for two points even if none has a known name. An infinite level
    // reads as point 1's default 0 and is not clamped to 1, whereas a finite curvature of 4 is
    // clamped to 1.
    const Row rows[] {
        { "five properties hold no two points",
          { { "s_x1", 0.0 }, { "s_y1", 0.0 }, { "s_c1", 0.0 }, { "s_x2", 0.5 }, { "s_y2", 1.0 } },
          {} },
        { "point 2 without level and curvature: level 1, curvature 0",
          { { "s_x1", 0.0 }, { "s_y1", 0.2 }, { "s_c1", 0.3 }, { "s_x2", 0.6 }, { "other", 1.0 }, { "more", 1.0 } },
          { { 0.3f, 0.2f, 0.0f }, { 0.0f, 1.0f, 0.6f } } },
        { "nothing but foreign keys: point 1 at 0, point 2 at 0.5 and level 1",
          { { "a", 1.0 }, { "b", 1.0 }, { "c", 1.0 }, { "d", 1.0 }, { "e", 1.0 }, { "f", 1.0 } },
          { { 0.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.5f } } },
        { "numbers as text, as a state read from XML holds them; junk text reads the default",
          { { "s_x1", " 0.25" }, { "s_y1", "0.75" }, { "s_c1", "-0.5" }, { "s_x2", "0.5x" }, { "s_y2", "" },
            { "s_c2", "nan" } },
          { { -0.5f, 0.75f, 0.25f }, { 0.0f, 1.0f, 0.5f } } },
        { "infinite and out-of-range values, then sorted as the engine plays them",
          { { "s_x1", 0.9 }, { "s_y1", std::numeric_limits<double>::infinity() }, { "s_c1", 4.0 },
            { "s_x2", 0.1 }, { "s_y2", -2.0 }, { "s_c2", -0.25 } },
          { { -0.25f, 0.0f, 0.1f }, { 1.0f, 0.0f, 0.9f } } },
    };

    for (const auto& row : rows)
    {
        juce::ValueTree tree ("editorvt");
        // Only the point keys get the prefix; the others just add to the property count.
        for (const auto& [key, value] : row.properties)
            tree.setProperty (juce::String (key).startsWith ("s_") ? "M_F3_" + juce::String (key) : juce::String (key),
                              value, nullptr);

        EXPECT_EQ (ShaperUnitData::readCurve (tree, "M_F3_"), row.expected) << row.name;
    }

    // An invalid tree gives an empty list too; falling back to the default pair is left to
    // loadPoints.
    EXPECT_TRUE (ShaperUnitData::readCurve ({}, "M_F3_").empty());
}

TEST (ShaperUnitData, ReadCurveStopsAtTheEnginesCapacity)
{
    juce::ValueTree tree ("editorvt");
    for (int k = 1; k <= 300; ++k)
    {
        tree.setProperty ("M_F0_s_x" + juce::String (k), (k - 1) / 300.0, nullptr);
        tree.setProperty ("M_F0_s_y" + juce::String (k), 0.5, nullptr);
        tree.setProperty ("M_F0_s_c" + juce::String (k), 0.0, nullptr);
    }

    const auto points = ShaperUnitData::readCurve (tree, "M_F0_");
    ASSERT_EQ (points.size(), static_cast<size_t> (ShaperUnitData::maxPoints));
    // The 256th point is the last one kept: k = 256 gives x = 255 / 300 = 0.85.
    EXPECT_FLOAT_EQ (points.back().x, static_cast<float> (255.0 / 300.0));

    ShaperUnitData shaper;
    shaper.loadPoints (tree);
    // The pending list is read before any take-over. No prefix was set, so the match also relies
    // on a new record reading keys that begin with M_F0_.
    EXPECT_EQ (shaper.getPendingPoints(), points);
}
