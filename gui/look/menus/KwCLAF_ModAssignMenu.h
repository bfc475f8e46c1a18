#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The modulation-source menu of a modulation slot: every source item in the colour of its
    kind (the item text without its last character: "LFO", "2DLFO X", "XY PAD Y", ...); no ticks,
    icons or shortcut texts. */
class KwCLAF_ModAssignMenu : public KwCLAF_Base
{
public:
    KwCLAF_ModAssignMenu() = default;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    /** The colour of a source kind name; the menu's text colour for any other name. */
    juce::Colour getSourceColour (const juce::String& kindName);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_ModAssignMenu)
};
