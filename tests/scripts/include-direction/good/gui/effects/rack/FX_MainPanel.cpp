/*
 * Dismisses the juce::CallOutBox that encloses the panel, if there is one.
 */
#include "gui/effects/rack/FX_MainPanel.h"

void FX_MainPanel::closeMenu()
{
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}
