/*
 * Feeds host transport positions through a guard's clean and compares what comes back with what
 * went in. A guard remembers the last usable tempo between calls, so the order of calls on one
 * guard decides what a bad tempo turns into. Positions and loop points have no such memory: an
 * unusable one comes back empty, and the remaining fields pass through unchanged.
 */
#include "core/TransportGuard.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
using PositionInfo = juce::AudioPlayHead::PositionInfo;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Playing state and position are fixed, so a test can tell that clean changed the tempo alone.
TransportGuard::Position withTempo (double bpm)
{
    PositionInfo info;
    info.setIsPlaying (true);
    info.setPpqPosition (8.0);
    info.setBpm (bpm);
    return info;
}
} // namespace

TEST (TransportGuard, ATempoThatIsNoTempoGivesWayToTheLastGoodOne)
{
    struct Row
    {
        double host;
        double seen; // after a good tempo of 90
    };
    // The bounds are those of float: 1.0e300 is above its maximum of about 3.4e38, while 1.0e-30
    // still converts to a value above 0 and is kept.
    const Row rows[] {
        { notANumber, 90.0 },
        { infinity, 90.0 },
        { -infinity, 90.0 },
        { 0.0, 90.0 },
        { -120.0, 90.0 },
        { 1.0e300, 90.0 },    // beyond the engine's float
        { 1.0e-320, 90.0 },   // 0 as the engine's float
        { 1.0e9, 1.0e9 },
        { 1.0e-30, 1.0e-30 },
        { 5.0, 5.0 },         // the engine counts it as 10, as before
        { static_cast<double> (std::numeric_limits<float>::max()), static_cast<double> (std::numeric_limits<float>::max()) },
    };

    for (const auto& row : rows)
    {
        // A new guard for each row, or a tempo accepted in an earlier row would replace 90 as the
        // fallback.
        TransportGuard guard;
        guard.clean (withTempo (90.0));
        const auto cleaned = guard.clean (withTempo (row.host));
        ASSERT_TRUE (cleaned.hasValue() && cleaned->getBpm().hasValue()) << row.host;
        // Exact equality also shows that an accepted tempo stays a double: 1.0e-30 would not
        // survive a round trip through float.
        EXPECT_EQ (*cleaned->getBpm(), row.seen) << row.host;
        EXPECT_EQ (*cleaned->getPpqPosition(), 8.0) << row.host;
        EXPECT_TRUE (cleaned->getIsPlaying()) << row.host;

        // A bad tempo is never kept as the good one.
        EXPECT_EQ (*guard.clean (withTempo (notANumber))->getBpm(), row.seen) << row.host;
    }
}

TEST (TransportGuard, BeforeAnyGoodTempoA120BpmTempoHoldsAndAMissingOneStaysMissing)
{
    TransportGuard guard;
    EXPECT_EQ (*guard.clean (withTempo (notANumber))->getBpm(), 120.0);

    // No setBpm here: an absent tempo stays absent, although the same guard has just answered an
    // unusable one with 120.
    PositionInfo withoutTempo;
    withoutTempo.setIsPlaying (true);
    EXPECT_FALSE (guard.clean (withoutTempo)->getBpm().hasValue());
    EXPECT_FALSE (guard.clean (juce::nullopt).hasValue());
}

TEST (TransportGuard, APositionOrLoopThatIsNoNumberCountsAsAbsent)
{
    struct Row
    {
        double ppq, loopStart, loopEnd;
        // One flag covers both loop ends, since a single bad end drops the pair.
        bool ppqKept, loopKept;
    };
    const Row rows[] {
        { 8.0, 4.0, 12.0, true, true },
        { -3.5, -8.0, 0.0, true, true },
        { notANumber, 4.0, 12.0, false, true },
        { infinity, 4.0, 12.0, false, true },
        { -infinity, 4.0, 12.0, false, true },
        { 1.0e300, 4.0, 12.0, false, true },
        { 8.0, notANumber, 12.0, true, false },
        { 8.0, 4.0, infinity, true, false },
        { 8.0, -1.0e300, 12.0, true, false },
    };

    for (const auto& row : rows)
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setIsLooping (true);
        info.setBpm (100.0);
        info.setPpqPosition (row.ppq);
        info.setLoopPoints (juce::AudioPlayHead::LoopPoints { row.loopStart, row.loopEnd });
        info.setTimeInSamples (4800);

        TransportGuard guard;
        const auto cleaned = guard.clean (info);
        const auto what = ::testing::Message() << row.ppq << " " << row.loopStart << ".." << row.loopEnd;
        EXPECT_EQ (cleaned->getPpqPosition().hasValue(), row.ppqKept) << what;
        EXPECT_EQ (cleaned->getLoopPoints().hasValue(), row.loopKept) << what;
        // A dropped position leaves an empty optional, which must not be dereferenced.
        if (row.ppqKept)
        {
            EXPECT_EQ (*cleaned->getPpqPosition(), row.ppq) << what;
        }
        EXPECT_EQ (*cleaned->getBpm(), 100.0) << what;
        EXPECT_EQ (*cleaned->getTimeInSamples(), 4800) << what;
        EXPECT_TRUE (cleaned->getIsLooping()) << what;
    }
}
