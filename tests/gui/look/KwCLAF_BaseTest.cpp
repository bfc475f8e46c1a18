/*
 * Checks the shared look: which embedded typeface a font name selects, that the faces really draw
 * differently, how long the shared instance lives, and the colours of the popup background and the
 * lasso. Typefaces are compared by name, by object identity and by rendered pixels, because two
 * names may share one object or be separate objects with the same glyphs. Drawing is checked on
 * small images in memory, so no window is needed.
 */
#include "gui/look/KwCLAF_Base.h"

#include <gtest/gtest.h>

namespace
{
juce::Image renderText (const juce::String& faceName, const juce::String& text = "Corvel 0123")
{
    juce::Image image (juce::Image::RGB, 200, 40, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    // White text on black lets the helpers below judge a face by its pixels alone.
    drawFittedText (g, text, faceName, { 0.0f, 0.0f, 200.0f, 40.0f }, 0.8f, juce::Colours::white,
                    juce::Justification::centred);
    return image;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    // Walks over the size of a, so both images should be equally large; those from renderText are
    // all 200 x 40.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

int litPixels (const juce::Image& image)
{
    int count = 0;
    // Only pixels brighter than half count, which leaves out the faint edges of smoothed glyphs.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
    return count;
}
} // namespace

TEST (KwCLAF_Base, FontNameChoosesTheEmbeddedFace)
{
    struct Case
    {
        const char* fontName;
        const char* family;
        const char* style;
        // Another name that must return the very same typeface object, or null where no such check
        // is made.
        const char* sameObjectAs;
    };

    const Case cases[] = {
        { "Thin", "Ubuntu", "Light", "Light" },
        { "Light", "Ubuntu", "Light", "Thin" },
        { "Regular", "Ubuntu", "Regular", nullptr },
        { "Medium", "Ubuntu", "Medium", nullptr },
        { "SemiBold", "Ubuntu", "Bold", nullptr },
        { "Bold", "Ubuntu", "Bold", "Black" },
        { "Black", "Ubuntu", "Bold", "Bold" },
        { "Numb", "Barlow", "Bold", nullptr },
        { "Numb2", "Kaushan Script", "Regular", nullptr },
        // Everything else, case differences and the framework's default name included.
        { "numb", "Ubuntu", "Medium", "Medium" },
        { "NUMB2", "Ubuntu", "Medium", "Medium" },
        { "Arial", "Ubuntu", "Medium", "Medium" },
        { "", "Ubuntu", "Medium", "Medium" },
        { "<Sans-Serif>", "Ubuntu", "Medium", "Medium" },
    };

    KwCLAF_Base look;

    for (const auto& c : cases)
    {
        // The style flags of the font play no part in the choice.
        for (const int styleFlags : { 0, 1, 3 }) // plain, bold, bold italic
        {
            auto face = look.getTypefaceForFont (juce::Font (c.fontName, 14.0f, styleFlags));
            ASSERT_NE (face, nullptr) << c.fontName;
            EXPECT_EQ (face->getName(), c.family) << c.fontName;
            EXPECT_EQ (face->getStyle(), c.style) << c.fontName;
            // Compares pointers, not contents: a repeated request must return the existing
            // typeface and not load a new one.
            EXPECT_EQ (face, KwCLAF_Base::getEmbeddedTypeface (c.fontName)) << c.fontName;

            if (c.sameObjectAs != nullptr)
            {
                EXPECT_EQ (face, KwCLAF_Base::getEmbeddedTypeface (c.sameObjectAs)) << c.fontName;
            }
        }
    }

    // SemiBold is a typeface object of its own made from the Bold file.
    EXPECT_NE (KwCLAF_Base::getEmbeddedTypeface ("SemiBold"), KwCLAF_Base::getEmbeddedTypeface ("Bold"));
}

TEST (KwCLAF_Base, FacesDrawTheirOwnGlyphs)
{
    const auto medium = renderText ("Medium");
    const auto light = renderText ("Light");
    const auto bold = renderText ("Bold");
    const auto semiBold = renderText ("SemiBold");
    const auto script = renderText ("Numb2");
    const auto lowerCase = renderText ("numb");

    // Guards the comparisons below, since two blank images would also count as equal.
    EXPECT_GT (litPixels (medium), 100);
    // SemiBold and Bold are separate objects, yet their glyphs must match pixel for pixel.
    EXPECT_TRUE (samePixels (semiBold, bold));
    EXPECT_TRUE (samePixels (lowerCase, medium));
    EXPECT_FALSE (samePixels (script, medium));
    EXPECT_FALSE (samePixels (bold, medium));
    EXPECT_GT (litPixels (bold), litPixels (light));
}

TEST (KwCLAF_Base, SharedInstanceGoesWithItsLastHolder)
{
    // Becomes null when the object it watches is deleted, without keeping that object alive.
    juce::WeakReference<juce::LookAndFeel> watched;

    {
        juce::SharedResourcePointer<KwCLAF_Base> first;
        {
            // Both pointers share one counted instance. When this one goes, the first still holds
            // it; the object is deleted once the outer scope ends as well. A further holder alive
            // elsewhere in the process would keep it in existence.
            juce::SharedResourcePointer<KwCLAF_Base> second;
            EXPECT_EQ (&first.getObject(), &second.getObject());
            watched = &first.getObject();
        }
        EXPECT_NE (watched.get(), nullptr);
    }

    EXPECT_EQ (watched.get(), nullptr);
}

TEST (KwCLAF_Base, PopupMenuBackgroundAndLasso)
{
    KwCLAF_Base look;

    juce::Image image (juce::Image::RGB, 50, 30, true);
    {
        juce::Graphics g (image);
        look.drawPopupMenuBackground (g, 50, 30);
    }

    // Opposite corners show the border colour, and the middle shows the fill.
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), 0xffc0c0c0u);
    EXPECT_EQ (image.getPixelAt (49, 29).getARGB(), 0xffc0c0c0u);
    EXPECT_EQ (image.getPixelAt (25, 15).getARGB(), 0xff282828u);

    juce::Component lasso;
    lasso.setBounds (0, 0, 50, 30);
    {
        // Draws over the popup background without clearing it, so the lasso's opaque fill has to
        // replace the dark middle left from before.
        juce::Graphics g (image);
        look.drawLasso (g, lasso);
    }

    EXPECT_EQ (image.getPixelAt (25, 15).getARGB(), 0xff9acd32u);
    // The left edge must be black and not the fill colour, which shows that the lasso has an
    // outline of its own.
    EXPECT_EQ (image.getPixelAt (0, 10).getARGB(), 0xff000000u);
}
