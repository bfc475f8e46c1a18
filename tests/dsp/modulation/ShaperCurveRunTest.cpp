// A steady run of the shaper's phases that rises without a wrap is rendered from its closed
// form, without the phases written first: the same bits as the phases written and rendered.

#include "dsp/common/PhaseRamp.h"
#include "dsp/modulation/ShaperSegmentCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST (ShaperCurveRun, PlaysTheBitsOfThePhasesWrittenAndRendered)
{
    // Bends both ways, so a phase rendered in the wrong segment shows, and straight lines.
    const std::vector<std::vector<CurvePoint>> curves {
        { { 0.8f, 0.0f, 0.0f }, { -0.6f, 1.0f, 0.3f }, { 1.0f, 0.2f, 0.55f }, { -1.0f, 0.9f, 0.8f } },
        { { 0.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.5f } },
        { { 0.0f, 0.4f, 0.0f } },
    };
    constexpr int lengths[] { 64, 1, 39, 7, 61, 8, 2, 16, 3 };
    // Slow to a cycle a piece, and none.
    constexpr float increments[] { 2.0e-7f, 1.3e-4f, 0.004f, 0.0f, 0.031f, 0.0155f };

    for (const auto& curve : curves)
        for (double rate : { 44100.0, 48000.0, 96000.0 })
        {
            ShaperUnitData::PointList points;
            for (const auto& p : curve)
                points.add (p);

            // The ramp and segments of the run, and of the phases written.
            PhaseRamp ramps[2];
            ShaperSegmentCache segments[2];
            for (int k = 0; k < 2; ++k)
            {
                ramps[k].prepare ({ rate, 512, 1 });
                ramps[k].rateRamp.reset (40);
                segments[k].follow (1);
            }
            auto& ramp = ramps[0];
            auto& written = ramps[1];
            auto& runSegments = segments[0];
            auto& writtenSegments = segments[1];
            juce::Random random (static_cast<juce::int64> (rate));
            int runs = 0;

            for (int piece = 0; piece < 900; ++piece)
            {
                // A new speed every twelve pieces, every other one with a new offset.
                const bool newSpeed = piece % 12 == 0;
                const float increment = increments[static_cast<size_t> (piece / 12) % std::size (increments)];
                const float offset = piece % 24 == 0 ? random.nextFloat() : 0.0f;
                for (auto& r : ramps)
                {
                    if (newSpeed)
                    {
                        r.rateRamp.setTargetValue (increment);
                        r.setPhaseOffset (offset);
                    }
                }

                const int n = lengths[static_cast<size_t> (piece) % std::size (lengths)];
                std::vector<float> fromRun (static_cast<size_t> (n)), fromPhases (static_cast<size_t> (n));
                float* channels[] { fromRun.data() };
                float start = 0.0f, step = 0.0f;

                if (ramp.risesWithoutWrap (n) && ramp.steadyRun (n, start, step))
                {
                    renderShaperCurveRun (points, runSegments, start, step, fromRun.data(), n);
                    ++runs;
                }
                else
                {
                    ramp.process (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);
                    renderShaperCurve (points, runSegments, fromRun.data(), n, false);
                }

                channels[0] = fromPhases.data();
                written.process (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);
                renderShaperCurve (points, writtenSegments, fromPhases.data(), n, false);

                ASSERT_EQ (0, std::memcmp (fromPhases.data(), fromRun.data(), sizeof (float) * static_cast<size_t> (n)))
                    << curve.size() << " points, " << rate << " Hz, piece " << piece << " (" << n << " samples)";
                ASSERT_EQ (written.phase, ramp.phase) << piece;
            }

            // Enough pieces run from the closed form for the comparison to prove something.
            EXPECT_GT (runs, 300);
        }
}
