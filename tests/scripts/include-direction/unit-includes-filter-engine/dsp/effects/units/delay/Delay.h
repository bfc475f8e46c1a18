#pragma once
#include "dsp/filter/Svf.h"
