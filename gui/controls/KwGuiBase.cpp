/*
 * Empty bodies for both hooks, so panels override only what they need.
 */
#include "gui/controls/KwGuiBase.h"

void KwGuiBase::overwriteChoiceMade (int) {}

void KwGuiBase::unitPresetLoaded() {}
