/*
 * Follows a signal's RMS level eight samples at a time, in two passes. The first writes the scaled
 * root of the running mean square to output; the second reads those levels back and overwrites
 * them with the envelope, so the order matters. Both entry points share followRmsInLanes, and
 * their flag decides whether a group that changes direction is kept in part or stepped whole.
 */
#include "tests/dsp/modulation/reference/FollowerGapLanesReference.h"
#include "tests/dsp/modulation/reference/FollowerLaneSteps.h"

#include <array>
#include <cmath>

using namespace FollowerLaneSteps;

namespace
{
// A coefficient's powers as the lanes take them.
struct Powers
{
    explicit Powers (float a) : row (powersOf (a, rest)) {}

    // 0 in the low half, a to a^4 in the high one.
    float upper (size_t j) const { return j < 4 ? 0.0f : row[j - 4]; }

    // s a^8 plus the eighth sample's own part.
    float carry (float s, float last) const { return s * row[7] + (s * rest + last); }

    // What a^8 loses when rounded to float; carry adds it back so that the loss does not build up
    // from group to group.
    float rest = 0.0f;
    Eight row {};
};

// Eight steps of one coefficient from env over the levels x as gaps, and whether the envelope
// before each is below its level.
struct GapSteps
{
    // The distance to the level obeys gap[j] = a * (gap[j-1] + x[j-1] - x[j]), a linear recursion
    // that can be scanned. With a = 0.5, env = 1 and levels 0 then 0.4, gap is 1, g[1] is -0.2,
    // and y comes to 0.5, then 0.25 - 0.2 + 0.4 = 0.45.
    GapSteps (const Powers& c, float env, const float* x) : gap (env - x[0])
    {
        Eight g {};
        for (size_t j = 0; j < 8; ++j)
            g[j] = c.row[0] * (x[j == 0 ? 0 : j - 1] - x[j]);
        scanHalves (g, c.row[0], c.row[1]);
        const float middle = g[3];
        for (size_t j = 0; j < 8; ++j)
        {
            onto[j] = g[j] + middle * c.upper (j) + x[j];
            y[j] = gap * c.row[j] + onto[j];
            below[j] = (j == 0 ? env : y[j - 1]) < x[j];
        }
    }

    // The lanes kept from the first while below[j] is as given.
    int keptWhile (bool side) const
    {
        // Lanes from the first change of side onwards used the wrong coefficient, so the count
        // stops there.
        int k = 0;
        while (k < 8 && below[(size_t) k] == side)
            ++k;
        return k;
    }

    float gap;
    Eight onto {}, y {};
    std::array<bool, 8> below {};
};

void followRmsInLanes (RmsDetector& detector, float& envelope, const float* input, float* output, int n,
                       float gain, float attack, float release, bool attackLanes)
{
    const float weight = detector.coefficient, keep = 1.0f - weight;
    const Powers k (keep), r (release), a (attack);
    const bool attackInLanes = attackLanes && attack <= std::exp (-1.0f / 1200.0f);
    float mean = detector.mean;
    int i = 0;

    for (; i + 8 <= n; i += 8)
    {
        Eight t = scannedSquares (input + i, weight, k.row);
        const float middle = t[3];
        for (size_t j = 0; j < 8; ++j)
            t[j] += middle * k.upper (j);
        for (size_t j = 0; j < 8; ++j)
            output[i + (int) j] = gain * std::sqrt (t[j] + mean * k.row[j]);
        mean = k.carry (mean, t[7]);
    }

    mean = meanSquareSteps (input, output, i, n, mean, weight, gain);

    float env = envelope;
    i = 0;

    for (; i + 8 <= n; i += 8)
    {
        float* x = output + i;
        const bool rising = attackInLanes && env < x[0];
        const GapSteps steps (rising ? a : r, env, x);
        // When the attack has no lanes, a rising start makes below[0] true while rising is false,
        // so none are kept and all eight are stepped.
        const int kept = attackLanes ? steps.keptWhile (rising) : (steps.keptWhile (false) == 8 ? 8 : 0);

        if (kept == 8)
        {
            for (size_t j = 0; j < 7; ++j)
                x[j] = steps.y[j];
            x[7] = env = (rising ? a : r).carry (steps.gap, steps.onto[7]);
            continue;
        }

        for (int j = 0; j < kept; ++j)
            x[j] = env = steps.y[(size_t) j];

        // These x[j] still hold levels, as only the kept lanes were overwritten.
        for (int j = kept; j < 8; ++j)
            x[j] = env = attackOrRelease (env, x[j], attack, release);
    }

    followStepsAndKeep (detector, envelope, output, i, n, mean, env, attack, release);
}
} // namespace

void referenceFollowRmsReleaseLanes (RmsDetector& detector, float& envelope, const float* input, float* output, int n,
                                     float gain, float attack, float release) noexcept
{
    followRmsInLanes (detector, envelope, input, output, n, gain, attack, release, false);
}

void referenceFollowRmsGapLanes (RmsDetector& detector, float& envelope, const float* input, float* output, int n,
                                 float gain, float attack, float release) noexcept
{
    followRmsInLanes (detector, envelope, input, output, n, gain, attack, release, true);
}
