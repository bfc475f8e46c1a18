/*
 * Maps the record's rate, depth and stereo width onto the LFO inputs of the inherited delay and
 * leaves the audio path as it is. The simple delay's own read runs first, so ping-pong still
 * applies.
 */
#include "dsp/effects/units/delay/ModDelayFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

ModDelayFxEngine::ModDelayFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                    GateCtrlSeqData* gateDataToUse)
    : SimpleDelayFxEngine (4, fxDataToUse->modDelay, fxDataToUse, modDataToUse, gateDataToUse),
      record (fxDataToUse->modDelay)
{
}

void ModDelayFxEngine::readTypeFields (int numSamples) noexcept
{
    SimpleDelayFxEngine::readTypeFields (numSamples);
    auto& in = delay.inputs;
    in.lfoRateHz = FxParamMapping::modDelayRateHz (value (record.modRate, numSamples));
    in.lfoDepth = value (record.modDepth, numSamples);
    in.lfoStereoOffset = FxParamMapping::modDelayStereoOffset (value (record.stereoWidth, numSamples));
    // Swing width and waveform are constants here; the record has no say in them.
    in.modulationWidthMs = FxParamMapping::modDelayWidthMs;
    in.waveform = 0;
}
