#pragma once

#include "gui/look/sliders/KwCLAF_Scrollbar.h"
#include "gui/rack/KwRackHost.h"
#include "gui/rack/KwRackPanelBase.h"
#include "gui/effects/rack/FX_CenterContent.h"
#include "gui/rack/MyViewport.h"
#include "gui/rack/ParentRackSidePanel.h"
#include "gui/controls/DelayedCall.h"

class FxDataHandler;
struct StateBinder;

/** The effect rack: the side strip (power, caption, rack menu) and, beside it, a horizontally
    scrolling view over the row of effect unit panels. The scroll position is kept in the rack
    tree as a fraction of the row's width. It is the rack host of everything inside it and hands
    the requests on to its row. */
class FX_MainPanel : public KwRackPanelBase,
                     public KwRackHost,
                     public juce::MultiTimer,
                     public juce::ScrollBar::Listener
{
public:
    FX_MainPanel (juce::ValueTree rackTree, FxDataHandler* data, StateBinder* binder);
    ~FX_MainPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;
    void scrollBarMoved (juce::ScrollBar*, double) override {}

    void storeViewPosition() override;
    void restoreViewPosition();

    /** Scrolls the view so that the unit of that effect type is visible; nothing when it is not
        in the rack. */
    void scrollToUnit (int type) override;

    void moveUnit (int draggedType, int targetType) override;
    /** The chain string follows at once. */
    void removeUnit (int type) override;
    void layOutRack() override;
    void storeRackStringSoon (int milliseconds) override;
    void insertUnitFromSlot (int type, int slotIndex) override;
    /** The effect rack's insert slots open no menu. */
    std::optional<std::array<bool, 56>> getAddMenuUnits() const override { return std::nullopt; }
    void applyRackPower() override;
    void setAllMinimised (bool minimised) override;
    void removeAllUnits() override;
    juce::Component& getRackComponent() override { return *this; }

    /** The rack's power as its button shows it. */
    bool isRackPowered() const { return sidePanel.powerButton.getToggleState(); }

private:
    juce::SharedResourcePointer<KwCLAF_Scrollbar> scrollbarLook;
    StateBinder* binder;

public:
    MyViewport viewport;
    FX_CenterContent content;
    ParentRackSidePanel sidePanel;

private:
    juce::ValueTree rackTree;
    DelayedCall viewPollStart;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_MainPanel)
};
