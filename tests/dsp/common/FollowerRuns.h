#pragma once

#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/ShapeTables.h"
#include "tests/dsp/common/FollowerSignals.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

/** The detector against a reference of it, block by block. */
namespace FollowerRuns
{
struct Settings
{
    float attack, release, gainDb, coefficient;
};

/** Runs the follower and a reference of its detector side by side over the signal in blocks of
    the lengths given in turn, each block on the next settings, and returns both outputs. */
struct Run
{
    std::vector<float> expected, actual;
    float worstMean = 0.0f, worstEnvelope = 0.0f; // the states' largest relative difference
};

using Reference = void (*) (RmsDetector&, float&, const float*, float*, int, float, float, float) noexcept;

inline Run runBoth (Reference reference, double rate, const std::vector<float>& samples, const std::vector<int>& blocks,
                    const std::vector<Settings>& settings, int settingsEvery)
{
    EnvelopeFollower fast;
    fast.prepare ({ rate, 512, 1 });
    RmsDetector fastDetector, referenceDetector;
    float referenceEnvelope = 0.0f;
    Run run { std::vector<float> (samples.size()), std::vector<float> (samples.size()) };
    const int length = static_cast<int> (samples.size());

    const auto relative = [] (float a, float b)
    { return std::abs (a - b) / juce::jmax (std::abs (a), 1.0e-6f); };

    for (int start = 0, b = 0; start < length; ++b)
    {
        const int n = juce::jmin (blocks[(size_t) b % blocks.size()], length - start);
        const auto& set = settings[(size_t) (b / settingsEvery) % settings.size()];
        fastDetector.coefficient = referenceDetector.coefficient = set.coefficient;
        fast.setAttack (set.attack);
        fast.setRelease (set.release);
        fast.setInputGainDb (set.gainDb);

        reference (referenceDetector, referenceEnvelope, samples.data() + start, run.expected.data() + start, n,
                            fast.getInputGain(), fast.getAttackCoefficient(), fast.getReleaseCoefficient());
        fast.processRms (fastDetector, samples.data() + start, run.actual.data() + start, n);

        run.worstMean = juce::jmax (run.worstMean, relative (referenceDetector.mean, fastDetector.mean));
        run.worstEnvelope = juce::jmax (run.worstEnvelope, relative (referenceEnvelope, fast.getEnvelope()));
        start += n;
    }

    return run;
}


/** The detector against the reference over the short runs at each rate, in blocks down to 1
    and odd (the tails past the last eight), each two blocks on the next settings: within
    -100 dB of it over each run and -80 dB at the peak, and the caller's checks of the run. */
template <typename Check>
void checkShortRuns (Reference reference, const std::vector<Settings>& settings, Check&& check)
{
    constexpr int length = 12000;
    const std::vector<int> blocks { 64, 1, 61, 3, 200, 7, 512, 2, 39, 8, 64, 64 };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& [name, samples] : FollowerSignals::shortRuns (rate, length))
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, " + name);
            const auto run = runBoth (reference, rate, samples, blocks, settings, 2);
            EXPECT_LT (KernelSignals::errorDb (run.expected, run.actual), -100.0);
            EXPECT_LT (KernelSignals::peakErrorDb (run.expected, run.actual), -80.0);
            check (run);
        }
}
} // namespace FollowerRuns
