#pragma once

#include "gui/look/menus/KwCLAF_PopupMenu.h"
#include "gui/look/buttons/KwCLAF_SvgButton.h"
#include "gui/look/labels/KwCLAF_VerticalLabel.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/DelayedCall.h"

struct StateBinder;

/** The narrow strip at a rack's left edge: the rack's power button, its vertical "MOD" caption
    and the button of the rack menu ("Minimize All", "Unminimize All", "Delete All"). */
class ParentRackSidePanel : public KwGuiBase,
                            private juce::Value::Listener
{
public:
    ParentRackSidePanel();
    ~ParentRackSidePanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Binds the power button to the rack key (default on); a click applies the power to the
        rack's units, and so does a call 800 ms from now. */
    void bindPowerToState (juce::ValueTree rackTree, StateBinder* binder, const juce::Identifier& key);

    /** Applies the power button's state to the units of the rack panel this strip sits in. */
    void updateRackPower();

    void showRackMenu();
    juce::PopupMenu createRackMenu();

    /** 1000 "Minimize All", 1001 "Unminimize All", 1002 "Delete All"; 0 (dismissed) does nothing. */
    void handleRackMenuResult (int result);

    juce::TextButton powerButton, menuButton;
    juce::Label caption;

private:
    void valueChanged (juce::Value&) override {}

    juce::SharedResourcePointer<KwCLAF_VerticalLabel> captionLook;
    juce::SharedResourcePointer<KwCLAF_SvgButton> buttonLook;
    juce::SharedResourcePointer<KwCLAF_PopupMenu> menuLook;
    juce::Path separator;
    DelayedCall powerReapply;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParentRackSidePanel)
};
