#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The look of a tab bar: flat dark tabs with 1-pixel outlines, a faint shadow behind the
    front tab and captions in the embedded faces. */
class KwCLAF_TabbedComp : public KwCLAF_Base
{
public:
    KwCLAF_TabbedComp() = default;

    /** The best tab length for a caption measuring textWidth pixels plus an extra component of
        extraLength: the caption less the (negative) overlap on both sides, kept between 2.2 and
        10 tab depths. */
    static int bestTabWidth (float textWidth, int extraLength, int tabDepth);

    int getTabButtonSpaceAroundImage() override;
    int getTabButtonOverlap (int tabDepth) override;
    int getTabButtonBestWidth (juce::TabBarButton& button, int tabDepth) override;
    juce::Rectangle<int> getTabButtonExtraComponentBounds (const juce::TabBarButton& button,
                                                           juce::Rectangle<int>& textArea,
                                                           juce::Component& extraComponent) override;
    void drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_TabbedComp)
};
