#pragma once

#include "gui/look/KwCLAF_Scrollbar.h"
#include "gui/rack/KwRackPanelBase.h"
#include "gui/modulation/Mod_CenterContent.h"
#include "gui/rack/MyViewport.h"
#include "gui/rack/ParentRackSidePanel.h"
#include "gui/controls/DelayedCall.h"

class ModDataHandler;
struct StateBinder;

/** The modulation rack: the side strip (power, caption, rack menu) and, beside it, a
    horizontally scrolling view over the row of unit panels. The scroll position is kept in the
    rack tree as a fraction of the row's width. */
class Mod_MainPanel : public KwRackPanelBase,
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
    void scrollToUnit (int unitIndex);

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
