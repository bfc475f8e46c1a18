/*
 * Checks the XY unit's pad, knobs and handles inside a rack. A press or drag on the pad reaches
 * the tree as c0 for x and d0 for y through the pad's asynchronous update, which the tests run
 * directly. In the other direction the dot shows the set values, while the marker shows the output
 * in the unit's record and is refreshed by a poll. Values run from 0 to 1 with y growing upwards,
 * whereas pixel rows grow downwards, so y is turned over both ways.
 */
#include "gui/modulation/xy/Mod_XyPanel.h"
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseEvents.h"

namespace
{
/** A rack holding XY units 16 and 18, as the editor builds it after a load. */
class XyPanelTest : public ModRackFixture
{
protected:
    void SetUp() override { load ("MOD:170 190"); }

    Mod_XyPanel& xy (int unitIndex = 16)
    {
        auto* xyPanel = dynamic_cast<Mod_XyPanel*> (content.findUnit (unitIndex));
        EXPECT_NE (xyPanel, nullptr) << unitIndex;
        return *xyPanel;
    }

    double value (const char* key, int unitIndex = 16)
    {
        // The digit after D counts from unit 16, so unit 18 has keys that begin with M_D2_.
        return xy (unitIndex).unitTree["M_D" + juce::String (unitIndex - 16) + "_" + key];
    }

    /** A press at a point of the pad, written as the framework's asynchronous update would. */
    void pressAt (float x, float y, bool drag = false)
    {
        auto& pad = xy().pad;
        const auto event = makeLeftClick (pad, { x, y });
        drag ? pad.mouseDrag (event) : pad.mouseDown (event);
        // Runs the update in place, so the tree can be read as soon as this helper returns.
        pad.handleAsyncUpdate();
    }
};
} // namespace

TEST_F (XyPanelTest, ThePadSetsXAndYWithUpLargerAndClampsBeyondItsEdges)
{
    auto& pad = xy().pad;
    // Each pixel is now worth 0.01. The point (25, 75) gives x = 0.25 and, turned over, y = 1 -
    // 0.75 = 0.25.
    pad.setSize (100, 100);

    struct Case
    {
        float x, y;
        bool drag;
        double expectedX, expectedY;
    };
    const Case cases[] {
        { 0.0f, 0.0f, false, 0.0, 1.0 },    // top-left
        { 100.0f, 100.0f, false, 1.0, 0.0 }, // bottom-right
        { 25.0f, 75.0f, false, 0.25, 0.25 },
        { -40.0f, 180.0f, true, 0.0, 0.0 },  // dragged out past the bottom-left
        { 250.0f, -10.0f, true, 1.0, 1.0 },  // and past the top-right
    };

    for (const auto& c : cases)
    {
        pressAt (c.x, c.y, c.drag);
        EXPECT_DOUBLE_EQ (value ("c0"), c.expectedX) << c.x << ", " << c.y;
        EXPECT_DOUBLE_EQ (value ("d0"), c.expectedY) << c.x << ", " << c.y;
    }

    // The knobs' properties are written through the undo manager.
    undo.undo();
    // A single undo() goes back to the default 0.5 and not to the 0.0 of the case before the last,
    // so the presses all share one transaction.
    EXPECT_DOUBLE_EQ (value ("c0"), 0.5);
    EXPECT_DOUBLE_EQ (value ("d0"), 0.5);
}

TEST_F (XyPanelTest, AnEmptyPadOrOneOutsideAnXyPanelWritesNothing)
{
    auto& pad = xy().pad;
    // Turning a pixel into a value divides by the pad's size, so a pad with no width must leave
    // the properties alone.
    pad.setSize (0, 100);
    pressAt (0.0f, 0.0f);
    EXPECT_DOUBLE_EQ (value ("c0"), 0.5);

    // This pad has a usable size but no XY panel around it. Its position has nowhere to go, and
    // the unit in the rack must not receive it instead.
    XyDispPanel loose (&processor.modData, 0);
    loose.setSize (100, 100);
    loose.setPointerPosition ({ 0.0f, 0.0f });
    loose.handleAsyncUpdate();
    EXPECT_DOUBLE_EQ (value ("c0"), 0.5);
    EXPECT_DOUBLE_EQ (value ("d0"), 0.5);
}

TEST_F (XyPanelTest, TheDotIsARingAndADiscWhileHoveredOrPressed)
{
    auto& pad = xy().pad;
    bool pressed = false;
    // The pad asks this function whether the mouse button is down, so the test can press and
    // release without a real mouse.
    pad.isPressed = [&pressed] { return pressed; };
    // The dot is centred on its value, so at the default 0.5 its 16-pixel square starts at 50 - 8
    // = 42.
    pad.setSize (100, 100);

    // Dot and marker are 0.16 of the pad's height.
    EXPECT_EQ (pad.getDotSquare(), juce::Rectangle<float> (42.0f, 42.0f, 16.0f, 16.0f));
    EXPECT_EQ (pad.getMarkerSquare().getWidth(), 16.0f);
    EXPECT_EQ (pad.getMarkerSquare().getHeight(), 16.0f);

    // A ring holds no point at its centre; a disc does.
    const auto centreFilled = [&pad] { return pad.getDotShape().getPath().contains (50.0f, 50.0f); };
    EXPECT_FALSE (centreFilled());

    pad.mouseMove (makeLeftClick (pad, { 50.0f, 50.0f }));
    EXPECT_TRUE (pad.isHovering());
    EXPECT_TRUE (centreFilled());

    // The point (5, 5) is still on the pad but outside the dot's square of 42 to 58, which is
    // enough to end the hover.
    pad.mouseMove (makeLeftClick (pad, { 5.0f, 5.0f }));
    EXPECT_FALSE (pad.isHovering());
    EXPECT_FALSE (centreFilled());

    pressed = true;
    // Changing the variable tells the pad nothing, so the shape is rebuilt by hand. The pointer is
    // still away from the dot, so the press alone must fill it.
    pad.placeDot();
    EXPECT_TRUE (centreFilled());

    pressed = false;
    pad.mouseUp (makeLeftClick (pad, { 5.0f, 5.0f }));
    EXPECT_FALSE (centreFilled());

    // Hovers first, so that leaving the pad has a disc to turn back into a ring.
    pad.mouseMove (makeLeftClick (pad, { 50.0f, 50.0f }));
    pad.mouseExit (makeLeftClick (pad, { 150.0f, 50.0f }));
    EXPECT_FALSE (centreFilled());
}

TEST_F (XyPanelTest, TheMarkerFollowsTheOutputWhileTheDotStaysAtTheSetPosition)
{
    auto& unit = xy();
    auto& pad = unit.pad;
    pad.setSize (100, 100);
    unit.unitTree.setProperty ("M_D0_c0", 0.75, nullptr);
    unit.unitTree.setProperty ("M_D0_d0", 0.25, nullptr);
    MessagePump::deliverPending(); // the knob row hears of its values asynchronously
    const auto dot = pad.getDotSquare();
    // The centre is at x = 75 and, with 0.25 counted from the bottom, at y = 75; less half of 16,
    // both edges are 67.
    EXPECT_EQ (dot, juce::Rectangle<float> (67.0f, 67.0f, 16.0f, 16.0f));

    // A modulated output elsewhere: the marker goes there at the next poll, the dot stays.
    auto& record = processor.modData.xyUnits[0];
    record.displayX = 0.1f;
    record.displayY = 0.9f;
    pad.timerCallback (XyDispPanel::pollTimerId);
    // The centre is at 0.1 * 100 = 10 across and (1 - 0.9) * 100 = 10 down, so the square starts
    // at 2. The tolerance is there because 0.1f and 0.9f are not exact.
    EXPECT_NEAR (pad.getMarkerSquare().getX(), 2.0f, 1e-4f);
    EXPECT_NEAR (pad.getMarkerSquare().getY(), 2.0f, 1e-4f);
    EXPECT_EQ (pad.getDotSquare(), dot);
    EXPECT_TRUE (pad.getMarkerShape().getPath().contains (10.0f, 10.0f));

    // Beyond the pad the marker square keeps its place but is drawn inside the pad.
    record.displayX = 1.0f;
    record.displayY = 0.0f;
    pad.timerCallback (XyDispPanel::pollTimerId);
    // Centred on the corner (100, 100), the square runs from 92 to 108; only the drawn path ends
    // at 100.
    EXPECT_EQ (pad.getMarkerSquare(), juce::Rectangle<float> (92.0f, 92.0f, 16.0f, 16.0f));
    EXPECT_TRUE (pad.getMarkerShape().getPath().getBounds().getRight() <= 100.0f);

    // A resize moves the marker to the same output in the new size.
    pad.setSize (200, 200);
    // No poll runs after the resize, so the resize itself must place the marker: 0.16 * 200 = 32
    // wide, starting at 200 - 16 = 184.
    EXPECT_EQ (pad.getMarkerSquare(), juce::Rectangle<float> (184.0f, 184.0f, 32.0f, 32.0f));
}

TEST_F (XyPanelTest, TextsHandlesAndTheHiddenTitleHandle)
{
    // Each unit has two sources, numbered from unit 16 on, so unit 18 starts at 2 * 2 + 1 = 5.
    for (auto [unitIndex, xName, yName] : { std::tuple { 16, "XY1", "XY2" }, std::tuple { 18, "XY5", "XY6" } })
    {
        auto& unit = xy (unitIndex);
        EXPECT_EQ (unit.knobRow.xHandle.getSourceName(), xName);
        EXPECT_EQ (unit.knobRow.yHandle.getSourceName(), yName);
        EXPECT_FALSE (unit.dragHandle.isVisible());
        EXPECT_TRUE (unit.ctrlSeqTarget.isVisible());
    }

    // The text is the distance from the middle, scaled to 100. At 0.502 that is 0.4, which rounds
    // to 0 but keeps its plus sign; only the exact middle shows a bare 0.
    const std::pair<double, const char*> texts[] { { 0.0, "-100" }, { 0.25, "-50" }, { 0.5, "0" },
                                                   { 0.502, "+0" }, { 0.75, "+50" }, { 1.0, "+100" } };
    for (auto& knob : xy().knobRow.knobs)
        for (const auto& [v, text] : texts)
            EXPECT_EQ (knob.slider.getTextFromValue (v), text) << v;
}

TEST_F (XyPanelTest, PowerOffHidesDotAndMarkerButPressesStillSetXAndY)
{
    auto& unit = xy();
    auto& pad = unit.pad;
    pad.setSize (100, 100);

    unit.unitTree.setProperty ("M_D0_a0", false, nullptr);
    unit.updatePowerState();
    EXPECT_FALSE (pad.isEnabled());
    EXPECT_FALSE (pad.isActive());
    EXPECT_FALSE (pad.getDotShape().isVisible());
    EXPECT_FALSE (pad.getMarkerShape().isVisible());
    EXPECT_FALSE (unit.knobRow.isEnabled());
    EXPECT_FALSE (pad.isTimerRunning (XyDispPanel::pollTimerId));

    // The bottom-left corner stands for 0 on both axes, so the two values must move away from
    // their default 0.5 even though the pad is disabled.
    pressAt (0.0f, 100.0f);
    EXPECT_DOUBLE_EQ (value ("c0"), 0.0);
    EXPECT_DOUBLE_EQ (value ("d0"), 0.0);

    unit.unitTree.setProperty ("M_D0_a0", true, nullptr);
    unit.updatePowerState();
    EXPECT_TRUE (pad.isEnabled());
    EXPECT_TRUE (unit.knobRow.isEnabled());
}

TEST_F (XyPanelTest, APresetSetsXAndYButNoModulationSlot)
{
    auto& unit = xy();
    juce::ValueTree preset ("Preset");
    // Every code gets the same 0.9, so a slot that the preset wrongly reached would differ from
    // the 0.0 expected below.
    for (auto* key : { "c0", "d0", "c1", "c2", "c3", "c4", "d1", "d2", "d3", "d4" })
        preset.setProperty (key, 0.9, nullptr);

    unit.applyUnitPreset (preset);
    EXPECT_DOUBLE_EQ (value ("c0"), 0.9);
    EXPECT_DOUBLE_EQ (value ("d0"), 0.9);
    for (auto* key : { "c1", "c2", "c3", "c4", "d1", "d2", "d3", "d4" })
        EXPECT_DOUBLE_EQ (value (key), 0.0) << key;
}
