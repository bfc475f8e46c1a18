#pragma once

#include "gui/rack/AddComp.h"
#include "gui/modulation/rack/Mod_CenterContent.h"
#include "gui/modulation/rack/Mod_MainPanel.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/TestStateBinder.h"

#include <gtest/gtest.h>

/** An editor at its base size with its modulation rack, and the steps the editor and the rack
    run on timers called by hand: the deferred chain-string write, undo or redo with the
    refresh 20 ms later. */
class ModRackFixture : public testing::Test
{
public:
    ModRackFixture() { editor.setSize (955, 576); }

    /** A rack rebuilt from a chain string, as after a load, with an empty undo history. */
    void load (const juce::String& chain)
    {
        processor.modmain.setProperty ("M_Z0_b0", chain, nullptr);
        content.rebuildFromState();
        processor.undoManager.clearUndoHistory();
    }

    /** What the rack's timer would do 10 ms after an edit. */
    void settle()
    {
        content.timerCallback (Mod_CenterContent::writeTimerId);
    }

    void undoRedo (bool redo)
    {
        editor.undoRedo (redo);
        editor.timerCallback (2);
    }

    juce::String chain() const { return processor.modmain.getProperty ("M_Z0_b0").toString(); }

    /** Per place, the unit index of its panel or -1 for an empty place. */
    std::vector<int> places() const
    {
        std::vector<int> result;
        for (int i = 0; i < content.getNumPlaces(); ++i)
            result.push_back (content.getUnitAt (i) != nullptr ? content.getUnitAt (i)->unitId : -1);
        return result;
    }

    /** The panels, the chain string and the engine side's rack order all name the same units. */
    void expectRackAgrees (const char* what) const
    {
        EXPECT_EQ (content.writeRackString(), chain()) << what;
        EXPECT_EQ (content.getUnitOrder(), processor.modData.getRackOrderCopy()) << what;
        EXPECT_EQ (content.getNumInsertSlots(), content.getNumPlaces() + 1) << what;
    }

    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    EditorProbe editor { processor };
    Plugin_MainPanel& panel { *editor.getMainPanel() };
    Mod_MainPanel& rack { panel.modRack };
    Mod_CenterContent& content { rack.content };
    juce::UndoManager& undo { processor.undoManager };
};
