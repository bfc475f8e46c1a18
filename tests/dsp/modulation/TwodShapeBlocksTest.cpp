// The 2-D LFO's figures over blocks of every length, the tails included, against the plain
// form: the tail runs through a vector of scratch and must keep the scalar arithmetic.

#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "tests/dsp/modulation/reference/WaveformReference.h"
#include "dsp/modulation/TwodShapes.h"

#include <gtest/gtest.h>

TEST (TwodShapeBlocks, EveryBlockLengthIsTheReferenceBitForBit)
{
    constexpr int length = 12000;
    const auto phases = KernelSignals::movingPhases (44100.0, 40.0, length, 0.3);
    const auto angles = KernelSignals::noise (length, 21, 0.0f, 6.3f);
    const int blockLengths[] { 1, 7, 39, 8, 61, 2, 15, 64, 9, 3 };

    // The phases in the x block, as the engine runs it, and apart.
    for (bool phasesInX : { true, false })
        for (int figure = 0; figure < numTwodShapes; ++figure)
        {
            SCOPED_TRACE ("figure " + std::to_string (figure) + (phasesInX ? ", phases in x" : ", phases apart"));
            const auto run = [&] (auto kernel)
            {
                std::vector<float> x (phasesInX ? phases : std::vector<float> (length, -5.0f)), y = angles;
                for (int start = 0, block = 0; start < length; ++block)
                {
                    const int n = juce::jmin (blockLengths[static_cast<size_t> (block) % std::size (blockLengths)], length - start);
                    const size_t at = static_cast<size_t> (start);
                    kernel (figure, x.data() + at, y.data() + at, phasesInX ? x.data() + at : phases.data() + at, n);
                    start += n;
                }

                x.insert (x.end(), y.begin(), y.end());
                return x;
            };

            EXPECT_EQ (run (referenceEvalTwodShape), run (evalTwodShape));
        }
}
