#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The plug-in's one kind of notice: blacks out the whole editor and shows a box with a title
    and an optional message. A click anywhere closes it. */
class KwMessageWindow : public juce::Component
{
public:
    KwMessageWindow (const juce::String& title, const juce::String& message, float fontFactor,
                     juce::Colour boxColour, juce::Colour textColour, juce::Colour colour3, juce::Colour colour4,
                     juce::Colour colour5, juce::Colour colour6);
    ~KwMessageWindow() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Rectangle<int> getBox() const noexcept { return box; }
    juce::Rectangle<int> getTitleArea() const noexcept { return titleArea; }
    juce::Rectangle<int> getMessageArea() const noexcept { return messageArea; }
    float getFontFactor() const noexcept { return fontFactor; }
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getMessage() const noexcept { return message; }

private:
    juce::Rectangle<int> titleArea, messageArea, box;
    float fontFactor;
    juce::String title, message;
    juce::Colour boxColour, textColour;
    juce::Colour colour3, colour4, colour5, colour6; // kept from the caller, not drawn

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMessageWindow)
};
