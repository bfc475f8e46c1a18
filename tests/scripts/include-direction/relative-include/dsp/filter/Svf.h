#pragma once
#include "../common/PhaseRamp.h"
