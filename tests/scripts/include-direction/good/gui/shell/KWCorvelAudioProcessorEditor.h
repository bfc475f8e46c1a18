#pragma once
#include "gui/modulation/rack/Mod_MainPanel.h"
#include "gui/filter/FilterPage.h"
