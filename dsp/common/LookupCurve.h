#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

/** A function sampled at evenly spaced points and read with linear interpolation:
    juce::dsp::LookupTableTransform's points and arithmetic, to the bit, with its points and
    mapping in view, so vectorised loops can read the same curve. Allocates only in
    initialise. */
class LookupCurve
{
public:
    /** The function over minInput..maxInput at numPoints points (at least 2). */
    void initialise (const std::function<float (float)>& function, float minInput, float maxInput, size_t numPoints);

    /** The curve at x, held to the input range first. */
    float processSample (float x) const noexcept
    {
        return atIndex (scaler * juce::jlimit (minInput, maxInput, x) + offset);
    }

    /** The curve at a point index 0..numPoints - 1, between points by straight lines. */
    float atIndex (float index) const noexcept
    {
        const auto i = static_cast<unsigned int> (index);
        const float f = index - static_cast<float> (i);
        const float x0 = points[i], x1 = points[i + 1];
        return x0 + f * (x1 - x0);
    }

    /** The points, one more than asked for: the last repeats, so index + 1 is always one. */
    const float* getPoints() const noexcept { return points.data(); }
    float getScaler() const noexcept { return scaler; }
    float getOffset() const noexcept { return offset; }
    float getMinInput() const noexcept { return minInput; }
    float getMaxInput() const noexcept { return maxInput; }

private:
    std::vector<float> points;
    float minInput = 0.0f, maxInput = 1.0f, scaler = 1.0f, offset = 0.0f;
};
