/*
 * Checks the shaper's curve editor, first alone and then inside a rack. The lone tests build a
 * fresh ShaperEditorRig and compare the curve in three places: the canvas's points, the unit
 * tree's "editorvt" child and the points pending in modData. The canvas shows an edit at once, but
 * tree and engine get it through a delayed write-back, so a test flushes that timer or runs the
 * message loop before comparing them. The rack tests open the editor by its button and check which
 * curve survives when a preset, a close or a loaded state meets an edit not yet written.
 */
#include "gui/modulation/shaper/Mod_ShaperPanel.h"
#include "gui/modulation/shaper/Shaper_AdvancedPanel.h"
#include "tests/dsp/modulation/ModRackRig.h"
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
/** The shaper editor of unit 28 on a unit tree whose Open is on. */
struct ShaperEditorRig : ModRackRig
{
    // The property is set without an undo manager, so the setup leaves no undo step and a test's
    // first undo() takes back the test's own action. The closing flush writes out a curve still
    // waiting after construction and sizing.
    ShaperEditorRig()
    {
        unitTree.setProperty ("M_F0_w0", true, nullptr);
        editor.setSize (1000, 600);
        flush();
    }

    // Runs the write-back by calling the timer's callback directly, which spares the test the
    // delay and the message loop. With no write waiting it does nothing.
    void flush()
    {
        if (editor.canvas.isTimerRunning (ShapeEditPanel::writeTimerId))
            editor.canvas.timerCallback (ShapeEditPanel::writeTimerId);
    }

    // Shaper unit 28 is entry 0 of shaperUnits, the same unit whose tree keys start with "M_F0_".
    std::vector<CurvePoint> enginePoints() const { return modData.shaperUnits[0].getPendingPoints(); }

    // Must stay declared before the editor: members are initialised in order, and the editor is
    // built from this tree.
    juce::ValueTree unitTree { "M_F0_" };
    Shaper_AdvancedPanel editor { 28, &modData, unitTree };
};

// Builds a preset element with keys that carry no unit prefix. For three points x is 0, 1/3 and
// 2/3, y is 0.1, 0.9 and 0.1, and each c is 0.25, which makes nine attributes.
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

/** The editor of shaper unit 28 as the main panel shows it over a live rack. */
class Shaper_AdvancedPanelInRack : public ModRackFixture
{
protected:
    // The cast result is dereferenced unchecked, so a test must load unit 28 before calling this.
    Mod_ShaperPanel& rackPanel() { return *dynamic_cast<Mod_ShaperPanel*> (content.findUnit (28)); }
    // Gives null when no unit editor is open or when the open one is of another type.
    Shaper_AdvancedPanel* editorShown() { return dynamic_cast<Shaper_AdvancedPanel*> (panel.getUnitEditor()); }
    // Looked up afresh on each call, because loading a state replaces the unit's tree and a kept
    // reference would go on showing the old one.
    juce::ValueTree curveTree() { return processor.modmain.getChildWithName ("M_F0_").getChildWithName ("editorvt"); }
    std::vector<CurvePoint> treePoints() { return ShaperUnitData::readCurve (curveTree(), "M_F0_"); }
    std::vector<CurvePoint> enginePoints() { return processor.modData.shaperUnits[0].getPendingPoints(); }

    /** Opens the editor with the rack's Open and lets its first write-back happen. */
    Shaper_AdvancedPanel& open()
    {
        // triggerClick() only posts the click, so the editor exists once the pending messages have
        // been delivered.
        rackPanel().openButton.triggerClick();
        MessagePump::deliverPending();
        auto* shown = editorShown();
        // An ASSERT cannot be used here, since it returns without a value and this method must
        // return a reference.
        EXPECT_NE (shown, nullptr);
        shown->canvas.flushPendingWrite();
        return *shown;
    }

    /** A third point added on the canvas, still waiting for its write-back. */
    static void addPendingPoint (Shaper_AdvancedPanel& shown)
    {
        // Needs a curve of two points, as it asserts three afterwards. The new point is placed 100
        // pixels right of and 40 below the centre of point 1, clear of that handle. A failed
        // ASSERT leaves just this helper, not the calling test.
        auto& canvas = shown.canvas;
        canvas.addPoint (canvas.getPoint (1)->getBounds().getCentre() + juce::Point<int> (100, 40));
        ASSERT_EQ (canvas.getNumPoints(), 3);
        ASSERT_TRUE (canvas.isTimerRunning (ShapeEditPanel::writeTimerId));
    }
};
} // namespace

TEST (Shaper_AdvancedPanel, LaysTheCanvasOutWithItsBarUnderTheCurveArea)
{
    struct Row
    {
        int width, height;
        int margin;
        bool roomForTheBar;
    };

    // The margin follows neither side alone: 955 wide gets less than 800 wide because it is lower,
    // and 18 is 3% of 600 while 12 is 4% of 300. The last row is too low for a bar, so it stops
    // after the position checks.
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
        // The curve area is in the canvas's own coordinates and in floats; it is rounded and
        // shifted by the canvas's position to compare with the bar, which is placed in the
        // editor's.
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
        // Bottom is exclusive in JUCE, so "greater than bottom - 1" lets the button touch the
        // strip but not overlap it.
        EXPECT_GT (editor.closeButton.getY(), editor.presetStrip.getBottom() - 1) << size;
    }
}

TEST (Shaper_AdvancedPanel, CurveActionsRandomiseOrBringBackTheTriangleAndTheEngineFollows)
{
    ShaperEditorRig rig;
    auto& canvas = rig.editor.canvas;
    // Comparing two ValueTrees asks whether they share the same node, so this proves the canvas
    // edits the unit's own child and not a copy.
    EXPECT_EQ (rig.editor.canvas.getCurveTree(), rig.unitTree.getChildWithName ("editorvt"));
    EXPECT_EQ (rig.enginePoints(), ShaperUnitData::defaultPoints());

    rig.editor.applyCurveAction (0);
    ASSERT_GE (canvas.getNumPoints(), 4) << "every random kind has at least four points";
    // Without the flush the engine would still hold the default curve, as the random one waits for
    // the timer.
    rig.flush();
    const auto random = canvas.getCurvePoints();
    EXPECT_EQ (rig.enginePoints(), random);

    rig.editor.applyCurveAction (2); // no such action
    EXPECT_EQ (canvas.getCurvePoints(), random);

    // The triangle shows at once; the engine and the tree's write-back follow 100 ms later.
    rig.editor.presetStrip.requestCurveAction (1);
    EXPECT_EQ (canvas.getCurvePoints(), ShaperUnitData::defaultPoints());
    EXPECT_EQ (rig.enginePoints(), random);
    EXPECT_EQ (canvas.getTimerInterval (ShapeEditPanel::writeTimerId), 100);

    // Lets the real timer fire this time, with 3 seconds as the limit, to show that the write-back
    // arrives without help.
    ASSERT_TRUE (MessagePump::runUntil ([&rig] { return rig.enginePoints() == ShaperUnitData::defaultPoints(); }, 3000));
    const auto curve = rig.unitTree.getChildWithName ("editorvt");
    EXPECT_EQ (ShaperUnitData::readCurve (curve, "M_F0_"), ShaperUnitData::defaultPoints());
    // A ValueTree keeps its properties in the order they were added, so the name at index 0 tells
    // which key was written first.
    EXPECT_EQ (curve.getPropertyName (0).toString(), "M_F0_s_x1") << "as the default curve is written, not rewritten";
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
    // setValue() without a notification type tells its listeners asynchronously, so neither button
    // nor mode has moved until the message loop runs.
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

    rig.editor.closeButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&rig] { return ! static_cast<bool> (rig.unitTree["M_F0_w0"]); }, 3000));

    // One undo() must be enough to bring Open back, which is what makes the close a single step.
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

    // The refused rows each break one rule: a "Preset" needs the curve in an "editorvt" child and
    // not in its own attributes, the root's tag must match as a whole, and a single point is no
    // curve.
    const Row rows[] {
        { "an editor preset", [] { return curveElement ("editorvt", 3); }, 3 },
        { "a unit preset with its curve",
          []
          {
              auto preset = std::make_unique<juce::XmlElement> ("Preset");
              preset->setAttribute ("a0", 1);
              // addChildElement() takes ownership, hence the release().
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
    // Three points of three attributes each, plus "presetname", make ten.
    EXPECT_EQ (saved->getNumAttributes(), 10);
}

TEST_F (Shaper_AdvancedPanelInRack, ACurveWrittenElsewhereWhileOpenIsShownAndTheNextEditBuildsOnIt)
{
    // The load strings here use ten times the unit index plus one: (28 + 1) * 10 = 290, and 300 is
    // unit 29.
    load ("MOD:290");
    auto& shown = open();
    auto& canvas = shown.canvas;
    addPendingPoint (shown);

    // A unit preset from the rack's menu wins over the edit still waiting.
    rackPanel().applyUnitPreset (juce::ValueTree::fromXml (*curveElement ("editorvt", 5)));
    ASSERT_TRUE (MessagePump::runUntil ([&canvas] { return canvas.getNumPoints() == 5; }, 3000));
    const auto preset = treePoints();
    ASSERT_EQ (preset.size(), 5u);
    EXPECT_EQ (canvas.getCurvePoints(), preset);
    EXPECT_FALSE (canvas.isTimerRunning (ShapeEditPanel::reloadTimerId));

    // The next edit writes the preset's curve with the edit, not the curve from before it.
    canvas.deletePoint (4);
    // Remembered as a pointer to tell the same point object from an equal one: reading the curve
    // in again would be expected to build new points.
    auto* kept = canvas.getPoint (1);
    canvas.flushPendingWrite();
    auto expected = preset;
    expected.erase (expected.begin() + 4);
    EXPECT_EQ (treePoints(), expected);
    EXPECT_EQ (enginePoints(), expected);

    // Its own write-back is not read in again.
    EXPECT_FALSE (canvas.isTimerRunning (ShapeEditPanel::reloadTimerId));
    EXPECT_EQ (canvas.getPoint (1), kept);
}

TEST_F (Shaper_AdvancedPanelInRack, ClosingByTheUserKeepsTheLastEditAndALoadedStateTakesNone)
{
    const std::pair<const char*, std::function<void (Shaper_AdvancedPanel&)>> closes[] {
        { "Close", [] (Shaper_AdvancedPanel& shown) { shown.closeButton.triggerClick(); } },
        { "Open off in the rack", [this] (Shaper_AdvancedPanel&) { rackPanel().openButton.triggerClick(); } },
        { "another unit's Open",
          [this] (Shaper_AdvancedPanel&)
          { dynamic_cast<Mod_ShaperPanel&> (*content.findUnit (29)).openButton.triggerClick(); } },
    };

    for (const auto& [how, close] : closes)
    {
        load ("MOD:290 300");
        // addPendingPoint counts on two points, so the default curve is put back before each round
        // adds its third.
        ShaperUnitData::writeDefaultCurve (curveTree(), "M_F0_");
        auto& shown = open();
        addPendingPoint (shown);
        // Copied before closing, because the editor and its canvas may be gone once the messages
        // are delivered.
        const auto edited = shown.canvas.getCurvePoints();

        close (shown);
        MessagePump::deliverPending();
        // Compared with 28 and not with "none", since the third way of closing leaves the editor
        // of unit 29 open.
        EXPECT_NE (panel.getUnitEditorIndex(), 28) << how;
        EXPECT_EQ (treePoints(), edited) << how;
        EXPECT_EQ (enginePoints(), edited) << how;

        // Both Opens go off between rounds; a unit left open would be closed, not opened, by the
        // next click in open().
        for (auto* prefix : { "M_F0_", "M_F1_" })
            processor.modmain.getChildWithName (prefix).setProperty (juce::String (prefix) + "w0", false, nullptr);
        MessagePump::deliverPending();
    }

    // A loaded state replaces the unit's tree: the edit on the old one reaches neither.
    load ("MOD:290");
    ShaperUnitData::writeDefaultCurve (curveTree(), "M_F0_");
    juce::MemoryBlock saved;
    // Saved before the edit, so the state holds the default curve and a third point found later
    // could only come from the pending write.
    processor.getStateInformation (saved);
    auto& shown = open();
    addPendingPoint (shown);

    processor.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    MessagePump::deliverPending();
    EXPECT_EQ (panel.getUnitEditor(), nullptr);
    EXPECT_EQ (treePoints(), ShaperUnitData::defaultPoints());
    EXPECT_EQ (enginePoints(), ShaperUnitData::defaultPoints());
}
