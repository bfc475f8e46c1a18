#pragma once

#include "gui/controls/KwModeSelectorBase.h"

/** How the band-pass engine's two LFOs reach its three bands: three routings, stacked. The owner
    hears of a click at once and again after the value has been followed. */
class ResoModeButton : public KwModeSelectorBase
{
public:
    ResoModeButton();

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResoModeButton)
};

/** Sets the caption to the text of the selector's current index, clamped to 0..2, without
    notification. A panel with a three-way mode selector calls it whenever its selector tells it. */
void updateThreeWayModeCaption (const KwModeSelectorBase& selector, juce::Label& caption,
                                const juce::StringArray& texts);
