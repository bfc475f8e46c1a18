#pragma once

#include "gui/look/KwCLAF_Base.h"
#include "gui/controls/KwGuiBase.h"

/** A one-line question with the answers "Overwrite" (0) and "Save as new" (1), shown in a
    call-out box. A button hands its answer to the owner's overwriteChoiceMade and closes the
    box; closing the box any other way answers nothing. */
class KwOverWritePresetWndw : public juce::Component
{
    // Declared first, so the look outlives the buttons drawn with it.
    juce::SharedResourcePointer<KwCLAF_Base> look;

public:
    KwOverWritePresetWndw (KwGuiBase* owner, const juce::String& message, juce::Colour backgroundColour,
                           juce::Colour textColour, juce::Colour buttonColour, juce::Colour buttonOnColour,
                           juce::Colour buttonTextColour, juce::Colour buttonTextOnColour);
    ~KwOverWritePresetWndw() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Rectangle<int> getMessageArea() const noexcept { return messageArea; }
    const juce::String& getMessage() const noexcept { return message; }
    const juce::Array<juce::Rectangle<int>>& getButtonAreas() const noexcept { return buttonAreas; }

    juce::TextButton buttons[2]; // "Overwrite", "Save as new"

private:
    void choose (int choice);

    juce::Rectangle<int> messageArea, localArea;
    juce::Array<juce::Rectangle<int>> buttonAreas;
    juce::String message;
    juce::Colour backgroundColour, textColour, buttonColour, buttonOnColour, buttonTextColour, buttonTextOnColour;
    juce::Component::SafePointer<KwGuiBase> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwOverWritePresetWndw)
};
