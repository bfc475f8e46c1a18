#include "gui/effects/FxFilterDispPanel.h"

FxFilterDispPanel::FxFilterDispPanel (int kind, FxDataHandler* data) : ownerKind (kind), engineData (data) {}

FxFilterDispPanel::~FxFilterDispPanel() = default;

void FxFilterDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[7]);
}
