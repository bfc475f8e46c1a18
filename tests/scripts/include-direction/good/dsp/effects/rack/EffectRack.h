#pragma once
// The rack host builds the main filter.
#include "dsp/effects/mainfilter/MainFilterUnit.h"
