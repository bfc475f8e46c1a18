#pragma once

#include "dsp/effects/units/delay/CombResonatorUnit.h"
#include "dsp/effects/units/delay/SimpleDelayFxEngine.h"

/** Engine unit of the reso delay: the simple delay whose echoes ring through a comb
    resonator tuned to the record's note ("Resonator" on), on the wet path only. */
class ResoDelayFxEngine : public SimpleDelayFxEngine
{
public:
    ResoDelayFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    const CombResonatorUnit& getResonator() const noexcept { return resonator; }

protected:
    void readTypeFields (int numSamples) noexcept override;
    void prepareType() override;
    void resetType() override;
    void processWet (const juce::dsp::AudioBlock<float>& wet) noexcept override;

    ResoDelayFxRecord& record;
    CombResonatorUnit resonator;
    bool resonatorOn = true;
    bool startAtNote = true;
};
