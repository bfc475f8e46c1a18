#include "dsp/filter/Filter_EngineBase.h"

Filter_EngineBase::Filter_EngineBase (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse,
                                      FxDataHandler* fxDataToUse, GateCtrlSeqData* gateDataToUse)
    : modData (modDataToUse), filterData (filterDataToUse), fxData (fxDataToUse), gateData (gateDataToUse)
{
}

Filter_EngineBase::~Filter_EngineBase() = default;
