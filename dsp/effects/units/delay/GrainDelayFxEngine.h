#pragma once

#include "dsp/effects/units/pitch/KwGrainShifter2.h"
#include "dsp/effects/units/delay/SimpleDelayFxEngine.h"

/** Engine unit of the grain delay: the simple delay with a random-length grain pitch
    shifter, either on its wet output (position 0: every echo shifted once) or in its
    feedback path (position 1: each repeat shifted once more). */
class GrainDelayFxEngine : public SimpleDelayFxEngine
{
public:
    GrainDelayFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    void readTypeFields (int numSamples) noexcept override;
    void prepareType() override;
    void resetType() override;
    void processWet (const juce::dsp::AudioBlock<float>& wet) noexcept override;

    GrainDelayFxRecord& record;
    KwGrainShifter2 shifter;
    /** -1 off, else the position the shifter ran at in the last block. */
    int position = -1;
};
