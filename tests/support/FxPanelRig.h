#pragma once

#include "core/ScopeSampleFifo.h"
#include "gui/controls/StateBinder.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/parts/ClockTypeButton2.h"
#include "gui/effects/rack/FX_CenterContent.h"
#include "gui/effects/rack/FX_MainPanel.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/rack/FxUnitPanelFactory.h"
#include "gui/look/KwCLAF_Base.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModeSelectorProbe.h"
#include "tests/support/PropertyWriteLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

/** The effect rack as an editor would hold it, without the editor: the "fxmain" tree with the
    real effect data handler attached, a binder writing through one undo manager, the rack
    panel at the modulation rack's size, and the shared base look as the default look. The
    rack's own delayed rebuild is not waited for: load() rebuilds at once. */
struct FxPanelRig
{
    FxPanelRig()
    {
        binder.undoManager = &undoManager;
        fxData.attachToTree (fxTree);
        juce::LookAndFeel::setDefaultLookAndFeel (&look.get());

        rackHolder = std::make_unique<FX_MainPanel> (fxTree, &fxData, &binder);
        rack().setSize (941, 181);
    }

    ~FxPanelRig()
    {
        rackHolder.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (lookBefore);
    }

    FX_MainPanel& rack() const { return *rackHolder; }
    FX_CenterContent& content() const { return rackHolder->content; }

    /** The rack rebuilt from a chain string, as after a load, with an empty undo history. */
    void load (const juce::String& chain)
    {
        fxTree.setProperty ("F_Z0_b0", chain, nullptr);
        content().rebuildFromState();
        undoManager.clearUndoHistory();
    }

    juce::String chain() const { return fxTree.getProperty ("F_Z0_b0").toString(); }

    /** What the rack's write timer does 50 ms after a unit's minimise click. */
    void settle() const { content().timerCallback (FX_CenterContent::writeTimerId); }

    /** Per place, the type of its panel, or -1 for an empty place. */
    std::vector<int> panels() const
    {
        std::vector<int> result;
        for (int i = 0; i < content().getNumPlaces(); ++i)
            result.push_back (content().getUnitAt (i) != nullptr ? content().getUnitAt (i)->unitId : -1);
        return result;
    }

    /** The panel of a type in the rack, checked to be of that class. */
    template <typename Panel>
    Panel& panel (int type) const
    {
        auto* found = dynamic_cast<Panel*> (content().findUnit (type));
        if (found == nullptr)
            throw std::runtime_error ("no panel of type " + std::to_string (type) + " in the rack");
        return *found;
    }

    /** A panel made by the factory and attached to the tree outside any rack, as the rack's
        factory step does. */
    std::unique_ptr<FX_UnitPanelBase> attachAlone (int type)
    {
        auto made = FxUnitPanelFactory::create (type, &fxData, &scopeFifo);
        if (made != nullptr)
        {
            made->setSize (300, 160);
            made->attachToState (fxTree, &binder);
        }
        return made;
    }

    /** Grows the rack until its unit panels are height tall and its whole row is in view. */
    void fitRackToUnitHeight (int height) { fitRackToUnitHeight (rack(), height); }

    /** The same for any rack, such as one inside an editor. */
    static void fitRackToUnitHeight (FX_MainPanel& rack, int height)
    {
        auto& content = rack.content;
        // Each step changes the units' widths with their height: a few rounds settle it.
        for (int attempt = 0; attempt < 8; ++attempt)
        {
            int current = height;
            for (int i = 0; i < content.getNumPlaces(); ++i)
                if (auto* unit = content.getUnitAt (i))
                {
                    current = unit->getHeight();
                    break;
                }

            const int wider = juce::jmax (0, content.getWidth() - rack.viewport.getViewWidth() + 2);
            if (current == height && wider == 0)
                break;
            rack.setSize (rack.getWidth() + wider, rack.getHeight() + height - current);
        }
    }

    /** A clock selector's follow of its new value and its command to the panel, driven at once
        rather than after 100 ms. */
    static void followClock (ClockTypeButton2& clock)
    {
        ASSERT_TRUE (ModeSelectorProbe::followStarted (clock));
        clock.timerCallback (KwModeSelectorBase::followTimer);
        if (clock.isTimerRunning (KwModeSelectorBase::tellTimer))
            clock.timerCallback (KwModeSelectorBase::tellTimer);
        MessagePump::deliverPending();
    }

    /** Sets every listed key (suffixes after the panel's prefix) away from its default, resets
        the panel and checks it wrote exactly these keys in this order, as doubles of these
        values, with no undo step. */
    void expectResetWritesExactly (FX_UnitPanelBase& panel, const std::vector<std::pair<juce::String, double>>& defaults)
    {
        juce::StringArray expected;
        for (const auto& entry : defaults)
        {
            expected.add (panel.keyPrefix + entry.first);
            panel.unitTree.setProperty (expected.strings.getLast(), 0.25, nullptr);
        }
        undoManager.clearUndoHistory();

        PropertyWriteLog log (panel.unitTree);
        panel.resetToDefaults();
        EXPECT_EQ (log.keys, expected);
        EXPECT_FALSE (undoManager.canUndo());

        for (const auto& [suffix, value] : defaults)
        {
            const auto& stored = panel.unitTree[juce::Identifier (panel.keyPrefix + suffix)];
            EXPECT_TRUE (stored.isDouble()) << suffix;
            EXPECT_EQ (static_cast<double> (stored), value) << suffix;
        }
    }

    juce::UndoManager undoManager;
    StateBinder binder;
    juce::ValueTree fxTree { "fxmain" };
    FxDataHandler fxData { &undoManager };
    /** The stream a scope panel made outside the rack shows; the rack itself, in no editor,
        makes none. */
    ScopeSampleFifo scopeFifo;
    juce::SharedResourcePointer<KwCLAF_Base> look;
    juce::LookAndFeel* const lookBefore { &juce::LookAndFeel::getDefaultLookAndFeel() };

private:
    std::unique_ptr<FX_MainPanel> rackHolder;
};

/** A test that owns an effect rack rig. */
class FxRackFixture : public testing::Test,
                      public FxPanelRig
{
};
