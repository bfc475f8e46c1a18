#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The modulation rack's scrollbar: a rounded thumb that fills the bar while the pointer is
    over it or drags it, and sits 2 pixels in from every side otherwise. */
class KwCLAF_Scrollbar : public KwCLAF_Base
{
public:
    KwCLAF_Scrollbar() = default;

    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                        bool isMouseDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_Scrollbar)
};
