// The LFO's signal finished in the pass that writes it (shift, level and clip at a settled
// level) against the unfinished signal finished afterwards as the clocked engines' own pass
// does it: the same bits, from the ramp's written phases and from a steady run's.

#include "base/FloatBits.h"
#include "dsp/common/LinearTable.h"
#include "dsp/common/PhaseRamp.h"
#include "dsp/common/ShapeTables.h"
#include "dsp/common/ClockedFinish.h"
#include "dsp/modulation/LfoSignal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// The clocked engines' finish of one sample: the shift when bipolar, the gain, then a min
// with hi and a max with lo.
float finishedAfterwards (float x, bool bipolar, float gain)
{
    const float lo = bipolar ? -0.5f : 0.0f, hi = bipolar ? 0.5f : 1.0f;
    const float y = (bipolar ? x + -0.5f : x) * gain;
    const float upper = y < hi ? y : hi;
    return upper > lo ? upper : lo;
}

constexpr int blockLengths[] { 64, 1, 39, 7, 61, 8, 2, 16, 9, 120, 3, 15 };
constexpr float increments[] { 1.3e-4f, 0.25f, 0.031f, 0.73f, 2.0e-7f };
} // namespace

TEST (LfoFinishedSignal, GivesTheBitsOfTheSignalFinishedAfterwards)
{
    const auto curve = [] (float x) { return saturationCurve (x); };
    LinearTable table;
    table.initialise (curve, -1.0f, 1.0f, 128);

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (int waveform : { 0, 1, 2, 3, 4, 5, 6, 7, 9 })
            for (int flags = 0; flags < 16; ++flags)
            {
                const bool invert = (flags & 1) != 0, squared = (flags & 2) != 0, saturate = (flags & 4) != 0;
                const bool bipolar = (flags & 8) != 0;
                SCOPED_TRACE (std::to_string (rate) + " Hz, waveform " + std::to_string (waveform)
                              + (invert ? ", inverted" : "") + (squared ? ", squared" : "")
                              + (saturate ? ", saturated" : "") + (bipolar ? ", bipolar" : ", unipolar"));

                // The rate glides over 100 samples when it changes: those blocks take the
                // written phases.
                PhaseRamp finishedRamp, plainRamp;
                for (auto* ramp : { &finishedRamp, &plainRamp })
                {
                    ramp->prepare ({ rate, 512, 1 });
                    ramp->rateRamp.reset (100);
                }

                std::vector<float> expected (512), actual (512);
                int clippedLow = 0, clippedHigh = 0;

                for (int block = 0; block < 120; ++block)
                {
                    if (block % 10 == 0)
                        for (auto* ramp : { &finishedRamp, &plainRamp })
                            ramp->rateRamp.setTargetValue (increments[static_cast<size_t> (block / 10) % std::size (increments)]);

                    const int n = blockLengths[static_cast<size_t> (block) % std::size (blockLengths)];
                    const float shift = 0.9f * std::sin (0.37f * static_cast<float> (block));
                    const float gain = 0.2f + 0.79f * std::abs (std::cos (0.23f * static_cast<float> (block)));
                    const ClockedFinish finish { bipolar ? -0.5f : -0.0f, gain, bipolar ? -0.5f : 0.0f, bipolar ? 0.5f : 1.0f };
                    const LfoSignalShape plain { waveform, invert, squared, saturate ? &table : nullptr, shift, nullptr };
                    LfoSignalShape finished = plain;
                    finished.finish = &finish;

                    const auto shape = [n] (PhaseRamp& ramp, float* data, const LfoSignalShape& how)
                    {
                        if (shapeSteadyLfoSignal (ramp, data, n, how))
                            return;

                        float* channels[] { data };
                        ramp.process (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);
                        shapeLfoSignal (data, n, how);
                    };

                    shape (plainRamp, expected.data(), plain);
                    shape (finishedRamp, actual.data(), finished);

                    for (int i = 0; i < n; ++i)
                    {
                        const float unfinished = expected[(size_t) i];
                        expected[(size_t) i] = finishedAfterwards (unfinished, bipolar, gain);
                        clippedLow += expected[(size_t) i] == finish.lo ? 1 : 0;
                        clippedHigh += expected[(size_t) i] == finish.hi ? 1 : 0;
                        ASSERT_EQ (bitsOf (expected[(size_t) i]), bitsOf (actual[(size_t) i]))
                            << "sample " << i << " of block " << block << " (" << n << " samples), unfinished "
                            << unfinished;
                    }

                    ASSERT_EQ (plainRamp.phase, finishedRamp.phase) << "block " << block;
                }

                // The shifts reach past both ends of the range, so both clips are taken.
                EXPECT_GT (clippedLow, 0);
                EXPECT_GT (clippedHigh, 0);
            }
}
