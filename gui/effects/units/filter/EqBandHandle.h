#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A lettered circle for one band of the three-band EQ display ("L", "M", "H" for bands 0, 1
    and 2): a ring with the letter in the band colour, a filled disc with a dark letter while
    the mouse is over it or drags it. A press hands it to the nearest EqBandHandleOwner above
    it, which then moves it. */
class EqBandHandle : public juce::Component
{
public:
    EqBandHandle (int band, juce::Colour bandColour);
    ~EqBandHandle() override;

    /** The centre as fractions of the display's inner area: across, and up from the bottom. */
    void setNormalisedCentre (float across, float up);
    juce::Point<float> getNormalisedCentre() const noexcept { return centre; }

    /** Disc, letter and ring from the current size and hover state. */
    void rebuildLook();

    void resized() override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    const int band;
    const juce::Colour colour;
    /** Limits the handle while the display drags it. */
    juce::ComponentBoundsConstrainer constrainer;

    const juce::DrawablePath& getDisc() const noexcept { return disc; }
    const juce::DrawablePath& getLetter() const noexcept { return letter; }
    const juce::DrawablePath& getRing() const noexcept { return ring; }

private:
    juce::Point<float> centre;
    juce::Path glyph;
    juce::DrawablePath disc, letter, ring;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqBandHandle)
};
