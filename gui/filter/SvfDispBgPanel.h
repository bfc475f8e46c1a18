#pragma once

#include "gui/look/KwGuiPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The fixed frequency grid under the state-variable response curve: a rounded box, level lines
    and logarithmic frequency lines, cached in images and rebuilt only on a resize. */
class SvfDispBgPanel : public juce::Component
{
public:
    explicit SvfDispBgPanel (juce::Colour fillColour);
    ~SvfDispBgPanel() override;

    void paint (juce::Graphics& g) override;

    /** Rebuilds the grid for the current size; the owner calls it right after setting the bounds. */
    void rebuildGrid();

    /** The x of each minor frequency line, as a share of the inner width: 25 Hz, 40..90 Hz,
        200..900 Hz and 2..9 kHz on the grid's axis. */
    static const std::array<float, 23>& minorLineShares();

    /** The grid's log-frequency axis, as its 100 Hz and 10 kHz lines place it: about 25 Hz at
        share 0 to 19.9 kHz at share 1 of the inner width. The response curve is drawn over it. */
    static constexpr float share100Hz = 0.20755371f, share1kHz = 0.5522684f, share10kHz = 0.8969809f;
    static float shareOfFrequency (float hz) noexcept;
    static float frequencyAtShare (float share) noexcept;

    const juce::DrawablePath& getPath (int index) const { return paths[static_cast<size_t> (index)]; }

private:
    juce::SharedResourcePointer<KwGuiPalette> palette;
    const juce::Colour fill;
    juce::DrawableComposite grid;
    std::array<juce::DrawablePath, 6> paths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SvfDispBgPanel)
};
