#pragma once

#include <functional>
#include <vector>

/** A curve sampled at evenly spaced points and read with linear interpolation, with the
    arithmetic of juce::dsp::LookupTableTransform (the same points, clamp, index and
    interpolation, so the same bits), and a block form that takes eight inputs a step. */
class LinearTable
{
public:
    /** Samples the curve at numPoints points over min..max (at least two points). */
    void initialise (const std::function<float (float)>& curve, float minInput, float maxInput, size_t numPoints);

    /** The curve at x, clamped to the input range. */
    float processSample (float x) const noexcept;

    /** out[i] = the curve at in[i] (clamped), times gain; in and out may be the same. An
        input without a number reads the range's top. */
    void process (const float* in, float* out, int numSamples, float gain) const noexcept;

    /** The interval of the table a line is in and its values' form, kept from one block of
        the line to the next (processLine). */
    struct LineSpan
    {
        int point = -1;                  // the interval's first point (-1: none yet)
        double next = 0.0;               // the index where it ends (infinite for the last)
        double endCount = 0.0;           // a count no later than the first whose index reaches next
        double base = 0.0, perCount = 0.0;
        float baseF = 0.0f, perCountF = 0.0f;
    };

    /** out[i] = the curve at x0 + (firstCount + i) dx, times gain, for inputs that rise (dx
        >= 0) within the input range and whole counts. Each interval's values come in closed
        form from the count, in double, rather than from a rounded input each: the same values
        however the counts fall into blocks, within about 1e-7 of process's. span keeps the
        interval between blocks of one line, whose counts rise: a new line needs a new span. */
    void processLine (double x0, double dx, double firstCount, float* out, int numSamples, float gain,
                      LineSpan& span) const noexcept;

private:
    /** The span of the line's interval at a count (the index's arithmetic in processLine). */
    LineSpan spanAt (double j0, double dj, double count, float gain) const noexcept;

    std::vector<float> points; // numPoints + a guard point repeating the last
    int lastPoint = 0;         // the last point's index (the guard's is one more)
    float lowest = 0.0f, highest = 1.0f, scaler = 1.0f, offset = 0.0f;
};
