// The drive, lo-fi, dynamics and scope effect panels on screen: one rack inside a live editor,
// since only an editor gives the scope its stream, with the displays fed as the engines would
// feed them, left as a picture.

#include "core/ScopeSampleFifo.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/distortion/FX_ClipperPnl.h"
#include "gui/effects/units/dynamics/FX_CompPnl.h"
#include "gui/effects/units/dynamics/FX_GatePnl.h"
#include "gui/effects/units/distortion/FX_LofiPnl.h"
#include "gui/effects/rack/FX_MainPanel.h"
#include "gui/effects/units/utility/FX_ScopePanl.h"
#include "gui/effects/units/distortion/FX_WavefolderPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int unitHeight = 250;
// Generous bounds for a loaded machine; each wait returns as soon as its condition holds.
constexpr int boundMs = 8000;

/** Lo-fi, clipper, overdrive/distortion, wavefolder, compressor, gate, envelope shaper, limiter, scope. */
const std::vector<int> panelTypes { 20, 21, 22, 23, 27, 28, 29, 30, 37 };

class FxDrivePanelsOnScreen : public OnScreenEditor
{
protected:
    // The stream sized as a prepare would size it; the editor hands it to the scope.
    void prepareProcessor() override { processor.scopeFifo.reset (4097); }

    void SetUp() override
    {
        OnScreenEditor::SetUp();
        ASSERT_NE (editor, nullptr);
        rack = std::make_unique<FX_MainPanel> (processor.fxmain, &processor.fxData, &stateBinder);
        editor->getMainPanel()->addAndMakeVisible (*rack);
        rack->setBounds (0, 0, 941, 300);
    }

    void TearDown() override
    {
        if (editor != nullptr && rack != nullptr)
            editor->getMainPanel()->removeChildComponent (rack.get());
        rack.reset();
        OnScreenEditor::TearDown();
    }

    /** The rack with the main filter's place and the panel types (code = type + 1, not
        minimised) at the unit height, power states applied. */
    void loadInView()
    {
        juce::String chain ("FX:10");
        for (const int type : panelTypes)
            chain << " " << (type + 1) << "0";
        processor.fxmain.setProperty ("F_Z0_b0", chain, nullptr);
        rack->content.rebuildFromState();
        processor.undoManager.clearUndoHistory();
        FxPanelRig::fitRackToUnitHeight (*rack, unitHeight);

        for (int i = 0; i < rack->content.getNumPlaces(); ++i)
            if (auto* unit = rack->content.getUnitAt (i))
                unit->deferredUpdatePowerState();
        MessagePump::deliverPending();
    }

    template <typename Panel>
    Panel& panel (int type) const
    {
        auto* found = dynamic_cast<Panel*> (rack->content.findUnit (type));
        if (found == nullptr)
            throw std::runtime_error ("no panel of type " + std::to_string (type) + " in the rack");
        return *found;
    }

    std::unique_ptr<FX_MainPanel> rack;
};

/** Whether a drawn path spans at least share of a width. */
bool spans (const juce::DrawablePath& path, int width, float share)
{
    return path.getPath().getBounds().getWidth() >= share * static_cast<float> (width);
}
} // namespace

TEST_F (FxDrivePanelsOnScreen, EveryPanelShowsInOneRackWithItsCurvesAndTheScopeTrace)
{
    loadInView();

    std::vector<int> places;
    for (int i = 1; i < rack->content.getNumPlaces(); ++i)
        places.push_back (rack->content.getUnitAt (i) != nullptr ? rack->content.getUnitAt (i)->unitId : -1);
    ASSERT_EQ (places, panelTypes);
    ASSERT_LE (rack->content.getWidth(), rack->viewport.getViewWidth());
    for (const int type : panelTypes)
    {
        auto& unit = *rack->content.findUnit (type);
        EXPECT_TRUE (unit.isShowing()) << type;
        EXPECT_TRUE (unit.isEnabled()) << type;
        EXPECT_EQ (unit.getHeight(), unitHeight) << type;
    }

    // What the engines would publish: a wavefolder drive, a lo-fi rate and level count, and
    // compressor and gate levels with a reduction figure.
    auto& data = processor.fxData;
    data.wavefolder.displayDrive = 0.45f;
    data.lofi.displaySampleRate = 3000;
    data.lofi.displayLevelCount = 8;
    data.lofi.displayChanged.storeRelease (true);
    data.compressor.displayLevelValue = 0.5f;
    data.gate.displayLevelValue = 0.3f;

    // The scope's stream is the editor's: a sine of period 80 samples.
    auto* fifo = editor->getScopeFifo();
    ASSERT_EQ (fifo, &processor.scopeFifo);
    std::vector<float> sine (4000);
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = 0.7f * std::sin (juce::MathConstants<float>::twoPi * static_cast<float> (i) / 80.0f);
    ASSERT_EQ (fifo->write (sine.data(), static_cast<int> (sine.size())), static_cast<int> (sine.size()));

    auto& clipper = panel<FX_ClipperPnl> (21);
    auto& folder = panel<FX_WavefolderPnl> (23);
    auto& lofi = panel<FX_LofiPnl> (20);
    auto& comp = panel<FX_CompPnl> (27);
    auto& gate = panel<FX_GatePnl> (28);
    auto& scope = panel<FX_ScopePanl> (37);

    // The displays take their data at their own polls, within their watchdogs; the dynamics
    // curves come with the panels' first knob values. Levels keep arriving while waiting, as
    // from a running unit.
    const bool drawn = MessagePump::runUntil (
        [&] {
            data.compressor.displayLevels.push (0.6f);
            data.gate.displayLevels.push (0.4f);
            return folder.shownDrive == 0.45f && lofi.display.storedSampleRate == 3000
                   && ! lofi.display.curve.getPath().isEmpty() && ! comp.display.curvePath.getPath().isEmpty()
                   && ! gate.display.curvePath.getPath().isEmpty() && ! comp.display.dotPath.getPath().isEmpty()
                   && ! gate.display.dotPath.getPath().isEmpty() && fifo->getNumReady() == 0;
        },
        boundMs);
    EXPECT_TRUE (drawn);
    MessagePump::deliverPending();

    EXPECT_TRUE (spans (clipper.curve, juce::roundToInt (clipper.curveArea.getWidth()), 0.5f));
    EXPECT_TRUE (spans (folder.curve, juce::roundToInt (folder.curveArea.getWidth()), 0.5f));
    EXPECT_TRUE (spans (lofi.display.curve, lofi.display.getWidth(), 0.5f));

    const auto image = rack->createComponentSnapshot (rack->getLocalBounds(), true, 1.0f);
    ASSERT_TRUE (TestArtefacts::savePng (image, "fx-drive-panels.png"));

    // The picture's paint decimated the stream into the trace across the display.
    EXPECT_FALSE (scope.display.hasPendingSamples());
    EXPECT_TRUE (spans (scope.display.getTrace(), scope.display.getWidth(), 0.8f));
}
