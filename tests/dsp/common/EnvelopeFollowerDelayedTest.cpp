#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/ShapeTables.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST (EnvelopeFollowerDelayed, FollowsALinesStretchAsTheSamplesItsInterpolationGives)
{
    // Reading a delay line's stretch as it goes, the detector gives the same bits in every
    // sample and both states as over the samples the line's interpolation writes out: in
    // lanes (the rack's mean square and releases) and one sample at a time (a release past
    // the longest the lanes take), fractions of none to almost a whole sample, blocks of 1 to
    // 200 with tails past the last eight, over noise and a sine, at each rate.
    const float engine = 1.0f - std::exp (-1.0f / 1000.0f);
    constexpr int length = 6000;
    const std::vector<int> blocks { 64, 1, 61, 7, 200, 8, 3, 64 };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (const float release : { 0.009f, 0.05f, 2.0f })
            for (const float fraction : { 0.0f, 0.25f, 0.999f })
                for (const auto& samples : { KernelSignals::noise (length + 1, 12, -1.0f, 1.0f),
                                             KernelSignals::sine (rate, 440.0, length + 1, 0.8f) })
                {
                    SCOPED_TRACE (std::to_string (rate) + " Hz, release " + std::to_string (release) + ", fraction "
                                  + std::to_string (fraction));
                    EnvelopeFollower reading, written;
                    RmsDetector readingDetector { engine, 0.0f }, writtenDetector { engine, 0.0f };

                    for (auto* follower : { &reading, &written })
                    {
                        follower->prepare ({ rate, 512, 1 });
                        follower->setAttack (0.0001f);
                        follower->setRelease (release);
                        follower->setInputGainDb (4.8f);
                    }

                    for (int start = 0, b = 0; start < length; ++b)
                    {
                        const int n = std::min (blocks[(size_t) b % blocks.size()], length - start);
                        const float* stretch = samples.data() + start;
                        std::vector<float> delayed ((size_t) n), expected ((size_t) n), actual ((size_t) n);
                        for (size_t i = 0; i < (size_t) n; ++i)
                            delayed[i] = stretch[i + 1] + fraction * (stretch[i] - stretch[i + 1]);

                        written.processRms (writtenDetector, delayed.data(), expected.data(), n);
                        reading.processDelayedRms (readingDetector, stretch, fraction, actual.data(), n);

                        ASSERT_EQ (expected, actual) << "block at " << start;
                        ASSERT_EQ (writtenDetector.mean, readingDetector.mean);
                        ASSERT_EQ (written.getEnvelope(), reading.getEnvelope());
                        start += n;
                    }
                }
}
