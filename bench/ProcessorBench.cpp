#include "core/KWCorvelAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;

// Runs random stereo blocks through a prepared processor and reports the real-time factor
// (audio seconds per CPU second).
void runBlocks (benchmark::State& state, KWCorvelAudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer (3, benchBlockSize);
    juce::MidiBuffer midi;
    juce::Random random (1);

    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < benchBlockSize; ++i)
                buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.counters["realtime_factor"] = benchmark::Counter (
        static_cast<double> (benchBlockSize) / benchSampleRate, benchmark::Counter::kIsIterationInvariantRate);
}

void prepare (KWCorvelAudioProcessor& processor)
{
    processor.setRateAndBufferSizeDetails (benchSampleRate, benchBlockSize);
    processor.prepareToPlay (benchSampleRate, benchBlockSize);
}

// Default state, 48 kHz, 512-sample stereo blocks.
void processBlockDefaultState (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    KWCorvelAudioProcessor processor;
    prepare (processor);
    runBlocks (state, processor);
}

// The same with eight LFOs in the rack (mixed shapes, synced and free, smoothed, saturated,
// one rate-modulated), each modulating a parameter of the state-variable filter.
void processBlockEightLfosOnTheFilter (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    KWCorvelAudioProcessor processor;

    processor.modmain.setProperty ("M_Z0_b0", "MOD:10 20 30 40 50 60 70 80", nullptr);
    for (int unit = 0; unit < 8; ++unit)
    {
        const juce::String prefix = "M_A" + juce::String (unit) + "_";
        processor.modmain.setProperty (prefix + "g0", unit, nullptr);
        processor.modmain.setProperty (prefix + "k0", 0.2 + 0.1 * unit, nullptr);
    }
    processor.modmain.setProperty ("M_A1_h0", 1, nullptr);
    processor.modmain.setProperty ("M_A2_n0", 0.4, nullptr);
    processor.modmain.setProperty ("M_A3_f0", 1, nullptr);
    processor.modmain.setProperty ("M_A4_c0", 1, nullptr);
    processor.modmain.setProperty ("M_A5_k1", 1, nullptr);
    processor.modmain.setProperty ("M_A5_k2", 0.5, nullptr);

    // Cutoff, resonance, morph, drive, offset and smoothing, then the filter's pan and level.
    const char* targets[] { "A1_a", "A1_b", "A1_c", "A1_d", "A1_e", "A1_f", "A0_c", "A0_d" };
    for (int unit = 0; unit < 8; ++unit)
    {
        processor.filtermain.setProperty (juce::String (targets[unit]) + "1", unit + 1, nullptr);
        processor.filtermain.setProperty (juce::String (targets[unit]) + "2", 0.4, nullptr);
    }

    prepare (processor);
    runBlocks (state, processor);
}
} // namespace

BENCHMARK (processBlockDefaultState);
BENCHMARK (processBlockEightLfosOnTheFilter);

int main (int argc, char** argv)
{
    // Benchmarks never touch the real settings file.
    const auto sandbox = juce::File::createTempFile ("kwcorvel-bench");
    PluginSettingState::overrideLocations (sandbox.getChildFile ("settings.ini"), sandbox.getChildFile ("Documents"));

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sandbox.deleteRecursively();
    return 0;
}
