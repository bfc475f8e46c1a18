/*
 * Supplies the typefaces and the common drawing of menus, bubbles, call-out boxes and lassos. A
 * font request is reduced to the font's typeface name, matched to a slot, and answered from one
 * shared set of faces that fills itself on demand under a lock. The two free text functions ask
 * for their face by name directly and share one helper, differing only in how far they let text be
 * squeezed. The drawing methods store nothing in the look; the call-out shadow is kept in an image
 * that the caller passes in.
 */
#include "gui/look/KwCLAF_Base.h"

#include "KwFontData.h"

namespace
{
// One typeface object per face slot, created from its font data on first request. The set is
// deleted when the framework shuts down, before the module's statics go, so no typeface outlives
// the font machinery it was made by. The lock makes creation safe off the message thread too:
// the framework's typeface cache may resolve fonts there.
enum FaceSlot
{
    lightSlot,
    regularSlot,
    mediumSlot,
    semiBoldSlot,
    boldSlot,
    numbSlot,
    numb2Slot,
    numSlots
};

class EmbeddedFaces : private juce::DeletedAtShutdown
{
public:
    // Clears the singleton's static pointer, which would otherwise still point at the deleted
    // object.
    ~EmbeddedFaces() override { clearSingletonInstance(); }

    // The data and size count only while the slot is empty; after that the stored face is returned
    // whatever is passed, so a slot must be used with one font file only.
    juce::Typeface::Ptr get (FaceSlot slot, const char* data, int size)
    {
        // Held across both the test and the creation, so two threads asking for an empty slot
        // cannot each create a face.
        const juce::ScopedLock scope (lock);
        auto& face = faces[(size_t) slot];

        if (face == nullptr)
            face = juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));

        return face;
    }

    // The false allows a new set to be created if a face is requested after the old set was
    // deleted.
    JUCE_DECLARE_SINGLETON (EmbeddedFaces, false)

private:
    juce::CriticalSection lock;
    std::array<juce::Typeface::Ptr, numSlots> faces;
};

JUCE_IMPLEMENT_SINGLETON (EmbeddedFaces)

juce::Typeface::Ptr embeddedFace (FaceSlot slot, const char* data, int size)
{
    return EmbeddedFaces::getInstance()->get (slot, data, size);
}

// The font height follows the area: a 20 high area with factor 0.7 gives 14. Text that is too wide
// is first squeezed down to minimumHorizontalScale, so at 0.8 text 100 wide still fits in 80;
// beyond that it is cut short with an ellipsis, as only one line is allowed.
void drawFittedLine (juce::Graphics& g, const juce::String& text, const juce::String& faceName,
                     juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                     juce::Justification justification, float minimumHorizontalScale)
{
    // The face is set directly: a style flag would make the font look its face up by name again.
    const juce::Font font = juce::Font (KwCLAF_Base::getEmbeddedTypeface (faceName))
                                .withHeight (area.getHeight() * heightFactor);

    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          justification, 1, minimumHorizontalScale);

    g.setColour (colour);
    glyphs.draw (g);
}
} // namespace

// Names are tested in turn and the last return catches the rest, so an unknown or empty name still
// gets a face. A new face needs a slot of its own as well as a test here.
juce::Typeface::Ptr KwCLAF_Base::getEmbeddedTypeface (const juce::String& fontName)
{
    using namespace KwFontData;

    if (fontName == "Thin" || fontName == "Light")
        return embeddedFace (lightSlot, UbuntuLight_ttf, UbuntuLight_ttfSize);

    if (fontName == "Regular")
        return embeddedFace (regularSlot, UbuntuRegular_ttf, UbuntuRegular_ttfSize);

    if (fontName == "SemiBold") // the Bold file, as a typeface object of its own
        return embeddedFace (semiBoldSlot, UbuntuBold_ttf, UbuntuBold_ttfSize);

    if (fontName == "Bold" || fontName == "Black")
        return embeddedFace (boldSlot, UbuntuBold_ttf, UbuntuBold_ttfSize);

    if (fontName == "Numb")
        return embeddedFace (numbSlot, BarlowBold_ttf, BarlowBold_ttfSize);

    if (fontName == "Numb2")
        return embeddedFace (numb2Slot, KaushanScriptRegular_otf, KaushanScriptRegular_otfSize);

    // "Medium" and every other name.
    return embeddedFace (mediumSlot, UbuntuMedium_ttf, UbuntuMedium_ttfSize);
}

// Only the name is passed on, so bold or italic set on a font changes nothing; a bold face has to
// be requested by name.
juce::Typeface::Ptr KwCLAF_Base::getTypefaceForFont (const juce::Font& font)
{
    return getEmbeddedTypeface (font.getTypefaceName());
}

void KwCLAF_Base::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                              const juce::Rectangle<float>& body)
{
    juce::Path path;
    // The bubble may extend over the body joined with a 1 x 1 box at the tip, which leaves room
    // for the arrow. The arrow's base is at most 15 wide and shrinks with small bodies: for 200 x
    // 40 it is the least of 15, 30 and 6, so 6.
    path.addBubble (body, body.getUnion ({ tip.x, tip.y, 1.0f, 1.0f }), tip, 2.0f,
                    juce::jmin (15.0f, body.getWidth() * 0.15f, body.getHeight() * 0.15f));

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (path);
    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

void KwCLAF_Base::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xff282828));
    g.setColour (juce::Colour (0xffc0c0c0));
    g.drawRect (0, 0, width, height, 1);
}

void KwCLAF_Base::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                     bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                     const juce::String& text, const juce::String& shortcutKeyText,
                                     const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        auto line = area.reduced (5, 0);
        // Leaves the two middle rows for a dark line above a light one: at height 10, four rows
        // are dropped and rows 4 and 5 are filled.
        line.removeFromTop (line.getHeight() / 2 - 1);

        g.setColour (juce::Colour (0x33000000));
        g.fillRect (line.removeFromTop (1));
        g.setColour (juce::Colour (0x66ffffff));
        g.fillRect (line.removeFromTop (1));
        return;
    }

    auto r = area.reduced (1);

    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        // A caller's own text colour applies only to items that are not highlighted; the highlight
        // colour wins over it.
        g.setColour (textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId));
    }

    // Must follow the colour choice, because setColour would replace the opacity. The highlight
    // bar is already painted, so it keeps its full strength.
    if (! isActive)
        g.setOpacity (0.3f);

    auto font = getPopupMenuFont();
    // Keeps the text inside its row: a row 26 high allows a font of at most 20.
    const auto maxFontHeight = static_cast<float> (area.getHeight()) / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    g.setFont (font);

    // Cut off for every item, with or without an icon or tick, so that all texts start at the same
    // x. A row 22 high leaves r 20 high, a strip 25 wide and an icon box of 19 x 14.
    const auto iconArea = r.removeFromLeft ((r.getHeight() * 5) / 4).reduced (3).toFloat();

    if (icon != nullptr)
    {
        // onlyReduceInSize shrinks a large icon to the box but never enlarges a small one.
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea, true));
    }

    if (hasSubMenu)
    {
        // Taken off the right edge before the texts are drawn, so that they end short of the
        // arrow.
        const auto arrowHeight = 0.6f * getPopupMenuFont().getAscent();
        const auto x = static_cast<float> (r.removeFromRight (static_cast<int> (arrowHeight)).getX());
        const auto halfHeight = static_cast<float> (r.getCentreY());

        juce::Path arrow;
        arrow.addTriangle (x, halfHeight - arrowHeight * 0.5f, x, halfHeight + arrowHeight * 0.5f,
                           x + arrowHeight * 0.6f, halfHeight);
        g.fillPath (arrow);
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // Shortcut texts are smaller than the framework's, so long item texts keep their room.
        auto shortcutFont = font;
        // Scaled from the row's font after its height was limited, so a 20 high text gets a 12
        // high shortcut.
        shortcutFont.setHeight (font.getHeight() * 0.6f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

void KwCLAF_Base::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                            juce::Image& cachedImage)
{
    // The shadow is rendered only while the caller's image is null and is reused on later paints.
    // It does not follow a changed path or size by itself; the image has to be reset for that.
    if (cachedImage.isNull())
    {
        cachedImage = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (juce::Colour (static_cast<juce::uint8> (0), 0, 0, static_cast<juce::uint8> (178)), 8, { 0, 2 })
            .drawForPath (shadowGraphics, path);
    }

    // Images are drawn with the current colour's opacity, so an opaque colour is set first to show
    // the shadow at full strength.
    g.setColour (juce::Colours::black);
    g.drawImageAt (cachedImage, 0, 0);

    g.setColour (box.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (path);
    g.setColour (box.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (path, juce::PathStrokeType (2.0f));
}

void KwCLAF_Base::drawLasso (juce::Graphics& g, juce::Component& lasso)
{
    // The outline colour id is looked up as given; when nobody registered it the outline is
    // black, as an unknown colour id reads.
    constexpr int outlineColourId = 0x100441;

    g.fillAll (juce::Colour (0xff9acd32));
    // Both the lasso and this look are asked first, because findColour asserts in debug builds on
    // an id that neither has registered.
    g.setColour (lasso.isColourSpecified (outlineColourId) || isColourSpecified (outlineColourId)
                     ? lasso.findColour (outlineColourId)
                     : juce::Colours::black);
    g.drawRect (lasso.getLocalBounds(), 1);
}

void drawFittedText (juce::Graphics& g, const juce::String& text, const juce::String& faceName,
                     juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                     juce::Justification justification)
{
    drawFittedLine (g, text, faceName, area, heightFactor, colour, justification, 0.5f);
}

void drawFittedTextInRect (juce::Graphics& g, const juce::String& text, const juce::String& faceName,
                           juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                           juce::Justification justification)
{
    drawFittedLine (g, text, faceName, area, heightFactor, colour, justification, 0.8f);
}
