#include "core/ScopeSampleFifo.h"
#include "gui/effects/rack/FX_MainPanel.h"
#include "gui/effects/units/utility/FX_ScopePanl.h"
#include "gui/effects/units/utility/TriggeredScope.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestStateBinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace
{
constexpr int ringSize = TriggeredScope::ringSize;

int wrap (int index)
{
    return ((index % ringSize) + ringSize) % ringSize;
}

/** Counts the whole-area repaints a component asks for: they reach its cached image first. */
struct RepaintCounter : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++requests;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

    int requests = 0;
};

std::vector<float> sine (int count, int period, float amplitude, double phase = 0.3)
{
    std::vector<float> samples;
    for (int i = 0; i < count; ++i)
        samples.push_back (amplitude
                           * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * i / period + phase)));
    return samples;
}

/** A display on a stream of its own, driven by calling its timer and paint directly. */
class TriggeredScopeTest : public testing::Test
{
protected:
    TriggeredScopeTest()
    {
        scope.setVisible (true);
        scope.setSize (300, 102);
        scope.setCachedComponentImage (repaints);
    }

    void write (const std::vector<float>& samples)
    {
        ASSERT_EQ (fifo.write (samples.data(), static_cast<int> (samples.size())), static_cast<int> (samples.size()));
    }

    /** What a paint does: decimate what is queued, then draw. */
    void paintOnce()
    {
        juce::Image image (juce::Image::ARGB, 8, 8, true);
        juce::Graphics g (image);
        scope.paint (g);
    }

    /** Enough of a period-40 sine to fill every ring column, decimated. */
    void fillWithSine (float amplitude)
    {
        write (sine (ringSize * 4 + 400, 40, amplitude));
        scope.timerCallback();
        paintOnce();
    }

    const TriggeredScope::Channel& channel() const { return scope.getChannel (0); }
    int queued() const { return channel().sampleQueue.getNumReady(); }
    juce::Rectangle<float> traceBounds() const { return scope.getTrace().getPath().getBounds(); }

    ScopeSampleFifo fifo { 40000 };
    TriggeredScope scope { &fifo };
    RepaintCounter* repaints = new RepaintCounter(); // owned by the scope
};
} // namespace

TEST_F (TriggeredScopeTest, TheTimerDrainsTheStreamInBlocksOf512WithARepaintEach)
{
    EXPECT_TRUE (scope.isTimerRunning());
    EXPECT_EQ (scope.getTimerInterval(), 16);

    const int before = repaints->requests;
    write (sine (1000, 40, 0.5f));
    scope.timerCallback();

    EXPECT_EQ (fifo.getNumReady(), 0);
    EXPECT_EQ (queued(), 1000);
    EXPECT_EQ (repaints->requests - before, 2);
    // Queued, not yet decimated: that waits for a paint.
    EXPECT_TRUE (scope.hasPendingSamples());
    EXPECT_EQ (channel().writeIndex, 0);

    // An empty stream asks for nothing.
    scope.timerCallback();
    EXPECT_EQ (repaints->requests - before, 2);
}

TEST_F (TriggeredScopeTest, AQueueWithoutRoomForAWholeBlockDropsIt)
{
    // 500 places left in the queue: the first block of 512 cannot go in whole, the 488 after it can.
    write (std::vector<float> (32767 - 500, 0.0f));
    scope.timerCallback();
    ASSERT_EQ (queued(), 32267);

    std::vector<float> blocks (512, 7.0f);
    blocks.resize (1000, 9.0f);
    write (blocks);
    scope.timerCallback();

    EXPECT_EQ (fifo.getNumReady(), 0);
    EXPECT_EQ (queued(), 32267 + 488);

    paintOnce();
    EXPECT_EQ (queued(), 0);
    const auto& maxima = channel().maximumRing;
    EXPECT_EQ (*std::max_element (maxima.begin(), maxima.end()), 9.0f);
    EXPECT_EQ (std::count (maxima.begin(), maxima.end(), 7.0f), 0);
    EXPECT_EQ (std::count (channel().minimumRing.begin(), channel().minimumRing.end(), 7.0f), 0);
}

TEST_F (TriggeredScopeTest, PaintingDecimatesTheFirstColumnOver32SamplesAndLaterOnesOver4)
{
    std::vector<float> ramp;
    for (int i = 0; i < 38; ++i)
        ramp.push_back (static_cast<float> (i));
    write (ramp);
    scope.timerCallback();
    paintOnce();

    EXPECT_FALSE (scope.hasPendingSamples());
    EXPECT_EQ (channel().writeIndex, 2);
    EXPECT_FLOAT_EQ (channel().averageRing[0], 15.5f);
    EXPECT_EQ (channel().minimumRing[0], 0.0f);
    EXPECT_EQ (channel().maximumRing[0], 31.0f);
    EXPECT_FLOAT_EQ (channel().averageRing[1], 33.5f);
    EXPECT_EQ (channel().minimumRing[1], 32.0f);
    EXPECT_EQ (channel().maximumRing[1], 35.0f);

    // Two samples into the third column; two more complete it.
    EXPECT_EQ (channel().pixelCount, 2);
    EXPECT_EQ (channel().samplesLeft, 2);
    EXPECT_EQ (channel().pixelMin, 36.0f);
    EXPECT_EQ (channel().pixelMax, 37.0f);
}

TEST_F (TriggeredScopeTest, TheTraceStartsAtTheLatestRisingCrossingBeforeOneWidthBack)
{
    write (sine (4000, 40, 0.8f));
    scope.timerCallback();
    paintOnce();

    const int c = scope.findTrigger();
    const int start = wrap (channel().writeIndex - scope.getWidth());
    const auto rises = [this] (int idx)
    { return channel().minimumRing[(size_t) wrap (idx - 1)] <= 0.0f && 0.0f < channel().maximumRing[(size_t) idx]; };

    EXPECT_TRUE (rises (c)) << c;
    // The latest one: none between it and the start of the search, which lies within a period.
    for (int idx = start; idx != c; idx = wrap (idx - 1))
        EXPECT_FALSE (rises (idx)) << idx;
    EXPECT_LT (wrap (start - c), 10);
}

TEST_F (TriggeredScopeTest, WithoutARisingCrossingTheTraceRunsFreeOneWidthBehindTheNewestColumn)
{
    // Fresh rings are all zero: nothing rises above the level.
    EXPECT_EQ (scope.findTrigger(), ringSize - 300);
    paintOnce();
    EXPECT_NEAR (traceBounds().getCentreY(), 50.0f, 0.01f);
    EXPECT_NEAR (traceBounds().getHeight(), 1.5f, 0.01f);

    // A constant level once it fills every column, above and below the trigger level.
    for (const float level : { 0.5f, -0.5f })
    {
        write (std::vector<float> (ringSize * 4 + 100, level));
        scope.timerCallback();
        paintOnce();
        EXPECT_EQ (scope.findTrigger(), wrap (channel().writeIndex - 300)) << level;
    }
}

TEST_F (TriggeredScopeTest, ZoomScalesTheTraceAroundTheMiddle)
{
    fillWithSine (0.5f);
    const float span = 100.0f;

    for (const float zoom : { 0.0f, 1.0f, 2.0f })
    {
        scope.verticalZoom = zoom;
        scope.drawTraces();

        // Averages of 4 samples of a period of 40 peak at 0.988 of the sine's.
        EXPECT_NEAR (traceBounds().getCentreY(), span / 2.0f, 0.2f) << zoom;
        EXPECT_NEAR (traceBounds().getHeight(), 0.5f * zoom * span * 0.988f + 1.5f, 4.0f) << zoom;
    }
}

TEST_F (TriggeredScopeTest, AnyWidthDrawsAtMostOnePointPerRingColumn)
{
    fillWithSine (0.5f);

    // Widths around and far beyond the ring, whichever column is the newest.
    for (const int width : { 0, 1, 2, 3, 300, ringSize + 2, ringSize + 3, 9000, 3 * ringSize + 77 })
    {
        scope.setSize (width, 52);
        paintOnce();

        const int trigger = scope.findTrigger();
        EXPECT_TRUE (juce::isPositiveAndBelow (trigger, ringSize)) << width << " " << trigger;

        const int points = juce::jmin (juce::jmax (width - 2, 0), ringSize);
        if (points < 2)
        {
            EXPECT_TRUE (scope.getTrace().getPath().isEmpty()) << width;
            continue;
        }

        // Mitred corners reach a little past the first and last points.
        EXPECT_NEAR (traceBounds().getX(), 0.0f, 1.0f) << width;
        EXPECT_NEAR (traceBounds().getRight(), static_cast<float> (points - 1), 1.0f) << width;
        EXPECT_GE (traceBounds().getY(), -1.0f) << width;
        EXPECT_LE (traceBounds().getBottom(), 53.0f) << width;
    }

    // Lower than 3 pixels: the trace lies flat along the top edge.
    scope.setSize (300, 2);
    scope.drawTraces();
    EXPECT_NEAR (traceBounds().getCentreY(), 0.0f, 0.01f);
}

TEST_F (TriggeredScopeTest, TheFaceGridAndRimFollowTheSize)
{
    scope.setSize (202, 102);
    const auto& background = scope.getBackground();
    ASSERT_EQ (background.getNumChildComponents(), 3);

    const auto* face = dynamic_cast<const juce::DrawablePath*> (background.getChildComponent (0));
    const auto* grid = dynamic_cast<const juce::DrawablePath*> (background.getChildComponent (1));
    ASSERT_NE (face, nullptr);
    ASSERT_NE (grid, nullptr);
    EXPECT_EQ (face->getPath().getBounds(), juce::Rectangle<float> (1.0f, 1.0f, 200.0f, 100.0f));
    EXPECT_EQ (face->getFill().colour, juce::Colour (0xff161616));
    EXPECT_EQ (grid->getFill().colour, juce::Colour (0xff3f3f3f));
    // Nine lines each way, a tenth of the face apart.
    EXPECT_TRUE (grid->getPath().contains (20.0f, 50.0f));
    EXPECT_TRUE (grid->getPath().contains (100.0f, 10.0f));
    EXPECT_FALSE (grid->getPath().contains (30.0f, 15.0f));

    // The trace is shown exactly while the display is enabled.
    juce::Component parent;
    parent.addAndMakeVisible (scope);
    parent.setEnabled (false);
    EXPECT_FALSE (scope.getTrace().isVisible());
    parent.setEnabled (true);
    EXPECT_TRUE (scope.getTrace().isVisible());
    parent.removeChildComponent (&scope);
}

namespace
{
/** The processor's editor holding an effect rack on the processor's effect tree, with a scope
    unit in it, as the editor would build it; the scope stream sized as a prepare would. */
class ScopePanelInEditor : public testing::Test
{
protected:
    ScopePanelInEditor()
    {
        processor.scopeFifo.reset (4097);
        editor.getMainPanel()->addAndMakeVisible (rack);
        rack.setSize (941, 300);
        processor.fxmain.setProperty ("F_Z0_b0", "FX:10 380", nullptr);
        rack.content.rebuildFromState();
        processor.undoManager.clearUndoHistory();
    }

    ~ScopePanelInEditor() override { editor.getMainPanel()->removeChildComponent (&rack); }

    FX_ScopePanl& scope()
    {
        auto* panel = dynamic_cast<FX_ScopePanl*> (rack.content.findUnit (37));
        if (panel == nullptr)
            throw std::runtime_error ("no scope panel in the rack");
        return *panel;
    }

    juce::ValueTree unit() { return processor.fxmain.getChildWithName ("F_I3_"); }

    void setPower (bool on)
    {
        unit().setProperty ("F_I3_a0", on, nullptr);
        MessagePump::deliverPending();
        scope().deferredUpdatePowerState();
    }

    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    EditorProbe editor { processor };
    FX_MainPanel rack { processor.fxmain, &processor.fxData, &stateBinder };
};
} // namespace

TEST_F (ScopePanelInEditor, TheRackMakesTheScopeOnTheEditorsStreamAndOnlyInsideAnEditor)
{
    auto& panel = scope();
    EXPECT_EQ (panel.titleLabel.getText(), "SCOPE");
    EXPECT_EQ (panel.unitPresetExtension, ".fxscope");
    EXPECT_FLOAT_EQ (panel.getWidthFactor(), 1.2f);

    // The display drains the editor's stream.
    const auto samples = sine (700, 40, 0.5f);
    processor.scopeFifo.write (samples.data(), 700);
    panel.display.timerCallback();
    EXPECT_EQ (processor.scopeFifo.getNumReady(), 0);
    EXPECT_EQ (panel.display.getChannel (0).sampleQueue.getNumReady(), 700);

    // A rack in no editor keeps the unit's place and token, without a panel.
    FxPanelRig alone;
    alone.load ("FX:10 380");
    EXPECT_EQ (alone.panels(), (std::vector<int> { 0, -1 }));
    EXPECT_EQ (alone.content().writeRackString(), "FX:10 380");
}

TEST_F (ScopePanelInEditor, AttachingBindsSourceAndZoomAndLeavesTheLaneOut)
{
    auto& panel = scope();
    auto tree = unit();
    ASSERT_TRUE (tree.isValid());
    for (const auto& [key, value] : { std::pair { "F_I3_a0", 1.0 }, std::pair { "F_I3_z0", 0.0 },
                                      std::pair { "F_I3_c0", 0.0 }, std::pair { "F_I3_d0", 1.0 } })
        EXPECT_EQ (static_cast<double> (tree[key]), value) << key;
    EXPECT_FALSE (tree.hasProperty ("F_I3_0"));
    EXPECT_FALSE (panel.ctrlSeqTarget.isVisible());
    EXPECT_EQ (panel.zoomSlider.getTextFromValue (1.0), "x1");
    EXPECT_EQ (panel.zoomSlider.getMaximum(), 4.0);
    EXPECT_EQ (panel.zoomSlider.getInterval(), 0.0);

    // Zoom reaches the display however it changes, undo included.
    processor.undoManager.beginNewTransaction();
    panel.zoomSlider.setValue (2.5, juce::sendNotificationSync);
    MessagePump::deliverPending();
    EXPECT_EQ (static_cast<double> (tree["F_I3_d0"]), 2.5);
    EXPECT_EQ (panel.display.verticalZoom, 2.5f);
    processor.undoManager.undo();
    MessagePump::deliverPending();
    EXPECT_EQ (panel.display.verticalZoom, 1.0f);
    tree.setProperty ("F_I3_d0", 0.0, nullptr);
    MessagePump::deliverPending();
    EXPECT_EQ (panel.display.verticalZoom, 0.0f);

    // Initialize writes the unit's keys, the lane's included, as no edit to undo.
    processor.undoManager.clearUndoHistory();
    panel.sourceSelector.getValueSlider().setValue (1.0, juce::sendNotificationSync);
    processor.undoManager.clearUndoHistory();
    panel.resetToDefaults();
    for (const auto& [key, value] : { std::pair { "F_I3_0", 0.0 }, std::pair { "F_I3_a0", 1.0 },
                                      std::pair { "F_I3_z0", 0.0 }, std::pair { "F_I3_c0", 0.0 },
                                      std::pair { "F_I3_d0", 1.0 } })
        EXPECT_EQ (static_cast<double> (tree[key]), value) << key;
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_F (ScopePanelInEditor, PowerOffHidesTheDisplayWhileItKeepsDraining)
{
    auto& panel = scope();
    panel.ctrlSeqTarget.setEnabled (true);

    setPower (false);
    EXPECT_FALSE (panel.display.isVisible());
    EXPECT_FALSE (panel.sourceSelector.isEnabled());
    EXPECT_FALSE (panel.zoomSlider.isEnabled());
    EXPECT_FALSE (panel.zoomLabel.isEnabled());
    EXPECT_TRUE (panel.ctrlSeqTarget.isEnabled());
    EXPECT_FALSE (panel.ctrlSeqTarget.isVisible());

    // Hidden, the timer still runs and drains; decimation waits for a paint.
    EXPECT_TRUE (panel.display.isTimerRunning());
    const auto samples = sine (1000, 40, 0.5f);
    processor.scopeFifo.write (samples.data(), 1000);
    panel.display.timerCallback();
    EXPECT_EQ (processor.scopeFifo.getNumReady(), 0);
    EXPECT_EQ (panel.display.getChannel (0).sampleQueue.getNumReady(), 1000);
    EXPECT_TRUE (panel.display.hasPendingSamples());

    setPower (true);
    EXPECT_TRUE (panel.display.isVisible());
    EXPECT_TRUE (panel.zoomSlider.isEnabled());
}

TEST_F (ScopePanelInEditor, TheDisplayFillsTheContentAboveTheSourceAndZoomRow)
{
    auto& panel = scope();
    panel.setSize (300, 250);

    // Strip 32, margin 7: content (39, 7, 254, 236); bottom row 46 with pad 4 and top gap 11;
    // the Zoom pair takes int (180 * 0.7) = 125 in double precision.
    EXPECT_EQ (panel.display.getBounds(), juce::Rectangle<int> (39, 7, 254, 190));
    EXPECT_EQ (panel.sourceSelector.getBounds(), juce::Rectangle<int> (43, 208, 66, 35));
    EXPECT_EQ (panel.zoomLabel.getBounds(), juce::Rectangle<int> (164, 208, 45, 35));
    EXPECT_EQ (panel.zoomSlider.getBounds(), juce::Rectangle<int> (220, 208, 69, 35));

    // A tiny panel gives empty, never negative, bounds.
    panel.setSize (30, 6);
    for (auto* child : { (juce::Component*) &panel.display, (juce::Component*) &panel.sourceSelector,
                         (juce::Component*) &panel.zoomLabel, (juce::Component*) &panel.zoomSlider })
    {
        EXPECT_GE (child->getWidth(), 0);
        EXPECT_GE (child->getHeight(), 0);
    }
}
