#pragma once
#include "gui/effects/units/filter/FX_MainFilterPanel.h"
