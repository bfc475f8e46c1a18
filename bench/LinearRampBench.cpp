// A moving gain's values in the processor's 64-sample pieces, its target changing every piece
// as a modulated level's does: LinearRamp's checked eight-at-a-step fill against the
// framework's ramp stepped sample by sample, which gives the same values.

#include "dsp/common/LinearRamp.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace
{
constexpr int pieces = 64;
constexpr size_t pieceLength = 64;

// A target for each piece, swept between 0.1 and 0.9 so the values cross binades.
float targetOf (int piece)
{
    return 0.5f + 0.4f * static_cast<float> (std::sin (0.05 * piece));
}

template <typename Ramp, typename Fill>
void fillPieces (benchmark::State& state, Fill&& fill)
{
    std::vector<float> gains (pieceLength);
    Ramp ramp (0.5f);
    ramp.reset (220); // 5 ms at 44.1 kHz

    for (auto _ : state)
    {
        for (int piece = 0; piece < pieces; ++piece)
        {
            ramp.setTargetValue (targetOf (piece));
            fill (ramp, gains.data());
            benchmark::DoNotOptimize (gains.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed (state.iterations() * pieces);
}

void rampFillChecked (benchmark::State& state)
{
    fillPieces<LinearRamp> (state, [] (LinearRamp& ramp, float* gains) { ramp.fill (gains, pieceLength); });
}

void rampFillFrameworkSerial (benchmark::State& state)
{
    fillPieces<juce::SmoothedValue<float>> (state, [] (juce::SmoothedValue<float>& ramp, float* gains)
    {
        // On a copy, as RampedGain::fillRamp steps it, so its state stays in registers.
        auto moving = ramp;
        for (size_t i = 0; i < pieceLength; ++i)
            gains[i] = moving.getNextValue();
        ramp = moving;
    });
}
} // namespace

BENCHMARK (rampFillChecked);
BENCHMARK (rampFillFrameworkSerial);
