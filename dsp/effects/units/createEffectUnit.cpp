/*
 * Maps an effect type number to a newly built engine and gives the caller sole ownership through a
 * unique_ptr to the shared base class. The three data pointers go unchanged to whichever
 * constructor is chosen. Nothing is kept between calls, so asking twice for the same type gives
 * two separate engines. A number without a case gives an empty pointer, which the caller has to
 * test before use.
 */
#include "dsp/effects/units/createEffectUnit.h"

#include "dsp/effects/units/modulation/BbpFlangerFxEngine.h"
#include "dsp/effects/units/filter/BiquadFxEngine.h"
#include "dsp/effects/units/modulation/ChorusFxEngine.h"
#include "dsp/effects/units/dynamics/CompressorFxEngine.h"
#include "dsp/effects/units/distortion/ClipperFxEngine.h"
#include "dsp/effects/units/distortion/DriveFxEngine.h"
#include "dsp/effects/units/modulation/DualCombFxEngine.h"
#include "dsp/effects/units/dynamics/EnvShaperFxEngine.h"
#include "dsp/effects/units/modulation/FlangerFxEngine.h"
#include "dsp/effects/units/filter/FormantFxEngine.h"
#include "dsp/effects/units/pitch/FreqShifterFxEngine.h"
#include "dsp/effects/units/delay/FilterDelayFxEngine.h"
#include "dsp/effects/units/dynamics/GateFxEngine.h"
#include "dsp/effects/units/delay/GrainDelayFxEngine.h"
#include "dsp/effects/units/dynamics/LimiterFxEngine.h"
#include "dsp/effects/units/distortion/LofiFxEngine.h"
#include "dsp/effects/units/delay/ModDelayFxEngine.h"
#include "dsp/effects/units/delay/MultiTapDelayFxEngine.h"
#include "dsp/effects/units/pitch/PitchShifterFxEngine.h"
#include "dsp/effects/units/reverb/PlateReverbFxEngine.h"
#include "dsp/effects/units/distortion/PulseModFxEngine.h"
#include "dsp/effects/units/delay/ResoDelayFxEngine.h"
#include "dsp/effects/units/delay/SimpleDelayFxEngine.h"
#include "dsp/effects/units/modulation/TremoloPanFxEngine.h"
#include "dsp/effects/units/modulation/TriChorusFxEngine.h"
#include "dsp/effects/units/utility/UtilityFxEngine.h"
#include "dsp/effects/units/modulation/VibratoFxEngine.h"
#include "dsp/effects/units/distortion/WavefolderFxEngine.h"

// Every successful call allocates on the heap and runs a full constructor, so it belongs where
// allocation is allowed, not inside the audio callback.
std::unique_ptr<KwFxEngineBase> createEffectUnit (int type, FxDataHandler* fxData, ModDataHandler* modData,
                                                  GateCtrlSeqData* gateData)
{
    switch (type)
    {
        // The return converts a pointer to the concrete engine into a pointer to the base, so the
        // engine is later destroyed through KwFxEngineBase and relies on that class's virtual
        // destructor.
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
        // The numbers are identifiers, not positions: 12, 16, 17 and 19 have no case and end in
        // the default branch. Renumbering a case would change which engine an existing type value
        // selects.
        case 13: return std::make_unique<DualCombFxEngine> (fxData, modData, gateData);
        case 14: return std::make_unique<TremoloPanFxEngine> (fxData, modData, gateData);
        case 15: return std::make_unique<BiquadFxEngine> (fxData, modData, gateData);
        case 18: return std::make_unique<FormantFxEngine> (fxData, modData, gateData);
        case 21: return std::make_unique<ClipperFxEngine> (fxData, modData, gateData);
        case 22: return std::make_unique<DriveFxEngine> (fxData, modData, gateData);
        case 23: return std::make_unique<WavefolderFxEngine> (fxData, modData, gateData);
        case 24: return std::make_unique<PulseModFxEngine> (fxData, modData, gateData);
        // Out of numeric order, which has no effect because each case returns by itself.
        case 20: return std::make_unique<LofiFxEngine> (fxData, modData, gateData);
        case 25: return std::make_unique<PitchShifterFxEngine> (fxData, modData, gateData);
        case 26: return std::make_unique<FreqShifterFxEngine> (fxData, modData, gateData);
        case 27: return std::make_unique<CompressorFxEngine> (fxData, modData, gateData);
        case 28: return std::make_unique<GateFxEngine> (fxData, modData, gateData);
        case 29: return std::make_unique<EnvShaperFxEngine> (fxData, modData, gateData);
        case 30: return std::make_unique<LimiterFxEngine> (fxData, modData, gateData);
        // Three types share one engine class, so this is the only constructor that also takes the
        // type; without it the engine could not tell 31, 32 and 33 apart.
        case 31:
        case 32:
        case 33: return std::make_unique<PlateReverbFxEngine> (type, fxData, modData, gateData);
        case 34: return std::make_unique<UtilityFxEngine> (fxData, modData, gateData);
        // Reached by 0, negative numbers, the gaps in the list and anything above 34; the empty
        // braces make a null unique_ptr.
        default: return {};
    }
}
