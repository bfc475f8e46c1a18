#pragma once

#include "gui/modulation/twodlfo/TwodShapeSelPanel.h"

class Mod_TwodLfoPanel;

/** The 2-D LFO's figure popup: the menu's one item, holding the six-figure grid. A figure sets
    the owner's figure (nothing once the owner has gone) and closes the menu. Made anew each
    time the menu opens; the menu owns it. */
class TwodShapeSelPanel2 : public juce::PopupMenu::CustomComponent
{
public:
    TwodShapeSelPanel2 (int idealWidth, int idealHeight, Mod_TwodLfoPanel& owner);
    ~TwodShapeSelPanel2() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void getIdealSize (int& idealWidth, int& idealHeight) override;

    TwodShapeSelPanel grid;

private:
    void figureChosen (int figure);

    juce::SharedResourcePointer<KwGuiPalette> palette;
    const int idealWidth, idealHeight;
    // The menu may outlive the panel (a state load rebuilds the rack while it is open).
    juce::Component::SafePointer<Mod_TwodLfoPanel> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwodShapeSelPanel2)
};
