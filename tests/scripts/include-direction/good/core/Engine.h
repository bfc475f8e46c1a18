#pragma once
#include "dsp/effects/EffectRack.h"
