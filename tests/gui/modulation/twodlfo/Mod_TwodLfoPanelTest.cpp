/*
 * Checks the 2-D LFO panel through the two stores behind it: the value tree, which keeps the
 * settings, and the unit's record, which holds the chosen shape and the published dot position. A
 * test operates a control or writes to the record, lets queued listeners run or calls the dot's
 * timer callback by hand, and then measures the paths the display has built. The figure popup is
 * tested with its panel alive and again after the panel has been deleted.
 */
#include "dsp/modulation/TwodShapes.h"
#include "gui/modulation/twodlfo/Mod_TwodLfoPanel.h"
#include "gui/modulation/twodlfo/TwodShapeSelPanel2.h"
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/MessagePump.h"

namespace
{
/** 2-D LFO unit 33 (record 1) in a rack, its display 200 x 200. */
class TwodLfoPanelTest : public ModRackFixture
{
protected:
    void SetUp() override
    {
        load ("MOD:340");
        panel = dynamic_cast<Mod_TwodLfoPanel*> (content.findUnit (33));
        ASSERT_NE (panel, nullptr);
        // The fixed square gives round numbers: an inset of 10 leaves a figure area of 180 x 180
        // centred on (100, 100).
        panel->display.setBounds (0, 0, 200, 200);
    }

    /** Lets the controls' value listeners, which the framework calls asynchronously, run. */
    static void deliver() { MessagePump::deliverPending(); }

    TwodLfoUnitRecord& record() { return processor.modData.twodLfoUnits[1]; }

    // Hides the inherited member of the same name. The rack owns the unit panel and deletes it on
    // the next load(), so a test that loads again must stop using this pointer.
    Mod_TwodLfoPanel* panel = nullptr;
};
} // namespace

TEST_F (TwodLfoPanelTest, DisplayGeometryAndTheDotAtThePublishedPosition)
{
    auto& display = panel->display;
    EXPECT_EQ (display.getInset(), 10.0f);
    EXPECT_EQ (display.getFigureArea(), juce::Rectangle<float> (10.0f, 10.0f, 180.0f, 180.0f));

    // Positions count from the centre of the area, with up positive, and 1 is half its size: x =
    // 100 + 90 = 190 and y = 100 - 90 = 10.
    record().displayX = 1.0f;
    record().displayY = 1.0f;
    display.timerCallback (TwodLfoDispPanel::dotTimerId);
    const auto dot = display.getDotPath().getBounds();
    EXPECT_NEAR (dot.getWidth(), 20.0f, 0.01f);
    EXPECT_NEAR (dot.getHeight(), 20.0f, 0.01f);
    EXPECT_NEAR (dot.getCentreX(), 190.0f, 0.01f) << "the area's right edge";
    EXPECT_NEAR (dot.getCentreY(), 10.0f, 0.01f) << "the area's top";

    record().displayX = 0.0f;
    record().displayY = 0.0f;
    display.timerCallback (TwodLfoDispPanel::dotTimerId);
    EXPECT_EQ (display.getDotPath().getBounds().getCentre(), juce::Point<float> (100.0f, 100.0f));

    // The stroke is 2 wide (3.6 clamped) for 180 px; 1 for a small area.
    juce::Path line;
    makeTwodShapePath (line, 0, display.getFigureArea(), 10.0f, 0.0f, 1.0f);
    // A stroke reaches half its width beyond the line on either side, so the stroked figure's
    // height less the bare line's height is the stroke's full width.
    EXPECT_NEAR (display.getFigurePath().getBounds().getHeight() - line.getBounds().getHeight(), 2.0f, 0.3f);
    const auto small = TwodLfoDispPanel::makeFigure (0, { 1.0f, 1.0f, 20.0f, 20.0f }, 1.0f, 0.0f, 1.0f);
    juce::Path smallLine;
    makeTwodShapePath (smallLine, 0, juce::Rectangle<float> (1.0f, 1.0f, 20.0f, 20.0f), 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR (small.getBounds().getHeight() - smallLine.getBounds().getHeight(), 1.0f, 0.3f);
}

TEST_F (TwodLfoPanelTest, SizeZeroCollapsesTheFigureAndPowerOffLeavesPlateAndAxes)
{
    auto& display = panel->display;
    EXPECT_GT (display.getFigurePath().getBounds().getWidth(), 100.0f);

    panel->knobRow.getKnob (TwodLfoNumboxPanel::sizeKnob).slider.setValue (0.0);
    deliver();
    const auto collapsed = display.getFigurePath().getBounds();
    // At size 0 the line shrinks to the centre but its stroke keeps a width. The figure is
    // therefore small and not empty, unlike the one after power off.
    EXPECT_LT (collapsed.getWidth(), 3.0f);
    EXPECT_NEAR (collapsed.getCentreX(), 100.0f, 1.0f);

    panel->powerButton.setToggleState (false, juce::sendNotificationSync);
    // Called directly so that the checks below need no message delivery.
    panel->updatePowerState();
    EXPECT_FALSE (display.isEnabled());
    EXPECT_TRUE (display.getFigurePath().isEmpty());
    EXPECT_TRUE (display.getDotPath().isEmpty());
    EXPECT_FALSE (display.getAxesPath().isEmpty());
    EXPECT_FALSE (panel->shapeButton.isEnabled());
    EXPECT_FALSE (panel->handles.isEnabled());

    panel->powerButton.setToggleState (true, juce::sendNotificationSync);
    panel->updatePowerState();
    EXPECT_FALSE (display.getFigurePath().isEmpty());
    EXPECT_FALSE (display.getDotPath().isEmpty());
}

TEST_F (TwodLfoPanelTest, APopupFigureIsOneUndoStepOfS0AndTheGridReadsRowByRow)
{
    TwodShapeSelPanel2 popup (80, 300, *panel);
    popup.setSize (80, 300);
    auto& grid = popup.grid;
    EXPECT_EQ (grid.getBounds(), popup.getLocalBounds());
    int w = 0, h = 0;
    popup.getIdealSize (w, h);
    EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (80, 300));

    for (int row = 0; row < 3; ++row)
    {
        // Row r holds buttons 2r and 2r + 1, so button 3 is the right one in the second row.
        const auto left = grid.getButton (2 * row).getBounds(), right = grid.getButton (2 * row + 1).getBounds();
        EXPECT_EQ (left.getY(), right.getY()) << row;
        EXPECT_LT (left.getRight(), right.getCentreX()) << row;
        if (row > 0)
        {
            EXPECT_GT (left.getY(), grid.getButton (2 * row - 2).getBottom()) << row;
        }
    }

    const auto before = panel->display.getFigurePath().getBounds();
    // Keeps the click apart from earlier changes. If a single undo() then restores the old figure
    // and leaves nothing more to undo, the click was one step.
    undo.beginNewTransaction();
    grid.getButton (3).onClick();
    // The figure is redrawn by listeners that run on a message, so it may be compared only after
    // delivery; the same holds after undo().
    deliver();
    EXPECT_EQ (static_cast<double> (panel->unitTree["M_G1_s0"]), 3.0);
    EXPECT_EQ (record().shape.load(), 3);
    EXPECT_NE (panel->display.getFigurePath().getBounds(), before) << "the figure is redrawn";

    undo.undo();
    deliver();
    EXPECT_EQ (static_cast<double> (panel->unitTree["M_G1_s0"]), 0.0);
    EXPECT_EQ (panel->display.getFigurePath().getBounds(), before);
    EXPECT_FALSE (undo.canUndo()) << "one step";

    // Row by row, each button picks the figure it shows.
    for (int figure = 0; figure < 6; ++figure)
    {
        grid.getButton (figure).onClick();
        deliver();
        EXPECT_EQ (static_cast<double> (panel->unitTree["M_G1_s0"]), figure);
        EXPECT_EQ (record().shape.load(), figure);
    }

    panel->setShape (9);
    // An index past the last of the six figures is clamped, so 9 is stored as 5.
    EXPECT_EQ (static_cast<double> (panel->unitTree["M_G1_s0"]), 5.0);
}

TEST_F (TwodLfoPanelTest, AFigureChosenAfterARackRebuildSetsNothing)
{
    // The popup is still open when a state load rebuilds the rack and deletes its panel.
    TwodShapeSelPanel2 popup (80, 300, *panel);
    // The popup was built with a reference to the panel that this load deletes, so its button must
    // notice the loss before it touches the panel.
    load ("MOD:340");
    panel = nullptr;
    // Copied after the load, so a difference can only come from the click. The comparison covers
    // the whole tree, not just this unit's shape.
    const auto before = processor.modmain.createCopy();

    popup.grid.getButton (3).onClick();
    deliver();
    EXPECT_TRUE (processor.modmain.isEquivalentTo (before));
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (TwodLfoPanelTest, ANewUnitShowsItsDefaultsAndOffersXAndYButNotItsTitleHandle)
{
    auto& rate = panel->rateControl;
    // The text comes from the slider's own conversion of its current value, which checks the
    // default and its formatting together.
    EXPECT_EQ (rate.syncRateKnob.slider.getTextFromValue (rate.syncRateKnob.slider.getValue()), "1/1");
    EXPECT_EQ (rate.freeRateKnob.slider.getTextFromValue (rate.freeRateKnob.slider.getValue()), "0.31 Hz");
    auto& size = panel->knobRow.getKnob (TwodLfoNumboxPanel::sizeKnob).slider;
    EXPECT_EQ (size.getTextFromValue (size.getValue()), "100");
    auto& shape = panel->knobRow.getKnob (TwodLfoNumboxPanel::shapeKnob).slider;
    EXPECT_EQ (shape.getTextFromValue (shape.getValue()), "0");

    EXPECT_EQ (panel->shapeButton.getButtonText(), "Show");
    EXPECT_EQ (panel->shapeButton.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffa7c75d));
    EXPECT_EQ (panel->shapeButton.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff718a37));
    // A click opens the selector and stores no state in the button, so the button must not toggle
    // itself.
    EXPECT_FALSE (panel->shapeButton.getClickingTogglesState());

    EXPECT_FALSE (panel->dragHandle.isVisible());
    EXPECT_TRUE (panel->ctrlSeqTarget.isVisible());
    // Sources are numbered through the units, two for each: record 0 takes 1 and 2, so record 1
    // has 3 and 4.
    EXPECT_EQ (panel->handles.getHandle (0).getSourceName(), "TDLFO3");
    EXPECT_EQ (panel->handles.getHandle (1).getSourceName(), "TDLFO4");

    // Without a rack the shape button opens nothing.
    Mod_TwodLfoPanel loose (35, &processor.modData);
    loose.showShapeSelector();
    // The call returns whether a menu was open, so false means that showShapeSelector() opened
    // none.
    EXPECT_EQ (juce::PopupMenu::dismissAllActiveMenus(), false);
}
