/*
 * Times one modulationOffset call per iteration, on a bus whose channel c holds the constant 0.01
 * * c, so channel 17 carries 0.17 throughout and the sources differ from one another.
 */
#include "dsp/common/ModAmountCurves.h"

#include <benchmark/benchmark.h>

namespace
{
// One modulated parameter's per-block offset: two active slots read from a 56-channel bus.
void modulationOffsetTwoSlots (benchmark::State& state)
{
    juce::SharedResourcePointer<ModAmountCurves> curves;
    juce::AudioBuffer<float> storage (56, 512);
    for (int c = 0; c < 56; ++c)
        juce::FloatVectorOperations::fill (storage.getWritePointer (c), 0.01f * static_cast<float> (c), 512);

    // The block only refers to the samples in storage, so storage must outlive it.
    const juce::dsp::AudioBlock<float> bus (storage);
    ModulatedParam param { 0.5f };
    param.setFromIdSuffix ("x1", 3.0f);
    param.setFromIdSuffix ("x2", -0.4f);
    param.setFromIdSuffix ("x3", 17.0f);
    param.setFromIdSuffix ("x4", 0.7f);

    float result = 0.0f;
    for (auto _ : state)
    {
        modulationOffset (*curves, result, bus, param, 512, 128, 2, 0);
        benchmark::DoNotOptimize (result);
    }
}
} // namespace

BENCHMARK (modulationOffsetTwoSlots);
