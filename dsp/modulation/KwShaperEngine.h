#pragma once

#include "dsp/common/ParamSmoother.h"
#include "dsp/modulation/KwClockedModEngine.h"
#include "dsp/modulation/ShaperCurve.h"
#include "dsp/modulation/ShaperSegmentCache.h"

/** The engine of a shaper unit (unit indexes 28-31, keys "M_F0_".."M_F3_"): writes bus
    channel 28 + instance.

    Plays the unit's drawn curve as a periodic shape: a phase clocked like the LFO's (free
    or synced) sweeps the curve once per cycle. The output is smoothed, optionally made
    bipolar, levelled, clipped and gated by the control sequencer. */
class KwShaperEngine : public KwClockedModEngine
{
public:
    KwShaperEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);
    ~KwShaperEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    void publishState() override;

private:
    void updateParameters (int numSamples) noexcept;
    /** process's work, built for AVX2 too. */
    void processPiece (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    ShaperUnitData& record;
    float displayPosition = 0.0f;
    ParamSmoother smoother;
    ShaperSegmentCache segments;
};
