#include "gui/effects/rack/FX_MainPanel.h"
