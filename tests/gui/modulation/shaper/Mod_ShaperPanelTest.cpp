/*
 * Checks the shaper unit's panel from the loaded rack down to the points the engine receives. A
 * unit keeps its settings in one tree and its curve in another, and the curve is also held by the
 * display and by the engine's pending points, so many tests compare these places. Applying a
 * preset replaces the curve and leaves the settings alone. Numbers differ by layer: rack unit 28
 * is SHAPER1, has the prefix M_F0_ and is shaper 0 for the engine.
 */
#include "gui/modulation/shaper/Mod_ShaperPanel.h"
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/TempFolder.h"

namespace
{
/** A rack holding shaper units, as the editor builds it after a load. */
class ShaperPanelTest : public ModRackFixture
{
protected:
    // Takes the rack's unit index. The check does not stop the test before the dereference, so the
    // unit has to be loaded first.
    Mod_ShaperPanel& shaper (int unitIndex)
    {
        auto* shaperPanel = dynamic_cast<Mod_ShaperPanel*> (content.findUnit (unitIndex));
        EXPECT_NE (shaperPanel, nullptr) << unitIndex;
        return *shaperPanel;
    }

    /** Writes points (x, level, curvature) into a unit's curve tree as the editor would. */
    static void writeCurve (Mod_ShaperPanel& shaperPanel, const std::vector<std::array<double, 3>>& points)
    {
        // A ValueTree is a handle on shared data, so writing through this local changes the unit's
        // own curve.
        auto curve = shaperPanel.getCurveTree();
        // The old points go first: a shorter curve would otherwise leave the higher-numbered keys
        // of a longer one behind.
        curve.removeAllProperties (nullptr);
        for (size_t i = 0; i < points.size(); ++i)
        {
            // Points are numbered from 1 in the keys, so the first one is s_x1, s_y1 and s_c1.
            const auto n = juce::String (i + 1);
            curve.setProperty (shaperPanel.keyPrefix + "s_x" + n, points[i][0], nullptr);
            curve.setProperty (shaperPanel.keyPrefix + "s_y" + n, points[i][1], nullptr);
            curve.setProperty (shaperPanel.keyPrefix + "s_c" + n, points[i][2], nullptr);
        }
        // Called once all keys are in, so the rebuild reads whole points.
        shaperPanel.display.rebuildFromState();
    }

    // Names come in the order they were added, which lets tests check the order of writing too.
    static juce::StringArray propertyNames (const juce::ValueTree& tree)
    {
        juce::StringArray names;
        for (int i = 0; i < tree.getNumProperties(); ++i)
            names.add (tree.getPropertyName (i).toString());
        return names;
    }

    // Text that does not parse gives an invalid tree and no crash on a null element.
    static juce::ValueTree presetTree (const juce::String& xml)
    {
        const auto element = juce::parseXML (xml);
        return element != nullptr ? juce::ValueTree::fromXml (*element) : juce::ValueTree();
    }

    // Takes the engine's index, which is the rack's unit index less 28. These are the points
    // handed to the engine, read without running it.
    std::vector<CurvePoint> enginePoints (int shaperIndex)
    {
        return processor.modData.shaperUnits[static_cast<size_t> (shaperIndex)].getPendingPoints();
    }
};

// Every key of a new shaper unit with its default, in the order the reset writes them.
const std::vector<std::pair<const char*, double>> unitDefaults {
    { "a0", 1.0 }, { "z0", 0.0 }, { "0", 0.0 },  { "c0", 0.0 }, { "w0", 0.0 }, { "h0", 0.0 }, { "i0", 0.0 },
    { "j0", 7.0 }, { "j1", 0.0 }, { "j2", 0.0 }, { "j3", 0.0 }, { "j4", 0.0 }, { "k0", 0.5 }, { "k1", 0.0 },
    { "k2", 0.0 }, { "k3", 0.0 }, { "k4", 0.0 }, { "f0", 0.0 }, { "f1", 0.0 }, { "f2", 0.0 }, { "f3", 0.0 },
    { "f4", 0.0 }, { "g0", 1.0 }, { "g1", 0.0 }, { "g2", 0.0 }, { "g3", 0.0 }, { "g4", 0.0 },
};

/** The writes made to one tree's own properties (a listener also hears its children). */
struct WriteLog : juce::ValueTree::Listener
{
    // JUCE registers a listener on the ValueTree object, not on the data it shares. The log
    // therefore keeps its own handle and removes itself from that same one.
    explicit WriteLog (juce::ValueTree treeToLog) : tree (treeToLog) { tree.addListener (this); }
    ~WriteLog() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& key) override
    {
        // Comparing trees asks whether both handles refer to the same node, so changes in children
        // are left out.
        if (changed == tree)
            keys.add (key.toString());
    }

    juce::ValueTree tree;
    juce::StringArray keys;
};
} // namespace

// The two ends of the shaper range stand for all: unit 28 is SHAPER1 and unit 31 is SHAPER4.
TEST_F (ShaperPanelTest, EveryShaperIndexGetsItsPanelWithItsIdentityAndDefaults)
{
    load ("MOD:290 320");

    for (int index : { 28, 31 })
    {
        auto& shaperPanel = shaper (index);
        const auto name = "SHAPER" + juce::String (index - 27);
        EXPECT_EQ (shaperPanel.titleLabel.getText(), name);
        EXPECT_EQ (shaperPanel.dragHandle.getSourceName(), name);
        EXPECT_EQ (shaperPanel.dragHandle.getSecondColour(), juce::Colour (0xff4e4e4e));
        EXPECT_EQ (shaperPanel.unitColour, juce::Colour (0xff3c6274));
        EXPECT_EQ (shaperPanel.unitPresetExtension, ".mshpr");
        EXPECT_EQ (shaperPanel.getWidthFactor(), 1.256281f);
        EXPECT_TRUE (shaperPanel.ctrlSeqTarget.isVisible());
        EXPECT_EQ (shaperPanel.openButton.getTooltip(), "Opens the step seq editor window");
        EXPECT_EQ (shaperPanel.diceButton.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff69abcb));
        EXPECT_EQ (shaperPanel.diceButton.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffb7e3f8));
        EXPECT_EQ (shaperPanel.biButton.getProperties()["outlinecolor"].toString(), "ff828282");

        // Values are compared as double, so switches stored as true or false match 1.0 and 0.0.
        for (const auto& [key, value] : unitDefaults)
            EXPECT_EQ (static_cast<double> (shaperPanel.unitTree[shaperPanel.keyPrefix + key]), value)
                << name << " " << key;

        // Free rate 0.5 of 10 Hz, synced rate "1/1", Smooth 0, Output 100.
        auto& controls = shaperPanel.controls;
        EXPECT_EQ (controls.rateControl.noteText (shaperPanel.unitTree[shaperPanel.keyPrefix + "j0"]), "1/1");
        EXPECT_EQ (controls.getKnob (Mod_ShaperCtrlPanel::smoothKnob).slider.getTextFromValue (0.0), "0");
        EXPECT_EQ (controls.getKnob (Mod_ShaperCtrlPanel::outputKnob).slider.getTextFromValue (1.0), "100");
        EXPECT_EQ (controls.getLabel (Mod_ShaperCtrlPanel::outputKnob).getText(), "Output");

        // The initial curve is in the tree and with the engine.
        EXPECT_EQ (propertyNames (shaperPanel.getCurveTree()).size(), 6);
        EXPECT_EQ (enginePoints (index - 28), ShaperUnitData::defaultPoints());
    }
}

// The two trees are treated differently: the settings go through the undo manager as one
// transaction, while the curve is written outside it. Undoing a reset therefore brings the
// settings back but keeps the default curve.
TEST_F (ShaperPanelTest, ResetIsOneUndoableStepForTheKeysAndLeavesNoUndoForTheCurve)
{
    load ("MOD:300");
    auto& shaperPanel = shaper (29);
    auto tree = shaperPanel.unitTree;
    // A diced curve carries no undo history: undoing the edit before it leaves it in place.
    undo.beginNewTransaction();
    tree.setProperty ("M_F1_f0", 0.4, &undo);
    // A fixed seed gives the same curve on every run.
    juce::Random seeded (3);
    shaperPanel.display.randomiseCurve (seeded);
    const auto diced = shaperPanel.getCurveTree().createCopy();
    // Takes back the f0 edit made before the dice, skipping the curve as it was never recorded.
    undo.undo();
    EXPECT_EQ (static_cast<double> (tree["M_F1_f0"]), 0.0);
    EXPECT_TRUE (shaperPanel.getCurveTree().isEquivalentTo (diced));
    // The edit was the only transaction, so the dice has left nothing to undo.
    EXPECT_FALSE (undo.canUndo());

    // Moves each key off its default. ValueTree reports a write only when the value changes, so a
    // key already at its default would be missing from the log.
    for (const auto& [key, value] : unitDefaults)
        tree.setProperty ("M_F1_" + juce::String (key), value + 0.25, nullptr);

    juce::StringArray unitWrites, curveWrites;
    {
        // The logs live in their own block and stop listening before the undo further down, whose
        // writes must not be counted.
        WriteLog unitLog (tree), curveLog (shaperPanel.getCurveTree());
        undo.beginNewTransaction();
        shaperPanel.resetToDefaults();
        unitWrites = unitLog.keys;
        curveWrites = curveLog.keys;
    }

    juce::StringArray expected;
    for (const auto& [key, value] : unitDefaults)
    {
        expected.add ("M_F1_" + juce::String (key));
        EXPECT_EQ (static_cast<double> (tree["M_F1_" + juce::String (key)]), value) << key;
    }
    EXPECT_EQ (unitWrites, expected);
    curveWrites.removeRange (0, curveWrites.size() - 6); // after the diced curve's removal
    EXPECT_EQ (curveWrites,
               juce::StringArray ({ "M_F1_s_x1", "M_F1_s_y1", "M_F1_s_c1", "M_F1_s_x2", "M_F1_s_y2", "M_F1_s_c2" }));
    EXPECT_EQ (enginePoints (1), ShaperUnitData::defaultPoints());

    undo.undo();
    // 7.25 is the default 7 plus the 0.25 added above, so the undo restores the values from just
    // before the reset.
    EXPECT_EQ (static_cast<double> (tree["M_F1_j0"]), 7.25);
    EXPECT_EQ (shaperPanel.display.getPoints(), ShaperUnitData::defaultPoints());
    EXPECT_EQ (propertyNames (shaperPanel.getCurveTree()).size(), 6);
}

// The short name is all that follows the last underscore, whatever its length: taking the last two
// characters would turn "x12" into "12". A key with no underscore comes back whole.
TEST_F (ShaperPanelTest, CurveShortNamesGrowPastDigits)
{
    const std::pair<const char*, const char*> rows[] { { "M_F0_s_x1", "x1" },     { "M_F0_s_x12", "x12" },
                                                       { "M_F0_s_c123", "c123" }, { "M_F0_s_y9", "y9" },
                                                       { "12", "12" },            { "7", "7" } };
    for (const auto& [key, shortName] : rows)
        EXPECT_EQ (ShapeDispPanel::curveShortName (key), shortName) << key;
}

// The file holds the source's settings as well as its curve, but applying it to another shaper
// takes over the curve alone.
TEST_F (ShaperPanelTest, APresetOfOneShaperCarriesItsCurveIntoAnotherAndNothingElse)
{
    load ("MOD:300 310");
    auto& from = shaper (29);
    auto& to = shaper (30);
    writeCurve (from, { { 0.0, 0.25, 0.5 }, { 0.6, 1.0, -0.25 } });
    from.unitTree.setProperty ("M_F1_j0", 3.0, nullptr);

    const auto xml = from.createUnitPreset ("Lead");
    juce::StringArray attributes;
    for (int i = 0; i < xml.getNumAttributes(); ++i)
        attributes.add (xml.getAttributeName (i));
    // The rate control's two knobs share the slots "k1".."k4".
    for (auto* name : { "_0", "a0", "c0", "w0", "z0", "h0", "i0", "j0", "k0", "k1", "k2", "k3", "k4", "f0", "f1",
                        "f2", "f3", "f4", "g0", "g1", "g2", "g3", "g4" })
        EXPECT_TRUE (attributes.contains (name)) << name;
    // The name is written last, after the unit's keys.
    EXPECT_EQ (attributes[attributes.size() - 1], "presetname");

    ASSERT_EQ (xml.getNumChildElements(), 1);
    const auto* curve = xml.getChildByName ("editorvt");
    ASSERT_NE (curve, nullptr);
    // Two points of three values, stored as x1 to c2 without the prefix, so that they fit any
    // shaper.
    EXPECT_EQ (curve->getNumAttributes(), 6);
    EXPECT_EQ (curve->getAttributeName (0), "x1");
    EXPECT_EQ (curve->getAttributeName (5), "c2");

    to.unitTree.setProperty ("M_F2_f0", 0.3, nullptr);
    const auto settingsBefore = to.unitTree.createCopy();
    // Goes through the rack's content by unit index, where other tests call the panel directly.
    content.applyPresetToUnit (30, juce::ValueTree::fromXml (xml));

    EXPECT_EQ (propertyNames (to.getCurveTree()),
               juce::StringArray ({ "M_F2_s_x1", "M_F2_s_y1", "M_F2_s_c1", "M_F2_s_x2", "M_F2_s_y2", "M_F2_s_c2" }));
    // CurvePoint lists curvature, level and then x, the reverse of writeCurve's order: the written
    // point (0.6, 1.0, -0.25) appears here as { -0.25, 1.0, 0.6 }.
    const std::vector<CurvePoint> expected { { 0.5f, 0.25f, 0.0f }, { -0.25f, 1.0f, 0.6f } };
    EXPECT_EQ (enginePoints (2), expected);
    EXPECT_EQ (to.display.getPoints(), expected);

    // This includes f0, set to 0.3 above, and j0, which the source had at 3.0.
    for (int i = 0; i < settingsBefore.getNumProperties(); ++i)
    {
        const auto key = settingsBefore.getPropertyName (i);
        EXPECT_EQ (to.unitTree[key], settingsBefore[key]) << key.toString();
    }
}

TEST_F (ShaperPanelTest, TwelvePointsRoundTripThroughAPresetFile)
{
    load ("MOD:300 310");
    auto& from = shaper (29);
    std::vector<std::array<double, 3>> points;
    // The points differ from their neighbours in all three values; the last, i = 11, gets x 11/12,
    // level (11 % 3) / 2 = 1 and curvature -0.5.
    for (int i = 0; i < 12; ++i)
        points.push_back ({ i / 12.0, (i % 3) / 2.0, i % 2 == 0 ? 0.5 : -0.5 });
    writeCurve (from, points);

    // Through the text of a file, as a saved preset is read back.
    const auto text = from.createUnitPreset ("Twelve").toString();
    const auto reread = presetTree (text);
    // Points 10 to 12 have two-digit numbers, so a reader that took only one digit would lose or
    // mix them up.
    ASSERT_TRUE (reread.getChildWithName ("editorvt").hasProperty ("x10"));
    ASSERT_TRUE (reread.getChildWithName ("editorvt").hasProperty ("y11"));
    ASSERT_TRUE (reread.getChildWithName ("editorvt").hasProperty ("c12"));

    auto& to = shaper (30);
    to.applyUnitPreset (reread);
    // 12 points with three keys each.
    EXPECT_EQ (to.getCurveTree().getNumProperties(), 36);
    EXPECT_EQ (to.display.getPoints(), from.display.getPoints());
    EXPECT_EQ (enginePoints (2), enginePoints (1));
}

// Such files exist with commas in their numbers, so reading has to accept "0,25" as well as
// "0.25".
TEST_F (ShaperPanelTest, ACurveWrittenUnderADecimalCommaLoadsItsPoints)
{
    load ("MOD:290");
    auto& shaperPanel = shaper (28);

    // The curve as the preset writer wrote it under a decimal-comma C++ global locale.
    juce::XmlElement curve ("editorvt");
    {
        // The block ends the switch before the preset is applied: only the writing happens under
        // the comma, the reading does not.
        KW_SWITCH_TO_DECIMAL_COMMA (locale);
        for (const auto& [name, value] : { std::pair { "x1", 0.0 }, { "y1", 0.25 }, { "c1", 0.5 },
                                           { "x2", 0.625 }, { "y2", 1.0 }, { "c2", -0.75 } })
            curve.setAttribute (name, value);
    }
    // Makes sure the text really holds a comma; without it the test would pass and prove nothing.
    ASSERT_EQ (curve.getStringAttribute ("y1").substring (0, 4), "0,25");

    shaperPanel.applyUnitPreset (juce::ValueTree::fromXml (curve));
    const std::vector<CurvePoint> expected { { 0.5f, 0.25f, 0.0f }, { -0.75f, 1.0f, 0.625f } };
    EXPECT_EQ (enginePoints (0), expected);
    EXPECT_EQ (shaperPanel.display.getPoints(), expected);
}

// A curve needs at least two whole points, numbered without a gap from 1. If it has fewer, the
// preset's curve is ignored as a whole and the old one stays.
TEST_F (ShaperPanelTest, PresetsWithoutTwoWholePointsKeepTheCurve)
{
    load ("MOD:290");
    auto& shaperPanel = shaper (28);
    writeCurve (shaperPanel, { { 0.0, 0.3, 0.0 }, { 0.4, 0.9, 0.0 }, { 0.7, 0.1, 0.0 } });
    const auto curveBefore = shaperPanel.getCurveTree().createCopy();
    const auto engineBefore = enginePoints (0);

    // In each curve here point 1 is whole and point 2 is not: it lacks a value, holds something
    // that is not a number, skips to 3 or 257, or has names in capitals or with a leading zero.
    const char* junk[] {
        R"(<Preset a0="1" c0="1" j0="3" presetname="Settings only"/>)",
        R"(<Preset presetname="One point"><editorvt x1="0" y1="1" c1="0"/></Preset>)",
        R"(<Preset><editorvt x1="0" y1="1" c1="0" x2="0.5" y2="0.5"/></Preset>)",
        R"(<Preset><editorvt x1="0" y1="1" c1="0" x2="nan" y2="0.5" c2="0"/></Preset>)",
        R"(<Preset><editorvt x1="0" y1="1" c1="0" x2="abc" y2="0.5" c2="0"/></Preset>)",
        R"(<Preset><editorvt x1="0" y1="1" c1="0" x3="0.5" y3="0.5" c3="0"/></Preset>)",
        R"(<Preset><editorvt x1="0" y1="1" c1="0" X2="0.5" Y2="0.5" C2="0"/></Preset>)",
        R"(<Preset><editorvt x1="0" y1="1" c1="0" x02="0.5" y02="0.5" c02="0"/></Preset>)",
        R"(<editorvt x1="0" y1="1" c1="0" x257="0.5" y257="0.5" c257="0" presetname="bare"/>)",
    };

    for (const auto* xml : junk)
    {
        shaperPanel.applyUnitPreset (presetTree (xml));
        EXPECT_TRUE (shaperPanel.getCurveTree().isEquivalentTo (curveBefore)) << xml;
        // The engine is checked apart from the tree, since a rejected curve must not reach it
        // either.
        EXPECT_EQ (enginePoints (0), engineBefore) << xml;
        EXPECT_FALSE (shaperPanel.unitTree.hasProperty ("M_F0_s_presetname")) << xml;
    }

    // A usable bare curve: only its point values, clamped, come in.
    shaperPanel.applyUnitPreset (presetTree (R"(<editorvt x1="-1" y1="2" c1="5" x2="0.5" y2=" 0.3" c2="-3" )"
                                       R"(foo="1" presetname="bare"/>)"));
    // Each value is brought into its range: x from -1 to 0, level from 2 to 1, curvature from 5 to
    // 1 and from -3 to -1. The blank before 0.3 does no harm, and foo and presetname are dropped.
    auto curve = shaperPanel.getCurveTree();
    EXPECT_EQ (propertyNames (curve),
               juce::StringArray ({ "M_F0_s_x1", "M_F0_s_y1", "M_F0_s_c1", "M_F0_s_x2", "M_F0_s_y2", "M_F0_s_c2" }));
    EXPECT_EQ (static_cast<double> (curve["M_F0_s_x1"]), 0.0);
    EXPECT_EQ (static_cast<double> (curve["M_F0_s_y1"]), 1.0);
    EXPECT_EQ (static_cast<double> (curve["M_F0_s_c1"]), 1.0);
    EXPECT_EQ (static_cast<double> (curve["M_F0_s_c2"]), -1.0);
    EXPECT_EQ (enginePoints (0), (std::vector<CurvePoint> { { 1.0f, 1.0f, 0.0f }, { -1.0f, 0.3f, 0.5f } }));
}

// Loading from a file accepts two root elements, a unit preset with the curve as its child or the
// curve alone.
TEST_F (ShaperPanelTest, ThePresetLoaderReadsUnitPresetsAndBareCurves)
{
    load ("MOD:290");
    auto& shaperPanel = shaper (28);
    TempFolder folder ("shaperpresets");

    struct Row
    {
        const char* file;
        const char* text;
        bool loads;
    };

    // The third row has a usable set of points, so only its root element keeps it from loading.
    const Row rows[] {
        { "unit.mshpr",
          R"(<Preset a0="1"><editorvt x1="0" y1="0.2" c1="0" x2="0.5" y2="0.7" c2="0"/></Preset>)", true },
        { "bare.mshpr", R"(<editorvt x1="0" y1="0.4" c1="0" x2="0.5" y2="0.9" c2="0" presetname="bare"/>)", true },
        { "other.mshpr", R"(<Curve x1="0" y1="0.4" c1="0" x2="0.5" y2="0.9" c2="0"/>)", false },
    };

    for (const auto& row : rows)
    {
        const auto file = folder.root.getChildFile (row.file);
        ASSERT_TRUE (file.replaceWithText (row.text));
        // The list normally filled by the menu is set by hand, so index 0 is this row's file.
        shaperPanel.unitPresetFiles = { file.getFullPathName() };
        const auto before = enginePoints (0);

        EXPECT_EQ (shaperPanel.loadUnitPresetByIndex (0), row.loads) << row.file;
        // Each accepted curve differs from the one before it, so a change in the engine's points
        // shows that it was taken up.
        EXPECT_EQ (enginePoints (0) != before, row.loads) << row.file;
    }
}

// While the unit is open its curve display is hidden and not updated. A preset applied then goes
// to the engine at once, and the display catches up when the unit is closed.
TEST_F (ShaperPanelTest, OpenHidesTheCurveAndAPresetThenReachesOnlyTheEngine)
{
    load ("MOD:290");
    auto& shaperPanel = shaper (28);
    // Applies the power and open states once by hand, so the first check does not depend on what
    // the load has already done.
    shaperPanel.updatePowerState();
    shaperPanel.openStateChanged();
    const auto curveShown = [&shaperPanel]
    {
        return shaperPanel.display.isVisible() && shaperPanel.positionBar.isVisible()
               && shaperPanel.diceButton.isVisible();
    };
    // Not simply the opposite of curveShown: it holds only when all three are hidden, so a
    // half-hidden panel fails both checks.
    const auto curveHidden = [&shaperPanel]
    {
        return ! (shaperPanel.display.isVisible() || shaperPanel.positionBar.isVisible()
                  || shaperPanel.diceButton.isVisible());
    };
    EXPECT_TRUE (curveShown());

    shaperPanel.openButton.setToggleState (true, juce::sendNotificationSync);
    shaperPanel.openStateChanged();
    EXPECT_TRUE (curveHidden());
    EXPECT_EQ (static_cast<double> (shaperPanel.unitTree["M_F0_w0"]), 1.0);

    shaperPanel.applyUnitPreset (presetTree (R"(<editorvt x1="0" y1="0.4" c1="0" x2="0.5" y2="0.9" c2="0"/>)"));
    const std::vector<CurvePoint> preset { { 0.0f, 0.4f, 0.0f }, { 0.0f, 0.9f, 0.5f } };
    EXPECT_EQ (enginePoints (0), preset);
    // The display still has the initial curve, now different from the engine's.
    EXPECT_EQ (shaperPanel.display.getPoints(), ShaperUnitData::defaultPoints());

    shaperPanel.openButton.setToggleState (false, juce::sendNotificationSync);
    shaperPanel.openStateChanged();
    // Closing the unit rebuilds the display, which now agrees with the engine.
    EXPECT_EQ (shaperPanel.display.getPoints(), preset);
}

// Power off greys out the controls and hides the curve, but Dice stays usable and its result
// reaches the engine.
TEST_F (ShaperPanelTest, PowerOffDisablesAllButDiceWhichStillWrites)
{
    load ("MOD:290");
    auto& shaperPanel = shaper (28);
    shaperPanel.powerButton.setToggleState (false, juce::sendNotificationSync);
    shaperPanel.updatePowerState();

    for (auto* c : std::initializer_list<juce::Component*> {
             &shaperPanel.display, &shaperPanel.openButton, &shaperPanel.biButton, &shaperPanel.controls,
             &shaperPanel.positionBar, &shaperPanel.dragHandle, &shaperPanel.ctrlSeqTarget })
        EXPECT_FALSE (c->isEnabled()) << c->getName();
    EXPECT_TRUE (shaperPanel.diceButton.isEnabled());
    EXPECT_FALSE (shaperPanel.display.isCurveShown());

    const auto before = enginePoints (0);
    // Calling onClick directly bypasses the mouse event, so the flag is set by hand. A left click
    // makes a random curve, a right click restores the initial one.
    shaperPanel.diceButton.rightClicked = false;
    shaperPanel.diceButton.onClick();
    EXPECT_NE (enginePoints (0), before);

    shaperPanel.diceButton.rightClicked = true;
    shaperPanel.diceButton.onClick();
    EXPECT_EQ (enginePoints (0), ShaperUnitData::defaultPoints());
}

// Positions are read from the layout the rack has already made, so the panel needs a real size
// before anything is compared.
TEST_F (ShaperPanelTest, BiAddsTheCentreLineAndTheLayoutPutsTheBarUnderTheCurve)
{
    load ("MOD:290");
    auto& shaperPanel = shaper (28);
    ASSERT_GT (shaperPanel.getWidth(), 100);

    const auto display = shaperPanel.display.getBounds();
    const auto area = shaperPanel.display.getCurveArea();
    const auto bar = shaperPanel.positionBar.getBounds();
    // One pixel separates the display from the bar.
    EXPECT_EQ (bar.getY(), display.getBottom() + 1);
    // The curve area is given relative to the display while the bar is placed in the panel, so the
    // display's x is taken off first. The tolerances cover rounding to whole pixels.
    EXPECT_NEAR (static_cast<float> (bar.getX() - display.getX()), area.getX(), 1.0f);
    EXPECT_NEAR (static_cast<float> (bar.getWidth()), area.getWidth(), 2.0f);
    EXPECT_LT (shaperPanel.controls.getY(), shaperPanel.getHeight());
    EXPECT_GT (shaperPanel.openButton.getX(), display.getRight());

    const auto framePath = shaperPanel.display.getFramePath();
    shaperPanel.biButton.setToggleState (true, juce::sendNotificationSync);
    shaperPanel.biButton.onClick();
    EXPECT_TRUE (processor.modData.shaperUnits[0].bipolar.load());
    // The centre line is part of the frame path, so a changed path shows that it was added.
    EXPECT_NE (shaperPanel.display.getFramePath(), framePath);

    // Minimised: nothing is placed below the title strip.
    const auto controlsBefore = shaperPanel.controls.getBounds();
    shaperPanel.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    shaperPanel.setSize (40, shaperPanel.getHeight());
    // The new size triggers a layout, but a minimised unit skips the part below the title, so the
    // controls keep their old bounds.
    EXPECT_EQ (shaperPanel.controls.getBounds(), controlsBefore);
}
