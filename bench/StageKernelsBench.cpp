// The step stage's one-shot phases in closed form beside the running sum they replaced
// (tests/dsp/modulation/reference), per 512 samples in the processor's 64-sample pieces.

#include "tests/dsp/modulation/reference/OneShotPhasesReference.h"
#include "dsp/modulation/StepStage.h"

#include <array>
#include <benchmark/benchmark.h>

namespace
{
/** A stage of about a step at 8 steps per second and 48 kHz, started again when it ends. */
void fastStagePhases (benchmark::State& state)
{
    std::array<float, 512> out {};
    double steps = 0.0;

    for (auto _ : state)
    {
        for (size_t i = 0; i < out.size(); i += 64, steps += 64.0)
        {
            if (steps * 8.0 / 48000.0 >= 0.9999)
                steps = 0.0;

            oneShotPhases (0.0, 8.0 / 48000.0, 0.9999f, steps, out.data() + i, 64);
        }

        benchmark::DoNotOptimize (out.data());
    }
}

void referenceStagePhases (benchmark::State& state)
{
    std::array<float, 512> out {};
    double phase = 0.0;

    for (auto _ : state)
    {
        for (size_t i = 0; i < out.size(); i += 64)
            phase = referenceOneShotPhases (phase >= 0.9999f ? 0.0 : phase, 8.0 / 48000.0, 0.9999f, out.data() + i, 64);

        benchmark::DoNotOptimize (out.data());
    }
}
} // namespace

BENCHMARK (fastStagePhases)->Name ("oneShotPhases/fast");
BENCHMARK (referenceStagePhases)->Name ("oneShotPhases/reference");
