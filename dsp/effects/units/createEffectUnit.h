#pragma once

#include "dsp/effects/engine/KwFxEngineBase.h"

#include <memory>

/** The engine unit of an effect type, built on the given data handlers but not yet
    connected or prepared; null for types without one here. */
std::unique_ptr<KwFxEngineBase> createEffectUnit (int type, FxDataHandler* fxData, ModDataHandler* modData,
                                                  GateCtrlSeqData* gateData);
