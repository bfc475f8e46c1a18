#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The frame of the add-unit menu: the framework's menu background inside a rounded light
    frame; items as every menu of the plug-in. */
class KwCLAF_PopupMenu2 : public KwCLAF_Base
{
public:
    KwCLAF_PopupMenu2() = default;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_PopupMenu2)
};
