#include "dsp/common/TensionCurve.h"

#include "dsp/common/TensionSegment.h"

float tensionCurve (float x, float x0, float y0, float x1, float y1, float tension) noexcept
{
    return TensionSegment (x0, y0, x1, y1, tension).at (x);
}
