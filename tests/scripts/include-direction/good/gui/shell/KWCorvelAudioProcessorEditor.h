#pragma once
#include "gui/effects/FX_MainPanel.h"
