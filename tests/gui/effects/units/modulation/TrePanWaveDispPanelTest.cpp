#include "gui/effects/units/modulation/TrePanWaveDispPanel.h"

#include "dsp/effects/model/FxDataHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using Settings = TrePanWaveDispPanel::Settings;

std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator i (path); i.next();)
        if (i.elementType != juce::Path::Iterator::closePath)
            points.emplace_back (i.x1, i.y1);
    return points;
}

/** A 100 x 50 display: its plot is (2, 6, 96, 38), so the inner area is 94 wide from x = 3 and
    36 high from y = 7. */
class TrePanCurvesTest : public testing::Test
{
protected:
    std::array<juce::Path, 2> curvesFor (const Settings& s) const
    {
        return TrePanWaveDispPanel::computeCurves (tables, s, plot, 100.0f, 50.0f);
    }

    const TrePanWaveDispPanel::WaveTables tables;
    const juce::Rectangle<float> plot { 2.0f, 6.0f, 96.0f, 38.0f };
};
} // namespace

TEST_F (TrePanCurvesTest, TheTablesHoldTheFourWaveformsWithTheRampsMirroredInTime)
{
    EXPECT_NEAR (tables.lookup (0, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR (tables.lookup (0, 0.25f), 1.0f, 1e-3f);   // the sine rises first
    EXPECT_NEAR (tables.lookup (1, 0.0f), -1.0f, 1e-6f);
    EXPECT_NEAR (tables.lookup (1, 63.0f / 127.0f), 1.0f - 4.0f / 254.0f, 1e-5f); // no point at the peak itself
    EXPECT_NEAR (tables.lookup (2, 0.0f), -0.984252f, 1e-4f);
    EXPECT_NEAR (tables.lookup (2, 1.0f / 127.0f), 1.0f, 1e-4f);
    EXPECT_NEAR (tables.lookup (3, 126.0f / 127.0f), 1.0f, 1e-4f);

    for (int i = 0; i <= 127; ++i)
    {
        const float x = static_cast<float> (i) / 127.0f;
        EXPECT_NEAR (tables.lookup (3, x), tables.lookup (2, 1.0f - x), 1e-4f) << i;
    }

    // Out of range: the waveform is clamped, the phase kept on the table.
    EXPECT_EQ (tables.lookup (9, 0.25f), tables.lookup (3, 0.25f));
    EXPECT_EQ (tables.lookup (-1, 0.25f), tables.lookup (0, 0.25f));
    EXPECT_TRUE (std::isfinite (tables.lookup (0, 1.0f)));
}

TEST_F (TrePanCurvesTest, CurvesFillTheInnerWidthAndACentredBandOfTheDepth)
{
    for (const float depth : { 1.0f, 0.5f, 0.2f, 0.0f })
    {
        for (const int waveform : { 0, 1, 2, 3 })
        {
            Settings s;
            s.depth = depth;
            s.waveform = waveform;
            s.offset = 0.3f;
            const auto curves = curvesFor (s);

            const float band = juce::jmax (depth, 0.01f) * 36.0f;
            for (const auto& curve : curves)
            {
                ASSERT_EQ (pointsOf (curve).size(), 128u);
                const auto b = curve.getBounds();
                EXPECT_NEAR (b.getX(), 3.0f, 1e-3f) << depth << " " << waveform;
                EXPECT_NEAR (b.getWidth(), 94.0f, 1e-3f) << depth << " " << waveform;
                EXPECT_NEAR (b.getHeight(), band, 1e-3f) << depth << " " << waveform;
                EXPECT_NEAR (b.getCentreY(), 7.0f + 18.0f, 1e-3f) << depth << " " << waveform;
            }
        }
    }
}

TEST_F (TrePanCurvesTest, StartPhaseAndOffsetPlaceTheCurves)
{
    // The sine at a quarter cycle is at its top: both curves start there.
    Settings s;
    s.startPhase = 0.25f;
    auto curves = curvesFor (s);
    for (const auto& curve : curves)
    {
        const auto first = pointsOf (curve).front();
        EXPECT_NEAR (first.x, 3.0f, 1e-3f);
        EXPECT_NEAR (first.y, 7.0f, 1e-3f);
    }

    // No offset: the curves coincide; an offset moves only curve 0.
    EXPECT_EQ (pointsOf (curves[0]), pointsOf (curves[1]));

    s.offset = 0.25f;
    const auto shifted = curvesFor (s);
    EXPECT_EQ (pointsOf (shifted[1]), pointsOf (curves[1]));
    EXPECT_NE (pointsOf (shifted[0]), pointsOf (curves[0]));
    EXPECT_NEAR (pointsOf (shifted[0]).front().y, 7.0f + 18.0f, 1e-2f); // half a cycle on: the middle

    // Two whole cycles: the sine from phase 0 crosses the middle going up at the left, a
    // quarter of the width in, half way and three quarters.
    const auto sine = pointsOf (curvesFor (Settings {})[1]);
    EXPECT_NEAR (sine.front().y, 25.0f, 1e-3f);
    EXPECT_LT (sine[1].y, sine.front().y);
}

TEST_F (TrePanCurvesTest, ShapeBendsTowardASquareAndKeepsTheEnds)
{
    Settings plain;
    plain.waveform = 1;
    Settings bent = plain;
    bent.shape = 1.0f;

    const auto a = pointsOf (curvesFor (plain)[1]), b = pointsOf (curvesFor (bent)[1]);
    ASSERT_EQ (a.size(), b.size());

    // A point a quarter up the triangle's band moves away from the middle; the band is kept.
    int movedOut = 0;
    for (size_t i = 0; i < a.size(); ++i)
        movedOut += std::abs (b[i].y - 25.0f) > std::abs (a[i].y - 25.0f) + 0.5f ? 1 : 0;
    EXPECT_GT (movedOut, 64);
    EXPECT_NEAR (curvesFor (bent)[1].getBounds().getHeight(), 36.0f, 1e-3f);
}

TEST_F (TrePanCurvesTest, ZeroSizesGiveEmptyCurvesAndWildSettingsStayFiniteInTheBand)
{
    struct Size { juce::Rectangle<float> plot; float width, height; };
    const Size sizes[] {
        { { 2.0f, 6.0f, 0.0f, 38.0f }, 100.0f, 50.0f },
        { { 2.0f, 6.0f, 2.0f, 38.0f }, 100.0f, 50.0f },  // no inner width
        { { 2.0f, 6.0f, 96.0f, 0.0f }, 100.0f, 50.0f },
        { { 2.0f, 6.0f, 96.0f, 38.0f }, 0.0f, 50.0f },
        { { 2.0f, 6.0f, 96.0f, 38.0f }, 100.0f, 0.0f },
        { { 2.0f, 6.0f, -5.0f, -3.0f }, 100.0f, 50.0f },
        { { 2.0f, 6.0f, 96.0f, 38.0f }, -100.0f, -50.0f },
    };
    for (const auto& size : sizes)
        for (const auto& curve : TrePanWaveDispPanel::computeCurves (tables, Settings {}, size.plot, size.width, size.height))
            EXPECT_TRUE (curve.isEmpty()) << size.plot.toString() << " " << size.width << " x " << size.height;

    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Settings wild[] {
        { -1.0f, -0.5f, -0.25f, -3.7f, -2 },
        { 4.0f, 5.0f, 7.25f, 2.5f, 9 },
        { 1.0f, 1.02f, 0.0f, 0.0f, 2 },   // past the shape that divided by zero
        { nan, nan, nan, nan, 1 },
        { inf, -inf, inf, -inf, 3 },
    };
    for (const auto& s : wild)
    {
        for (const auto& curve : curvesFor (s))
        {
            const auto points = pointsOf (curve);
            ASSERT_EQ (points.size(), 128u);
            for (const auto& p : points)
            {
                ASSERT_TRUE (std::isfinite (p.x) && std::isfinite (p.y));
                EXPECT_GE (p.y, 7.0f - 1e-3f);
                EXPECT_LE (p.y, 43.0f + 1e-3f);
            }
        }
    }

    // A negative start reads as 0, not as a phase below the table: the sine starts in the middle.
    Settings negative;
    negative.startPhase = -0.25f;
    EXPECT_NEAR (pointsOf (curvesFor (negative)[1]).front().y, 25.0f, 1e-3f);
}

TEST (TrePanWaveDisplay, ANewDisplayDrawsBothCurvesAtItsFirstPaintFromTheRecord)
{
    FxDataHandler fx (nullptr);
    fx.tremoloPan.depth.base = 0.5f;
    fx.tremoloPan.waveform = 7;

    TrePanWaveDispPanel display (nullptr, &fx);
    display.setSize (100, 50);
    EXPECT_EQ (display.plot, juce::Rectangle<float> (2.0f, 6.0f, 96.0f, 38.0f));
    EXPECT_TRUE (display.curves[0].isEmpty());

    const auto image = display.createComponentSnapshot (display.getLocalBounds());
    EXPECT_FALSE (display.rebuildPending);
    EXPECT_EQ (display.shown.depth, 0.5f);
    EXPECT_EQ (display.shown.waveform, 7);
    for (const auto& curve : display.curves)
    {
        EXPECT_FALSE (curve.isEmpty());
        EXPECT_NEAR (curve.getBounds().getHeight(), 18.0f, 1e-3f);
    }
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xff222222));

    // Disabled, it neither rebuilds nor draws: the box stays plain.
    fx.tremoloPan.depth.base = 1.0f;
    display.setEnabled (false);
    display.setSize (200, 50);
    const auto plain = display.createComponentSnapshot (display.getLocalBounds());
    EXPECT_EQ (display.shown.depth, 0.5f);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ (plain.getPixelAt (x, y), juce::Colour (0xff222222)) << x << ", " << y;

    // The resize made while disabled is still owed: enabled again, it draws at the new width.
    EXPECT_TRUE (display.rebuildPending);
    display.setEnabled (true);
    display.createComponentSnapshot (display.getLocalBounds());
    EXPECT_FALSE (display.rebuildPending);
    EXPECT_EQ (display.shown.depth, 1.0f);
    EXPECT_NEAR (display.curves[1].getBounds().getWidth(), 194.0f, 1e-3f);
}
