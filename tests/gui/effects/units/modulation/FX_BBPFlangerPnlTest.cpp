#include "gui/effects/units/modulation/FX_BBPFlangerPnl.h"
#include "gui/look/buttons/waveform/KwCLAF_BbpWaveformButton.h"
#include "tests/support/FxPanelRig.h"

/** What sets the barber-pole flanger apart from the flanger; the checks both share are in the
    flanger panel's tests. */

namespace
{
/** The panel attached to the rig's tree, its content area 300 x 250 pixels. */
class BarberPolePanelTest : public FxRackFixture
{
protected:
    BarberPolePanelTest()
    {
        panel.attachToState (fxTree, &binder);
        panel.setSize (400, 250);
        panel.setSize (panel.bodyArea.getX() + 300, 250);
    }

    /** A rectangle of the worked example, given inside the content area. */
    juce::Rectangle<int> at (int x, int y, int w, int h) const
    {
        return juce::Rectangle<int> (x, y, w, h) + panel.bodyArea.getPosition();
    }

    FX_BBPFlangerPnl panel { 11, &fxData };
};
} // namespace

TEST_F (BarberPolePanelTest, FeedbackCaptionSharesTheUpperRowWithInv)
{
    ASSERT_EQ (panel.bodyArea.getWidth(), 300);
    EXPECT_EQ (panel.waveButton.getBounds(), at (14, 14, 70, 35));
    EXPECT_EQ (panel.hpLabel.getBounds(), at (138, 20, 51, 23));
    EXPECT_EQ (panel.hpBox.getBounds(), at (190, 20, 96, 23));
    EXPECT_EQ (panel.knobLabels[FX_BBPFlangerPnl::rateKnob].getBounds(), at (11, 66, 85, 22));
    EXPECT_EQ (panel.knobLabels[FX_BBPFlangerPnl::depthKnob].getBounds(), at (107, 66, 85, 22));
    EXPECT_EQ (panel.knobLabels[FX_BBPFlangerPnl::feedbackKnob].getBounds(), at (203, 66, 59, 22));
    EXPECT_EQ (panel.invToggle.getBounds(), at (262, 66, 23, 22));
    EXPECT_EQ (panel.knobs[FX_BBPFlangerPnl::feedbackKnob].getBounds(), at (203, 90, 85, 63));

    // The lower row's captions keep the whole column.
    EXPECT_EQ (panel.knobLabels[FX_BBPFlangerPnl::stereoKnob].getBounds(), at (11, 156, 85, 24));
    EXPECT_EQ (panel.knobLabels[FX_BBPFlangerPnl::gainKnob].getBounds(), at (107, 156, 85, 24));
    EXPECT_EQ (panel.knobs[FX_BBPFlangerPnl::gainKnob].getBounds(), at (107, 180, 85, 63));
}

TEST_F (BarberPolePanelTest, TheSelectorDrawsBothButtonsAsDirections)
{
    for (int i = 0; i < 2; ++i)
        EXPECT_NE (dynamic_cast<KwCLAF_BbpWaveformButton*> (&panel.waveButton.getButton (i).getLookAndFeel()), nullptr)
            << i;
}
