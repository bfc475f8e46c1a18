// The envelope unit's detector in lanes (argument 0) against the fused pass it replaced, one
// sample at a time (1): the unit's pieces of 64 samples at 48 kHz over noise and over a
// sine, at the full rack's settings of the first unit and at a slow release, past the
// longest the lanes take, where both step alike (argument 2: the input, 0 noise or 1 sine).

#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/ShapeTables.h"
#include "tests/dsp/modulation/reference/FollowerRmsReference.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <array>
#include <benchmark/benchmark.h>

namespace
{
constexpr int pieceLength = 64;

void followerLanes (benchmark::State& state)
{
    const bool lanes = state.range (0) == 0;
    const bool slow = state.range (1) == 1;
    const auto input = state.range (2) == 0 ? KernelSignals::noise (pieceLength * 64, 9, -1.0f, 1.0f)
                                            : KernelSignals::sine (48000.0, 220.0, pieceLength * 64, 0.8f);
    std::array<float, pieceLength> output {};

    EnvelopeFollower follower;
    follower.prepare ({ 48000.0, 512, 1 });
    follower.setAttack (0.0001f);
    follower.setRelease (slow ? 0.5f : 0.05f);
    follower.setInputGainDb (4.8f);
    RmsDetector detector { 1.0f - std::exp (-1.0f / 1000.0f), 0.0f };
    float envelope = 0.0f;

    for (auto _ : state)
    {
        for (size_t i = 0; i < input.size(); i += pieceLength)
        {
            if (lanes)
                follower.processRms (detector, input.data() + i, output.data(), pieceLength);
            else
                referenceFollowRms (detector, envelope, input.data() + i, output.data(), pieceLength,
                                    follower.getInputGain(), follower.getAttackCoefficient(),
                                    follower.getReleaseCoefficient());
            benchmark::DoNotOptimize (output.data());
        }
    }
}
} // namespace

BENCHMARK (followerLanes)->ArgsProduct ({ { 0, 1 }, { 0, 1 }, { 0, 1 } });
