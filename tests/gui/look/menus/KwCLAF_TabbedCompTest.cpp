// The tab look: tab lengths and the fills of front, hovered and plain tabs, drawn headless.

#include "gui/look/menus/KwCLAF_TabbedComp.h"

#include <gtest/gtest.h>

TEST (KwCLAF_TabbedComp, BestWidthIsKeptBetweenItsBounds)
{
    struct Case
    {
        float textWidth;
        int extra, depth, expected;
    };
    const Case cases[] = {
        { 40.2f, 0, 20, 44 },   // 41 - 2 = 39, below 20 * 2.2
        { 150.0f, 0, 10, 100 }, // above 10 depths
        { 60.1f, 0, 20, 59 },   // inside: rounded up, less the overlap on both sides
        { 40.0f, 12, 20, 50 },  // the extra component adds its length
    };
    for (const auto& c : cases)
        EXPECT_EQ (KwCLAF_TabbedComp::bestTabWidth (c.textWidth, c.extra, c.depth), c.expected) << c.textWidth;

    juce::SharedResourcePointer<KwCLAF_TabbedComp> look;
    EXPECT_EQ (look->getTabButtonOverlap (20), -1);
    EXPECT_EQ (look->getTabButtonSpaceAroundImage(), 0);
}

TEST (KwCLAF_TabbedComp, TabFillsByStateAndShadowLine)
{
    juce::SharedResourcePointer<KwCLAF_TabbedComp> look;
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    bar.setLookAndFeel (&*look);
    bar.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0xff00ff00));
    bar.addTab ("One", juce::Colour (0xff6080a0), -1);
    bar.addTab ("Two", juce::Colour (0xff6080a0), -1);
    bar.setBounds (0, 0, 200, 24);
    bar.setCurrentTabIndex (0);

    struct Case
    {
        int tab;
        bool over;
        juce::uint32 fill;
    };
    const Case cases[] = {
        { 1, false, 0xff202020 },
        { 1, true, 0xff343434 },
        { 0, false, 0xff6080a0 },
        { 0, true, 0xff536f8b }, // the tab's colour darker (0.15)
    };
    for (const auto& c : cases)
    {
        auto* button = bar.getTabButton (c.tab);
        juce::Image image (juce::Image::ARGB, button->getWidth(), button->getHeight(), true);
        juce::Graphics g (image);
        look->drawTabButton (*button, g, c.over, false);

        // Away from the caption: two pixels in from the left, below the top outline.
        EXPECT_EQ (image.getPixelAt (3, 3).getARGB(), c.fill) << c.tab << c.over;
        EXPECT_EQ (image.getPixelAt (3, 0).getARGB(), 0xff00ff00u) << "top outline";
        EXPECT_EQ (image.getPixelAt (3, button->getHeight() - 1).getARGB(), c.fill) << "open towards the content";
    }

    juce::Image behind (juce::Image::ARGB, 200, 24, true);
    {
        juce::Graphics g (behind);
        look->drawTabAreaBehindFrontButton (bar, g, 200, 24);
    }
    EXPECT_EQ (behind.getPixelAt (100, 23).getARGB(), 0xff00ff00u);
    EXPECT_GT (behind.getPixelAt (100, 22).getAlpha(), 0);   // the shadow next to the content
    EXPECT_EQ (behind.getPixelAt (100, 10).getAlpha(), 0);   // and nothing far from it

    bar.setLookAndFeel (nullptr);
}
