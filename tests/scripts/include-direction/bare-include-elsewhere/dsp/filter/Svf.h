#pragma once
#include "PhaseRamp.h"
