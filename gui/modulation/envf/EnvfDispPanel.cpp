#include "gui/modulation/envf/EnvfDispPanel.h"

#include "dsp/modulation/ModDataHandler.h"

EnvfDispPanel::EnvfDispPanel (ModDataHandler* data, int index)
    : SahDispPanel (data, index, juce::Colour (0xffc82c55).brighter (0.1f).brighter (0.1f))
{
}

EnvfDispPanel::~EnvfDispPanel() = default;

SahDispPanel::Reading EnvfDispPanel::readRecord()
{
    Reading r;
    jassert (juce::isPositiveAndBelow (recordIndex, 5));
    if (engineData == nullptr || ! juce::isPositiveAndBelow (recordIndex, 5))
        return r;

    // The level is taken on every tick: the trace runs from its first tick on.
    r.value = engineData->envfUnits[static_cast<size_t> (recordIndex)].displayEnvelope.load();
    r.fresh = true;
    return r;
}
