#pragma once
#include "dsp/effects/parts/Pieces.h"
