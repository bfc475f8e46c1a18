#pragma once
#include "gui/controls/Knob.h"

// Units reach the rack through RackHost, not findParentComponentOfClass<FX_MainPanel>().
