/*
 * Passes both drawing calls on to a base class: the background to KwCLAF_Base, the items past it
 * to LookAndFeel_V2.
 */
#include "gui/look/menus/KwCLAF_PopupMenu.h"

void KwCLAF_PopupMenu::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    KwCLAF_Base::drawPopupMenuBackground (g, width, height);
}

// The qualified call skips any item drawing of KwCLAF_Base, but fonts and colours are still looked
// up through this object.
void KwCLAF_PopupMenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                          bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                          const juce::String& text, const juce::String& shortcutKeyText,
                                          const juce::Drawable* icon, const juce::Colour* textColour)
{
    // The framework's classic items, shortcut texts at their full size.
    LookAndFeel_V2::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text,
                                       shortcutKeyText, icon, textColour);
}
