#pragma once
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/filter/FilterPage.h"
