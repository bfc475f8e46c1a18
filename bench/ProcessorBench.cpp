#include "core/KWCorvelAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;

// Default state, 48 kHz, 512-sample stereo blocks; reports audio seconds per CPU second.
void processBlockDefaultState (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    KWCorvelAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (benchSampleRate, benchBlockSize);
    processor.prepareToPlay (benchSampleRate, benchBlockSize);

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
} // namespace

BENCHMARK (processBlockDefaultState);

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
