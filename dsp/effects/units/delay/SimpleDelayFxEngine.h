#pragma once

#include "dsp/effects/units/delay/DelayFxEngineBase.h"
#include "dsp/effects/units/delay/StereoDelayUnit.h"

/** Engine unit of the simple delay: a StereoDelayUnit driven by the record's shared delay
    fields, ping-pong included ("Swap" puts the first echo on the right). The grain, reso,
    modulated and filter delays build on it. */
class SimpleDelayFxEngine : public DelayFxEngineBase
{
public:
    SimpleDelayFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    const StereoDelayUnit& getStereoDelay() const noexcept { return delay; }

protected:
    SimpleDelayFxEngine (int type, DelayFxRecord& record, FxDataHandler* fxData, ModDataHandler* modData,
                         GateCtrlSeqData* gateData);

    DelayUnitBase& getDelayUnit() noexcept override { return delay; }
    void readTypeFields (int numSamples) noexcept override;
    void processWet (const juce::dsp::AudioBlock<float>& wet) noexcept override;

    StereoDelayUnit delay;
};
