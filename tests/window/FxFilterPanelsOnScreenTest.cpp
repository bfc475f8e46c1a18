// The filter and EQ effect panels on screen, held by the test rig since no editor shows an
// effect rack: the three-band EQ display's polling and band handle under a real window, and a
// picture of the filter, EQ and utility panels side by side with responses in their records.

#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/filter/EqBandHandle.h"
#include "gui/effects/units/filter/FX_3BandEqPnl.h"
#include "gui/effects/units/filter/FX_FilterUnitPanelBase.h"
#include "gui/effects/units/filter/FX_TiltEqPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <vector>

namespace
{
class FxFilterPanelsOnScreen : public testing::Test,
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
        ASSERT_TRUE (MessagePump::runUntil ([this] { return rack().isShowing(); }, 5000));
    }

    void TearDown() override
    {
        rack().removeFromDesktop();
        MessagePump::deliverPending();
    }

    /** The rack loaded, its units made height tall and the rack widened until its whole row
        is in view, the panels' deferred power updates delivered. */
    void loadInFullView (const juce::String& chainText, int height)
    {
        load (chainText);
        fitRackToUnitHeight (height);

        for (int i = 0; i < content().getNumPlaces(); ++i)
            if (auto* unit = content().getUnitAt (i))
                unit->deferredUpdatePowerState();

        MessagePump::deliverPending();
    }

    /** A bell of gainDb at point centre over 77 points, as the EQ units publish it. */
    static std::vector<double> bell (double gainDb, int centre, double width)
    {
        std::vector<double> magnitudes;
        for (int i = 0; i < 77; ++i)
            magnitudes.push_back (std::pow (10.0, gainDb * std::exp (-(i - centre) * (i - centre) / width) / 20.0));
        return magnitudes;
    }
};

/** Whether a poll tick has drawn a curve more than the lone closing segment. */
bool hasCurve (const Eq3DispPanel& display)
{
    return display.getCurvePath().getBounds().getWidth() > 0.5f * static_cast<float> (display.getWidth());
}
} // namespace

TEST_F (FxFilterPanelsOnScreen, AShowingEqDisplayPollsAndAHiddenOneStops)
{
    loadInFullView ("FX:10 180", 180);
    auto& eq = panel<FX_3BandEqPnl> (17);
    auto& display = eq.display;
    ASSERT_TRUE (display.isShowing());

    const auto response = bell (6.0, 30, 60.0);
    fxData.threeBandEq.displayMagnitudes.publish (response.data(), static_cast<int> (response.size()));

    // The watchdog (800 ms) starts the 60 ms poll; its first tick draws the curve.
    EXPECT_TRUE (MessagePump::runUntil ([&] { return hasCurve (display); }, 5000));
    EXPECT_EQ (display.getCopiedMagnitudes(), response);
    EXPECT_TRUE (display.isTimerRunning (Eq3DispPanel::pollTimerId));

    // Power off hides it; the watchdog's next tick stops the polling.
    eq.powerButton.setToggleState (false, juce::sendNotificationSync);
    ASSERT_FALSE (display.isShowing());
    EXPECT_TRUE (MessagePump::runUntil ([&] { return ! display.isTimerRunning (Eq3DispPanel::pollTimerId); }, 5000));

    // Minimised, it stays stopped even when Power comes back.
    eq.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    eq.powerButton.setToggleState (true, juce::sendNotificationSync);
    display.timerCallback (Eq3DispPanel::watchdogTimerId);
    EXPECT_FALSE (display.isTimerRunning (Eq3DispPanel::pollTimerId));
}

TEST_F (FxFilterPanelsOnScreen, ABandHandleIsARingIdleAndADiscUnderTheMouse)
{
    loadInFullView ("FX:10 180", 180);
    auto& display = panel<FX_3BandEqPnl> (17).display;

    // Nothing in the product adds a handle; this one stands for the band a user would drag.
    EqBandHandle handle (0, juce::Colour (0xffe0a040));
    display.addAndMakeVisible (handle);
    handle.setBounds (30, 10, 18, 18);

    sendMouse (display, { 150, 3 });
    MessagePump::deliverPending();
    EXPECT_TRUE (handle.getRing().getPath().isEmpty());
    EXPECT_FALSE (handle.getDisc().getPath().contains (9.0f, 9.0f));

    sendMouse (display, handle.getBounds().getCentre());
    ASSERT_TRUE (MessagePump::runUntil ([&] { return handle.isMouseOver(); }, 5000));
    MessagePump::deliverPending();
    EXPECT_FALSE (handle.getRing().getPath().isEmpty());
    EXPECT_TRUE (handle.getDisc().getPath().contains (9.0f, 9.0f));
    EXPECT_EQ (handle.getLetter().getFill().colour, juce::Colour (0xff202020));

    sendMouse (display, { 150, 3 });
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! handle.isMouseOver(); }, 5000));
    EXPECT_TRUE (handle.getRing().getPath().isEmpty());
}

namespace
{
/** A section of a filter at 44.1 kHz, as the biquad and ladder units publish it (a0 not
    divided out). Low-pass when lowPass, else a peaking bell of gainDb. */
FxDisplayCoefficients::Set section (double frequency, double q, bool lowPass, double gainDb = 0.0)
{
    const double w0 = juce::MathConstants<double>::twoPi * frequency / 44100.0;
    const double alpha = std::sin (w0) / (2.0 * q), c = std::cos (w0);

    if (lowPass)
        return { static_cast<float> ((1.0 - c) / 2.0), static_cast<float> (1.0 - c), static_cast<float> ((1.0 - c) / 2.0),
                 static_cast<float> (1.0 + alpha), static_cast<float> (-2.0 * c), static_cast<float> (1.0 - alpha) };

    const double a = std::pow (10.0, gainDb / 40.0);
    return { static_cast<float> (1.0 + alpha * a), static_cast<float> (-2.0 * c), static_cast<float> (1.0 - alpha * a),
             static_cast<float> (1.0 + alpha / a), static_cast<float> (-2.0 * c), static_cast<float> (1.0 - alpha / a) };
}
} // namespace

TEST_F (FxFilterPanelsOnScreen, TheFilterEqAndUtilityPanelsSideBySide)
{
    // The main filter, biquad, ladder, three-band EQ, formant, tilt EQ, utility, Haas and bass mono.
    const int types[] { 0, 15, 16, 17, 18, 19, 34, 35, 36 };
    juce::String chainText ("FX:");
    std::vector<int> expected;
    juce::StringArray missing;
    for (const int type : types)
    {
        const bool made = FxUnitPanelFactory::create (type, &fxData) != nullptr;
        if (! made)
            missing.add (juce::String (type));
        chainText << juce::String ((type + 1) * 10) << " ";
        expected.push_back (made ? type : -1);
    }
    // Types without their panel yet keep an empty place in the picture.
    if (! missing.isEmpty())
        std::cout << "[ note ] no panel yet for types " << missing.joinIntoString (", ") << std::endl;

    loadInFullView (chainText.trim(), 250);
    ASSERT_EQ (panels(), expected);
    ASSERT_LE (content().getWidth(), rack().viewport.getViewWidth());

    // Responses as the engines would publish them: a resonant low-pass, a peak, bells and a tilt.
    fxData.biquad.displayCoefficients.publish (section (1200.0, 2.0, false, 9.0));
    fxData.biquad.displayChanged = true;
    fxData.ladder.displayCoefficients.publish (section (800.0, 4.0, true));
    fxData.ladder.displayChanged = true;

    auto eqResponse = bell (7.0, 14, 40.0);
    const auto cut = bell (-6.0, 50, 90.0);
    for (size_t i = 0; i < eqResponse.size(); ++i)
        eqResponse[i] *= cut[i];
    fxData.threeBandEq.displayMagnitudes.publish (eqResponse.data(), static_cast<int> (eqResponse.size()));

    std::vector<double> tilt;
    for (int i = 0; i < 77; ++i)
        tilt.push_back (std::pow (10.0, 6.0 * std::tanh ((i - 38) / 12.0) / 20.0));
    fxData.tiltEq.displayMagnitudes.publish (tilt.data(), static_cast<int> (tilt.size()));

    for (int i = 0; i < content().getNumPlaces(); ++i)
        if (auto* unit = content().getUnitAt (i))
        {
            EXPECT_TRUE (unit->isShowing()) << unit->unitId;
            EXPECT_EQ (unit->getHeight(), 250) << unit->unitId;
        }

    // The displays take the responses at their first poll, within their watchdogs.
    auto& eqDisplay = panel<FX_3BandEqPnl> (17).display;
    auto& tiltDisplay = panel<FX_TiltEqPnl> (19).display;
    auto& biquadDisplay = panel<FX_FilterUnitPanelBase> (15).display;
    auto& ladderDisplay = panel<FX_FilterUnitPanelBase> (16).display;
    EXPECT_TRUE (MessagePump::runUntil (
        [&] {
            return hasCurve (eqDisplay) && tiltDisplay.copiedMagnitudes.size() == tilt.size()
                   && biquadDisplay.coefficientCopy[3] != 1.0f && ladderDisplay.coefficientCopy[3] != 1.0f;
        },
        5000));
    // Their curves are drawn by the timer that follows each copy.
    MessagePump::deliverPending();
    biquadDisplay.timerCallback (FxFilterDispPanel::rebuildTimer);
    ladderDisplay.timerCallback (FxFilterDispPanel::rebuildTimer);

    const auto image = rack().createComponentSnapshot (rack().getLocalBounds(), true, 1.0f);
    ASSERT_TRUE (TestArtefacts::savePng (image, "fx-filter-panels.png"));

    // The three-band EQ alone at twice the size, for its boxes and curve to be read.
    auto& eq = panel<FX_3BandEqPnl> (17);
    ASSERT_TRUE (TestArtefacts::savePng (eq.createComponentSnapshot (eq.getLocalBounds(), true, 2.0f), "fx-3band-eq.png"));
}
