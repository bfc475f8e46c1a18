#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An opaque component that fills itself with one colour; the backdrop of the editor and of the
    main panel. */
class KwBgComp : public juce::Component
{
public:
    explicit KwBgComp (juce::Colour fillColour);

    void paint (juce::Graphics& g) override;

    juce::Colour colour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwBgComp)
};
