/*
 * Gives both callbacks empty bodies, so calling them does nothing.
 */
#include "gui/look/KwGuiBase.h"

void KwGuiBase::overwriteChoiceMade (int) {}

void KwGuiBase::unitPresetLoaded() {}
