#include "gui/modulation/rack/Mod_MainPanel.h"
