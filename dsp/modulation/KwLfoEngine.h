#pragma once

#include "dsp/filter/ParamSmoother.h"
#include "dsp/filter/PhaseRamp.h"
#include "dsp/modulation/KwModEngineBase.h"

struct LfoUnitRecord;

/** The engine of an LFO unit (unit indexes 0-7, keys "M_A0_".."M_A7_"): writes bus channel
    equal to its unit index. A phase accumulator at a free or tempo-synced rate feeds one of
    eight waveforms, optionally squared and saturated, shifted by an offset, smoothed, made
    bipolar, levelled, clipped and gated by the control sequencer. */
class KwLfoEngine : public KwModEngineBase
{
public:
    KwLfoEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);
    ~KwLfoEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    void publishState() override;
    void syncPhase (float hostPosition) override;

    const PhaseRamp& getPhaseRamp() const noexcept { return phaseRamp; }

private:
    void updateRate (int numSamples) noexcept;
    void updateParameters (int numSamples) noexcept;

    /** The phase increment of the last block whose rate did not move (the synced phase is
        computed from it, so a rate still gliding does not misplace the phase). */
    float steadyIncrement() noexcept;

    LfoUnitRecord& record;
    float displayOutput = 0.0f;
    ParamSmoother smoother;
    PhaseRamp phaseRamp;
    juce::dsp::LookupTableTransform<float> saturationTable;

    float lastSteadyIncrement = 0.0f;
    float phaseParameter = 0.0f;
    float offsetParameter = 0.5f;
    float smoothParameter = -1.0f;
    bool synced = false;
};
