#pragma once

#include "gui/controls/FxKnob.h"
#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/look/buttons/KwCLAF_LockButton.h"
#include "gui/look/knobs/KwCLAF_MasterKnob.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/shell/MasterPanelBg.h"

#include <juce_audio_processors/juce_audio_processors.h>

struct StateBinder;

/** The master section: input and output gain knobs on the host parameters "A0_h0" and
    "A0_i0", and the lock that keeps both gains as they are when a state or preset loads. */
class MasterPanel : public KwGuiBase
{
    // Declared first, so the looks outlive every control drawn with them.
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    juce::SharedResourcePointer<KwCLAF_MasterKnob> knobLook;
    juce::SharedResourcePointer<KwCLAF_LockButton> lockLook;

public:
    MasterPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, StateBinder* binder);
    ~MasterPanel() override;

    void resized() override;

    /** Both gains back to the middle of their range (0 dB), through the knobs. */
    void resetGains();

    MasterPanelBg background;
    juce::Label titleLabel;
    FxKnob gainKnobs[2]; // In, Out
    juce::TextButton lockButton;

    const juce::Colour titleColour;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachments[2];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterPanel)
};
