#include "dsp/effects/units/delay/Delay.h"
