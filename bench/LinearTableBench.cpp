// The block read of a linear-interpolated table (a step's contour, shared curve 9, 128 points)
// in the processor's 64-sample pieces, over inputs whose eight-sample runs seldom share an
// interval: a 100 Hz phase, which mostly straddles one or two points, and noise over the whole
// range, which lies apart (ModulationKernelsBench times the slow phase that shares them).

#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "dsp/common/ShapeTables.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace
{
void readTable (benchmark::State& state, const std::vector<float>& input)
{
    juce::SharedResourcePointer<ShapeTables> shapes;
    std::vector<float> output (input.size());
    for (auto _ : state)
    {
        for (size_t i = 0; i < input.size(); i += 64)
            shapes->blockTables[9].process (input.data() + i, output.data() + i, 64, 0.8f);
        benchmark::DoNotOptimize (output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (input.size()) / 512);
}

void tableReadFastPhase (benchmark::State& state) { readTable (state, KernelSignals::movingPhases (48000.0, 100.0, 4096)); }
void tableReadNoise (benchmark::State& state) { readTable (state, KernelSignals::noise (4096, 3)); }
} // namespace

BENCHMARK (tableReadFastPhase);
BENCHMARK (tableReadNoise);
