#include "dsp/effects/units/delay/GrainDelay.h"
#include "dsp/effects/units/filter/Formant.h"
