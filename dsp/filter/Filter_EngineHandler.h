#pragma once

#include "dsp/effects/KwFxEngineBase.h"
#include "dsp/filter/Filter_EngineBase.h"
#include "dsp/filter/KwCorvel_AmpEngine.h"

class FilterEngineData;

/** The main filter: effect unit type 0. Runs the engine chosen by "Filter Type" inside a
    dry/wet mixer driven by "Filter Mix", then the level-and-pan stage, and switches the
    whole unit on and off with two short ramps when "Filter Power" goes off or when its
    control-sequencer lane switches it. Dry paths are aligned with the engine's latency.

    Engines are built on the audio thread when the filter type changes (and on the first
    block); that is the unit's only allocation while audio runs. */
class Filter_EngineHandler : public KwFxEngineBase
{
public:
    Filter_EngineHandler (FilterEngineData* filterData, ModDataHandler* modData, FxDataHandler* fxData,
                          GateCtrlSeqData* gateData);
    ~Filter_EngineHandler() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Resets the engine, the level stage and the mixer; the switching ramps stay where they are. */
    void reset() override;
    void setModulationBus (juce::dsp::AudioBlock<float> busView) override;
    int getLatencySamples() const override;

    /** Switches the engine when the filter type changed, and sets the mix for a block of
        n samples (0 when the power is off). Called first in every process. */
    void updateEngineAndMix (bool powerOn, int numSamples);

    /** The engine of a filter type, clamped to 0..5: 0 state-variable, 1 three-band-pass,
        2 dual, 3 crossover, 4 formant, 5 resonators. */
    std::unique_ptr<Filter_EngineBase> createEngine (int filterType) const;

    int getEngineType() const noexcept { return engineType; }
    const Filter_EngineBase* getEngine() const noexcept { return engine.get(); }

    static constexpr int numFilterTypes = 6;
    static constexpr int maximumEngineLatency = 128;

private:
    void applySwitchingRamps (const juce::dsp::AudioBlock<float>& block, const juce::dsp::AudioBlock<float>& dry,
                              int start) noexcept;

    int engineType = -1;
    std::unique_ptr<Filter_EngineBase> engine;
    KwCorvel_AmpEngine ampStage;
    juce::dsp::DryWetMixer<float> mixer { maximumEngineLatency };
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> dryDelay { 0 };
    FilterEngineData* filterData;
};
