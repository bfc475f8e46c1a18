/*
 * Sizes and paints the tabs of a juce::TabbedButtonBar. The width methods serve the bar's layout,
 * and drawTabButton then paints fill, outline and caption in one go. Text is laid out along the
 * reading direction from (0, 0) and moved into the tab by a transform, so width and height swap
 * for vertical bars. captionAlpha is shared by the two methods that draw captions.
 */
#include "gui/look/menus/KwCLAF_TabbedComp.h"

#include <cmath>

namespace
{
using Bar = juce::TabbedButtonBar;

juce::Font embeddedFont (const char* faceName, float height)
{
    return juce::Font (KwCLAF_Base::getEmbeddedTypeface (faceName)).withHeight (height);
}

// A disabled bar wins over hover and press, so its captions stay faint under the mouse.
float captionAlpha (const juce::TabBarButton& button, bool isMouseOver, bool isMouseDown)
{
    if (! button.getTabbedButtonBar().isEnabled())
        return 0.3f;
    return (isMouseOver || isMouseDown) ? 1.0f : 0.8f;
}
} // namespace

// The limits follow the tab depth. At depth 30 they are 66 and 300: a text 50.3 wide gives 51 - 2
// = 49, raised to 66, while one 120.4 wide gives 121 - 2 = 119 and is kept. The local overlap has
// the same value as getTabButtonOverlap returns; change them together.
int KwCLAF_TabbedComp::bestTabWidth (float textWidth, int extraLength, int tabDepth)
{
    const int overlap = -1;
    const int width = static_cast<int> (std::ceil (textWidth)) + 2 * overlap + extraLength;
    return juce::jlimit (juce::roundToInt (static_cast<float> (tabDepth) * 2.2f), tabDepth * 10, width);
}

int KwCLAF_TabbedComp::getTabButtonSpaceAroundImage()
{
    return 0;
}

int KwCLAF_TabbedComp::getTabButtonOverlap (int)
{
    return -1; // tabs one pixel apart
}

int KwCLAF_TabbedComp::getTabButtonBestWidth (juce::TabBarButton& button, int tabDepth)
{
    // Measured in the default face at 0.6 of the depth, so a new font in drawTabButton does not
    // change the tab widths.
    const float textWidth = juce::Font (static_cast<float> (tabDepth) * 0.6f).getStringWidthFloat (button.getButtonText().trim());

    int extraLength = 0;
    // What counts is the extra component's extent along the bar, which is its height when the bar
    // is vertical.
    if (auto* extra = button.getExtraComponent())
        extraLength = button.getTabbedButtonBar().isVertical() ? extra->getHeight() : extra->getWidth();

    return bestTabWidth (textWidth, extraLength, tabDepth);
}

juce::Rectangle<int> KwCLAF_TabbedComp::getTabButtonExtraComponentBounds (const juce::TabBarButton& button,
                                                                          juce::Rectangle<int>& textArea,
                                                                          juce::Component& extraComponent)
{
    // The framework's method also cuts the component's space out of textArea, which is passed by
    // reference; the trimming below leaves textArea alone.
    auto bounds = LookAndFeel_V2::getTabButtonExtraComponentBounds (button, textArea, extraComponent);

    const auto orientation = button.getTabbedButtonBar().getOrientation();
    // On horizontal bars a component after the text loses a tenth of its height at top and bottom,
    // truncated: 24 becomes 20.
    if (button.getExtraComponentPlacement() == juce::TabBarButton::afterText
        && (orientation == Bar::TabsAtTop || orientation == Bar::TabsAtBottom))
        bounds = bounds.reduced (0, static_cast<int> (static_cast<float> (bounds.getHeight()) * 0.1f));

    return bounds;
}

void KwCLAF_TabbedComp::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto activeArea = button.getActiveArea();
    const auto orientation = button.getTabbedButtonBar().getOrientation();

    juce::Colour fill;
    // Hovering darkens the front tab but brightens the others, which ignore their own background
    // colour and share a fixed grey.
    if (button.isFrontTab())
        fill = isMouseOver ? button.getTabBackgroundColour().darker (0.15f) : button.getTabBackgroundColour();
    else
        fill = isMouseOver ? juce::Colour (0xff202020).brighter (0.1f) : juce::Colour (0xff202020);

    g.setColour (fill);
    g.fillRect (activeArea);

    // Outline strips on every side but the one facing the content.
    g.setColour (button.getTabbedButtonBar().findColour (Bar::tabOutlineColourId));
    // Each strip is cut off r before the next is taken, so strips never overlap at the corners,
    // where a translucent outline would show darker.
    auto r = activeArea;
    if (orientation != Bar::TabsAtBottom) g.fillRect (r.removeFromTop (1));
    if (orientation != Bar::TabsAtTop)    g.fillRect (r.removeFromBottom (1));
    if (orientation != Bar::TabsAtRight)  g.fillRect (r.removeFromLeft (1));
    if (orientation != Bar::TabsAtLeft)   g.fillRect (r.removeFromRight (1));

    // The default contrasts with the fill and carries the hover alpha. A colour specified on the
    // bar, or failing that on this look, replaces it whole, so hover no longer changes the
    // caption.
    auto caption = fill.contrasting().withMultipliedAlpha (captionAlpha (button, isMouseOver, isMouseDown));
    const auto colourId = button.isFrontTab() ? Bar::frontTextColourId : Bar::tabTextColourId;
    if (auto* bar = button.findParentComponentOfClass<Bar>(); bar != nullptr && bar->isColourSpecified (colourId))
        caption = bar->findColour (colourId);
    else if (isColourSpecified (colourId))
        caption = findColour (colourId);

    const auto area = button.getTextArea().toFloat();
    // Length runs along the text and depth across it: a side tab with a text area 30 wide and 120
    // high gets length 120 and depth 30.
    float length = area.getWidth(), depth = area.getHeight();
    if (button.getTabbedButtonBar().isVertical())
        std::swap (length, depth);

    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);
    text.append (button.getButtonText().trim(), embeddedFont ("Medium", depth * 0.75f), caption);

    juce::TextLayout layout;
    layout.createLayout (text, length);

    juce::AffineTransform t;
    // The clockwise quarter turn sends (x, y) to (-y, x), left of the origin. Moving the origin to
    // the area's top right corner brings the text back over the area, reading downwards.
    if (orientation == Bar::TabsAtRight)
        t = t.rotated (juce::MathConstants<float>::halfPi).translated (area.getRight(), area.getY());
    else if (orientation == Bar::TabsAtTop || orientation == Bar::TabsAtBottom)
        t = t.translated (area.getX(), area.getY());

    // This changes the context for whatever is drawn after it, so fill and outline come first, in
    // the button's own coordinates.
    g.addTransform (t);
    layout.draw (g, { length, depth });
}

// Draws a caption alone, without fill or outline. drawTabButton lays out its own caption and does
// not call this.
void KwCLAF_TabbedComp::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto area = button.getTextArea().toFloat();
    float length = area.getWidth(), depth = area.getHeight();
    if (button.getTabbedButtonBar().isVertical())
        std::swap (length, depth);

    auto font = embeddedFont ("SemiBold", depth * 0.9f);
    // The false leaves out focus held by child components, so the underline marks the button's own
    // focus.
    font.setUnderline (button.hasKeyboardFocus (false));

    juce::AffineTransform t;
    switch (button.getTabbedButtonBar().getOrientation())
    {
        // The anticlockwise turn starts the text at the area's bottom left corner and reads
        // upwards; the next case mirrors it from the top right.
        case Bar::TabsAtLeft:  t = t.rotated (-juce::MathConstants<float>::halfPi).translated (area.getX(), area.getBottom()); break;
        case Bar::TabsAtRight: t = t.rotated (juce::MathConstants<float>::halfPi).translated (area.getRight(), area.getY()); break;
        case Bar::TabsAtTop:
        case Bar::TabsAtBottom:
        default:               t = t.translated (area.getX(), area.getY()); break;
    }

    juce::Colour colour;
    // A front tab with no front colour specified falls through to the tab colour, and with neither
    // specified to a contrast with its background.
    if (button.isFrontTab() && (button.isColourSpecified (Bar::frontTextColourId) || isColourSpecified (Bar::frontTextColourId)))
        colour = findColour (Bar::frontTextColourId);
    else if (button.isColourSpecified (Bar::tabTextColourId) || isColourSpecified (Bar::tabTextColourId))
        colour = findColour (Bar::tabTextColourId);
    else
        colour = button.getTabBackgroundColour().contrasting();

    // Here the hover and disabled alpha scales whichever colour was chosen, a specified one
    // included.
    g.setColour (colour.withMultipliedAlpha (captionAlpha (button, isMouseOver, isMouseDown)));
    g.setFont (font);
    g.addTransform (t);
    g.drawFittedText (button.getButtonText().trim(), 0, 0, static_cast<int> (length), static_cast<int> (depth),
                      juce::Justification::centred, 1, 0.5f);
}

void KwCLAF_TabbedComp::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    const float shadowShare = 0.15f;
    const float fw = static_cast<float> (w), fh = static_cast<float> (h);

    // Both points start at the origin; the cases below move them so that the dark end lies on the
    // bar's edge and the clear end 15% further in.
    juce::ColourGradient gradient (juce::Colours::black.withAlpha (bar.isEnabled() ? 0.08f : 0.04f), 0.0f, 0.0f,
                                   juce::Colours::transparentBlack, 0.0f, 0.0f, false);
    juce::Rectangle<int> shadow, line;

    switch (bar.getOrientation())
    {
        case Bar::TabsAtBottom:
            gradient.point2.y = fh * shadowShare;
            shadow = { 0, 0, w, static_cast<int> (gradient.point2.y) };
            line = { 0, 0, w, 1 };
            break;

        case Bar::TabsAtRight:
            gradient.point2.x = fw * shadowShare;
            shadow = { 0, 0, static_cast<int> (gradient.point2.x), h };
            line = { 0, 0, 1, h };
            break;

        case Bar::TabsAtTop:
        case Bar::TabsAtLeft:
        default:
        {
            // For a bar at the top, 30 high, the gradient runs from y = 30 up to 25.5. The shadow
            // covers rows 25 to 29 and the line is row 29, next to the content.
            gradient.point1.y = fh;
            gradient.point2.y = fh * (1.0f - shadowShare);
            const int top = static_cast<int> (gradient.point2.y);
            shadow = { 0, top, w, h - top };
            line = { 0, h - 1, w, 1 };
            break;
        }
    }

    g.setGradientFill (gradient);
    // The expansion makes up for fractions lost in the casts. Beyond its second point the gradient
    // stays transparent, so the extra pixels further in show nothing.
    g.fillRect (shadow.expanded (2, 2));

    // Drawn after the shadow so that the shadow does not tint the line.
    g.setColour (bar.findColour (Bar::tabOutlineColourId));
    g.fillRect (line);
}
