#include "base/NumberText.h"
#include "core/KWCorvelAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <juce_events/juce_events.h>
#include <thread>

// What a state load costs where it runs: on a host's thread (decoding everything the engines
// read), on the message thread (the same, then the trees), and in the audio thread's block that
// takes it, against a block that takes none.
namespace
{
constexpr double loadSampleRate = 48000.0;
constexpr int loadBlockSize = 512;

/** Two states to load in turn: the modulation rack full of LFOs on the filter, and the default. */
std::array<juce::MemoryBlock, 2> statesToLoad (KWCorvelAudioProcessor& processor)
{
    std::array<juce::MemoryBlock, 2> states;
    processor.getStateInformation (states[1]);

    auto state = processor.createPresetText ({});
    auto* mod = state.getChildByName ("modmain");
    mod->setAttribute ("M_Z0_b0", "MOD:10 20 30 40 50 60 70 80");
    for (int unit = 0; unit < 8; ++unit)
    {
        const juce::String prefix = "M_A" + juce::String (unit) + "_";
        mod->setAttribute (prefix + "g0", unit);
        mod->setAttribute (prefix + "k0", exactNumberText (0.2 + 0.1 * unit));
    }
    state.getChildByName ("filtermain")->setAttribute ("A1_a1", 1);
    state.getChildByName ("filtermain")->setAttribute ("A1_a2", exactNumberText (0.5));
    juce::AudioProcessor::copyXmlToBinary (state, states[0]);
    return states;
}

/** A prepared processor, the two states and a block to play. */
struct LoadRig
{
    LoadRig()
    {
        processor.setRateAndBufferSizeDetails (loadSampleRate, loadBlockSize);
        processor.prepareToPlay (loadSampleRate, loadBlockSize);
    }

    void load (const juce::MemoryBlock& chunk) { processor.setStateInformation (chunk.getData(), (int) chunk.getSize()); }
    void play() { processor.processBlock (buffer, midi); }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    KWCorvelAudioProcessor processor;
    const std::array<juce::MemoryBlock, 2> states = statesToLoad (processor);
    juce::AudioBuffer<float> buffer { 3, loadBlockSize };
    juce::MidiBuffer midi;
};

// setStateInformation on a thread of the host's own, timed there (the thread's start is not).
void stateLoadOnAHostThread (benchmark::State& state)
{
    LoadRig rig;
    size_t next = 0;

    for (auto _ : state)
    {
        double seconds = 0.0;
        std::thread ([&]
        {
            const auto start = std::chrono::steady_clock::now();
            rig.load (rig.states[next++ % rig.states.size()]);
            seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        }).join();
        state.SetIterationTime (seconds);

        // The audio thread takes it before the next load comes.
        rig.play();
    }
}

// setStateInformation on the message thread: the load, the trees and the handlers.
void stateLoadOnTheMessageThread (benchmark::State& state)
{
    LoadRig rig;
    size_t next = 0;

    for (auto _ : state)
    {
        rig.load (rig.states[next++ % rig.states.size()]);

        state.PauseTiming();
        rig.play();
        state.ResumeTiming();
    }
}

// One block, with a load of the default state waiting for it (argument 1) or none (0).
void blockTakingALoad (benchmark::State& state)
{
    LoadRig rig;

    for (auto _ : state)
    {
        state.PauseTiming();
        if (state.range (0) != 0)
            rig.load (rig.states[1]);
        rig.buffer.clear();
        state.ResumeTiming();

        rig.play();
        benchmark::DoNotOptimize (rig.buffer.getReadPointer (0));
    }
}
} // namespace

BENCHMARK (stateLoadOnAHostThread)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (stateLoadOnTheMessageThread)->Unit (benchmark::kMicrosecond);
// A fixed count: the loads between the timed blocks take a hundred times longer than the blocks.
BENCHMARK (blockTakingALoad)->Arg (0)->Arg (1)->Iterations (300)->Unit (benchmark::kMicrosecond);
