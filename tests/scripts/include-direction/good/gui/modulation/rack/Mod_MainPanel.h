#pragma once
#include "gui/modulation/lfo/Mod_LfoPanel.h"
