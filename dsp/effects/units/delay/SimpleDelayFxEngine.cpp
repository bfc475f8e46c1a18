/*
 * Passes the record's ping-pong switch to the stereo delay and, on the wet block, exchanges left
 * and right when ping-pong and swap are both on. The protected constructor lets derived engines
 * bring their own type number and record.
 */
#include "dsp/effects/units/delay/SimpleDelayFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"

SimpleDelayFxEngine::SimpleDelayFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                          GateCtrlSeqData* gateDataToUse)
    : SimpleDelayFxEngine (1, fxDataToUse->simpleDelay, fxDataToUse, modDataToUse, gateDataToUse)
{
}

SimpleDelayFxEngine::SimpleDelayFxEngine (int type, DelayFxRecord& record, FxDataHandler* fxDataToUse,
                                          ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : DelayFxEngineBase (type, record, fxDataToUse, modDataToUse, gateDataToUse)
{
}

void SimpleDelayFxEngine::readTypeFields (int) noexcept
{
    delay.pingPong = delayRecord.pingPong;
}

void SimpleDelayFxEngine::processWet (const juce::dsp::AudioBlock<float>& wet) noexcept
{
    // The exchange touches the wet block alone, so the delay's memories and feedback keep their
    // sides. A mono block has nothing to exchange and passes unchanged.
    if (delayRecord.pingPong && delayRecord.swapChannels && wet.getNumChannels() >= 2)
    {
        auto* left = wet.getChannelPointer (0);
        auto* right = wet.getChannelPointer (1);

        for (size_t i = 0; i < wet.getNumSamples(); ++i)
            std::swap (left[i], right[i]);
    }
}
