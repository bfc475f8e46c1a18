#pragma once

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/filter/FilterEngineData.h"
#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/modulation/ModDataHandler.h"

#include <benchmark/benchmark.h>

constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;

/** Reports audio seconds per CPU second as "realtime_factor". */
inline void reportRealtime (benchmark::State& state)
{
    state.counters["realtime_factor"] = benchmark::Counter (static_cast<double> (benchBlockSize) / benchSampleRate,
                                                            benchmark::Counter::kIsIterationInvariantRate);
}

/** One filter engine alone on 512-sample stereo blocks of noise at 48 kHz, with its own
    data handlers and modulation bus. */
template <typename Engine>
struct FilterEngineBenchRig
{
    FilterEngineBenchRig() : bus (56, benchBlockSize), input (2, benchBlockSize), work (2, benchBlockSize)
    {
        bus.clear();
        juce::Random random (1);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < benchBlockSize; ++i)
                input.setSample (channel, i, random.nextFloat() - 0.5f);

        engine.setModulationBus (juce::dsp::AudioBlock<float> (bus));
        engine.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    }

    void processBlock()
    {
        work.makeCopyOf (input, true);
        juce::dsp::AudioBlock<float> block (work);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }

    /** Points slot 1 of a parameter at a bus channel with a full amount. */
    void modulate (ModulatedParam& param, int channel)
    {
        param.source1 = channel + 1;
        param.amount1 = 1.0f;
        param.updateActive();
    }

    /** Times one block per iteration and reports the real-time factor. At the heaviest
        settings bus channel 0 jumps between -0.5 and 0.5 before each block, so that every
        parameter modulated from it keeps its ramps moving, and everyBlock (block number)
        runs as well. */
    template <typename EveryBlock>
    void timeBlocks (benchmark::State& state, bool heaviest, EveryBlock&& everyBlock)
    {
        state.SetLabel (heaviest ? "heaviest" : "default");
        float busValue = 0.0f;
        int block = 0;

        for (auto _ : state)
        {
            if (heaviest)
            {
                busValue = busValue > 0.0f ? -0.5f : 0.5f;
                setBus (0, busValue);
                everyBlock (block++);
            }

            processBlock();
        }

        reportRealtime (state);
    }

    void timeBlocks (benchmark::State& state, bool heaviest)
    {
        timeBlocks (state, heaviest, [] (int) {});
    }

    /** Sets a bus channel to one value for the whole block. */
    void setBus (int channel, float value)
    {
        juce::FloatVectorOperations::fill (bus.getWritePointer (channel), value, benchBlockSize);
    }

    juce::UndoManager undoManager;
    FilterEngineData filterData { &undoManager };
    ModDataHandler modData { &undoManager };
    FxDataHandler fxData { &undoManager };
    GateCtrlSeqData gateData { &undoManager };
    juce::AudioBuffer<float> bus, input, work;
    Engine engine { &filterData, &modData, &fxData, &gateData };
};

