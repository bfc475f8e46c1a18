// The envelope follower's recursion against its plain step (tests/dsp/modulation/reference),
// per 512 samples in the processor's 64-sample pieces, over raw noise (the select flips
// often) and over a detector's smooth level (it seldom flips).

#include "tests/dsp/modulation/reference/FollowerReference.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/ShapeTables.h"

#include <benchmark/benchmark.h>

namespace
{
// Must divide length exactly, as the loops below always pass a full piece: 4096 / 64 gives 64
// pieces with none running past the end.
constexpr int pieceLength = 64;
constexpr int blocks = 8;
constexpr int length = blocks * 512;

// Kind 1 runs the noise through the detector in place, so the returned buffer holds the levels
// instead of the raw samples.
std::vector<float> followerInput (int kind)
{
    auto input = KernelSignals::noise (length, 8, -1.0f, 1.0f);
    if (kind == 1)
    {
        RmsDetector detector { 0.001f, 0.0f };
        rmsEnvelope (detector, input.data(), length);
    }
    return input;
}

// Shared by both benchmarks so that they run with identical gain and coefficients. The 6 dB input
// gain is a factor of about 2.
EnvelopeFollower preparedFollower()
{
    EnvelopeFollower follower;
    follower.prepare ({ 48000.0, 512, 1 });
    follower.setAttack (0.002f);
    follower.setRelease (0.05f);
    follower.setInputGainDb (6.0f);
    return follower;
}

void envelopeFollowerFast (benchmark::State& state)
{
    const auto input = followerInput (static_cast<int> (state.range (0)));
    std::vector<float> output (length);
    auto follower = preparedFollower();

    for (auto _ : state)
    {
        // The follower is not reset between iterations, so each pass over the input starts from
        // the envelope the last one ended with.
        for (int i = 0; i < length; i += pieceLength)
            follower.process (input.data() + i, output.data() + i, pieceLength);
        benchmark::DoNotOptimize (output.data());
    }

    // One item is a 512-sample block. An iteration covers 8 of them, so divide its time by 8 for
    // the cost per block.
    state.SetItemsProcessed (state.iterations() * blocks);
}

void envelopeFollowerReference (benchmark::State& state)
{
    const auto input = followerInput (static_cast<int> (state.range (0)));
    std::vector<float> output (length);
    const auto follower = preparedFollower();
    // The reference step keeps no state of its own: the envelope it returns is passed back in for
    // the next piece, and lives outside the loop to carry over between iterations as the
    // follower's does.
    float envelope = 0.0f;

    for (auto _ : state)
    {
        for (int i = 0; i < length; i += pieceLength)
            envelope = referenceFollow (input.data() + i, output.data() + i, pieceLength, envelope, follower.getInputGain(),
                                        follower.getAttackCoefficient(), follower.getReleaseCoefficient());
        benchmark::DoNotOptimize (output.data());
    }

    state.SetItemsProcessed (state.iterations() * blocks);
}
} // namespace

BENCHMARK (envelopeFollowerFast)->Arg (0)->Arg (1);
BENCHMARK (envelopeFollowerReference)->Arg (0)->Arg (1);
