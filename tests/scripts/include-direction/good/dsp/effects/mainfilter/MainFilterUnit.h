#pragma once
#include "dsp/effects/engine/UnitBase.h"
#include "dsp/filter/Svf.h"
