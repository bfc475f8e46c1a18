// The effect rack on screen, held by the test rig since no editor shows one: pictures of the
// rack with its effect panels beside the main filter and an empty place, and of the repeat unit
// while a control-sequencer lane drives it.

#include "gui/effects/units/time/FX_RepeatPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

namespace
{
constexpr juce::uint32 laneNoticeColour = 0xff3a8dfb;
constexpr float snapshotScale = 2.0f;

class FxRackOnScreen : public testing::Test,
                       public FxPanelRig
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
            << "no display: run this executable under xvfb-run";

        rack().setTopLeftPosition (20, 20);
        rack().addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        rack().setVisible (true);
        ASSERT_TRUE (MessagePump::runUntil ([this] { return rack().isShowing(); }, 3000));
    }

    void TearDown() override
    {
        rack().removeFromDesktop();
        MessagePump::deliverPending();
    }

    /** The rack loaded and widened until its whole row is in view, the panels' deferred power
        updates delivered. */
    void loadInFullView (const juce::String& chainText)
    {
        load (chainText);

        for (int i = 0; i < 3 && content().getWidth() > rack().viewport.getViewWidth(); ++i)
            rack().setSize (rack().getWidth() + content().getWidth() - rack().viewport.getViewWidth() + 2,
                            rack().getHeight());

        for (int i = 0; i < content().getNumPlaces(); ++i)
            if (auto* unit = content().getUnitAt (i))
                unit->deferredUpdatePowerState();

        MessagePump::deliverPending();
    }

    /** Drawn at twice the base size, for a picture that can be read. */
    static juce::Image snapshot (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, snapshotScale);
    }

    /** Pixels of that colour inside an area of the component, in the snapshot's scale. */
    static int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 argb)
    {
        const auto scaled = (area.toFloat() * snapshotScale).getSmallestIntegerContainer().getIntersection (image.getBounds());
        int count = 0;
        for (int y = scaled.getY(); y < scaled.getBottom(); ++y)
            for (int x = scaled.getX(); x < scaled.getRight(); ++x)
                count += image.getPixelAt (x, y).getARGB() == argb ? 1 : 0;
        return count;
    }
};
} // namespace

TEST_F (FxRackOnScreen, TheRowShowsTheEffectPanelsBesideTheMainFilterAndAnEmptyPlace)
{
    // The scope unit (type 37) has no panel in a rack outside an editor: its place stays empty.
    loadInFullView ("FX:10 380 30 50 70 330 410");

    // The main filter, the grain, modulated and filter delays, the modulated reverb and the repeat.
    ASSERT_EQ (panels(), (std::vector<int> { 0, -1, 2, 4, 6, 32, 40 }));
    ASSERT_LE (content().getWidth(), rack().viewport.getViewWidth());

    const auto emptyPlace = content().getLayoutRectangles()[3];
    for (int i = 0; i < content().getNumPlaces(); ++i)
    {
        auto* unit = content().getUnitAt (i);
        if (unit == nullptr)
            continue;

        EXPECT_TRUE (unit->isShowing()) << unit->unitId;
        EXPECT_TRUE (unit->isEnabled()) << unit->unitId;
        EXPECT_GT (unit->getWidth(), emptyPlace.getWidth()) << unit->unitId;
    }

    // The empty place draws nothing of its own: the row's background shows through.
    const auto image = snapshot (rack());
    const auto centre = rack().getLocalPoint (&content(), emptyPlace.getCentre()).toFloat() * snapshotScale;
    EXPECT_EQ (image.getPixelAt (juce::roundToInt (centre.x), juce::roundToInt (centre.y)),
               content().palette->colours[1]);

    ASSERT_TRUE (TestArtefacts::savePng (image, "fx-rack.png"));
}

TEST_F (FxRackOnScreen, TheRepeatUnitShowsTheLaneNoticeWhileALaneDrivesIt)
{
    loadInFullView ("FX:10 410");
    auto& repeat = panel<FX_RepeatPnl> (40);

    for (const int lane : { 3, 0 })
    {
        // Picked from the slot's lane menu: "Track3", then "Clear".
        repeat.ctrlSeqTarget.laneMenuResult (CtrlSeqTarget::clearMenuId + lane);
        MessagePump::deliverPending();
        EXPECT_EQ (static_cast<int> (fxTree.getChildWithName ("F_J2_")["F_J2_0"]), lane);

        const auto image = snapshot (repeat);
        // The lane slot shows its number in the same colour: only the trigger's place counts.
        const int noticePixels = countPixels (image, repeat.trigger.getBounds(), laneNoticeColour);
        EXPECT_EQ (repeat.trigger.isVisible(), lane == 0);

        if (lane != 0)
        {
            EXPECT_GT (noticePixels, 100) << "the notice's letters in their colour";
            ASSERT_TRUE (TestArtefacts::savePng (image, "fx-repeat-lane.png"));
        }
        else
        {
            EXPECT_EQ (noticePixels, 0);
        }
    }
}
