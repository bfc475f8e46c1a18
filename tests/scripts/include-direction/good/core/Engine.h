#pragma once
#include "dsp/effects/rack/EffectRack.h"
