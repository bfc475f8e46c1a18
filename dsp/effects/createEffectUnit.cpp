#include "dsp/effects/createEffectUnit.h"

#include "dsp/effects/BbpFlangerFxEngine.h"
#include "dsp/effects/BiquadFxEngine.h"
#include "dsp/effects/ChorusFxEngine.h"
#include "dsp/effects/CompressorFxEngine.h"
#include "dsp/effects/ClipperFxEngine.h"
#include "dsp/effects/DriveFxEngine.h"
#include "dsp/effects/DualCombFxEngine.h"
#include "dsp/effects/EnvShaperFxEngine.h"
#include "dsp/effects/FlangerFxEngine.h"
#include "dsp/effects/FormantFxEngine.h"
#include "dsp/effects/FreqShifterFxEngine.h"
#include "dsp/effects/FilterDelayFxEngine.h"
#include "dsp/effects/GateFxEngine.h"
#include "dsp/effects/GrainDelayFxEngine.h"
#include "dsp/effects/LimiterFxEngine.h"
#include "dsp/effects/LofiFxEngine.h"
#include "dsp/effects/ModDelayFxEngine.h"
#include "dsp/effects/MultiTapDelayFxEngine.h"
#include "dsp/effects/PitchShifterFxEngine.h"
#include "dsp/effects/PlateReverbFxEngine.h"
#include "dsp/effects/PulseModFxEngine.h"
#include "dsp/effects/ResoDelayFxEngine.h"
#include "dsp/effects/SimpleDelayFxEngine.h"
#include "dsp/effects/TremoloPanFxEngine.h"
#include "dsp/effects/TriChorusFxEngine.h"
#include "dsp/effects/UtilityFxEngine.h"
#include "dsp/effects/VibratoFxEngine.h"
#include "dsp/effects/WavefolderFxEngine.h"

std::unique_ptr<KwFxEngineBase> createEffectUnit (int type, FxDataHandler* fxData, ModDataHandler* modData,
                                                  GateCtrlSeqData* gateData)
{
    switch (type)
    {
        case 1:  return std::make_unique<SimpleDelayFxEngine> (fxData, modData, gateData);
        case 2:  return std::make_unique<GrainDelayFxEngine> (fxData, modData, gateData);
        case 3:  return std::make_unique<ResoDelayFxEngine> (fxData, modData, gateData);
        case 4:  return std::make_unique<ModDelayFxEngine> (fxData, modData, gateData);
        case 5:  return std::make_unique<MultiTapDelayFxEngine> (fxData, modData, gateData);
        case 6:  return std::make_unique<FilterDelayFxEngine> (fxData, modData, gateData);
        case 7:  return std::make_unique<ChorusFxEngine> (fxData, modData, gateData);
        case 8:  return std::make_unique<TriChorusFxEngine> (fxData, modData, gateData);
        case 9:  return std::make_unique<VibratoFxEngine> (fxData, modData, gateData);
        case 10: return std::make_unique<FlangerFxEngine> (fxData, modData, gateData);
        case 11: return std::make_unique<BbpFlangerFxEngine> (fxData, modData, gateData);
        case 13: return std::make_unique<DualCombFxEngine> (fxData, modData, gateData);
        case 14: return std::make_unique<TremoloPanFxEngine> (fxData, modData, gateData);
        case 15: return std::make_unique<BiquadFxEngine> (fxData, modData, gateData);
        case 18: return std::make_unique<FormantFxEngine> (fxData, modData, gateData);
        case 21: return std::make_unique<ClipperFxEngine> (fxData, modData, gateData);
        case 22: return std::make_unique<DriveFxEngine> (fxData, modData, gateData);
        case 23: return std::make_unique<WavefolderFxEngine> (fxData, modData, gateData);
        case 24: return std::make_unique<PulseModFxEngine> (fxData, modData, gateData);
        case 20: return std::make_unique<LofiFxEngine> (fxData, modData, gateData);
        case 25: return std::make_unique<PitchShifterFxEngine> (fxData, modData, gateData);
        case 26: return std::make_unique<FreqShifterFxEngine> (fxData, modData, gateData);
        case 27: return std::make_unique<CompressorFxEngine> (fxData, modData, gateData);
        case 28: return std::make_unique<GateFxEngine> (fxData, modData, gateData);
        case 29: return std::make_unique<EnvShaperFxEngine> (fxData, modData, gateData);
        case 30: return std::make_unique<LimiterFxEngine> (fxData, modData, gateData);
        case 31:
        case 32:
        case 33: return std::make_unique<PlateReverbFxEngine> (type, fxData, modData, gateData);
        case 34: return std::make_unique<UtilityFxEngine> (fxData, modData, gateData);
        default: return {};
    }
}
