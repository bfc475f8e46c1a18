#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/modulation/rack/ModUnitPanelFactory.h"
#include "tests/support/MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;

/** A unit laid out by the base alone, as every unit panel's resized begins. */
class LaidOutUnit : public Mod_UnitPanelBase
{
public:
    LaidOutUnit() : Mod_UnitPanelBase (0, nullptr) {}
    void resized() override { layoutTitleBar(); }
};

/** What a unit sits in when it is dragged: a component that is a drag container. */
struct DragHost : public juce::Component, public juce::DragAndDropContainer
{
};

juce::MouseEvent dragEvent (juce::Component& target, juce::Point<float> at, int heldMilliseconds)
{
    const auto press = juce::Time (1000000);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &target, &target, press + juce::RelativeTime::milliseconds (heldMilliseconds), at, press,
                             1, false);
}

juce::DragAndDropTarget::SourceDetails drag (const juce::String& description)
{
    return { description, nullptr, {} };
}
} // namespace

TEST (RackUnitPanelBase, TitleBarGeometryAtTheRackHeight)
{
    LaidOutUnit unit;
    unit.setSize (128, 161);

    EXPECT_EQ (unit.powerButton.getBounds(), Rect (1, 3, 18, 18));
    EXPECT_EQ (unit.minimiseButton.getBounds(), Rect (1, 26, 18, 18));
    EXPECT_EQ (unit.dragHandle.getBounds(), Rect (1, 140, 18, 18));
    EXPECT_EQ (unit.ctrlSeqTarget.getBounds(), Rect (1, 117, 18, 18));
    EXPECT_EQ (unit.titleLabel.getBounds(), Rect (1, 47, 18, 67));
    EXPECT_EQ (unit.bodyArea, Rect (20, 0, 108, 161));
    EXPECT_EQ (unit.titleStrip, juce::Rectangle<float> (0.0f, 0.0f, 20.0f, 161.0f));
    EXPECT_FALSE (unit.bodyShape.getPath().isEmpty());
    EXPECT_FALSE (unit.stripSeparator.getPath().isEmpty());
}

TEST (RackUnitPanelBase, NarrowAndMinimisedUnits)
{
    LaidOutUnit unit;

    // Narrower than its strip: the strip takes the whole width and the body is empty.
    unit.setSize (12, 161);
    EXPECT_EQ (unit.titleStrip.getWidth(), 12.0f);
    EXPECT_EQ (unit.bodyArea.getWidth(), 0);
    EXPECT_EQ (unit.powerButton.getBounds(), Rect (1, 3, 10, 10));

    // Strips below 10 px have no margin.
    unit.setSize (8, 161);
    EXPECT_EQ (unit.powerButton.getBounds(), Rect (0, 3, 8, 8));

    // Minimised: the strip is the whole panel, the body shapes go, the highlight outlines it all;
    // the body area keeps its last value for the panel's own controls.
    unit.setSize (128, 161);
    unit.minimiseButton.setToggleState (true, juce::dontSendNotification);
    unit.setSize (22, 161);
    EXPECT_EQ (unit.titleStrip, juce::Rectangle<float> (0.0f, 0.0f, 22.0f, 161.0f));
    EXPECT_TRUE (unit.bodyShape.getPath().isEmpty());
    EXPECT_TRUE (unit.stripSeparator.getPath().isEmpty());
    EXPECT_TRUE (unit.stripAccent.getPath().isEmpty());
    EXPECT_EQ (unit.dropHighlight.getPath().getBounds().getWidth(), 23.0f);
    EXPECT_EQ (unit.bodyArea, Rect (20, 0, 108, 161));
    EXPECT_EQ (unit.ctrlSeqTarget.getBounds(), Rect (1, 113, 20, 20));
    EXPECT_EQ (unit.titleLabel.getBounds(), Rect (1, 52, 20, 57));
}

TEST (RackUnitPanelBase, UnitDragStartsOnlyFromTheStripAfterAHeldPress)
{
    DragHost host;
    LaidOutUnit unit;
    host.setSize (400, 200);
    host.addAndMakeVisible (unit);
    unit.setBounds (0, 0, 128, 161);

    struct Case
    {
        juce::Point<float> at;
        int held;
        bool starts;
    };
    const Case cases[] {
        { { 10.0f, 60.0f }, 41, true },
        { { 10.0f, 60.0f }, 40, false },   // a click, not a drag
        { { 10.0f, 140.0f }, 500, true },  // just above the strip's bottom square
        { { 10.0f, 141.0f }, 500, false }, // inside the square, where the modulator handle sits
        { { 20.0f, 60.0f }, 500, false },  // in the body
    };

    for (const auto& c : cases)
        EXPECT_EQ (unit.canStartUnitDrag (dragEvent (unit, c.at, c.held)), c.starts) << c.at.toString() << " " << c.held;

    // Without a container above there is nothing to drag in.
    LaidOutUnit loose;
    loose.setSize (128, 161);
    EXPECT_FALSE (loose.canStartUnitDrag (dragEvent (loose, { 10.0f, 60.0f }, 500)));
}

TEST (RackUnitPanelBase, UnitsAcceptOtherExistingUnitsOfTheirRackOnly)
{
    auto lfo1Panel = ModUnitPanelFactory::create (0, nullptr), rnd1Panel = ModUnitPanelFactory::create (8, nullptr);
    auto &lfo1 = *lfo1Panel, &rnd1 = *rnd1Panel;
    FX_UnitPanelBase mainFilter (0, nullptr), chorus (7, nullptr);

    struct Case
    {
        const char* description;
        bool lfo1, rnd1, mainFilter, chorus;
    };
    const Case cases[] {
        { "8_panel", true, false, true, true },
        { "0_panel", false, true, false, true },
        { "_panel", false, true, false, true }, // no number reads as 0
        { "20_panel", false, false, true, true }, // no modulation unit has index 20
        { "41_panel", true, true, false, false }, // the second macro; no effect type 41
        { "8_pane", false, false, false, false },
        { "panel", false, false, false, false },
        { "LFO1", false, false, false, false },
    };

    for (const auto& c : cases)
    {
        const auto details = drag (c.description);
        EXPECT_EQ (lfo1.isInterestedInDragSource (details), c.lfo1) << c.description;
        EXPECT_EQ (rnd1.isInterestedInDragSource (details), c.rnd1) << c.description;
        EXPECT_EQ (mainFilter.isInterestedInDragSource (details), c.mainFilter) << c.description;
        EXPECT_EQ (chorus.isInterestedInDragSource (details), c.chorus) << c.description;
    }

    EXPECT_EQ (lfo1.getUnitIdText() + "_panel", "0_panel");
}

TEST (RackUnitPanelBase, DropHighlightShowsOnlyWhileAUnitIsOver)
{
    LaidOutUnit unit;
    unit.setSize (128, 161);
    const auto fillAlpha = [&unit] { return unit.dropHighlight.getFill().colour.getAlpha(); };

    EXPECT_EQ (fillAlpha(), 0);
    unit.itemDragEnter (drag ("3_panel"));
    EXPECT_EQ (fillAlpha(), 0xff);
    unit.itemDragExit (drag ("3_panel"));
    EXPECT_EQ (fillAlpha(), 0);
    unit.itemDragEnter (drag ("3_panel"));
    unit.itemDropped (drag ("3_panel"));
    EXPECT_EQ (fillAlpha(), 0);
    EXPECT_EQ (unit.pathGroup.getNumChildComponents(), 5);
}

TEST (RackUnitPanelBase, CopyMatchingPropertiesNeverAddsOne)
{
    LaidOutUnit unit;
    juce::UndoManager undo;
    unit.undoManager = &undo;

    juce::ValueTree source ("M_A0_"), target ("modmain");
    source.setProperty ("M_A0_a0", 0.0, nullptr).setProperty ("M_A0_c0", 0.5, nullptr);
    target.setProperty ("M_A0_c0", 0.1, nullptr).setProperty ("other", 1, nullptr);

    unit.copyMatchingProperties (source, target);
    EXPECT_EQ (target.getNumProperties(), 2);
    EXPECT_EQ (static_cast<double> (target["M_A0_c0"]), 0.5);
    EXPECT_TRUE (undo.canUndo());
}
