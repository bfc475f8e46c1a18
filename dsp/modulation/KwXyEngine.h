#pragma once

#include "dsp/modulation/KwModEngineBase.h"

struct XyUnitRecord;

/** The engine of an XY pad unit (unit indexes 16-19, keys "M_D0_".."M_D3_"): writes the pad's
    X and Y position as two bipolar channels, 16 + 2 x instance and the one after it, each
    gliding to a new position over 512 samples. */
class KwXyEngine : public KwModEngineBase
{
public:
    KwXyEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);
    ~KwXyEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    void publishState() override;

    const Ramp& getXRamp() const noexcept { return xRamp; }
    const Ramp& getYRamp() const noexcept { return yRamp; }

private:
    /** process's work for a block of the length asked for. Built for AVX2 too (the ramps'
        inline fills of a settled axis), one call a piece. */
    void processPiece (int numSamples) noexcept;

    /** One axis of processPiece, inline in it: its position clamped, glided to and written. */
    forcedinline void renderAxis (const ModulatedParam& param, Ramp& ramp, float* samples, int numSamples,
                                  float gain) noexcept;

    XyUnitRecord& record;
    Ramp xRamp { 0.5f };
    Ramp yRamp { 0.5f };
};
