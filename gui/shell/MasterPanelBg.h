#pragma once

#include "gui/controls/KwGuiBase.h"

/** The master section's backdrop: a filled panel with a rounded inner face and a lighter
    title band joined to a one-pixel frame. */
class MasterPanelBg : public KwGuiBase
{
public:
    explicit MasterPanelBg (juce::Colour fillColour);
    ~MasterPanelBg() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    const juce::DrawablePath& getPiece (int index) const { return pieces[index]; }

    juce::Colour colour;

private:
    juce::DrawablePath pieces[4];
    juce::DrawableComposite holder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterPanelBg)
};
