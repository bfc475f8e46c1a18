#pragma once
#include "gui/modulation/parts/Mod_UnitPanelBase.h"
