#pragma once

#include "gui/look/buttons/KwCLAF_DirButton.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/SnapButtonBase.h"

#include <array>
#include <memory>

/** Twelve pattern buttons "1".."12" in two rows of six that choose the control sequencer's
    pattern through the pattern slider, and follow the slider 100 ms after it changes. */
class TrigSeqPatternButton : public KwGuiBase,
                             public juce::MultiTimer,
                             public juce::Slider::Listener,
                             public juce::Button::Listener,
                             public juce::Value::Listener
{
public:
    TrigSeqPatternButton();
    ~TrigSeqPatternButton() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    /** 0: applies the slider to the buttons, then starts 1; 1 only stops itself. */
    void timerCallback (int timerId) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    /** The watched value: the pattern slider's own, so state changes reach the buttons. */
    void valueChanged (juce::Value& value) override;

    static constexpr int numPatterns = 12;
    static constexpr int radioGroup = 1000;
    static constexpr int applyTimerId = 0;
    static constexpr int applyDelayMs = 100;

    juce::SharedResourcePointer<KwCLAF_DirButton> dirLook;
    int currentPattern = -1;
    juce::Slider patternSlider;
    std::array<std::unique_ptr<SnapButtonBase>, numPatterns> patternButtons;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigSeqPatternButton)
};
