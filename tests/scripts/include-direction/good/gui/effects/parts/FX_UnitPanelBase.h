#pragma once
#include "dsp/effects/model/FxData.h"
#include "gui/rack/RackUnit.h"
