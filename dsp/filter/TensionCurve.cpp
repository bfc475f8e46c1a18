/*
 * Interpolates between two points along a straight line or an exponential, the sign of the tension
 * choosing the end at which the curve is flat.
 */
#include "dsp/filter/TensionCurve.h"

#include <algorithm>
#include <cmath>

namespace
{
double bendFor (double magnitude) noexcept
{
    // At magnitude 1, h is about 0.98 and the bend about 50; h reaches 1 near magnitude 1.05,
    // where the quotient has its pole.
    const double h = 0.91 * std::pow ((magnitude + 1.0e-20) * 1.2, 0.41);
    return h / (1.0 - h);
}
} // namespace

float tensionCurve (float x, float x0, float y0, float x1, float y1, float tension) noexcept
{
    const double d = static_cast<double> (y1) - y0;
    // A width of at least 1 keeps coincident points from dividing by zero.
    const double w = std::max (static_cast<double> (x1) - x0, 1.0);

    if (std::abs (tension) < 0.001f)
        return static_cast<float> ((x - x0) / w * d + y0);

    if (tension > 0.0f)
    {
        const double h = bendFor (tension);
        return static_cast<float> ((std::exp ((x - x0) / w * h) - 1.0) / (std::exp (h) - 1.0) * d + y0);
    }

    const double h = bendFor (-static_cast<double> (tension));
    return static_cast<float> (y1 - (std::exp ((x1 - x) / w * h) - 1.0) / (std::exp (h) - 1.0) * d);
}
