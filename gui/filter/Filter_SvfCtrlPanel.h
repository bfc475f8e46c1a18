#pragma once

#include "gui/filter/SvfRangeButton.h"
#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/look/buttons/KwCLAF_PrePostButton.h"
#include "gui/controls/KwGuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The state-variable page's control strip: the drive-position switch and the offset-range
    selector, each under its caption. */
class Filter_SvfCtrlPanel : public KwGuiBase
{
public:
    Filter_SvfCtrlPanel();
    ~Filter_SvfCtrlPanel() override;

    void attachToParameters (juce::AudioProcessorValueTreeState& parameters);

    /** "A1_g0" and "A1_h0" of a loaded "svf" tree, each 0 when missing, sent on as clicks. */
    void loadFromState (const juce::ValueTree& svfTree);
    void resetControls();

    void resized() override;

    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    juce::SharedResourcePointer<KwCLAF_PrePostButton> switchLook;
    juce::Label driveLabel, rangeLabel;
    juce::TextButton driveSwitch;
    SvfRangeButton rangeSelector;

private:
    std::unique_ptr<juce::ButtonParameterAttachment> switchAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_SvfCtrlPanel)
};

/** A property of a loaded filter tree (each one a number) as StateXmlReader::numberFromVar reads
    it, "0,25" as a decimal-comma locale wrote it included; what is not a finite number ("nan" and
    "inf" included) reads 0, and the fallback stands when the tree lacks the property. */
double loadedNumber (const juce::ValueTree& tree, const juce::Identifier& key, double fallback);

/** Binds a toggle to a host parameter (nothing when the state has no such parameter). The binding
    opens no undo step of its own: a press already opens one in the editor, and a reset or load
    that sets several toggles stays one step. */
std::unique_ptr<juce::ButtonParameterAttachment> attachSectionToggle (juce::AudioProcessorValueTreeState& parameters,
                                                                      const juce::String& parameterId,
                                                                      juce::Button& button);
