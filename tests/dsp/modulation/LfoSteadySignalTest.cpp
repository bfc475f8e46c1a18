// The LFO's signal shaped from a steady run's phases as they are made, against the ramp's
// written phases shaped in place: the same bits, and the ramp left where process leaves it.

#include "base/FloatBits.h"
#include "dsp/common/LinearTable.h"
#include "dsp/common/PhaseRamp.h"
#include "dsp/common/ShapeTables.h"
#include "dsp/modulation/LfoSignal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Lengths below, at and past a chunk of eight, most of them no multiple of it, so every
// tail and the short runs' scratch are taken.
constexpr int blockLengths[] { 64, 1, 39, 7, 61, 8, 2, 16, 9, 120, 3, 15 };

// Slow to several cycles a block, some landing on 1 exactly, and past the sawtooth's 0.5.
constexpr float increments[] { 2.0e-7f, 1.3e-4f, 0.25f, 1.0f / 3.0f, 0.0f, 0.031f, 0.73f };
} // namespace

TEST (LfoSteadySignal, GivesTheBitsOfTheWrittenPhasesShaped)
{
    const auto curve = [] (float x) { return saturationCurve (x); };
    LinearTable table;
    table.initialise (curve, -1.0f, 1.0f, 128);

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (int waveform : { 0, 1, 2, 3, 4, 5, 6, 7, 9 })
            for (int flags = 0; flags < 8; ++flags)
            {
                const bool invert = (flags & 1) != 0, squared = (flags & 2) != 0, saturate = (flags & 4) != 0;
                SCOPED_TRACE (std::to_string (rate) + " Hz, waveform " + std::to_string (waveform)
                              + (invert ? ", inverted" : "") + (squared ? ", squared" : "") + (saturate ? ", saturated" : ""));

                // The rate glides over 100 samples when it changes: those blocks are the
                // ramp's to write.
                PhaseRamp fused, written;
                for (auto* ramp : { &fused, &written })
                {
                    ramp->prepare ({ rate, 512, 1 });
                    ramp->rateRamp.reset (100);
                }

                juce::Random random (waveform * 8 + flags);
                std::vector<float> expected (512), actual (512);
                int steadyBlocks = 0;

                for (int block = 0; block < 200; ++block)
                {
                    if (block % 10 == 0)
                    {
                        const float increment = increments[static_cast<size_t> (block / 10) % std::size (increments)];
                        const float offset = block % 20 == 0 ? random.nextFloat() : 0.0f;
                        for (auto* ramp : { &fused, &written })
                        {
                            ramp->rateRamp.setTargetValue (increment);
                            ramp->setPhaseOffset (offset);
                        }
                    }

                    // A phase without a number starts the cycle again in both.
                    if (block == 77)
                        fused.phase = written.phase = std::numeric_limits<double>::quiet_NaN();

                    const int n = blockLengths[static_cast<size_t> (block) % std::size (blockLengths)];
                    const float shift = block % 5 == 0 ? 0.0f : 0.9f * std::sin (0.37f * static_cast<float> (block));
                    const LfoSignalShape shape { waveform, invert, squared, saturate ? &table : nullptr, shift };

                    float* channels[] { expected.data() };
                    written.process (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);
                    shapeLfoSignal (expected.data(), n, shape);

                    const bool gliding = fused.rateRamp.isSmoothing();

                    if (shapeSteadyLfoSignal (fused, actual.data(), n, shape))
                    {
                        ASSERT_FALSE (gliding) << "block " << block;
                        ++steadyBlocks;
                    }
                    else
                    {
                        ASSERT_TRUE (gliding) << "block " << block;
                        float* fusedChannels[] { actual.data() };
                        fused.process (juce::dsp::AudioBlock<float> (fusedChannels, 1, static_cast<size_t> (n)), n);
                        shapeLfoSignal (actual.data(), n, shape);
                    }

                    for (int i = 0; i < n; ++i)
                        ASSERT_EQ (bitsOf (expected[(size_t) i]), bitsOf (actual[(size_t) i]))
                            << "sample " << i << " of block " << block << " (" << n << " samples)";

                    ASSERT_EQ (written.phase, fused.phase) << "block " << block;
                }

                // Most blocks are steady, or the comparison proves little.
                EXPECT_GT (steadyBlocks, 100);
            }
}

TEST (LfoSteadySignal, OneShotAndEmptyRunsAreLeftToTheRamp)
{
    PhaseRamp ramp;
    ramp.prepare ({ 48000.0, 512, 1 });
    ramp.rateRamp.setCurrentAndTargetValue (0.01f);
    ramp.phase = 0.25;
    float start = 0.0f, increment = 0.0f;

    EXPECT_FALSE (ramp.steadyRun (0, start, increment));
    EXPECT_EQ (ramp.phase, 0.25);

    ramp.oneShot = true;
    EXPECT_FALSE (ramp.steadyRun (16, start, increment));
    EXPECT_EQ (ramp.phase, 0.25);
}

// A step shape's run is held at one step only when its first and last phases share it: a
// step's edge (or the cycle's end) between any two counts near either end of the run must
// still show in the samples.
TEST (LfoSteadySignal, StepEdgesAtARunsEndsShow)
{
    struct Shape
    {
        int waveform;
        std::vector<double> edges;
    };

    const Shape shapes[] { { 5, { 0.5, 1.0 } }, { 6, { 1.0 / 3.0, 2.0 / 3.0, 1.0 } }, { 7, { 0.25, 0.5, 0.75, 1.0 } } };
    constexpr float increment = 1.0e-3f;
    int heldRuns = 0;

    for (const auto& shape : shapes)
        for (double edge : shape.edges)
            for (int n : { 64, 39, 8, 3 })
                for (int count : { 1, 2, n - 1, n, n + 1 })
                {
                    SCOPED_TRACE ("waveform " + std::to_string (shape.waveform) + ", edge " + std::to_string (edge)
                                  + ", " + std::to_string (n) + " samples, after count " + std::to_string (count - 1));

                    // The edge half a step before this count's phase.
                    PhaseRamp fused, written;
                    for (auto* ramp : { &fused, &written })
                    {
                        ramp->prepare ({ 48000.0, 512, 1 });
                        ramp->rateRamp.setCurrentAndTargetValue (increment);
                        ramp->phase = edge - (count - 0.5) * static_cast<double> (increment);
                    }

                    std::vector<float> expected (static_cast<size_t> (n)), actual (static_cast<size_t> (n));
                    bool held = false;
                    const LfoSignalShape signal { shape.waveform, false, false, nullptr, 0.0f, nullptr, &held };

                    float* channels[] { expected.data() };
                    written.process (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);
                    shapeLfoSignal (expected.data(), n, signal);
                    ASSERT_TRUE (shapeSteadyLfoSignal (fused, actual.data(), n, signal));

                    for (int i = 0; i < n; ++i)
                        ASSERT_EQ (bitsOf (expected[(size_t) i]), bitsOf (actual[(size_t) i])) << "sample " << i;

                    // A run said to be held at one step has one value throughout; one whose edge
                    // lies inside it is not.
                    const bool oneValue = std::all_of (expected.begin(), expected.end(),
                                                       [&expected] (float x) { return bitsOf (x) == bitsOf (expected[0]); });
                    EXPECT_EQ (held, oneValue);
                    heldRuns += held ? 1 : 0;
                }

    // The edges past either end leave runs held (or the flag proves little).
    EXPECT_GT (heldRuns, 0);
}
