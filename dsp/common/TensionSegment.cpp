#include "dsp/common/TensionSegment.h"

#include <algorithm>
#include <cmath>

TensionSegment::TensionSegment (float startX, float startY, float endX, float endY, float tension) noexcept
    : x0 (startX), x1 (endX), y0 (startY), y1 (endY),
      width (std::max (static_cast<double> (endX) - startX, 1.0)), rise (static_cast<double> (endY) - startY)
{
    if (std::abs (tension) < 0.001f)
        return;

    bend = tension > 0.0f ? Bend::late : Bend::early;
    const double magnitude = std::abs (static_cast<double> (tension));
    const double k = 0.91 * std::pow ((magnitude + 1.0e-20) * 1.2, 0.41);
    h = k / (1.0 - k);
    expMinusOne = std::exp (h) - 1.0;
}
