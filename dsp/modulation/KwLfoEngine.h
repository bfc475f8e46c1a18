#pragma once

#include "dsp/modulation/KwClockedModEngine.h"

struct LfoUnitRecord;

/** The engine of an LFO unit (unit indexes 0-7, keys "M_A0_".."M_A7_"): writes bus channel
    equal to its unit index. A phase accumulator at a free or tempo-synced rate feeds one of
    eight waveforms, optionally squared and saturated, shifted by an offset, smoothed, made
    bipolar, levelled, clipped and gated by the control sequencer. */
class KwLfoEngine : public KwClockedModEngine
{
public:
    KwLfoEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);
    ~KwLfoEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    void publishState() override;

    /** Synced: the phase follows the host. Free: in the engine's first block only, the phase
        starts where the host position, a twentieth of a beat on, puts it. */
    void syncPhase (float hostPosition) override;

private:
    LfoUnitRecord& record;
    float displayOutput = 0.0f;
    ParamSmoother smoother;
    LinearTable saturationTable;
};
