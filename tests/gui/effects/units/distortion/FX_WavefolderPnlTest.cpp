/*
 * Tests the wavefolder unit's panel and the fold curve it draws. The drive for the curve is taken
 * not from the property tree but from displayDrive in the shared effect data: publish() sets it,
 * poll() runs the panel's poll timer callback, and an enabled panel then rebuilds its path if the
 * drive changed. The FoldCurve tests check the maths without a panel, where a level is folded
 * through a lookup table and traced over an area. The rest covers texts, reset, power and the
 * watchdog that stops polling.
 */
#include "gui/effects/units/distortion/FX_WavefolderPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PathPoints.h"
#include "tests/support/PropertyWriteLog.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
/** A wavefolder panel made by the factory and attached to the rig's tree, at a 250-pixel rack's size. */
class WavefolderPanelTest : public FxRackFixture
{
protected:
    WavefolderPanelTest() : made (attachAlone (23)), panel (dynamic_cast<FX_WavefolderPnl&> (*made))
    {
        panel.setSize (275, 250);
        MessagePump::deliverPending();
    }

    void publish (float drive) { fxData.wavefolder.displayDrive = drive; }
    void poll() { panel.timerCallback (FX_WavefolderPnl::pollTimer); }

    // No drive is passed, so the curve is for the drive the panel knows now; call it after the
    // poll that should have changed it. It does not count as a build, or the tests on curveBuilds
    // would see extra ones.
    juce::Path expectedCurve() const
    {
        return panel.computeFoldCurve (panel.curveArea, FX_ShaperPanelBase::targetBox (panel.curveArea));
    }

    std::unique_ptr<FX_UnitPanelBase> made;
    FX_WavefolderPnl& panel;
};

const juce::Rectangle<float> area { 0.0f, 0.0f, 200.0f, 100.0f };

/** The fold table the panel holds, without a panel. */
struct FoldTable
{
    // Full drive reaches an input of 8, so the range of 8.1 covers it with a little to spare. The
    // 128 points are about 0.128 apart, and the table interpolates between them, which rounds off
    // the corners at the integers.
    FoldTable() { table.initialise ([] (float v) { return FX_WavefolderPnl::fold (v); }, -8.1f, 8.1f, 128); }
    juce::dsp::LookupTableTransform<float> table;
};
} // namespace

TEST_F (WavefolderPanelTest, DriveTextAndResetWritesExactlyTheDefaults)
{
    auto& drive = panel.knobs[FX_ShaperPanelBase::driveKnob].slider;
    EXPECT_EQ (drive.getTextFromValue (0.0), "0");
    // 99.9 is cut to 99, not rounded to 100.
    EXPECT_EQ (drive.getTextFromValue (0.999), "99");
    EXPECT_EQ (drive.getTextFromValue (1.0), "100");
    EXPECT_EQ (panel.cutoffBoxes[FX_ShaperPanelBase::highPassBox].getTextFromValue (1.0), "1500Hz");

    std::vector<std::pair<juce::String, double>> defaults { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 } };
    for (const auto& [stem, value] : { std::pair ("c", 0.0), std::pair ("d", 0.5), std::pair ("e", 1.0) })
        for (int i = 0; i <= 4; ++i)
            defaults.emplace_back (juce::String (stem) + juce::String (i), i == 0 ? value : 0.0);
    defaults.insert (defaults.end(), { { "f0", 0.0 }, { "g0", 1.0 } });

    juce::StringArray expected;
    for (const auto& [suffix, value] : defaults)
    {
        expected.add ("F_E3_" + suffix);
        // 0.25 is no key's default, so each write by the reset is a change the tree reports.
        panel.unitTree.setProperty (expected.strings.getLast(), 0.25, nullptr);
    }
    undoManager.clearUndoHistory();

    PropertyWriteLog log (panel.unitTree);
    panel.resetToDefaults();
    EXPECT_EQ (log.keys, expected);
    EXPECT_FALSE (undoManager.canUndo());
    for (const auto& [suffix, value] : defaults)
        EXPECT_EQ (static_cast<double> (panel.unitTree[juce::Identifier ("F_E3_" + suffix)]), value) << suffix;
}

TEST (FoldCurve, FoldIsATriangleThatKeepsTheSign)
{
    // The result is the distance to the nearest even integer, with the sign of the input: 2.5 is
    // 0.5 from 2, 3 is 1 from both 2 and 4, and -8.1 is 0.1 from -8.
    const std::pair<float, float> cases[] { { 0.0f, 0.0f },  { 0.5f, 0.5f },   { 1.0f, 1.0f },  { 1.5f, 0.5f },
                                            { 2.0f, 0.0f },  { 2.5f, 0.5f },   { 3.0f, 1.0f },  { 8.0f, 0.0f },
                                            { 8.1f, 0.1f },  { -1.5f, -0.5f }, { -3.0f, -1.0f }, { -8.1f, -0.1f } };
    for (const auto& [v, folded] : cases)
        EXPECT_NEAR (FX_WavefolderPnl::fold (v), folded, 1e-5f) << v;
}

TEST (FoldCurve, DriveZeroDrawsAnUnfoldedSine)
{
    FoldTable f;
    const auto points = pathPoints (FX_WavefolderPnl::traceFoldCurve (0.0f, f.table, area));
    ASSERT_EQ (points.size(), 128u);
    EXPECT_NEAR (points.front().x, -3.0f * area.getWidth(), 1e-3f);
    EXPECT_NEAR (points.back().x, 3.0f * area.getWidth(), 0.01f);

    // Without drive the level peaks at 0.9. That is below 1, where folding starts, and below the
    // last table point before 1, at about 0.957, so the table returns the level itself. The minus
    // sign is there because y grows downwards.
    for (const auto& p : points)
    {
        const float x = p.x / area.getWidth();
        EXPECT_NEAR (p.y, -0.9f * area.getHeight() * std::sin (x), 0.001f * area.getHeight()) << x;
    }

    // Fitted, it fills the box: the sine's top at the box's top, its bottom at the bottom.
    const auto target = FX_ShaperPanelBase::targetBox (area);
    const auto fitted = FX_ShaperPanelBase::fitToBox (FX_WavefolderPnl::traceFoldCurve (0.0f, f.table, area), target);
    EXPECT_NEAR (fitted.getBounds().getY(), target.getY(), 1e-3f);
    EXPECT_NEAR (fitted.getBounds().getBottom(), target.getBottom(), 1e-3f);
}

TEST (FoldCurve, FullDriveTurnsAtEveryIntegerAndStaysOnItsSideOfTheMiddle)
{
    FoldTable f;
    const auto points = pathPoints (FX_WavefolderPnl::traceFoldCurve (1.0f, f.table, area));

    // Each half period: the turns of the folded level, and the input level 8 |sin x| at each.
    for (const bool right : { false, true })
    {
        SCOPED_TRACE (right ? "right half" : "left half");
        std::vector<std::pair<float, float>> turns; // input level, folded level
        float lastLevel = -1.0f, lastInput = 0.0f;
        int lastDirection = 0;

        for (const auto& p : points)
        {
            const float x = p.x / area.getWidth();
            if ((x > 0.0f) != right)
                continue;

            // The positive half of the sine (right) above the middle, the negative half below.
            if (right)
                EXPECT_LE (p.y, 0.0f) << x;
            else
                EXPECT_GE (p.y, 0.0f) << x;

            const float level = std::abs (p.y) / area.getHeight();
            if (lastLevel >= 0.0f && level != lastLevel)
            {
                const int direction = level > lastLevel ? 1 : -1;
                // The point before the change of direction is the turn. Levels 0.8, 0.95, 0.7 go
                // up and then down, so 0.95 is stored with its input. Equal levels are skipped
                // above and keep the direction.
                if (lastDirection != 0 && direction != lastDirection)
                    turns.emplace_back (lastInput, lastLevel);
                lastDirection = direction;
            }
            lastLevel = level;
            lastInput = 8.0f * std::abs (std::sin (x));
        }

        for (int k = 1; k <= 8; ++k)
        {
            // Points are 6 / 127, about 0.047, apart in x, so the input moves by at most 8 * 0.047
            // = 0.38 between two of them. A window of 0.45 leaves room for that, and stays under
            // 0.5 so that the windows of neighbouring integers do not overlap.
            const bool found = std::any_of (turns.begin(), turns.end(), [k] (auto turn)
                                            { return std::abs (turn.first - static_cast<float> (k)) < 0.45f; });
            EXPECT_TRUE (found) << k;
        }

        // Every turn lies at an integer input: full height at odd ones, near the middle at even ones.
        for (const auto& [input, level] : turns)
        {
            const int k = juce::roundToInt (input);
            EXPECT_LT (std::abs (input - static_cast<float> (k)), 0.45f) << input;
            if (k % 2 == 1)
                EXPECT_GT (level, 0.7f) << input;
            else
                EXPECT_LT (level, 0.3f) << input;
        }
    }
}

TEST_F (WavefolderPanelTest, CurveIsRebuiltOnlyWhenTheDriveOrTheLayoutChanged)
{
    ASSERT_GT (panel.curveArea.getWidth(), 2.0f);
    EXPECT_EQ (panel.shownDrive, 0.0f);
    EXPECT_EQ (panel.curve.getPath(), expectedCurve());

    // A poll with the same drive and a layout at the same size must both leave the count alone.
    const int builds = panel.curveBuilds;
    poll();
    panel.resized();
    EXPECT_EQ (panel.curveBuilds, builds);

    publish (0.5f);
    poll();
    EXPECT_EQ (panel.shownDrive, 0.5f);
    EXPECT_EQ (panel.curveBuilds, builds + 1);
    EXPECT_EQ (panel.curve.getPath(), expectedCurve());

    // A new width gives a new curve area, so this layout does rebuild.
    panel.setSize (300, 250);
    EXPECT_EQ (panel.curveBuilds, builds + 2);
    EXPECT_EQ (panel.curve.getPath(), expectedCurve());
}

TEST_F (WavefolderPanelTest, NonFiniteDriveReadsZero)
{
    publish (0.0f);
    poll();
    const auto atZero = panel.curve.getPath();

    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity() })
    {
        // Moves the drive off zero first; otherwise a bad value that was simply ignored would pass
        // as well.
        publish (0.7f);
        poll();
        publish (bad);
        EXPECT_EQ (panel.readPublishedDrive(), 0.0f);
        poll();
        EXPECT_EQ (panel.shownDrive, 0.0f);
        EXPECT_EQ (panel.curve.getPath(), atZero);
    }

    // A finite but absurd drive stays inside the table too.
    publish (1.0e38f);
    poll();
    // An empty path has finite bounds too, so it is ruled out first.
    EXPECT_FALSE (panel.curve.getPath().isEmpty());
    EXPECT_TRUE (panel.curve.getPath().getBounds().isFinite());
}

TEST_F (WavefolderPanelTest, DisabledOrPoweredOffPanelHidesTheCurveAndADisabledOneKeepsIt)
{
    const auto before = panel.curve.getPath();
    panel.setEnabled (false);
    EXPECT_FALSE (panel.curve.isVisible());
    publish (1.0f);
    poll();
    EXPECT_EQ (panel.curve.getPath(), before);

    panel.setEnabled (true);
    EXPECT_TRUE (panel.curve.isVisible());
    // The drive published while disabled shows up with the next layout; the inequality below then
    // proves that the curve did change.
    panel.resized();
    EXPECT_EQ (panel.curve.getPath(), expectedCurve());
    EXPECT_NE (panel.curve.getPath(), before);

    for (bool on : { false, true })
    {
        panel.unitTree.setProperty ("F_E3_a0", on, nullptr);
        MessagePump::deliverPending();
        panel.updatePowerState();
        EXPECT_EQ (panel.curve.isVisible(), on);
        EXPECT_EQ (panel.knobs[FX_ShaperPanelBase::driveKnob].isEnabled(), on);
        EXPECT_EQ (panel.cutoffBoxes[FX_ShaperPanelBase::highPassBox].isEnabled(), on);
        EXPECT_EQ (panel.ctrlSeqTarget.isEnabled(), on);
    }
}

TEST_F (WavefolderPanelTest, WatchdogRunsForTheWholeLifeAndStopsPollingOffScreen)
{
    EXPECT_TRUE (panel.isTimerRunning (FX_WavefolderPnl::watchdogTimer));
    EXPECT_EQ (panel.getTimerInterval (FX_WavefolderPnl::watchdogTimer), FX_WavefolderPnl::watchdogMs);

    // Never on screen here: a running poll stops at the watchdog's next tick.
    panel.startTimer (FX_WavefolderPnl::pollTimer, FX_WavefolderPnl::pollMs);
    panel.timerCallback (FX_WavefolderPnl::watchdogTimer);
    EXPECT_FALSE (panel.isTimerRunning (FX_WavefolderPnl::pollTimer));
}
