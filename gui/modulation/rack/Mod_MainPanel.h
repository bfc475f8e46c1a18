#pragma once

#include "gui/look/sliders/KwCLAF_Scrollbar.h"
#include "gui/rack/KwRackPanelBase.h"
#include "gui/modulation/parts/KwModRackHost.h"
#include "gui/modulation/rack/Mod_CenterContent.h"
#include "gui/rack/MyViewport.h"
#include "gui/rack/ParentRackSidePanel.h"
#include "gui/controls/DelayedCall.h"

class ModDataHandler;
struct StateBinder;

/** The modulation rack: the side strip (power, caption, rack menu) and, beside it, a
    horizontally scrolling view over the row of unit panels. The scroll position is kept in the
    rack tree as a fraction of the row's width. It is the rack host of everything inside it and
    hands the requests on to its row. */
class Mod_MainPanel : public KwRackPanelBase,
                      public KwModRackHost,
                      public juce::MultiTimer,
                      public juce::ScrollBar::Listener
{
public:
    Mod_MainPanel (juce::ValueTree rackTree, ModDataHandler* data, StateBinder* binder);
    ~Mod_MainPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;
    void scrollBarMoved (juce::ScrollBar*, double) override {}

    void storeViewPosition() override;
    void restoreViewPosition();

    /** Scrolls the view so that the unit of that index is visible; nothing when it is not in the rack. */
    void scrollToUnit (int unitIndex) override;

    void moveUnit (int draggedUnitIndex, int targetUnitIndex) override;
    /** The chain string follows 10 ms later, joining the removal's undo step. */
    void removeUnit (int unitIndex) override;
    void layOutRack() override;
    void storeRackStringSoon (int milliseconds) override;
    void insertUnitFromSlot (int unitIndex, int slotIndex) override;
    std::optional<std::array<bool, 56>> getAddMenuUnits() const override;
    void applyRackPower() override;
    void setAllMinimised (bool minimised) override;
    void removeAllUnits() override;
    juce::Component& getRackComponent() override { return *this; }
    void writeUnitSteps (int mode, int unitIndex) override;
    void applyPresetToUnit (int unitIndex, juce::ValueTree preset) override;

    /** The rack's power as its button shows it. */
    bool isRackPowered() const { return sidePanel.powerButton.getToggleState(); }

private:
    juce::SharedResourcePointer<KwCLAF_Scrollbar> scrollbarLook;
    StateBinder* binder;

public:
    MyViewport viewport;
    Mod_CenterContent content;
    ParentRackSidePanel sidePanel;

private:
    juce::ValueTree rackTree;
    DelayedCall viewPollStart;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_MainPanel)
};
