#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "tests/dsp/modulation/reference/SmootherFourLaneReference.h"
#include "dsp/common/ParamSmoother.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace KernelSignals;

// The eight-lane smoother runs the four-lane scan's operations on every sample, so it gives
// the same bits: through whole eight-sample steps, the four-sample step that may follow and
// the plain tail, at every block length, with the time moving between blocks.
TEST (ParamSmootherLanes, GiveTheFourLaneBitsAtEveryBlockLength)
{
    constexpr int length = 6000;

    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        const std::vector<std::pair<std::string, std::vector<float>>> inputs {
            { "noise", noise (length, 7, -1.0f, 1.0f) },
            { "steps", steppedPhases (length, 8) },
            { "sine", sine (rate, 40.0, length, 0.7f) }
        };

        for (int block : { 1, 3, 4, 5, 8, 11, 12, 16, 61, 64, 512 })
            for (const auto& [name, samples] : inputs)
            {
                SCOPED_TRACE (name + " at " + std::to_string (rate) + " Hz, blocks of " + std::to_string (block));
                ParamSmoother smoother;
                smoother.prepare ({ rate, 512, 1 });
                float referenceState = 0.0f;
                auto reference = samples, fast = samples;
                int count = 0;

                for (size_t start = 0; start < fast.size(); start += static_cast<size_t> (block), ++count)
                {
                    smoother.setTime (count % 3 == 0 ? 0.005f : (count % 3 == 1 ? 0.05f : 0.38f));
                    const int n = static_cast<int> (juce::jmin<size_t> (static_cast<size_t> (block), fast.size() - start));
                    float* channels[] { fast.data() + start };
                    smoother.processBlock (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);
                    referenceFourLaneSmoothBlock (smoother.getCoefficient(), referenceState, reference.data() + start, n);
                }

                EXPECT_EQ (0, std::memcmp (reference.data(), fast.data(), fast.size() * sizeof (float)));
                EXPECT_EQ (smoother.getState(), referenceState);
            }
    }
}
