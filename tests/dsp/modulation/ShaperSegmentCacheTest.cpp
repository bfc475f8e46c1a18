// The shaper curve keeps the segment it played last from one block to the next: it must play
// exactly what a fresh look-up for every block plays, and drop the segment with the curve.

#include "tests/dsp/modulation/ClockedEngineRig.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "dsp/modulation/KwShaperEngine.h"
#include "dsp/modulation/ShaperSegmentCache.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
ShaperUnitData::PointList pointList (std::initializer_list<CurvePoint> points)
{
    ShaperUnitData::PointList list;
    for (const auto& p : points)
        list.add (p);
    return list;
}

/** Positions on every point, a step below and above it, held, and jumping back. */
std::vector<float> onThePoints (const ShaperUnitData::PointList& points, int numSamples)
{
    std::vector<float> positions;
    for (int k = 0; static_cast<int> (positions.size()) < numSamples; ++k)
    {
        const float x = points[k % points.size()].x;
        for (float p : { x, std::nextafter (x, -1.0f), x, std::nextafter (x, 2.0f), x, x, 0.0f, 1.0f, x })
            positions.push_back (juce::jlimit (0.0f, 1.0f, p));
    }
    positions.resize (static_cast<size_t> (numSamples));
    return positions;
}

/** Renders the positions in blocks of `blockLength`, with one cache for all blocks or a fresh
    look-up for each. */
std::vector<float> render (const ShaperUnitData::PointList& points, std::vector<float> samples, int blockLength,
                           bool kept)
{
    ShaperSegmentCache segments;
    segments.follow (1);

    for (size_t start = 0; start < samples.size(); start += static_cast<size_t> (blockLength))
    {
        const int n = static_cast<int> (juce::jmin<size_t> (static_cast<size_t> (blockLength), samples.size() - start));
        if (kept)
            renderShaperCurve (points, segments, samples.data() + start, n);
        else
            renderShaperCurve (points, samples.data() + start, n);
    }

    return samples;
}
} // namespace

TEST (ShaperSegmentCache, AKeptSegmentPlaysWhatAFreshLookUpPlays)
{
    const std::pair<const char*, ShaperUnitData::PointList> curves[] {
        { "default triangle", pointList ({ { 0.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.5f } }) },
        { "first point late", pointList ({ { 0.0f, 0.2f, 0.25f }, { 0.0f, 0.9f, 0.6f }, { 0.0f, 0.1f, 0.8f } }) },
        { "bends both ways", pointList ({ { 0.8f, 0.0f, 0.0f }, { -0.6f, 1.0f, 0.3f }, { 1.0f, 0.2f, 0.55f }, { -1.0f, 0.9f, 0.8f } }) },
        { "bends on a step", pointList ({ { 0.5f, 0.3f, 0.0f }, { 0.5f, 0.3f, 0.2f }, { -0.7f, 1.0f, 0.2f }, { 0.2f, 0.0f, 0.95f } }) },
        { "last point at the end", pointList ({ { 0.3f, 0.5f, 0.1f }, { 0.0f, 1.0f, 0.6f }, { -0.4f, 0.0f, 1.0f } }) },
    };

    for (const auto& [name, points] : curves)
    {
        std::vector<std::pair<std::string, std::vector<float>>> inputs {
            { "steps", KernelSignals::steppedPhases (20000, 3) },
            { "noise", KernelSignals::noise (20000, 4) },
            { "on the points", onThePoints (points, 20000) },
        };
        for (double rate : { 44100.0, 48000.0, 96000.0 })
            for (double hz : { 0.3, 7.0, 180.0 })
                inputs.push_back ({ juce::String (rate).toStdString() + " Hz clock at " + juce::String (hz).toStdString(),
                                    KernelSignals::movingPhases (rate, hz, 20000, 0.123) });

        for (const auto& [input, samples] : inputs)
            for (int blockLength : { 64, 1, 7, 37, 512 })
            {
                SCOPED_TRACE (std::string (name) + " over " + input + " in blocks of " + std::to_string (blockLength));
                EXPECT_EQ (render (points, samples, blockLength, true), render (points, samples, blockLength, false));
            }
    }
}

TEST (ShaperSegmentCache, ANewCurveDropsTheKeptSegment)
{
    // Position 0.3 lies in the first segment of both curves, which run from 0 to 0.5.
    const auto rise = pointList ({ { 0.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.5f } });
    const auto flat = pointList ({ { 0.0f, 0.4f, 0.0f }, { 0.0f, 0.4f, 0.5f } });
    ShaperSegmentCache segments;
    float x = 0.3f;

    segments.follow (1);
    renderShaperCurve (rise, segments, &x, 1);
    EXPECT_FLOAT_EQ (x, 0.6f);

    x = 0.3f;
    segments.follow (2);
    renderShaperCurve (flat, segments, &x, 1);
    EXPECT_EQ (x, 0.4f);
}

TEST (ShaperSegmentCache, TheEngineDropsItWhenAStateLoadInstallsACurve)
{
    using namespace ClockedEngineRig;
    ModRackRig rig;
    rig.setRack ({ 28 });
    setKey (rig, "M_F0_k0", 1.0f);   // 10 Hz: after three blocks of 512 the phase is within 0..0.5
    startClean (rig);
    rig.runBlocks (3, 512);

    auto& record = rig.modData.shaperUnits[0];
    const auto sequence = record.reserveCurveSequence();
    record.installPoints (pointList ({ { 0.0f, 0.4f, 0.0f }, { 0.0f, 0.4f, 0.5f } }), sequence);

    rig.run (512);
    for (int i = 0; i < 512; ++i)
        ASSERT_NEAR (rig.channel (28)[i], 0.4f, 1.0e-6f) << i;
}
