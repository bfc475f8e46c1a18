#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/ShapeTables.h"
#include "tests/dsp/modulation/reference/FollowerRmsReference.h"
#include "tests/dsp/common/FollowerSignals.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <gtest/gtest.h>

using namespace KernelSignals;

namespace
{
struct Settings
{
    float attack, release, gainDb, coefficient;
};

/** Runs the follower in lanes and its reference side by side over the signal in blocks of
    the lengths given in turn, each block on the next settings, and returns both outputs. */
struct Run
{
    std::vector<float> expected, actual;
    float worstMean = 0.0f, worstEnvelope = 0.0f; // the states' largest relative difference
};

Run runBoth (double rate, const std::vector<float>& samples, const std::vector<int>& blocks,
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

        referenceFollowRms (referenceDetector, referenceEnvelope, samples.data() + start, run.expected.data() + start, n,
                            fast.getInputGain(), fast.getAttackCoefficient(), fast.getReleaseCoefficient());
        fast.processRms (fastDetector, samples.data() + start, run.actual.data() + start, n);

        run.worstMean = juce::jmax (run.worstMean, relative (referenceDetector.mean, fastDetector.mean));
        run.worstEnvelope = juce::jmax (run.worstEnvelope, relative (referenceEnvelope, fast.getEnvelope()));
        start += n;
    }

    return run;
}

/** The detector's two recursions run in doubles on the follower's coefficients. */
std::vector<float> exactRecursion (double rate, const std::vector<float>& samples, const Settings& set)
{
    EnvelopeFollower follower;
    follower.prepare ({ rate, 64, 1 });
    follower.setAttack (set.attack);
    follower.setRelease (set.release);
    follower.setInputGainDb (set.gainDb);
    const double weight = set.coefficient, keep = 1.0 - weight, gain = follower.getInputGain();
    const double attack = follower.getAttackCoefficient(), release = follower.getReleaseCoefficient();
    std::vector<float> exact (samples.size());
    double mean = 0.0, envelope = 0.0;

    for (size_t i = 0; i < samples.size(); ++i)
    {
        mean = weight * samples[i] * samples[i] + keep * mean;
        const double level = gain * std::sqrt (mean);
        envelope = (envelope < level ? attack : release) * (envelope - level) + level;
        exact[i] = static_cast<float> (envelope);
    }

    return exact;
}
} // namespace

TEST (EnvelopeFollowerLanes, FollowsTheSampleBySampleDetectorWhileTheSettingsMove)
{
    // The mean square's scan, the release's scan and the samples that rise taken one at a
    // time, against the detector stepped one sample at a time: over levels from quiet to
    // loud, attack and release crossing each other, gains up, down and muted, detector
    // coefficients from none to the whole new square, and blocks down to 1 and odd (the
    // tails past the last eight), at each rate. A wrong power, lane or state fails it.
    const float engine = 1.0f - std::exp (-1.0f / 1000.0f);
    const std::vector<Settings> settings {
        { 0.0001f, 0.5f, 0.0f, engine }, { 0.002f, 0.0001f, 6.0f, engine }, { 0.5f, 0.005f, -24.0f, 0.02f },
        { 0.0f, 1.0f, 24.0f, 1.0f },     { 0.3f, 0.3f, -100.0f, engine },   { 1.0f, 0.05f, -3.5f, 0.0f },
        { 0.05f, 0.002f, 12.0f, 1.0e-5f }, { 0.0001f, 2.0f, 4.8f, engine },
    };
    constexpr int length = 12000;
    const std::vector<int> blocks { 64, 1, 61, 3, 200, 7, 512, 2, 39, 8, 64, 64 };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        const std::vector<std::pair<std::string, std::vector<float>>> inputs {
            { "noise", noise (length, 32, -1.0f, 1.0f) },
            { "sines", sine (rate, 440.0, length, 0.8f) },
            { "low sine", sine (rate, 31.0, length, 0.5f) },
            { "steps", steppedPhases (length, 33) },
            { "loud noise", noise (length, 31, -1000.0f, 1000.0f) },
            { "fading sine", FollowerSignals::fadingSine (rate, length) },
        };

        for (const auto& [name, samples] : inputs)
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, " + name);
            const auto run = runBoth (rate, samples, blocks, settings, 2);
            EXPECT_LT (errorDb (run.expected, run.actual), -100.0);
            EXPECT_LT (peakErrorDb (run.expected, run.actual), -80.0);
            EXPECT_LT (run.worstMean, 1.0e-4f);
            EXPECT_LT (run.worstEnvelope, 1.0e-4f);
        }
    }
}

TEST (EnvelopeFollowerLanes, StaysWithTheRecursionOverMinutes)
{
    // Three minutes at 48 kHz in the rack's pieces of 64, over noise whose level swells and
    // falls, at releases from the rack's to the knob's longest: the scans' carried states
    // must not drift, so the last minute is held as well as the whole. Up to a fifth of a
    // second they keep to the sample-by-sample steps; at a second the steps' own roundings
    // stray from the exact recursion by about -97 dB, so there the scans, whose decay is
    // carried to a double's precision, are held to the recursion run in doubles instead, and
    // must be no further from it than the steps are.
    const double rate = 48000.0;
    const int length = static_cast<int> (rate) * 180;
    const auto samples = FollowerSignals::swellingNoise (length, 41);
    const float engine = 1.0f - std::exp (-1.0f / 1000.0f);
    const auto lastMinute = [rate] (const std::vector<float>& v)
    { return std::vector<float> (v.end() - static_cast<long> (rate) * 60, v.end()); };

    for (float release : { 0.015f, 0.045f, 0.2f, 1.0f })
    {
        SCOPED_TRACE ("release " + std::to_string (release));
        const Settings setting { 0.0001f, release, 4.8f, engine };
        const auto run = runBoth (rate, samples, { 64 }, { setting }, 1);
        const auto exact = exactRecursion (rate, samples, setting);

        EXPECT_LT (errorDb (exact, run.actual), -100.0);
        EXPECT_LE (errorDb (exact, run.actual), errorDb (exact, run.expected));
        EXPECT_LT (errorDb (lastMinute (exact), lastMinute (run.actual)), -100.0);

        if (release <= 0.2f)
        {
            EXPECT_LT (errorDb (run.expected, run.actual), -100.0);
            EXPECT_LT (errorDb (lastMinute (run.expected), lastMinute (run.actual)), -100.0);
            EXPECT_LT (run.worstMean, 1.0e-4f);
            EXPECT_LT (run.worstEnvelope, 1.0e-4f);
        }
    }
}
