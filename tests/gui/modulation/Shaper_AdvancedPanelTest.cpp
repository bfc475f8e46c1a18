/*
 * Checks the shaper's curve editor against a real unit tree and the engine-side shaper data,
 * without a host. An edit shows on the canvas at once, while the tree and the engine get it only
 * when the canvas's write timer fires, so a test either calls that timer by hand through the rig
 * or pumps messages until the result arrives. Assertions about the state before the write must
 * therefore stand ahead of any flush or pump. The tests cover layout, curve actions, the gesture
 * option, closing with undo, and preset loading and saving.
 */
#include "gui/modulation/Shaper_AdvancedPanel.h"
#include "tests/dsp/modulation/ModRackRig.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
/** The shaper editor of unit 28 on a unit tree whose Open is on. */
struct ShaperEditorRig : ModRackRig
{
    ShaperEditorRig()
    {
        // Written without an undo manager, so the setup leaves no step in the history and a later
        // undo can only take back what the test itself did.
        unitTree.setProperty ("M_F0_w0", true, nullptr);
        editor.setSize (1000, 600);
        flush();
    }

    // Carries out a waiting curve write now instead of after its delay. With no write waiting it
    // does nothing, so it can follow any step.
    void flush()
    {
        if (editor.canvas.isTimerRunning (ShapeEditPanel::writeTimerId))
            editor.canvas.timerCallback (ShapeEditPanel::writeTimerId);
    }

    std::vector<CurvePoint> enginePoints() const { return modData.shaperUnits[0].getPendingPoints(); }

    // Declared before the editor, which takes it in its constructor; members are built in this
    // order and destroyed in reverse.
    juce::ValueTree unitTree { "M_F0_" };
    Shaper_AdvancedPanel editor { 28, &modData, unitTree };
};

// Points are evenly spaced from x = 0 and stop short of 1, with y alternating between 0.1 and 0.9.
// Three points give x = 0, 0.333, 0.667 and y = 0.1, 0.9, 0.1.
std::unique_ptr<juce::XmlElement> curveElement (const juce::String& tag, int numPoints)
{
    auto element = std::make_unique<juce::XmlElement> (tag);
    for (int n = 1; n <= numPoints; ++n)
    {
        element->setAttribute ("x" + juce::String (n), (n - 1) / static_cast<double> (numPoints));
        element->setAttribute ("y" + juce::String (n), n % 2 == 0 ? 0.9 : 0.1);
        element->setAttribute ("c" + juce::String (n), 0.25);
    }
    return element;
}
} // namespace

TEST (Shaper_AdvancedPanel, LaysTheCanvasOutWithItsBarUnderTheCurveArea)
{
    struct Row
    {
        int width, height;
        int margin;
        bool roomForTheBar;
    };

    // The margin follows the height, not the width: 955 x 250 expects 10 where the narrower 800 x
    // 300 expects 12. The last row is too low for a bar, so only the positions that hold at any
    // size are checked there.
    const Row rows[] { { 1000, 600, 18, true }, { 800, 300, 12, true }, { 955, 250, 10, true }, { 120, 8, 1, false } };

    for (const auto& row : rows)
    {
        ShaperEditorRig rig;
        auto& editor = rig.editor;
        editor.setSize (row.width, row.height);
        const auto size = juce::String (row.width) + " x " + juce::String (row.height);

        const auto canvas = editor.canvas.getBounds();
        EXPECT_EQ (canvas.getPosition(), juce::Point<int> (row.margin, row.margin + 1)) << size;

        // The bar lies directly under the curve area and is exactly as wide: one cycle.
        const auto bar = editor.positionBar.getBounds();
        // The curve area is relative to the canvas, the bar's bounds to the editor, so the canvas
        // position is added before comparing.
        const auto area = editor.canvas.getCurveArea().toNearestInt() + canvas.getPosition();
        EXPECT_EQ (bar.getX(), area.getX()) << size;
        EXPECT_EQ (bar.getWidth(), area.getWidth()) << size;
        EXPECT_EQ (bar.getY(), canvas.getBottom() + 1) << size;
        if (! row.roomForTheBar)
            continue;

        EXPECT_GE (bar.getHeight(), 6) << size;

        // The option and its label under the bar, the strip and "Close" right of the canvas.
        const auto option = editor.addDelOption.getBounds();
        EXPECT_GT (option.getY(), bar.getBottom()) << size;
        EXPECT_EQ (option.getX(), row.margin) << size;
        EXPECT_EQ (editor.label.getY(), option.getY()) << size;
        EXPECT_GT (editor.label.getX(), option.getRight()) << size;
        EXPECT_GT (editor.presetStrip.getX(), canvas.getRight()) << size;
        EXPECT_TRUE (editor.getLocalBounds().contains (editor.presetStrip.getBounds())) << size;
        EXPECT_TRUE (editor.getLocalBounds().contains (editor.closeButton.getBounds())) << size;
        // The button may touch the strip's bottom edge but not overlap it.
        EXPECT_GT (editor.closeButton.getY(), editor.presetStrip.getBottom() - 1) << size;
    }
}

TEST (Shaper_AdvancedPanel, CurveActionsRandomiseOrBringBackTheTriangleAndTheEngineFollows)
{
    ShaperEditorRig rig;
    auto& canvas = rig.editor.canvas;
    // Tree equality means the same underlying node, so this proves the canvas edits the unit's own
    // child and not a copy.
    EXPECT_EQ (rig.editor.canvas.getCurveTree(), rig.unitTree.getChildWithName ("editorvt"));
    EXPECT_EQ (rig.enginePoints(), ShaperUnitData::defaultPoints());

    rig.editor.applyCurveAction (0);
    ASSERT_GE (canvas.getNumPoints(), 4) << "every random kind has at least four points";
    rig.flush();
    const auto random = canvas.getCurvePoints();
    EXPECT_EQ (rig.enginePoints(), random);

    rig.editor.applyCurveAction (2); // no such action
    EXPECT_EQ (canvas.getCurvePoints(), random);

    // The triangle shows at once; the engine and the tree's write-back follow 100 ms later.
    rig.editor.presetStrip.requestCurveAction (1);
    EXPECT_EQ (canvas.getCurvePoints(), ShaperUnitData::defaultPoints());
    // No messages have run since the action, so the engine must still hold the random curve.
    EXPECT_EQ (rig.enginePoints(), random);
    EXPECT_EQ (canvas.getTimerInterval (ShapeEditPanel::writeTimerId), 100);

    ASSERT_TRUE (MessagePump::runUntil ([&rig] { return rig.enginePoints() == ShaperUnitData::defaultPoints(); }, 3000));
    const auto curve = rig.unitTree.getChildWithName ("editorvt");
    EXPECT_EQ (ShaperUnitData::readCurve (curve, "M_F0_"), ShaperUnitData::defaultPoints());
    // Pins the order of the properties as well as their values: the write-back has to put this key
    // first.
    EXPECT_EQ (curve.getPropertyName (0).toString(), "M_F0_s_c1");
}

TEST (Shaper_AdvancedPanel, TheOptionSetsTheGestureModeOnClickAndAfterAnOutsideChange)
{
    ShaperEditorRig rig;
    auto& option = rig.editor.addDelOption;
    EXPECT_EQ (option.getButton (0).getButtonText(), "Dbl-click");
    EXPECT_EQ (option.getButton (1).getButtonText(), "Right-click");
    EXPECT_EQ (rig.editor.label.getText(), "Add / delete points");
    EXPECT_TRUE (option.getButton (0).getToggleState());
    EXPECT_EQ (rig.editor.canvas.getAddDelMode(), 0);

    // From outside: the button and the mode follow the hidden slider a moment later.
    option.getValueSlider().setValue (1.0);
    // The slider notifies asynchronously, so nothing may have changed before messages are pumped.
    EXPECT_FALSE (option.getButton (1).getToggleState());
    EXPECT_EQ (rig.editor.canvas.getAddDelMode(), 0);
    EXPECT_TRUE (MessagePump::runUntil ([&] { return rig.editor.canvas.getAddDelMode() == 1; }, 3000));
    EXPECT_TRUE (option.getButton (1).getToggleState());
    EXPECT_FALSE (option.getButton (0).getToggleState());

    // A click sets it at once.
    option.getButton (0).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (rig.editor.canvas.getAddDelMode(), 0);
    EXPECT_EQ (option.getValueSlider().getValue(), 0.0);
}

TEST (Shaper_AdvancedPanel, CloseSwitchesTheUnitsOpenOffAsOneUndoStep)
{
    ShaperEditorRig rig;
    EXPECT_EQ (rig.editor.closeButton.getButtonText(), "Close");

    // The click is posted as a message, so the tree changes only once the pump below runs.
    rig.editor.closeButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&rig] { return ! static_cast<bool> (rig.unitTree["M_F0_w0"]); }, 3000));

    rig.undoManager.undo();
    EXPECT_TRUE (static_cast<bool> (rig.unitTree["M_F0_w0"]));
}

TEST (Shaper_AdvancedPanel, PresetStripLoadsCurvesOfEditorAndUnitPresetsOnlyAndSavesTheCurve)
{
    struct Row
    {
        const char* what;
        std::function<std::unique_ptr<juce::XmlElement>()> make;
        int pointsAfter; // 0: refused, curve unchanged
    };

    const Row rows[] {
        { "an editor preset", [] { return curveElement ("editorvt", 3); }, 3 },
        { "a unit preset with its curve",
          []
          {
              auto preset = std::make_unique<juce::XmlElement> ("Preset");
              preset->setAttribute ("a0", 1);
              // The parent element takes ownership of the child, hence the release.
              preset->addChildElement (curveElement ("editorvt", 5).release());
              return preset;
          },
          5 },
        { "a unit preset without a curve", [] { return curveElement ("Preset", 4); }, 0 },
        { "another root", [] { return curveElement ("editorvtx", 4); }, 0 },
        { "a curve of one point", [] { return curveElement ("editorvt", 1); }, 0 },
    };

    for (const auto& row : rows)
    {
        // A new rig for each row, so a curve loaded by one row can't hide a refusal in the next.
        ShaperEditorRig rig;
        const auto before = rig.editor.canvas.getCurvePoints();
        const bool loaded = rig.editor.presetStrip.applyPreset (*row.make());

        EXPECT_EQ (loaded, row.pointsAfter > 0) << row.what;
        if (row.pointsAfter > 0)
            EXPECT_EQ (rig.editor.canvas.getNumPoints(), row.pointsAfter) << row.what;
        else
            EXPECT_EQ (rig.editor.canvas.getCurvePoints(), before) << row.what;
    }

    ShaperEditorRig rig;
    rig.editor.presetStrip.applyPreset (*curveElement ("editorvt", 3));
    const auto saved = rig.editor.presetStrip.createPreset ("Lead");
    ASSERT_NE (saved, nullptr);
    EXPECT_TRUE (saved->hasTagName ("editorvt"));
    EXPECT_EQ (saved->getStringAttribute ("presetname"), "Lead");
    EXPECT_FLOAT_EQ (static_cast<float> (saved->getDoubleAttribute ("y2")), 0.9f);
    // Three points with x, y and c make nine attributes, and the preset name is the tenth;
    // anything extra in the saved preset fails here.
    EXPECT_EQ (saved->getNumAttributes(), 10);
}
