/*
 * Fills the table the inline reads interpolate in: the function's values at evenly spaced inputs,
 * and the line that maps an input to a point index.
 */
#include "dsp/common/LookupCurve.h"

void LookupCurve::initialise (const std::function<float (float)>& function, float minInputToUse, float maxInputToUse,
                              size_t numPoints)
{
    jassert (maxInputToUse > minInputToUse && numPoints >= 2);

    minInput = minInputToUse;
    maxInput = maxInputToUse;
    scaler = static_cast<float> (numPoints - 1) / (maxInput - minInput);
    // Puts minInput on index 0 and maxInput on numPoints - 1.
    offset = -minInput * scaler;

    points.resize (numPoints + 1);
    for (size_t i = 0; i < numPoints; ++i)
        points[i] = function (juce::jlimit (minInput, maxInput,
                                            juce::jmap (static_cast<float> (i), 0.0f, static_cast<float> (numPoints - 1),
                                                        minInput, maxInput)));

    points[numPoints] = points[numPoints - 1];
}
