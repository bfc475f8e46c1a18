#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

/** The filter section's background: its colour under four shapes (frame, outline, top separator,
    column separator), cached in images. */
class Filter_MainBgPanel : public juce::Component
{
public:
    explicit Filter_MainBgPanel (juce::Colour backgroundColour);
    ~Filter_MainBgPanel() override;

    void paint (juce::Graphics& g) override;

    void setShape (int index, juce::Colour fill, const juce::Path& path);

    /** Puts the four shapes back into the composite after a layout. */
    void rebuild();

    const juce::DrawablePath& getShape (int index) const { return shapes[static_cast<size_t> (index)]; }

private:
    std::array<juce::DrawablePath, 4> shapes;
    juce::DrawableComposite composite;
    const juce::Colour background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_MainBgPanel)
};
