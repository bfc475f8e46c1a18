#pragma once

#include "gui/look/KwGuiBase.h"

class FxDataHandler;

/** The magnitude-response display of a filter unit, for the biquad (owner kind 0), ladder (1)
    and filter-delay (2) panels. For now it shows its background only. */
class FxFilterDispPanel : public KwGuiBase
{
public:
    enum OwnerKind
    {
        biquadOwner,
        ladderOwner,
        filterDelayOwner
    };

    FxFilterDispPanel (int ownerKind, FxDataHandler* engineData);
    ~FxFilterDispPanel() override;

    void paint (juce::Graphics& g) override;

    const int ownerKind;
    FxDataHandler* const engineData;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxFilterDispPanel)
};
