#pragma once
#include <juce_core/juce_core.h>
#include "dsp/common/PhaseRamp.h"
