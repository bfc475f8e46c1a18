#pragma once

#include "dsp/filter/ParamSmoother.h"
#include "dsp/filter/PhaseRamp.h"
#include "dsp/modulation/KwModEngineBase.h"

struct RndUnitRecord;

/** The engine of a random unit (unit indexes 8-11, keys "M_B0_".."M_B3_"): writes bus channel
    8 + instance. A phase accumulator, clocked like the LFO's (free or tempo-synced), decides
    when a new random value is drawn; the output holds it, or glides to it linearly over one
    period ("Lin"), and is then made bipolar, smoothed, levelled and gated. */
class KwRndEngine : public KwModEngineBase
{
public:
    KwRndEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);
    ~KwRndEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    void publishState() override;
    void syncPhase (float hostPosition) override;

    const PhaseRamp& getPhaseRamp() const noexcept { return phaseRamp; }
    const Ramp& getValueRamp() const noexcept { return valueRamp; }
    float getHeldValue() const noexcept { return heldValue; }

    /** At most one draw per block and per this many samples. */
    static constexpr int drawHoldOff = 512;

private:
    void updateRate (int numSamples) noexcept;
    void updateParameters (int numSamples) noexcept;

    /** The last sample of the block at which the phase wrapped, or -1 when it did not;
        needs the block's phases and the phase ramp as it stands after them. */
    int lastWrap (const float* phases, int numSamples) const noexcept;

    /** Writes the block's values: the old ones before start, then a newly drawn value (or
        the glide towards it) from start on. */
    void drawAndFill (float* samples, int start, int numSamples) noexcept;

    /** Samples start..end-1 get the held value, or the glide's next values with "Lin". */
    void fillValues (float* samples, int start, int end) noexcept;

    /** The phase increment of the last block whose rate did not move. */
    float steadyIncrement() noexcept;

    RndUnitRecord& record;
    Ramp valueRamp;
    float lastPhase = 0.0f;
    float heldValue = 0.0f;
    int holdOff = 0;
    float displayPhase = 0.0f;
    float displayOutput = 0.0f;
    PhaseRamp phaseRamp;
    ParamSmoother smoother;
    juce::Random random { 1 };

    float lastSteadyIncrement = 0.0f;
    float smoothParameter = -1.0f;
    bool synced = false;
    bool linear = false;
};
