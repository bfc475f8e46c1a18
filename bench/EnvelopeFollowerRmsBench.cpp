// The envelope follower's detector pass in lanes (argument 0) against the mean-square pass in
// place followed by the follower's pass that it replaced (1): the envelope unit's detector
// settings at 48 kHz over noise, 64 pieces of 39 samples a run (the unit's pieces in the
// full rack average about that length).

#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/ShapeTables.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <array>
#include <benchmark/benchmark.h>

namespace
{
constexpr int pieceLength = 39;

void followerRms (benchmark::State& state)
{
    const bool fused = state.range (0) == 0;
    const auto input = KernelSignals::noise (pieceLength * 64, 9, -1.0f, 1.0f);
    std::vector<float> work (input.size());
    std::array<float, pieceLength> output {};

    EnvelopeFollower follower;
    follower.prepare ({ 48000.0, 512, 1 });
    follower.setAttack (0.002f);
    follower.setRelease (0.05f);
    follower.setInputGainDb (6.0f);
    RmsDetector detector { 1.0f - std::exp (-1.0f / 1000.0f), 0.0f };

    for (auto _ : state)
    {
        std::copy (input.begin(), input.end(), work.begin());
        for (size_t i = 0; i < work.size(); i += pieceLength)
        {
            auto* piece = work.data() + i;
            if (fused)
            {
                follower.processRms (detector, piece, output.data(), pieceLength);
            }
            else
            {
                rmsEnvelope (detector, piece, pieceLength);
                follower.process (piece, output.data(), pieceLength);
            }
        }
        benchmark::DoNotOptimize (output.data());
    }
}
} // namespace

BENCHMARK (followerRms)->Arg (0)->Arg (1);
