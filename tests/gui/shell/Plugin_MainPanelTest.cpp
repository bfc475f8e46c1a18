/*
 * Builds the main panel directly on a processor and checks it at its base size of 955 by 576:
 * where the sections sit, how the children are stacked and which colours a snapshot shows. One
 * test draws the panel through an editor at twice that size and looks at matching points. The last
 * test leaves drawing aside and follows the step sequencer commands of the modulation rack through
 * the modmain tree, the undo history and the values in modData.
 */
#include "tests/support/EditorProbe.h"
#include "tests/support/TestStateBinder.h"

#include <gtest/gtest.h>

namespace
{
// The panel is given the processor's trees, data blocks and undo flags at construction, so all of
// them must outlive it.
class MainPanelTest : public testing::Test
{
protected:
    MainPanelTest()
        : panel (processor.state, processor.filtermain, processor.modmain, processor.fxmain, processor.trigseq,
                 processor.maintree, &processor.filterData, &processor.modData, &processor.gateData,
                 processor.canUndo, processor.canRedo, &stateBinder)
    {
        // The sections get their places from the panel's size, so the bounds are set before a test
        // looks at them.
        panel.setBounds (0, 0, 955, 576);
    }

    // Members are built in the order of declaration and destroyed in reverse. The binder needs the
    // processor and the panel needs both, so this order must not change.
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    Plugin_MainPanel panel;
};

// Frame edges lie between whole pixels, so the comparison allows for float rounding but not for a
// visible shift.
void expectRect (juce::Rectangle<float> actual, float x, float y, float w, float h, const char* what)
{
    EXPECT_NEAR (actual.getX(), x, 1.0e-3f) << what;
    EXPECT_NEAR (actual.getY(), y, 1.0e-3f) << what;
    EXPECT_NEAR (actual.getWidth(), w, 1.0e-3f) << what;
    EXPECT_NEAR (actual.getHeight(), h, 1.0e-3f) << what;
}
} // namespace

// Sections lie on whole pixels and the frames reach a little beyond them. The filter section runs
// from x 7 to 852 and its frame from 5.78 to 853.22, 1.22 more on either side.
TEST_F (MainPanelTest, SectionsSitInTheirPlacesAtTheBaseSize)
{
    struct Case
    {
        const juce::Component* section;
        juce::Rectangle<int> bounds;
        const char* what;
    };

    const Case cases[] = {
        { &panel.presetBar, { 50, 2, 855, 30 }, "preset bar" },
        { &panel.tooltipStrip, { 1, 553, 953, 22 }, "tooltip strip" },
        { &panel.filterSection, { 7, 39, 845, 317 }, "filter section" },
        { &panel.master, { 863, 39, 85, 317 }, "master panel" },
        { &panel.modRack, { 7, 367, 941, 181 }, "modulation rack" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.section->getBounds(), c.bounds) << c.what;
        EXPECT_TRUE (c.section->isVisible()) << c.what;
        // Bounds are relative to the parent, so the numbers above mean panel coordinates only
        // while the panel is the direct parent.
        EXPECT_EQ (c.section->getParentComponent(), &panel) << c.what;
    }

    expectRect (panel.getFilterFrame(), 5.78f, 38.0f, 847.44f, 319.0f, "filter frame");
    expectRect (panel.getMasterFrame(), 861.78f, 38.0f, 87.44f, 319.0f, "master frame");
    expectRect (panel.getModFrame(), 4.78f, 365.0f, 945.44f, 185.0f, "modulation frame");
    EXPECT_NEAR (panel.getFrameInset(), 3.78f, 1.0e-4f);
}

TEST_F (MainPanelTest, ChildrenStackAboveTheBackground)
{
    // Background at the back, then the drawn frames, then the five sections, preset bar on top.
    ASSERT_EQ (panel.getNumChildComponents(), 7);
    EXPECT_NE (dynamic_cast<KwBgComp*> (panel.getChildComponent (0)), nullptr);
    EXPECT_NE (dynamic_cast<juce::DrawableComposite*> (panel.getChildComponent (1)), nullptr);
    EXPECT_EQ (panel.getChildComponent (2), &panel.filterSection);
    // JUCE paints children in index order, so the last index is the one in front. Indices 2 to 6
    // hold the five sections.
    EXPECT_EQ (panel.getChildComponent (6), &panel.presetBar);

    int piecesWithPaths = 0;
    for (int i = 0; i < Plugin_MainPanel::numBackgroundPieces; ++i)
        piecesWithPaths += panel.getBackgroundPiece (i).getPath().isEmpty() ? 0 : 1;

    // Counts the pieces that really have a shape; those with an empty path draw nothing.
    EXPECT_EQ (piecesWithPaths, 8);
}

TEST_F (MainPanelTest, BackgroundDrawsTheFramesInPaletteColours)
{
    // The master and filter sections draw their own faces over their frames; the frames are what
    // is checked here.
    panel.master.setVisible (false);
    panel.filterSection.setVisible (false);
    // At scale 1 and over the full local bounds, an image pixel has the same coordinates as the
    // panel.
    const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);

    struct Case
    {
        int x, y;
        juce::uint32 colour;
        const char* what;
    };

    // The points follow from the frame rectangles. The filter frame ends at 853.22 and the master
    // frame starts at 861.78, so x 857 shows the bare background, while x 6 falls on the edge of
    // the filter frame, which starts at 5.78.
    const Case cases[] = {
        { 2, 2, 0xff303030, "panel background (palette 0)" },
        { 857, 200, 0xff303030, "gap between filter and master frames" },
        { 6, 200, 0xff202020, "filter frame edge (palette 1)" },
        { 400, 200, 0xff4e4e4e, "inside the filter frame (palette 5)" },
        { 900, 200, 0xff4e4e4e, "inside the master frame (palette 5)" },
        { 900, 45, 0xff6b6b6b, "master head, palette 5 lightened" },
        { 400, 450, 0xff202020, "modulation frame (palette 1)" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (image.getPixelAt (c.x, c.y).getARGB(), c.colour) << c.what;

    // The divider line at 13.5 % of the inner filter frame darkens the panel colour.
    EXPECT_LT (image.getPixelAt (400, 83).getBrightness(), image.getPixelAt (400, 100).getBrightness());
}

TEST_F (MainPanelTest, EditorDrawsThePanelScaledToTheWindow)
{
    EditorProbe editor (processor);
    // Exactly twice 955 by 576, so a point of the base size is found at doubled coordinates: (900,
    // 200) becomes (1800, 400).
    editor.setSize (1910, 1152);

    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    ASSERT_EQ (image.getWidth(), 1910);

    // The same points as at the base size, twice as far from the origin.
    EXPECT_EQ (image.getPixelAt (1800, 400).getARGB(), 0xff4e4e4eu);
    // The point (900, 45) of the base size. The colour differs from the frame test because there
    // the master section was hidden, and here it draws its own face.
    EXPECT_EQ (image.getPixelAt (1800, 90).getARGB(), 0xff767676u); // the master section's title band
    EXPECT_EQ (image.getPixelAt (1714, 400).getARGB(), 0xff303030u);
    EXPECT_EQ (image.getPixelAt (800, 900).getARGB(), 0xff202020u);
}

// The first argument is the action, 0 to randomise and 1 to clear; the second picks the unit, 24
// for M_E0_ and 25 for M_E1_.
TEST_F (MainPanelTest, WriteUnitStepsRandomisesOrClearsAStepSequencerInOneUndoStep)
{
    auto& undo = processor.undoManager;
    auto unit = juce::ValueTree ("M_E0_");
    // Added without an undo manager, so that joining is not a step that could be undone later.
    processor.modmain.appendChild (unit, nullptr);
    undo.clearUndoHistory();
    const auto joined = unit.createCopy(); // the unit's defaults, which it holds from joining

    // A property has one digit for the step, so sixteen steps need two letters: the first for
    // steps 0 to 9, the second from 10 on. Step 3 of "lm" is M_E0_l3 and step 12 is M_E0_m2.
    auto read = [&unit] (const char* letter, int i)
    {
        const auto key = juce::String ("M_E0_") + (i < 10 ? letter[0] : letter[1]) + juce::String (i % 10);
        return unit.getProperty (juce::Identifier (key));
    };

    panel.modRack.writeUnitSteps (0, 24);
    std::vector<double> first;
    for (int i = 0; i < 16; ++i)
    {
        const double value = read ("lm", i);
        const double shape = read ("st", i);
        first.push_back (value);
        EXPECT_TRUE (value >= 0.0 && value < 1.0) << i;
        EXPECT_TRUE (shape >= 0.0 && shape <= 6.0 && shape == std::floor (shape)) << i;
        // These switches lie between neighbouring steps, so sixteen steps have fifteen of them and
        // the last step has none.
        if (i < 15)
        {
            EXPECT_TRUE (static_cast<int> (read ("qr", i)) == 0 || static_cast<int> (read ("qr", i)) == 1) << i;
        }
    }
    EXPECT_TRUE (read ("qr", 15).isVoid());
    // The same number of properties as before: the command overwrote existing values and added
    // none.
    EXPECT_EQ (unit.getNumProperties(), joined.getNumProperties());

    // One step: undoing it brings every value back.
    undo.undo();
    EXPECT_TRUE (unit.isEquivalentTo (joined));
    EXPECT_FALSE (undo.canUndo());
    // Brings the first random set back, so the next call starts from it.
    undo.redo();

    panel.modRack.writeUnitSteps (0, 24);
    int changed = 0;
    for (int i = 0; i < 16; ++i)
        changed += static_cast<double> (read ("lm", i)) != first[static_cast<size_t> (i)] ? 1 : 0;
    // Two random values may happen to be equal, so one difference among the sixteen is enough.
    EXPECT_GT (changed, 0);

    panel.modRack.writeUnitSteps (1, 24);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (static_cast<double> (read ("lm", i)), 0.0) << i;
        EXPECT_EQ (static_cast<double> (read ("st", i)), 0.0) << i;
    }
    // The cleared value has also arrived in modData, not just in the tree.
    EXPECT_EQ (processor.modData.stepSeqUnits[0].stepValues[3].load(), 0.0f);

    // Other modes, and a unit without a tree, write nothing.
    const auto before = unit.createCopy();
    panel.modRack.writeUnitSteps (2, 24);
    panel.modRack.writeUnitSteps (0, 25);
    EXPECT_TRUE (unit.isEquivalentTo (before));
    // Unit 1 has no tree, and the command must not create one.
    EXPECT_FALSE (processor.modmain.getChildWithName ("M_E1_").isValid());
}
