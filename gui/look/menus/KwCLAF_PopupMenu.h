#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The unit and rack menus: the framework's classic item drawing on the dark framed
    background. */
class KwCLAF_PopupMenu : public KwCLAF_Base
{
public:
    KwCLAF_PopupMenu() = default;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_PopupMenu)
};
