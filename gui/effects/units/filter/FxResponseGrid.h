#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <vector>

/** The logarithmic frequency grid that the EQ response displays share: 25 Hz at the left edge
    to about 19.9 kHz at the right. */
namespace FxResponseGrid
{
/** The fine vertical lines, in 256ths of the width: the left edge, 40..90 Hz, 200..900 Hz and
    2..9 kHz. */
inline constexpr float fineLines[] { 0.0273f,   18.013f,   26.565f,   33.553f,   39.461f,   44.5789f,
                                     49.093f,   79.696f,   95.2356f,  106.2613f, 114.8134f, 121.801f,
                                     127.7089f, 132.8266f, 137.3407f, 167.944f,  183.4837f, 194.5094f,
                                     203.0615f, 210.0491f, 215.957f,  221.0747f, 225.5888f };

/** 100 Hz, 1 kHz and 10 kHz, as shares of the width. */
inline constexpr float mainLines[] { 0.20755371f, 0.5522684f, 0.8969809f };

/** The width share between two points of a published response. */
inline constexpr float pointSpacing = 0.013f;

/** A line across the grid of width d at height y. */
inline void addHorizontal (juce::Path& path, float y, float d, float thickness)
{
    path.addLineSegment ({ 1.0f, y, d + 1.0f, y }, thickness);
}

/** A line down the grid of height e at x. */
inline void addVertical (juce::Path& path, float x, float e, float thickness)
{
    path.addLineSegment ({ x, 1.0f, x, e + 1.0f }, thickness);
}
/** The curve of a published response across a grid d wide: point i at 0.013 i of d (the share
    summed in single precision) and at heightOf (dB), with magnitudes at or below zero and
    below -100 dB taken as -100 dB; then on a tenth of d past the last point, so the curve never
    stops short of the right edge. The path is cleared first and keeps its storage. */
template <typename HeightOfDb>
void buildResponseCurve (juce::Path& path, const std::vector<double>& magnitudes, float d, HeightOfDb&& heightOf)
{
    path.clear();

    float share = 0.0f;
    juce::Point<float> last;

    for (size_t i = 0; i < magnitudes.size(); ++i)
    {
        const double m = magnitudes[i];
        const double db = juce::jmax (-100.0, m > 0.0 ? 20.0 * std::log10 (m) : -100.0);
        const juce::Point<float> point { share * d, static_cast<float> (heightOf (db)) };
        share += pointSpacing;

        if (i == 0)
        {
            path.startNewSubPath (point);
        }
        else
        {
            path.lineTo (point);
            last = point;
        }
    }

    path.lineTo (last.x + 0.1f * d, last.y);
}
} // namespace FxResponseGrid
