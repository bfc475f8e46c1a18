#include "core/KWCorvelAudioProcessor.h"
#include "tests/dsp/modulation/FullModRack.h"
#include "tests/support/FakePlayHead.h"

#include <benchmark/benchmark.h>
#include <iostream>
#include <juce_events/juce_events.h>
#include <map>

namespace
{
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;

// Runs random stereo blocks through a prepared processor and reports the real-time factor
// (audio seconds per CPU second). A play head, when given, moves on with every block. The
// noise is made before the timing starts; each block copies the next of a few in.
void runBlocks (benchmark::State& state, KWCorvelAudioProcessor& processor, FakePlayHead* playHead = nullptr)
{
    constexpr int numNoiseBlocks = 16;
    juce::AudioBuffer<float> buffer (3, benchBlockSize);
    juce::AudioBuffer<float> noise (2, numNoiseBlocks * benchBlockSize);
    juce::MidiBuffer midi;
    juce::Random random (1);

    // The side chain (read only) holds one block of quieter noise throughout.
    for (int i = 0; i < benchBlockSize; ++i)
        buffer.setSample (2, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

    int next = 0;

    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, noise, channel, next * benchBlockSize, benchBlockSize);

        next = (next + 1) % numNoiseBlocks;
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));

        if (playHead != nullptr)
            playHead->advance (benchBlockSize, benchSampleRate);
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

// Every modulation unit in the rack, each of the ten kinds set away from its defaults and
// each unit modulating the filter or another unit, the control sequencer gating them and
// the host playing round a loop. Besides the real-time factor it reports the time per
// block divided among the units.
void processBlockFullModulationRack (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    KWCorvelAudioProcessor processor;
    FakePlayHead playHead;
    FullModRack::playRoundALoop (processor, playHead);

    FullModRack::configure (processor);
    prepare (processor);
    runBlocks (state, processor, &playHead);

    const auto numUnits = static_cast<double> (FullModRack::unitIndexes().size());
    state.counters["units"] = numUnits;
    state.counters["time_per_unit"] = benchmark::Counter (
        numUnits, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/** The console report (without colours, as it mostly goes to logs), and after it what the
    full rack costs above the default state: per block and per unit. With repetitions the
    medians are compared. */
class RackCostReporter : public benchmark::ConsoleReporter
{
public:
    RackCostReporter() : ConsoleReporter (OO_Tabular) {}

    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
        {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && ! median))
                continue;

            cpuTimes[run.run_name.function_name] = run.GetAdjustedCPUTime()
                                                   / benchmark::GetTimeUnitMultiplier (run.time_unit);
            if (auto units = run.counters.find ("units"); units != run.counters.end())
                numUnits = units->second.value;
        }

        ConsoleReporter::ReportRuns (runs);
    }

    void printRackCost() const
    {
        const auto base = cpuTimes.find ("processBlockDefaultState");
        const auto full = cpuTimes.find ("processBlockFullModulationRack");
        if (base == cpuTimes.end() || full == cpuTimes.end() || numUnits <= 0.0)
            return;

        const double extra = full->second - base->second;
        std::cout << "Full modulation rack (" << numUnits << " units) above the default state: "
                  << extra * 1.0e6 << " us per " << benchBlockSize << "-sample block, "
                  << extra * 1.0e6 / numUnits << " us per unit, "
                  << 100.0 * extra / numUnits / (benchBlockSize / benchSampleRate)
                  << " % of real time per unit" << std::endl;
    }

private:
    std::map<std::string, double> cpuTimes;   // seconds per block
    double numUnits = 0.0;
};
} // namespace

BENCHMARK (processBlockDefaultState);
BENCHMARK (processBlockEightLfosOnTheFilter);
BENCHMARK (processBlockFullModulationRack);

int main (int argc, char** argv)
{
    // Benchmarks never touch the real settings file.
    const auto sandbox = juce::File::createTempFile ("kwcorvel-bench");
    PluginSettingState::overrideLocations (sandbox.getChildFile ("settings.ini"), sandbox.getChildFile ("Documents"));

    benchmark::Initialize (&argc, argv);
    RackCostReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printRackCost();
    benchmark::Shutdown();
    sandbox.deleteRecursively();
    return 0;
}
