#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Base of every look-and-feel of the editor, and the plain look of menus, dialogs and sliders
    that have no look of their own. All text is drawn with embedded faces chosen by the font's
    typeface name ("Thin", "Light", "Regular", "Medium", "SemiBold", "Bold", "Black", "Numb",
    "Numb2"; any other name is Ubuntu Medium); the font's style flags play no part. */
class KwCLAF_Base : public juce::LookAndFeel_V4
{
public:
    KwCLAF_Base() = default;

    /** The embedded typeface for a font name, compared case-sensitively as a whole. Each face is
        created from its font file on first request and kept for the life of the module. */
    static juce::Typeface::Ptr getEmbeddedTypeface (const juce::String& fontName);

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;

    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    void drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                   juce::Image& cachedImage) override;

    void drawLasso (juce::Graphics& g, juce::Component& lasso) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_Base)
};

/** Draws one line of text in the embedded face named faceName, its height a factor of the
    area's height, squeezed horizontally down to half its width when it does not fit. */
void drawFittedText (juce::Graphics& g, const juce::String& text, const juce::String& faceName,
                     juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                     juce::Justification justification);

/** As drawFittedText, squeezing no further than 0.8 of the width. */
void drawFittedTextInRect (juce::Graphics& g, const juce::String& text, const juce::String& faceName,
                           juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                           juce::Justification justification);
