// The fast modulation kernels against the plain forms they replaced (tests/dsp/modulation/
// reference), sample by sample, over moving clocks, steps and noise at 44.1, 48 and 96 kHz.

#include "tests/dsp/modulation/reference/EnvelopeReference.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "tests/dsp/modulation/reference/RandomClockReference.h"
#include "tests/dsp/modulation/reference/ShaperCurveReference.h"
#include "tests/dsp/modulation/reference/SmootherReference.h"
#include "tests/dsp/modulation/reference/TableReadReference.h"
#include "tests/dsp/modulation/reference/WaveformReference.h"
#include "dsp/common/LinearDelay.h"
#include "dsp/common/ParamSmoother.h"
#include "dsp/common/PhaseRamp.h"
#include "dsp/common/ShapeTables.h"
#include "dsp/modulation/KwRndEngine.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using namespace KernelSignals;

// At 64 samples a block this gives exactly 750 full blocks and no tail. Tests that need a tail use
// blocks of 61, which leave 54 samples at the end.
constexpr int signalLength = 48000;
constexpr int blockLength = 64;    // the processor's modulation interval

// A test signal with the name that a failing case prints in its trace.
struct Input
{
    std::string name;
    std::vector<float> samples;
};

/** Clocks at the three rates (slow, fast, moving), a stepped position and noise. */
std::vector<Input> phaseInputs()
{
    // Three rates by three speeds make nine clocks; with the steps and the noise each curve or
    // shape runs over eleven inputs.
    std::vector<Input> inputs;
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (double hz : { 0.3, 7.0, 180.0 })
            inputs.push_back ({ juce::String (rate / 1000.0, 1).toStdString() + " kHz, " + juce::String (hz).toStdString() + " Hz",
                                movingPhases (rate, hz, signalLength, 0.123) });

    inputs.push_back ({ "steps", steppedPhases (signalLength, 3) });
    inputs.push_back ({ "noise", noise (signalLength, 4) });
    return inputs;
}

/** Runs a kernel in place over the input in blocks of the modulation interval. */
std::vector<float> inBlocks (std::vector<float> samples, const std::function<void (float*, int)>& kernel)
{
    // The samples came in by value, so the kernel overwrites a copy and the caller can feed the
    // same input to the reference and the fast form. The last block is shortened to what is left.
    for (size_t start = 0; start < samples.size(); start += blockLength)
        kernel (samples.data() + start, static_cast<int> (juce::jmin<size_t> (blockLength, samples.size() - start)));
    return samples;
}

// Builds the list by adding points in the order given; nothing is sorted here, so callers list
// them by rising position.
ShaperUnitData::PointList pointList (std::initializer_list<CurvePoint> points)
{
    ShaperUnitData::PointList list;
    for (const auto& p : points)
        list.add (p);
    return list;
}
} // namespace

TEST (ModulationKernels, ShaperCurveFollowsItsReference)
{
    struct Curve
    {
        const char* name;
        ShaperUnitData::PointList points;
        // Decides whether the outputs must be equal or only close.
        bool straight;   // only straight segments: the arithmetic is the reference's
    };

    // Each point reads bend, height, position. In the triangle { 0, 1, 0.5 } is a straight
    // segment's point at height 1, halfway along. The later rows go for the edges: bends near
    // zero, two points only 0.0004 apart, and two points sharing position 0.2, which makes a step.
    std::vector<Curve> curves {
        { "straight triangle", pointList ({ { 0.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.5f } }), true },
        { "straight, first point late", pointList ({ { 0.0f, 0.2f, 0.25f }, { 0.0f, 0.9f, 0.6f }, { 0.0f, 0.1f, 0.8f } }), true },
        { "bends both ways", pointList ({ { 0.8f, 0.0f, 0.0f }, { -0.6f, 1.0f, 0.3f }, { 1.0f, 0.2f, 0.55f }, { -1.0f, 0.9f, 0.8f } }), false },
        { "slight bends", pointList ({ { 0.02f, 0.1f, 0.0f }, { -0.025f, 0.7f, 0.4f }, { 0.05f, 0.3f, 0.7f } }), false },
        { "full bends, close points", pointList ({ { 1.0f, 0.0f, 0.1f }, { -1.0f, 1.0f, 0.1004f }, { 1.0f, 0.5f, 0.9f } }), false },
        { "bends on a step", pointList ({ { 0.5f, 0.3f, 0.0f }, { 0.5f, 0.3f, 0.2f }, { -0.7f, 1.0f, 0.2f }, { 0.2f, 0.0f, 0.95f } }), false },
    };

    for (const auto& curve : curves)
        for (const auto& input : phaseInputs())
        {
            SCOPED_TRACE (std::string (curve.name) + " over " + input.name);
            const auto reference = inBlocks (input.samples, [&] (float* s, int n) { referenceRenderShaperCurve (curve.points, s, n); });
            const auto fast = inBlocks (input.samples, [&] (float* s, int n) { renderShaperCurve (curve.points, s, n); });

            // Straight segments must match exactly, and the limits below then hold for them as
            // well. Bent segments may differ slightly and have only those limits.
            if (curve.straight)
            {
                EXPECT_EQ (reference, fast);
            }

            // As an amplitude ratio, -100 dB is one part in 100000. The peak has its own limit so
            // that a single bad sample can't hide among 48000 good ones.
            EXPECT_LT (errorDb (reference, fast), -100.0);
            EXPECT_LT (peakErrorDb (reference, fast), -100.0);
        }
}

// The waveforms run in the library's fast builds (AVX2 where the CPU has it) with the
// arithmetic unchanged: bit for bit what the plain builds give.
TEST (ModulationKernels, WaveformsAreTheReferenceBitForBit)
{
    for (int shape = 0; shape < 8; ++shape)
        for (bool invert : { false, true })
            for (const auto& input : phaseInputs())
            {
                SCOPED_TRACE ("shape " + std::to_string (shape) + (invert ? " inverted over " : " over ") + input.name);
                // Takes either kernel, as both have the same signature, so the reference and the
                // fast form get identical blocks, shape and inversion.
                const auto run = [&] (auto kernel)
                {
                    return inBlocks (input.samples, [&] (float* s, int n)
                    {
                        // The audio block only refers to this memory, so the kernel writes
                        // straight into the samples and the pointer array has to live until the
                        // call returns.
                        float* channels[] { s };
                        kernel (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), shape, invert);
                    });
                };

                // Vectors of floats compare with ==, so a NaN from either kernel fails the test
                // too.
                EXPECT_EQ (run (referencePhaseToWaveform), run (phaseToWaveform));
            }
}

TEST (ModulationKernels, TableReadsAreTheReferenceBitForBit)
{
    // Every shared curve and the LFO's saturation curve (input -1..1), over the phase inputs,
    // inputs far outside the range, and the grid points themselves, in blocks of 61 so the
    // lanes' tail runs too.
    juce::SharedResourcePointer<ShapeTables> shapes;
    // Holds plain pointers, so the shared tables and the two saturation tables must outlive the
    // loops below. The shared pointer above and the locals do that.
    std::vector<std::tuple<std::string, const juce::dsp::LookupTableTransform<float>*, const LinearTable*>> tables;
    for (size_t t = 0; t < ShapeTables::numTables; ++t)
        tables.emplace_back ("table " + std::to_string (t), &shapes->tables[t], &shapes->blockTables[t]);

    const auto saturation = [] (float x) { return saturationCurve (x); };
    // Both saturation tables are built from the same function, range and point count, which leaves
    // the way they are read as the only possible source of a difference.
    const juce::dsp::LookupTableTransform<float> saturationReference (saturation, -1.0f, 1.0f, 128);
    LinearTable saturationTable;
    saturationTable.initialise (saturation, -1.0f, 1.0f, 128);
    tables.emplace_back ("saturation", &saturationReference, &saturationTable);

    auto inputs = phaseInputs();
    inputs.push_back ({ "wide noise", noise (signalLength, 9, -1.5f, 2.5f) });
    std::vector<float> grid;
    // 128 points over -1 to 1 leave 127 gaps, each 2/127 wide. Odd i therefore lands on the
    // saturation curve's points (-127 gives -1, -125 the next one) and even i midway between two.
    // The ends, 130/127 or about 1.024 either way, step just outside the range.
    for (int i = -130; i <= 130; ++i)
        grid.push_back (static_cast<float> (i) / 127.0f);
    inputs.push_back ({ "grid", grid });

    constexpr int oddBlock = 61;
    for (const auto& [name, reference, fast] : tables)
        for (float gain : { 1.0f, 0.37f, -0.5f })
            for (const auto& input : inputs)
            {
                SCOPED_TRACE (name + ", gain " + std::to_string (gain) + ", over " + input.name);
                const auto n = static_cast<int> (input.samples.size());
                // The reference reads the untouched input and writes elsewhere, while the fast
                // form starts from a copy and overwrites it. Both thus see the same samples
                // although only one runs in place.
                std::vector<float> expected (input.samples.size()), actual = input.samples;

                for (int start = 0; start < n; start += oddBlock)
                {
                    const int length = juce::jmin (oddBlock, n - start);
                    referenceTableRead (*reference, input.samples.data() + start, expected.data() + start, length, gain);
                    fast->process (actual.data() + start, actual.data() + start, length, gain); // in place, as the LFO runs it
                }

                EXPECT_EQ (expected, actual);
            }
}

TEST (ModulationKernels, RmsDetectorIsTheReferenceBitForBit)
{
    const std::vector<Input> inputs {
        { "noise", noise (signalLength, 11, -1.0f, 1.0f) },
        { "sine", sine (48000.0, 440.0, signalLength, 0.8f) },
        { "steps", steppedPhases (signalLength, 12) },
    };

    // The block lengths cover a full block, an odd one with a tail, and single samples, where the
    // detector's state has to carry over between every two samples.
    for (float coefficient : { 0.0f, 1.0e-4f, 0.02f, 0.3f, 1.0f })
        for (int block : { 64, 61, 1 })
            for (const auto& input : inputs)
            {
                SCOPED_TRACE ("coefficient " + std::to_string (coefficient) + ", blocks of " + std::to_string (block) + ", " + input.name);
                // Both detectors are declared outside the block loop because their mean must run
                // on from one block to the next.
                RmsDetector fast { coefficient, 0.0f }, reference { coefficient, 0.0f };
                auto expected = input.samples, actual = input.samples;
                const auto n = static_cast<int> (expected.size());

                for (int start = 0; start < n; start += block)
                {
                    const int length = juce::jmin (block, n - start);
                    referenceRmsEnvelope (reference, expected.data() + start, length);
                    rmsEnvelope (fast, actual.data() + start, length);
                    // Checks the carried state after each block and stops at the first difference,
                    // since later blocks would start from the wrong mean and only repeat the
                    // failure.
                    ASSERT_EQ (reference.mean, fast.mean) << "after sample " << start + length;
                }

                EXPECT_EQ (expected, actual);
            }
}

TEST (ModulationKernels, DetectorDelayIsTheReferenceBitForBit)
{
    // Rings short and long (the longest wraps several times), delays that move from block to
    // block up to the longest, and blocks long enough to reach past a short ring's room.
    const auto input = noise (150000, 13, -1.0f, 1.0f);

    // The 200-sample block is longer than the two shorter rings, which hold 16 and 128 samples.
    for (int maximum : { 10, 100, 48001 })
        for (int block : { 64, 61, 1, 200 })
        {
            SCOPED_TRACE ("maximum delay " + std::to_string (maximum) + ", blocks of " + std::to_string (block));
            LinearDelay fast;
            fast.prepare (maximum);
            ReferenceDelay reference;
            // The ring size is the maximum plus 2, rounded up to a power of two: 10 gives 16, 100
            // gives 128 and 48001 gives 65536. The 150000 input samples go round the longest ring
            // a little over twice.
            reference.ring.assign (static_cast<size_t> (juce::nextPowerOfTwo (maximum + 2)), 0.0f);

            const float delays[] { 0.0f, 0.5f, 3.25f, 9.9f, 63.7f, 64.0f, 100.3f, 47999.5f, static_cast<float> (maximum) };
            auto expected = input, actual = input;
            const auto n = static_cast<int> (input.size());

            for (int start = 0, b = 0; start < n; start += block, ++b)
            {
                // Integer division keeps each delay for seven blocks, then moves on, and the nine
                // delays repeat after 63 blocks. Even at 200 samples a block, 750 blocks go
                // through the list more than eleven times.
                fast.setDelay (delays[static_cast<size_t> (b / 7) % std::size (delays)]);
                // The delay is read back from the fast form instead of the list, so whatever
                // setDelay makes of 47999.5 on a line prepared for 10 holds for the reference too.
                // It is split into whole samples and a fraction: 63.7 becomes 63 and 0.7.
                const float whole = std::floor (fast.getDelay());
                const int length = juce::jmin (block, n - start);
                reference.process (static_cast<unsigned int> (whole), fast.getDelay() - whole, expected.data() + start, length);
                fast.process (actual.data() + start, length);
            }

            EXPECT_EQ (expected, actual);
        }
}

TEST (ModulationKernels, RandomClockFindsTheWrapItsReferenceFinds)
{
    // Every block length up to 70 at every start within a stretch of each clock, so wraps
    // fall in each lane, in the tail and at the very first pairs; positions of exactly 1 and
    // blocks that never wrap are among them.
    auto inputs = phaseInputs();
    // Every thirteenth sample, from the first on, is exactly 1 and the rest are 0.25, so each 1 is
    // followed by a fall. As 13 is odd, the falls move through the lane positions.
    std::vector<float> landsOnOne (400, 0.25f);
    for (size_t i = 0; i < landsOnOne.size(); i += 13)
        landsOnOne[i] = 1.0f;
    inputs.push_back ({ "landing on 1", landsOnOne });

    for (const auto& input : inputs)
    {
        SCOPED_TRACE (input.name);
        // Leaving 70 samples free keeps the longest block inside the input from every start. For
        // the 400-sample input the last start is 299, and 299 + 70 = 369.
        const int stretch = juce::jmin (300, static_cast<int> (input.samples.size()) - 70);

        // 300 starts by 71 lengths are 21300 blocks per input. Lengths 0 and 1 are included
        // although they hold no pair of neighbours to compare.
        for (int start = 0; start < stretch; ++start)
            for (int length = 0; length <= 70; ++length)
                ASSERT_EQ (referenceLastPhaseFall (input.samples.data() + start, length),
                           lastPhaseFall (input.samples.data() + start, length))
                    << "block of " << length << " from " << start;
    }
}

TEST (ModulationKernels, SmootherFollowsItsReference)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (float seconds : { 0.005f, 0.05f, 0.38f })
        {
            std::vector<Input> inputs { { "noise", noise (signalLength, 5, -0.5f, 0.5f) },
                                        { "steps", steppedPhases (signalLength, 6) },
                                        { "sine", sine (rate, 30.0, signalLength, 0.5f) } };
            // The odd block lengths leave tails for the plain loop.
            for (int length : { blockLength, 61 })
                for (const auto& input : inputs)
                {
                    SCOPED_TRACE (input.name + " at " + std::to_string (rate) + " Hz, " + std::to_string (seconds) + " s, blocks of "
                                  + std::to_string (length));
                    // A new smoother for each case, with the reference state starting at 0 beside
                    // it, so no case inherits the end of another.
                    ParamSmoother smoother;
                    smoother.prepare ({ rate, 512, 1 });
                    smoother.setTime (seconds);
                    float referenceState = 0.0f;
                    auto reference = input.samples, fast = input.samples;

                    for (size_t start = 0; start < fast.size(); start += static_cast<size_t> (length))
                    {
                        const int n = static_cast<int> (juce::jmin<size_t> (static_cast<size_t> (length), fast.size() - start));
                        float* channels[] { fast.data() + start };
                        // Both forms work in place on their own copy and carry their state between
                        // calls. The reference is given the smoother's own coefficient, so this
                        // compares the smoothing itself and not how the time becomes a
                        // coefficient.
                        smoother.processBlock (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);
                        referenceSmoothBlock (smoother.getCoefficient(), referenceState, reference.data() + start, n);
                    }

                    EXPECT_LT (errorDb (reference, fast), -100.0);
                    EXPECT_LT (peakErrorDb (reference, fast), -100.0);
                    // Compares the state left after the last block as well, since that is what a
                    // following block would start from.
                    EXPECT_NEAR (smoother.getState(), referenceState, 1.0e-6f);
                }
        }
}
