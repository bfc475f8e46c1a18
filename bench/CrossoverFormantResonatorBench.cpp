/*
 * Times three filter engines, each alone, on the same noise, with settings as constructed or
 * rewritten before every block to load the engine heavily. Each benchmark builds a rig that owns
 * the engine and the data it reads; the settings function changes that data, then the rig runs the
 * engine in place over a copy of its input. Both steps lie inside the timed loop, so their cost is
 * counted too.
 */
#include "dsp/effects/FxDataHandler.h"
#include "dsp/filter/FilterEngineData.h"
#include "dsp/filter/Filter_FormantEngine.h"
#include "dsp/filter/Filter_ResonatorEngine.h"
#include "dsp/filter/Filter_XoverEngine.h"
#include "dsp/modulation/GateCtrlSeqData.h"
#include "dsp/modulation/ModDataHandler.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** One engine alone on 512-sample stereo blocks of noise at 48 kHz; settings may change
    before every block. */
template <typename Engine>
struct EngineBenchRig
{
    EngineBenchRig() : bus (56, blockSize), input (2, blockSize), work (2, blockSize)
    {
        // The fixed seed gives each rig the same noise, so times can be compared between engines
        // and runs.
        juce::Random random (1);
        for (int channel = 0; channel < bus.getNumChannels(); ++channel)
            for (int i = 0; i < blockSize; ++i)
                bus.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                input.setSample (channel, i, random.nextFloat() - 0.5f);

        // The block only points into bus, so bus must keep its storage while the engine may read
        // it.
        engine.setModulationBus (juce::dsp::AudioBlock<float> (bus));
        engine.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    }

    void processBlock()
    {
        // The engine writes over its input, so each block starts from a new copy; otherwise the
        // output would be fed back in. With true, the buffer keeps its storage when that is large
        // enough.
        work.makeCopyOf (input, true);
        juce::dsp::AudioBlock<float> block (work);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }

    // Order matters: the data objects take undoManager's address and the engine takes theirs, so
    // the engine is built last and destroyed first.
    juce::UndoManager undoManager;
    FilterEngineData filterData { &undoManager };
    ModDataHandler modData { &undoManager };
    FxDataHandler fxData { &undoManager };
    GateCtrlSeqData gateData { &undoManager };
    juce::AudioBuffer<float> bus, input, work;
    Engine engine { &filterData, &modData, &fxData, &gateData };
};

/** Gives a parameter one active modulation slot on a channel of noise. */
void modulate (ModulatedParam& param, int source)
{
    param.source1 = source;
    param.amount1 = 0.3f;
    param.updateActive();
}

// Drive on every band, Haas delays always gliding, half-wet mixes, crossovers moving every
// block and a band gate fading now and then: every path of the engine at its dearest.
void heaviestCrossover (FilterEngineData& data, int block)
{
    auto& xover = data.xover;
    const bool odd = block % 2 != 0;
    // Both crossovers jump at every block, while the low one stays below the high one.
    xover.lowCross = odd ? 0.2f : 0.4f;
    xover.highCross = odd ? 0.9f : 0.7f;

    for (size_t b = 0; b < xover.bands.size(); ++b)
    {
        auto& band = xover.bands[b];
        band.drive.base = 1.0f;
        band.haas.base = odd ? 0.0f : 1.0f;
        band.mix.base = 0.5f;
        band.pan.base = 0.3f;
        // Band 2, for example, is muted on blocks 2, 18 and 34 and unmuted between them.
        band.mute = block % 16 == (int) b;
        if (block == 0)
            for (auto* param : { &band.drive, &band.level, &band.pan, &band.haas, &band.mix })
                modulate (*param, (int) b + 1);
    }
}

// Every filter morphing, the LFO circling, the longest glide, full resonance, modulated XY.
void heaviestFormant (FilterEngineData& data, int block)
{
    auto& formant = data.formant;
    formant.lfoOn = true;
    formant.freeRate.base = 1.0f;
    formant.glide.base = 1.0f;
    formant.reso.base = 1.0f;

    for (auto& filter : formant.filters)
    {
        filter.morph = true;
        // Climbs from 0 in steps of 0.125 to 0.875, then falls back to 0.
        filter.morphPos.base = (float) (block % 8) / 8.0f;
    }

    if (block == 0)
        for (auto* param : { &formant.x, &formant.y, &formant.depth, &formant.outLevel })
            modulate (*param, 5);
}

// All five resonators at the longest decay, the band-pass input filter, notes moving.
void heaviestResonator (FilterEngineData& data, int block)
{
    auto& settings = data.resonator;
    settings.inFilterOn = true;
    settings.inFilterType = 2;
    settings.inFilterCutoff.base = (float) (block % 4) / 4.0f;
    settings.decay.base = 1.0f;
    settings.colour.base = 0.5f;

    for (size_t k = 0; k < settings.resonators.size(); ++k)
    {
        settings.resonators[k].on = true;
        // Resonator 2, for example, gets 22, 23, 24 and then 22 again.
        settings.resonators[k].note.base = (float) (12 + 5 * (int) k + block % 3);
    }

    if (block == 0)
        for (auto* param : { &settings.decay, &settings.colour, &settings.outLevel })
            modulate (*param, 7);
}

template <typename Engine>
void engineBlock (benchmark::State& state, void (*settings) (FilterEngineData&, int))
{
    EngineBenchRig<Engine> rig;
    int block = 0;

    for (auto _ : state)
    {
        // Null leaves the data as constructed. The count starts at 0 with each new rig, which the
        // settings functions rely on to assign modulation once, on block 0.
        if (settings != nullptr)
            settings (rig.filterData, block++);

        rig.processBlock();
    }

    // One iteration stands for 512 / 48000 s of audio, about 10.7 ms; the flag multiplies it by
    // the iterations and divides by the measured time, so 0.1 ms a block gives about 107.
    state.counters["realtime_factor"] = benchmark::Counter (static_cast<double> (blockSize) / sampleRate,
                                                            benchmark::Counter::kIsIterationInvariantRate);
}

using Settings = void (*) (FilterEngineData&, int);

void crossoverEngine (benchmark::State& state, Settings settings) { engineBlock<Filter_XoverEngine> (state, settings); }
void formantEngine (benchmark::State& state, Settings settings) { engineBlock<Filter_FormantEngine> (state, settings); }
void resonatorEngine (benchmark::State& state, Settings settings) { engineBlock<Filter_ResonatorEngine> (state, settings); }
} // namespace

BENCHMARK_CAPTURE (crossoverEngine, default, nullptr);
BENCHMARK_CAPTURE (crossoverEngine, heaviest, heaviestCrossover);
BENCHMARK_CAPTURE (formantEngine, default, nullptr);
BENCHMARK_CAPTURE (formantEngine, heaviest, heaviestFormant);
BENCHMARK_CAPTURE (resonatorEngine, default, nullptr);
BENCHMARK_CAPTURE (resonatorEngine, heaviest, heaviestResonator);

