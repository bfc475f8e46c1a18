#pragma once
// The one family another family may include.
#include "dsp/effects/units/pitch/GrainShifter.h"
