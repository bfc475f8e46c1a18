// The LFO's single pass from phases to signal against the separate passes it replaced.

#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "tests/dsp/modulation/reference/LfoSignalReference.h"
#include "dsp/common/LinearTable.h"
#include "dsp/common/ShapeTables.h"
#include "dsp/modulation/LfoSignal.h"

#include <gtest/gtest.h>

namespace
{
using namespace KernelSignals;

constexpr int signalLength = 24000;

// Lengths from one sample to past a modulation interval, most of them no multiple of the
// lanes, so every tail runs; the shift moves from block to block as the offset would.
const int blockLengths[] { 64, 1, 39, 7, 61, 8, 17, 3, 120 };
} // namespace

TEST (LfoSignal, SinglePassFollowsTheSeparatePasses)
{
    // Shape 3's exponential changed; every other step keeps its arithmetic, bit for bit.
    const auto curve = [] (float x) { return saturationCurve (x); };
    const juce::dsp::LookupTableTransform<float> referenceTable (curve, -1.0f, 1.0f, 128);
    LinearTable table;
    table.initialise (curve, -1.0f, 1.0f, 128);

    const auto check = [&] (const std::string& name, const std::vector<float>& phases)
    {
        for (int waveform : { 0, 1, 2, 3, 4, 5, 6, 7, 9 })
            for (int flags = 0; flags < 8; ++flags)
            {
                const bool invert = (flags & 1) != 0, squared = (flags & 2) != 0, saturate = (flags & 4) != 0;
                SCOPED_TRACE ("waveform " + std::to_string (waveform) + (invert ? ", inverted" : "")
                              + (squared ? ", squared" : "") + (saturate ? ", saturated" : "") + ", over " + name);
                auto expected = phases, actual = phases;

                for (int start = 0, block = 0; start < signalLength; ++block)
                {
                    const int n = juce::jmin (blockLengths[static_cast<size_t> (block) % std::size (blockLengths)], signalLength - start);
                    const float shift = block % 5 == 0 ? 0.0f : 0.9f * std::sin (0.37f * static_cast<float> (block));
                    referenceLfoSignal (expected.data() + start, n, waveform, invert, squared,
                                        saturate ? &referenceTable : nullptr, shift);
                    shapeLfoSignal (actual.data() + start, n, { waveform, invert, squared, saturate ? &table : nullptr, shift });
                    start += n;
                }

                if (waveform != 3)
                {
                    EXPECT_EQ (expected, actual);
                }

                EXPECT_LT (errorDb (expected, actual), -100.0);
                EXPECT_LT (peakErrorDb (expected, actual), -100.0);
            }
    };

    // Clocks slow, fast and sweeping at three rates, positions that jump, and noise.
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (double hz : { 0.3, 7.0, 180.0 })
            check (std::to_string (rate) + " Hz rate, " + std::to_string (hz) + " Hz", movingPhases (rate, hz, signalLength, 0.123));

    check ("steps", steppedPhases (signalLength, 5));
    check ("noise", noise (signalLength, 6));
}
