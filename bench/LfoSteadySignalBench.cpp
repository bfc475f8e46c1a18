// The LFO's signal at a steady rate shaped as its phases are made, against the phase ramp
// writing them and the signal's pass reading them back: per 512 samples in the processor's
// 64-sample pieces, the time of each and the fused one's share of the other's.

#include "dsp/common/LinearTable.h"
#include "dsp/common/PhaseRamp.h"
#include "dsp/common/ShapeTables.h"
#include "dsp/modulation/LfoSignal.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace
{
constexpr int benchBlockSize = 512;
constexpr int pieceLength = 64;

struct Case
{
    int waveform;
    bool invert, squared, saturate;
};

// The sine, an inverted ramp, a saturated bent ramp and three steps, and the squared rise.
constexpr Case cases[] { { 0, false, false, false }, { 2, true, false, false }, { 4, false, false, true },
                         { 6, false, false, true }, { 3, false, true, false } };

void lfoSteadySignalAgainstWrittenPhases (benchmark::State& state)
{
    const auto& c = cases[static_cast<size_t> (state.range (0))];
    LinearTable table;
    table.initialise ([] (float x) { return saturationCurve (x); }, -1.0f, 1.0f, 128);
    const LfoSignalShape shape { c.waveform, c.invert, c.squared, c.saturate ? &table : nullptr, 0.1f };

    PhaseRamp fused, written;
    for (auto* ramp : { &fused, &written })
    {
        ramp->prepare ({ 48000.0, benchBlockSize, 1 });
        ramp->rateRamp.setCurrentAndTargetValue (2.0f / 48000.0f);
    }

    std::vector<float> work (8 * benchBlockSize);
    double fusedSeconds = 0.0, writtenSeconds = 0.0;
    const auto run = [&] (auto&& piece)
    {
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < work.size(); i += pieceLength)
            piece (work.data() + i);
        benchmark::DoNotOptimize (work.data());
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    };

    for (auto _ : state)
    {
        writtenSeconds += run ([&] (float* s)
        {
            float* channels[] { s };
            written.process (juce::dsp::AudioBlock<float> (channels, 1, pieceLength), pieceLength);
            shapeLfoSignal (s, pieceLength, shape);
        });
        fusedSeconds += run ([&] (float* s) { shapeSteadyLfoSignal (fused, s, pieceLength, shape); });
    }

    const double blocks = static_cast<double> (state.iterations()) * static_cast<double> (work.size()) / benchBlockSize;
    state.counters["fused_us"] = fusedSeconds / blocks * 1.0e6;
    state.counters["written_us"] = writtenSeconds / blocks * 1.0e6;
    state.counters["fused_over_written"] = writtenSeconds > 0.0 ? fusedSeconds / writtenSeconds : 0.0;
}
} // namespace

BENCHMARK (lfoSteadySignalAgainstWrittenPhases)->DenseRange (0, 4);
