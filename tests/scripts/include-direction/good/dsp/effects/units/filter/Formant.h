#pragma once
#include "dsp/effects/parts/Pieces.h"
#include "dsp/filter/Svf.h"
