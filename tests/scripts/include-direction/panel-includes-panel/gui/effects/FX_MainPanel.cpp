#include "gui/modulation/Mod_MainPanel.h"
