#pragma once
#include "dsp/effects/model/FxData.h"
