#pragma once

#include "dsp/effects/engine/KwFxEngineBase.h"
#include "dsp/common/BlockModReads.h"
#include "dsp/common/DelayedDryWetMixer.h"
#include "dsp/filter/Filter_EngineBase.h"
#include "dsp/filter/KwCorvel_AmpEngine.h"
#include "dsp/common/LatencyDelay.h"

#include <array>

class FilterEngineData;

/** The main filter: effect unit type 0. Runs the engine chosen by "Filter Type" inside a
    dry/wet mixer driven by "Filter Mix", then the level-and-pan stage, and switches the
    whole unit on and off with two short ramps when "Filter Power" goes off or when its
    control-sequencer lane switches it.

    All six engines are built with the unit and prepared with it, so a type change on the
    audio thread only chooses another engine: the old and the new one both run while their
    outputs crossfade over about 10 ms. The unit reports the largest latency of the six for
    every type and delays the output of engines with less, so the latency never changes
    with the type; the dry paths are aligned with it. */
class Filter_EngineHandler : public KwFxEngineBase
{
public:
    Filter_EngineHandler (FilterEngineData* filterData, ModDataHandler* modData, FxDataHandler* fxData,
                          GateCtrlSeqData* gateData);
    ~Filter_EngineHandler() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Resets the running engines, the level stage, the mixer and the delays and ends a
        crossfade; the switching ramps stay where they are. A block that ends on a NaN, an
        infinity or a sample beyond saneLevelLimit resets the unit the same way. */
    void reset() override;
    void setModulationBus (juce::dsp::AudioBlock<float> busView) override;
    /** The largest latency of the six engines, known from construction on. */
    int getLatencySamples() const override { return latency; }

    /** Chooses the engine when the filter type changed (starting the crossfade from the
        engine that ran), and sets the mix for a block of n samples (0 when the power is off).
        Called first in every process. */
    void updateEngineAndMix (bool powerOn, int numSamples);

    /** The engine of a filter type, clamped to 0..5: 0 state-variable, 1 three-band-pass,
        2 dual, 3 crossover, 4 formant, 5 resonators. */
    std::unique_ptr<Filter_EngineBase> createEngine (int filterType) const;

    /** The type of the engine that runs; -1 before the first block. */
    int getEngineType() const noexcept { return engineType; }
    const Filter_EngineBase* getEngine() const noexcept;
    /** Whether the engine that ran before a type change is still fading out. */
    bool isCrossfading() const noexcept { return fadingType >= 0; }

    static constexpr int numFilterTypes = 6;
    static constexpr int maximumEngineLatency = 128;
    static constexpr double crossfadeSeconds = 0.01;
    /** 160 dB above full scale: no setting takes sane input there, and the output is
        clipped far below it anyway. */
    static constexpr float saneLevelLimit = 1.0e8f;

private:
    /** The largest of the engines' latencies, each clamped to 0..maximumEngineLatency. */
    int largestEngineLatency() const;
    void applySwitchingRamps (const juce::dsp::AudioBlock<float>& block, const juce::dsp::AudioBlock<float>& dry,
                              int start) noexcept;
    /** The engine of a type, with its output delayed up to the unit's latency, in place. */
    void runEngine (int type, const juce::dsp::AudioBlock<float>& block) noexcept;
    /** Runs the engine that fades out on a copy of the block and mixes it in. */
    void crossfade (const juce::dsp::AudioBlock<float>& block) noexcept;
    static bool endsWithinSaneLevel (const juce::dsp::AudioBlock<float>& block) noexcept;

    int engineType = -1;
    int fadingType = -1;
    int latency = 0;
    std::array<std::unique_ptr<Filter_EngineBase>, numFilterTypes> engines;
    /** Per engine: the delay that brings its output up to the unit's latency. */
    std::array<LatencyDelay, numFilterTypes> latencyAlign;
    /** Gain of the new engine during a crossfade (the old one gets the rest). */
    juce::SmoothedValue<float> crossfadeGain { 1.0f };
    KwCorvel_AmpEngine ampStage;
    DelayedDryWetMixer mixer;
    BlockModReads mixRead { *amountCurves };
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> dryDelay { 0 };
    FilterEngineData* filterData;
};
