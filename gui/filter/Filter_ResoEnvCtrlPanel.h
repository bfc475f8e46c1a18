#pragma once

#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/look/labels/KwCLAF_VerticalLabel.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/KwModulatableKnob.h"

#include <array>

struct StateBinder;

/** The band-pass engine's envelope follower: Attack, Release, InGain and Amt as number boxes
    bound to "A2_s" .. "A2_v" of the filter tree, under a vertical "Env Follower" title. */
class Filter_ResoEnvCtrlPanel : public KwGuiBase
{
public:
    Filter_ResoEnvCtrlPanel();
    ~Filter_ResoEnvCtrlPanel() override;

    enum Box
    {
        attack,
        release,
        inGain,
        amount,
        numBoxes
    };

    /** Binds the four boxes, creating missing properties with their defaults. */
    void attachToState (juce::ValueTree filterTree, StateBinder* binder);

    /** The boxes from a loaded "bp3" tree; missing keys take the loader defaults, modulation
        is cleared. */
    void loadFromState (const juce::ValueTree& bp3Tree);

    void resetControls();
    void refreshModSlots();

    void resized() override;

    KwModulatableKnob& getBox (int index) { return boxes[static_cast<size_t> (index)]; }
    juce::Label& getLabel (int index) { return labels[static_cast<size_t> (index)]; }
    juce::Label& getTitle() noexcept { return title; }
    const juce::Path& getSeparatorPath() const { return separator.getPath(); }

private:
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    juce::SharedResourcePointer<KwCLAF_VerticalLabel> verticalLook;

    juce::DrawablePath separator;
    juce::Label title;
    std::array<juce::Label, numBoxes> labels;
    std::array<KwModulatableKnob, numBoxes> boxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResoEnvCtrlPanel)
};
