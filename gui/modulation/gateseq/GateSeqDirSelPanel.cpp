/*
 * Builds vector icons for the running directions and shows them as a two-column grid of buttons.
 * Each icon is generated once, in the constructor, from a polyline and an arrow head; the button
 * then scales it to its bounds. A click passes the button's index to the owning panel and then
 * closes the surrounding box.
 */
#include "gui/modulation/gateseq/GateSeqDirSelPanel.h"

#include "gui/look/DerivedColours.h"
#include "gui/modulation/gateseq/Mod_GateSeqPanel.h"

namespace
{
using Point = juce::Point<float>;

/** The polyline's outline plus the filled arrow head, mirrored left to right when asked. */
void addIcon (juce::Path& target, const std::vector<Point>& line, const std::array<Point, 3>& head, float stroke,
              bool mirror, float innerWidth, Point origin)
{
    // Mirroring happens inside the icon's own width, before the origin is added, so the mirrored
    // icon covers the same area.
    const auto place = [&] (Point p) { return origin + Point (mirror ? innerWidth - p.x : p.x, p.y); };

    juce::Path polyline;
    polyline.startNewSubPath (place (line.front()));
    for (size_t i = 1; i < line.size(); ++i)
        polyline.lineTo (place (line[i]));

    juce::Path outline;
    // The button fills its shape, so the line has to become a closed outline first; an open
    // polyline would be filled as an area.
    juce::PathStrokeType (stroke, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, polyline);
    outline.addTriangle (place (head[0]), place (head[1]), place (head[2]));
    target.addPath (outline);
}
} // namespace

void makeGateSeqDirectionIcon (int direction, juce::Path& path, juce::Rectangle<float> box)
{
    if (direction < 0 || direction > 9)
        return;

    // Odd directions mirror the even one before them. The spirals choose their mirroring
    // separately below.
    const bool mirror = direction % 2 == 1;

    if (direction < 6)
    {
        // A 100 x 100 box gives W 70, H 60 and the origin (15, 20). The arrow tip of direction 0
        // then lies at (85, 80), and that of direction 1 at (15, 80).
        const float W = box.getWidth() * 0.7f, H = box.getHeight() * 0.6f;
        const Point origin (box.getX() + box.getWidth() * 0.15f, box.getY() + box.getHeight() * 0.2f);

        if (direction < 2) // rows
        {
            // One continuous line: the diagonals between the rows show the jump back to the start
            // of the next row.
            addIcon (path, { { 0, 0 }, { W, 0 }, { 0, 0.5f * H }, { W, 0.5f * H }, { 0, H }, { W, H } },
                     { Point (W, H), Point (W - 0.18f * W, H - 0.13f * H), Point (W - 0.18f * W, H + 0.13f * H) }, 4.0f,
                     mirror, W, origin);
        }
        else if (direction < 4) // columns
        {
            addIcon (path, { { 0, 0 }, { 0, H }, { 0.5f * W, 0 }, { 0.5f * W, H }, { W, 0 }, { W, H } },
                     { Point (W, H), Point (W - 0.2f * W, H - 0.2f * H), Point (W + 0.2f * W, H - 0.2f * H) }, 4.0f,
                     mirror, W, origin);
        }
        else // snake
        {
            // Rows a third of the height apart are joined at alternating ends, so the last one
            // runs back and the arrow points left.
            addIcon (path,
                     { { 0, 0 }, { W, 0 }, { W, H / 3.0f }, { 0, H / 3.0f }, { 0, 2.0f * H / 3.0f }, { W, 2.0f * H / 3.0f },
                       { W, H }, { 0, H } },
                     { Point (0, H), Point (0.2f * W, H - 0.2f * H), Point (0.2f * W, H + 0.2f * H) }, 4.0f, mirror, W,
                     origin);
        }
        return;
    }

    // The spiral of directions 6..9: 7 mirrors 6, 8 is 7 turned by 3 pi / 2, 9 is 6 turned by pi / 2.
    const float W = box.getWidth() * 0.7f, H = box.getHeight() * 0.7f;
    const Point origin (box.getX() + box.getWidth() * 0.15f, box.getY() + box.getHeight() * 0.15f);
    const auto at = [W, H] (float fx, float fy) { return Point (fx * W, fy * H); };

    // The spiral gets a path of its own, because the turn below must not move anything the
    // caller's path already holds.
    juce::Path spiral;
    addIcon (spiral,
             { at (0.125f, 0.125f), at (0.875f, 0.125f), at (0.875f, 0.875f), at (0.125f, 0.875f), at (0.125f, 0.375f),
               at (0.625f, 0.375f), at (0.625f, 0.625f), at (0.25f, 0.625f) },
             { at (0.25f, 0.625f), at (0.38f, 0.5f), at (0.38f, 0.75f) }, 3.0f, direction == 7 || direction == 8, W, origin);

    if (direction == 8 || direction == 9)
    {
        // Turning about the spiral's own centre keeps it in place.
        const auto centre = spiral.getBounds().getCentre();
        spiral.applyTransform (juce::AffineTransform::rotation (direction == 8 ? 4.712389f : 1.5707964f, centre.x, centre.y));
    }

    path.addPath (spiral);
}

GateSeqDirSelPanel::GateSeqDirSelPanel (Mod_GateSeqPanel& ownerPanel) : owner (&ownerPanel)
{
    const auto gateColour = palette->gateSeqColour;

    for (int i = 0; i < numDirections; ++i)
    {
        auto& button = directionButtons[static_cast<size_t> (i)];
        // The colours are for the normal, hovered and pressed states, in that order.
        button = std::make_unique<juce::ShapeButton> (juce::String(), DerivedColours::scaled (gateColour, 0.5714286f),
                                                      DerivedColours::towardWhite (gateColour, 0.7692308f), gateColour);
        juce::Path icon;
        makeGateSeqDirectionIcon (i, icon, { 0.0f, 0.0f, 100.0f, 100.0f });
        // The shape is fitted to the button with its proportions kept, so only the ratios within
        // the 100 x 100 box matter, stroke width included.
        button->setShape (icon, true, true, false);
        button->onClick = [this, i] { directionChosen (i); };
        addAndMakeVisible (*button);
    }
}

void GateSeqDirSelPanel::directionChosen (int direction)
{
    if (owner != nullptr)
        owner->setDirection (direction);

    // dismiss() only posts a message, so the clicked button still exists when its handler returns.
    // Outside a call-out box nothing is closed.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void GateSeqDirSelPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[7]);
}

void GateSeqDirSelPanel::resized()
{
    const auto toInt = [] (float v) { return static_cast<int> (v); };
    const int w = getWidth(), h = getHeight();
    // Five buttons of 0.16 and four gaps of 0.05 add up to the whole inner height, and y centres
    // what truncation leaves over. At 200 x 200, k is 11, I 178, b 28, d 8 and y 14; direction 7
    // sits in row 3 on the right, at x 96 and y 122.
    const int k = toInt (0.055f * static_cast<float> (w));
    const int I = juce::jmax (h - 2 * k, 0);
    const int b = toInt (0.16f * static_cast<float> (I));
    const int d = toInt (0.05f * static_cast<float> (I));
    const int y = k + toInt (static_cast<float> (I - 5 * b - 4 * d) * 0.5f);
    const int P = w < 3 ? 0 : w - 2;
    const int Cl = juce::jmin (P, toInt (static_cast<float> (P) * 0.48f));

    for (int i = 0; i < numDirections; ++i)
    {
        const int row = i / 2;
        const bool left = i % 2 == 0;
        directionButtons[static_cast<size_t> (i)]->setBounds (left ? 1 : 1 + Cl, y + row * (b + d), left ? Cl : P - Cl, b);
    }
}
