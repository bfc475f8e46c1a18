#pragma once
#include "dsp/effects/engine/UnitBase.h"
