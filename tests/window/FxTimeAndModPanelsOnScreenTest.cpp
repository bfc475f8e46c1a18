// The delay, reverb, time and modulation effect panels on screen together, held by the test rig
// since no editor shows an effect rack: one picture of the rack with all of them at a unit
// height of 250 pixels after the main filter's place, and under it a tape stop whose trigger a
// control-sequencer lane drives.

#include "gui/effects/units/time/FX_TapeStopPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

namespace
{
constexpr int unitHeight = 250;
constexpr juce::uint32 laneNoticeColour = 0xff3a8dfb;

/** Simple, resonator and multi-tap delays; chorus, tri-chorus; flanger, barber-pole flanger;
    reverb, tremolo reverb; tape stop, reverse. */
const std::vector<int> panelTypes { 1, 3, 5, 7, 8, 10, 11, 31, 33, 38, 39 };

/** The window behind the rack and the lone tape stop, in the rack's background colour. */
struct PanelsWindow : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff202020)); }
};

class FxTimeAndModPanelsOnScreen : public testing::Test,
                                   public FxPanelRig
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
            << "no display: run this executable under xvfb-run";

        window.addAndMakeVisible (rack());
        window.addAndMakeVisible (laneTapeStop);
        window.setTopLeftPosition (0, 0);
        window.setSize (1000, 600);
        window.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        window.setVisible (true);
        ASSERT_TRUE (MessagePump::runUntil ([this] { return window.isShowing(); }, 3000));
    }

    void TearDown() override
    {
        window.removeFromDesktop();
        window.removeChildComponent (&rack());
        MessagePump::deliverPending();
    }

    /** The rack's places, loaded from the chain of the wanted types (code = type + 1, not
        minimised). */
    void loadPanels()
    {
        juce::String chain ("FX:10");
        for (const int type : panelTypes)
            chain << " " << (type + 1) << "0";
        load (chain);
    }

    PanelsWindow window;
    juce::ValueTree laneTree { "fxmain" };
    FX_TapeStopPnl laneTapeStop { 38, &fxData };
};
} // namespace

TEST_F (FxTimeAndModPanelsOnScreen, EveryPanelShowsInOneRackBesideATapeStopUnderALane)
{
    loadPanels();
    fitRackToUnitHeight (unitHeight);

    // After the main filter's place, the panels in chain order.
    const auto places = panels();
    ASSERT_EQ (std::vector<int> (places.begin() + 1, places.end()), panelTypes);
    ASSERT_LE (content().getWidth(), rack().viewport.getViewWidth());

    for (int i = 1; i < content().getNumPlaces(); ++i)
        content().getUnitAt (i)->deferredUpdatePowerState();

    // A second tape stop on a tree of its own, lane 3 picked from its slot's menu.
    laneTapeStop.setBounds (rack().getX(), rack().getBottom() + 10,
                            juce::roundToInt (unitHeight * laneTapeStop.getWidthFactor()), unitHeight);
    laneTapeStop.attachToState (laneTree, &binder);
    laneTapeStop.deferredUpdatePowerState();
    laneTapeStop.ctrlSeqTarget.laneMenuResult (CtrlSeqTarget::clearMenuId + 3);
    window.setSize (rack().getWidth(), laneTapeStop.getBottom() + 10);
    MessagePump::deliverPending();

    for (int i = 1; i < content().getNumPlaces(); ++i)
    {
        auto* unit = content().getUnitAt (i);
        EXPECT_TRUE (unit->isShowing()) << unit->unitId;
        EXPECT_TRUE (unit->isEnabled()) << unit->unitId;
        EXPECT_EQ (unit->getHeight(), unitHeight) << unit->unitId;
        EXPECT_TRUE (unit->titleLabel.getText().isNotEmpty()) << unit->unitId;

        // Every shown control lies inside its panel (drawn shapes size themselves to their paths).
        for (auto* child : unit->getChildren())
        {
            if (child->isVisible() && dynamic_cast<juce::Drawable*> (child) == nullptr)
            {
                EXPECT_TRUE (unit->getLocalBounds().contains (child->getBounds())) << unit->unitId << " " << child->getName();
            }
        }
    }

    const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);

    // The lane notice's letters in their colour where the trigger was; the rack's tape stop
    // keeps its trigger.
    EXPECT_FALSE (laneTapeStop.trigger.isVisible());
    EXPECT_TRUE (laneTapeStop.laneNoticeShape.isVisible());
    int noticePixels = 0;
    const auto cell = laneTapeStop.laneNoticeShape.getDrawableBounds().getSmallestIntegerContainer()
                          + laneTapeStop.getPosition();
    for (int y = cell.getY(); y < cell.getBottom(); ++y)
        for (int x = cell.getX(); x < cell.getRight(); ++x)
            noticePixels += image.getPixelAt (x, y).getARGB() == laneNoticeColour ? 1 : 0;
    EXPECT_GT (noticePixels, 50);
    EXPECT_TRUE (panel<FX_TapeStopPnl> (38).trigger.isShowing());

    ASSERT_TRUE (TestArtefacts::savePng (image, "fx-time-and-mod-panels.png"));
}
