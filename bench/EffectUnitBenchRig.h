#pragma once

#include "bench/FilterEngineBenchRig.h"
#include "dsp/effects/units/createEffectUnit.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace EffectUnitBench
{
using Clock = std::chrono::steady_clock;

/** 512-sample stereo blocks of noise through one processor. */
struct NoiseBlocks
{
    NoiseBlocks() : input (2, benchBlockSize), work (2, benchBlockSize)
    {
        juce::Random random (1);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < benchBlockSize; ++i)
                input.setSample (channel, i, random.nextFloat() - 0.5f);
    }

    /** Seconds one block takes through the processor. */
    double run (juce::dsp::ProcessorBase& processor)
    {
        work.makeCopyOf (input, true);
        juce::dsp::AudioBlock<float> block (work);
        const auto start = Clock::now();
        processor.process (juce::dsp::ProcessContextReplacing<float> (block));
        const auto end = Clock::now();
        benchmark::DoNotOptimize (work.getReadPointer (0));
        return std::chrono::duration<double> (end - start).count();
    }

    juce::AudioBuffer<float> input, work;
};

/** Times our unit per block (manual time) and the framework baseline (prepared, or null for
    none) on the same blocks, reporting both real-time factors and our cost as a multiple of
    the baseline's. */
inline void timeAgainst (benchmark::State& state, juce::dsp::ProcessorBase& ours,
                         std::unique_ptr<juce::dsp::ProcessorBase> baseline,
                         const std::function<void (int)>& everyBlock)
{
    NoiseBlocks blocks;
    double oursSeconds = 0.0, baselineSeconds = 0.0;
    int count = 0;

    for (auto _ : state)
    {
        everyBlock (count++);
        const double seconds = blocks.run (ours);
        oursSeconds += seconds;
        state.SetIterationTime (seconds);

        if (baseline != nullptr)
            baselineSeconds += blocks.run (*baseline);
    }

    reportRealtime (state);
    if (baseline != nullptr && baselineSeconds > 0.0)
    {
        const double audio = count * benchBlockSize / benchSampleRate;
        state.counters["juce_realtime_factor"] = audio / baselineSeconds;
        state.counters["cost_vs_juce"] = oursSeconds / baselineSeconds;
    }
}

/** Data handlers, a modulation bus and the rack's four scratch blocks for one engine unit. */
struct UnitRig
{
    explicit UnitRig (int type, double rate = benchSampleRate) : bus (56, benchBlockSize)
    {
        bus.clear();
        for (auto& block : scratch)
            block.setSize (2, benchBlockSize);

        unit = createEffectUnit (type, &fxData, &modData, &gateData);
        fxData.visitRecord (type, [this] (auto& record) { record.visitFields (*this); });
        sampleRate = rate;
    }

    /** Sets up the record for the heaviest case when asked, then connects and prepares. */
    void connect()
    {
        unit->setModulationBus (juce::dsp::AudioBlock<float> (bus));
        unit->setScratchBlocks (juce::dsp::AudioBlock<float> (scratch[3]), juce::dsp::AudioBlock<float> (scratch[1]),
                                juce::dsp::AudioBlock<float> (scratch[2]));
        unit->prepare ({ sampleRate, (juce::uint32) benchBlockSize, 2 });
    }

    /** Record visitor: remembers the modulated values, to drive them in the heaviest case. */
    template <typename Field>
    void operator() (char, Field& field)
    {
        if constexpr (std::is_same_v<Field, ModulatedParam>)
            params.push_back (&field);
    }

    void makeHeaviest()
    {
        for (auto* param : params)
        {
            param->source1 = 1;
            param->amount1 = 0.4f;
            param->updateActive();
        }
    }

    void jumpBus (int block)
    {
        juce::FloatVectorOperations::fill (bus.getWritePointer (0), (block & 1) != 0 ? 0.5f : -0.5f, benchBlockSize);
    }

    juce::UndoManager undoManager;
    ModDataHandler modData { &undoManager };
    FxDataHandler fxData { &undoManager };
    GateCtrlSeqData gateData { &undoManager };
    juce::AudioBuffer<float> bus;
    std::array<juce::AudioBuffer<float>, 4> scratch;
    std::vector<ModulatedParam*> params;
    std::unique_ptr<KwFxEngineBase> unit;
    double sampleRate = benchSampleRate;
};

/** One effect type's engine unit on its record at its defaults (argument 0) or heaviest (1):
    every modulated value driven from a bus channel that jumps each block, so its ramps keep
    moving, and the record's own heaviest choices; timed beside the baseline (or alone). */
template <typename HeavyRecord>
void timeEngineUnit (benchmark::State& state, int type, std::unique_ptr<juce::dsp::ProcessorBase> baseline,
                     HeavyRecord&& heavyRecord)
{
    UnitRig rig (type);
    const bool heaviest = state.range (0) == 1;
    state.SetLabel (heaviest ? "heaviest" : "default");

    if (heaviest)
    {
        rig.makeHeaviest();
        heavyRecord (rig.fxData);
    }

    rig.connect();
    timeAgainst (state, *rig.unit, std::move (baseline), [&] (int block) { if (heaviest) rig.jumpBus (block); });
}

} // namespace EffectUnitBench
