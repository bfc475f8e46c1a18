/*
 * Paints a plain background and builds the frequency and level grid that lies behind a response
 * curve. Positions along the width are shares from 0 to 1, and the two conversion functions map
 * them to and from hertz on a logarithmic axis. The grid paths are made only in rebuildGrid, from
 * the size at that moment, so it has to be called after each change of bounds.
 */
#include "gui/filter/SvfDispBgPanel.h"

#include <cmath>

SvfDispBgPanel::SvfDispBgPanel (juce::Colour fillColour) : fill (fillColour)
{
    grid.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (grid);
    // The lines change only on a rebuild, so they are kept as an image and not redrawn with each
    // repaint.
    grid.setBufferedToImage (true);
    setOpaque (true);
    setBufferedToImage (true);
}

SvfDispBgPanel::~SvfDispBgPanel() = default;

void SvfDispBgPanel::paint (juce::Graphics& g)
{
    if (! fill.isTransparent())
        g.fillAll (fill);
}

const std::array<float, 23>& SvfDispBgPanel::minorLineShares()
{
    static const std::array<float, 23> shares = [] {
        // Positions on a scale 256 wide, turned into shares below: 18.013 / 256 is about 0.0704 of
        // the width.
        constexpr std::array<double, 23> v { 0.027297, 18.013,   26.565,   33.553,   39.461,   44.5789,
                                             49.093,   79.6960,  95.2356,  106.2613, 114.8134, 121.8010,
                                             127.7089, 132.8266, 137.3407, 167.9440, 183.4837, 194.5094,
                                             203.0615, 210.0491, 215.9570, 221.0747, 225.5888 };
        std::array<float, 23> s {};
        for (size_t i = 0; i < v.size(); ++i)
            s[i] = static_cast<float> (v[i] / 256.0);
        return s;
    }();
    return shares;
}

namespace
{
// Shares per natural-log unit of frequency: two decades between the 100 Hz and 10 kHz lines.
constexpr float sharePerLogUnit = (SvfDispBgPanel::share10kHz - SvfDispBgPanel::share100Hz) / 4.6051702f;
} // namespace

float SvfDispBgPanel::shareOfFrequency (float hz) noexcept
{
    // hz must be above zero. For 1 kHz the logarithm is 2.3026, half of 4.6052, so it lands midway
    // between the 100 Hz and 10 kHz lines.
    return share100Hz + sharePerLogUnit * std::log (hz / 100.0f);
}

float SvfDispBgPanel::frequencyAtShare (float share) noexcept
{
    // The exact inverse of shareOfFrequency, so both must change together.
    return 100.0f * std::exp ((share - share100Hz) / sharePerLogUnit);
}

void SvfDispBgPanel::rebuildGrid()
{
    grid.removeAllChildren();

    const auto w = static_cast<float> (juce::jmax (getWidth() - 2, 0));
    const auto h = static_cast<float> (juce::jmax (getHeight() - 2, 0));

    juce::Path box;
    box.addRoundedRectangle (1.0f, 1.0f, w, h, 4.0f);
    juce::Path outline;
    juce::PathStrokeType (0.5f).createStrokedPath (outline, box);

    juce::Path levels;
    // Lines at eighths of the height; the fourth is left out because the middle belongs to the 0
    // dB line.
    for (const int k : { 1, 2, 3, 5, 6, 7 })
    {
        const auto y = static_cast<float> (k) * h * 0.125f;
        levels.addLineSegment ({ 1.0f, y, w + 1.0f, y }, 0.4f);
    }

    juce::Path minor;
    for (const auto share : minorLineShares())
        minor.addLineSegment ({ share * w, 1.0f, share * w, h + 1.0f }, 0.3f);

    // 100 Hz, 1 kHz and 10 kHz
    juce::Path major;
    for (const auto share : { share100Hz, share1kHz, share10kHz })
        major.addLineSegment ({ w * share, 1.0f, w * share, h + 1.0f }, 0.6f);

    // The curve's 0 dB line.
    juce::Path zero;
    zero.addLineSegment ({ 1.0f, h * 0.5f + 1.0f, w + 1.0f, h * 0.5f + 1.0f }, 0.65f);

    const juce::Colour fills[] = { juce::Colour (0xff292929), juce::Colour (0xff050505),
                                   juce::Colour (0xff505050), juce::Colour (0xff505050), juce::Colour (0xff636363),
                                   juce::Colour (0xff636363) };
    // Same order as fills, and also the drawing order: the box lies at the bottom and the 0 dB
    // line on top.
    const juce::Path* shapes[] = { &box, &outline, &levels, &minor, &major, &zero };

    for (size_t i = 0; i < paths.size(); ++i)
    {
        paths[i].setFill (fills[i]);
        paths[i].setPath (*shapes[i]);
        grid.addAndMakeVisible (paths[i]);
    }
}
