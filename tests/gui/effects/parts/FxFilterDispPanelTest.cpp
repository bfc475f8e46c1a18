#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/filter/FX_BiquadPnl.h"
#include "gui/controls/FxFilterDispOwner.h"
#include "gui/effects/parts/FxFilterDispPanel.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseEvents.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
/** A panel that carries the display and records what the display writes into it. */
struct OwnerStandIn : juce::Component,
                      FxFilterDispOwner
{
    // The tag keeps the axis and the order of the calls, so a test can compare the whole log at
    // once and also catch a doubled or swapped write.
    void setHorizontalFromDisplay (double value) override { writes.emplace_back ('h', value); }
    void setVerticalFromDisplay (double value) override { writes.emplace_back ('v', value); }

    std::vector<std::pair<char, double>> writes;
};

constexpr int displayWidth = 190, displayHeight = 102;

struct DisplayFixture
{
    // The display is given only its kind and the data. Being a child of the owner is the only link
    // the fixture makes between the two, so it must be added before a press can be logged.
    explicit DisplayFixture (int kind) : display (kind, &fxData)
    {
        owner.addAndMakeVisible (display);
        owner.setSize (displayWidth, displayHeight);
        display.setBounds (owner.getLocalBounds());
    }

    /** The unit publishes a set and the display's copy and rebuild timers tick once each. */
    void publishAndPoll (const FxDisplayCoefficients::Set& set)
    {
        // Generic so that one body serves the three records. The flag goes up after the set is in
        // place, so a poll that sees the flag finds the new coefficients.
        auto publishInto = [&set] (auto& record)
        {
            record.displayCoefficients.publish (set);
            record.displayChanged = true;
        };

        if (display.ownerKind == FxFilterDispPanel::biquadOwner)
            publishInto (fxData.biquad);
        else if (display.ownerKind == FxFilterDispPanel::ladderOwner)
            publishInto (fxData.ladder);
        else
            publishInto (fxData.filterDelay);

        // The copy has to tick before the rebuild; one tick of each is then enough for the curve
        // to show the new set.
        display.timerCallback (FxFilterDispPanel::copyTimer);
        display.timerCallback (FxFilterDispPanel::rebuildTimer);
    }

    // Presses and drags only note the position. The owner hears of it when the pending update
    // runs, which the tests force with handleUpdateNowIfNeeded().
    void press (juce::Point<float> at) { display.mouseDown (makeLeftClick (display, at)); }
    void drag (juce::Point<float> at) { display.mouseDrag (makeLeftClick (display, at)); }

    // Declared before the display, which holds a pointer to it, so it is built first and destroyed
    // last.
    FxDataHandler fxData { nullptr };
    OwnerStandIn owner;
    FxFilterDispPanel display;
};

// Tells the two shapes apart by their middle: the path of a ring leaves its centre out, that of a
// disc contains it.
bool isDisc (const juce::DrawablePath& handle, juce::Rectangle<float> square)
{
    return handle.getPath().contains (square.getCentre());
}

// Numerator 1, 0, 0 over denominator 1, 0, 0: a gain of 1 at each frequency, which is a flat line
// at 0 dB.
constexpr FxDisplayCoefficients::Set identity { 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f };
} // namespace

TEST (FxFilterDispPanel, FlatResponseAndZeroDbLineLieWhereTheOwnerKindPutsThem)
{
    // The level is the height of the 0 dB curve as a fraction of the inner height, counted from
    // the top: 0.3 of 100 pixels puts it at y = 30.
    struct Case { int kind; double level; bool zeroDbLine; };
    const Case cases[] { { FxFilterDispPanel::biquadOwner, 0.500016, true },
                         { FxFilterDispPanel::ladderOwner, 0.500016, true },
                         { FxFilterDispPanel::filterDelayOwner, 0.3, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        DisplayFixture f (c.kind);

        // Nothing is drawn before the unit publishes, however often the timers tick. (The
        // filter delay's record starts out published, with an all-zero set.)
        f.fxData.biquad.displayChanged = false;
        f.fxData.ladder.displayChanged = false;
        f.fxData.filterDelay.displayChanged = false;
        f.display.timerCallback (FxFilterDispPanel::copyTimer);
        f.display.timerCallback (FxFilterDispPanel::rebuildTimer);
        EXPECT_TRUE (f.display.curve.getPath().isEmpty());

        f.publishAndPoll (identity);
        // The bounds of a flat curve are a thin strip, so their centre gives its level and their
        // sides show that it spans the inner width.
        const auto curve = f.display.curve.getPath().getBounds();
        EXPECT_NEAR (curve.getCentreY(), c.level * (displayHeight - 2), 0.01);
        EXPECT_NEAR (curve.getX(), 0.0f, 0.01f);
        EXPECT_NEAR (curve.getRight(), displayWidth - 2, 0.05f);

        const auto line = f.display.zeroDbLine.getPath().getBounds();
        if (c.zeroDbLine)
        {
            // One pixel high and centred on half the height: 102 * 0.5 - 0.5 = 50.5, so it covers
            // 50.5 to 51.5.
            EXPECT_EQ (line, juce::Rectangle<float> (0.0f, displayHeight * 0.5f - 0.5f, displayWidth, 1.0f));
        }
        else
        {
            EXPECT_TRUE (f.display.zeroDbLine.getPath().isEmpty());
        }

        // a0 = 0 zeroes every coefficient: the curve sinks to -24 dB, below the view.
        f.publishAndPoll ({ 1.0f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f });
        // y grows downwards, so a top edge beyond the height means that no part of the curve is in
        // view.
        EXPECT_GT (f.display.curve.getPath().getBounds().getY(), static_cast<float> (displayHeight));
    }
}

TEST (FxFilterDispPanel, PressesWriteTheOwnersKnobsClampedToTheDisplay)
{
    DisplayFixture f (FxFilterDispPanel::ladderOwner);
    const float w = displayWidth, h = displayHeight;

    struct Case { juce::Point<float> at; double across, upDown; };
    // The vertical value is counted from the bottom, the reverse of the pixel direction: a quarter
    // of the way down gives 0.75. Positions outside, as a drag may produce, end at 0 or 1.
    const Case cases[] { { { 0.0f, h }, 0.0, 0.0 },
                         { { w, 0.0f }, 1.0, 1.0 },
                         { { w * 0.5f, h * 0.25f }, 0.5, 0.75 },
                         { { -40.0f, h * 3.0f }, 0.0, 0.0 },
                         { { w * 2.0f, -h }, 1.0, 1.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.at.toString());
        f.owner.writes.clear();
        f.press (c.at);
        // Runs the pending update now, without a message loop; before this call the log is still
        // empty.
        f.display.handleUpdateNowIfNeeded();
        const std::vector<std::pair<char, double>> expected { { 'h', c.across }, { 'v', c.upDown } };
        EXPECT_EQ (f.owner.writes, expected);
    }

    // A burst of drag events before the update runs writes the last position once.
    f.owner.writes.clear();
    f.press ({ 10.0f, 10.0f });
    f.drag ({ 50.0f, 20.0f });
    f.drag ({ w * 0.75f, h * 0.5f });
    f.display.handleUpdateNowIfNeeded();
    const std::vector<std::pair<char, double>> once { { 'h', 0.75 }, { 'v', 0.5 } };
    EXPECT_EQ (f.owner.writes, once);

    // A display with no height writes nothing.
    f.owner.writes.clear();
    // With no height there is no vertical fraction to work out, so the horizontal value must not
    // be written either.
    f.display.setSize (displayWidth, 0);
    f.press ({ 10.0f, 0.0f });
    f.display.handleUpdateNowIfNeeded();
    EXPECT_TRUE (f.owner.writes.empty());
}

TEST (FxFilterDispPanel, HandleFollowsTheRecordStaysInsideAndFillsWhileHovered)
{
    DisplayFixture f (FxFilterDispPanel::biquadOwner);
    auto& record = f.fxData.biquad;
    const float w = displayWidth, h = displayHeight, size = 0.15f * h;

    // Q places the handle up to "NOTCH", Gain from "LO" on.
    record.cutoff.base = 0.25f;
    record.q.base = 0.75f;
    record.gain.base = 0.2f;
    // The same record gives two heights, depending on the mode alone: mode 3 takes Q, so y = 0.25
    // * 102 = 25.5, and mode 4 takes Gain, so y = 0.8 * 102 = 81.6.
    for (const auto& [mode, vertical] : { std::pair { 3, 0.75f }, std::pair { 4, 0.2f } })
    {
        record.mode = mode;
        f.display.updateHandlePosition();
        EXPECT_EQ (f.display.handleSquare.getCentre(), juce::Point<float> (0.25f * w, (1.0f - vertical) * h)) << mode;
        EXPECT_EQ (f.display.handleSquare.getWidth(), size);
    }

    // Idle it is a ring; hovered a disc; leaving makes it a ring again.
    const auto square = f.display.handleSquare;
    EXPECT_FALSE (isDisc (f.display.handle, square));
    f.display.mouseMove (makeLeftClick (f.display, square.getCentre()));
    EXPECT_TRUE (isDisc (f.display.handle, square));
    // One pixel left of the square, the nearest miss: the hover area ends with the square.
    f.display.mouseMove (makeLeftClick (f.display, square.getTopLeft().translated (-1.0f, 0.0f)));
    EXPECT_FALSE (isDisc (f.display.handle, square));
    f.display.mouseMove (makeLeftClick (f.display, square.getCentre()));
    f.display.mouseExit (makeLeftClick (f.display, { -5.0f, -5.0f }));
    EXPECT_FALSE (isDisc (f.display.handle, square));

    // At the corners the drawn disc stays wholly inside the view, flush with its edges.
    record.mode = 0;
    for (const auto& [across, upDown] : { std::pair { 0.0f, 1.0f }, std::pair { 1.0f, 0.0f } })
    {
        // The first pair is the top left corner and the second the bottom right; in mode 0 it is Q
        // that sets the height.
        record.cutoff.base = across;
        record.q.base = upDown;
        f.display.updateHandlePosition();
        // Hovering first makes the handle a full disc, so its bounds are the complete outline to
        // measure. The mouseExit() below resets the hover before the next corner.
        f.display.mouseMove (makeLeftClick (f.display, f.display.handleSquare.getCentre()));
        const auto drawn = f.display.handle.getPath().getBounds();
        f.display.mouseExit (makeLeftClick (f.display, { -5.0f, -5.0f }));

        EXPECT_NEAR (drawn.getWidth(), size, 0.01f);
        EXPECT_TRUE (juce::Rectangle<float> (-0.01f, -0.01f, w + 0.02f, h + 0.02f).contains (drawn)) << drawn.toString();
        EXPECT_NEAR (across == 0.0f ? drawn.getX() : w - drawn.getRight(), 0.0f, 0.01f);
    }

    // Disabled, the curve and the handle go; the 0 dB line stays.
    f.publishAndPoll (identity);
    // The owner is disabled, not the display itself, because the state has to reach the display
    // through its parent.
    f.owner.setEnabled (false);
    EXPECT_FALSE (f.display.curve.isVisible());
    EXPECT_FALSE (f.display.handle.isVisible());
    EXPECT_TRUE (f.display.zeroDbLine.isVisible());
    f.owner.setEnabled (true);
    EXPECT_TRUE (f.display.curve.isVisible());
    EXPECT_TRUE (f.display.handle.isVisible());
}

TEST (FxFilterDispPanel, WatchdogStopsPollingOffScreenAndWithoutARecord)
{
    FxDataHandler fxData { nullptr };

    // The cast gives both entries the same type, without which the braced list could not be
    // deduced. The second pass shows that a display without data can be built and ticked.
    for (auto* data : { &fxData, static_cast<FxDataHandler*> (nullptr) })
    {
        // It is never added to a parent or the desktop, so it counts as off screen.
        FxFilterDispPanel display (FxFilterDispPanel::biquadOwner, data);
        display.setSize (100, 50);
        EXPECT_TRUE (display.isTimerRunning (FxFilterDispPanel::watchdogTimer));
        EXPECT_EQ (display.getTimerInterval (FxFilterDispPanel::watchdogTimer), FxFilterDispPanel::watchdogMs);

        // Started by hand so that the watchdog has something to stop; otherwise the checks below
        // would pass on timers that never ran.
        display.startTimer (FxFilterDispPanel::copyTimer, FxFilterDispPanel::pollMs);
        display.startTimer (FxFilterDispPanel::rebuildTimer, FxFilterDispPanel::pollMs);
        display.timerCallback (FxFilterDispPanel::watchdogTimer);
        EXPECT_FALSE (display.isTimerRunning (FxFilterDispPanel::copyTimer));
        EXPECT_FALSE (display.isTimerRunning (FxFilterDispPanel::rebuildTimer));
    }
}

TEST (FxFilterDispPanel, InABiquadPanelPressesDragQUpToNotchAndGainFromLoAndTheHandleFollows)
{
    FxPanelRig rig;
    auto made = rig.attachAlone (15);
    // The cast to a reference throws if the rig builds another panel, so the test fails here and
    // not on a stray member access.
    auto& panel = dynamic_cast<FX_BiquadPnl&> (*made);
    panel.setSize (220, 250);
    MessagePump::deliverPending();

    auto& display = panel.display;
    const auto w = static_cast<float> (display.getWidth()), h = static_cast<float> (display.getHeight());
    // The layout decides the size of the display, and a display with no height writes nothing, so
    // the checks below would mean little without this.
    ASSERT_GT (h, 0.0f);
    // Reads the parameter straight from the unit's tree: "c0" is the horizontal one, "d0" Q and
    // "e0" Gain.
    auto key = [&panel] (const char* suffix) { return static_cast<double> (panel.unitTree[juce::Identifier (juce::String ("F_D0_") + suffix)]); };

    // "NOTCH" drags Q; "LO" drags Gain and leaves Q where it was.
    struct Case { int mode; float across, up; const char* dragged; };
    for (const auto& c : { Case { 3, 0.25f, 0.75f, "d0" }, Case { 4, 0.75f, 0.5f, "e0" } })
    {
        SCOPED_TRACE (c.mode);
        panel.modeButton.selectIndex (static_cast<float> (c.mode));
        MessagePump::deliverPending();
        // Taken after the mode change and before the press, so the comparison below covers the
        // press alone.
        const double q = key ("d0");

        // Turns the wanted fractions into pixels, with the vertical one flipped: for "NOTCH" the
        // press lands at a quarter of the width and a quarter of the height, and must store 0.25
        // and 0.75.
        display.mouseDown (makeLeftClick (display, { c.across * w, (1.0f - c.up) * h }));
        display.handleUpdateNowIfNeeded();
        EXPECT_NEAR (key ("c0"), c.across, 1e-6);
        EXPECT_NEAR (key (c.dragged), c.up, 1e-6);
        if (c.mode == 4)
        {
            EXPECT_EQ (key ("d0"), q);
        }

        // The record follows the tree, and the handle the record.
        display.updateHandlePosition();
        // Closes the circle: the handle must come to rest where the press was, though it is placed
        // from the record and not from the mouse.
        EXPECT_NEAR (display.handleSquare.getCentreX(), c.across * w, 1e-3f);
        EXPECT_NEAR (display.handleSquare.getCentreY(), (1.0f - c.up) * h, 1e-3f);
    }
}
