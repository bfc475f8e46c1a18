/*
 * Supplies the compressor's geometry to the polling and drawing in DynamicsDispPanel. buildCurve
 * stores the slope above the threshold, and dotCentre reads it later to keep the dot on the drawn
 * curve.
 */
#include "gui/effects/units/dynamics/CompDispPanel.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/common/ModAmountCurves.h"

CompDispPanel::CompDispPanel (FX_UnitPanelBase* ownerPanel, FxDataHandler* data)
    : DynamicsDispPanel (ownerPanel, data != nullptr ? &data->compressor.displayLevels : nullptr,
                         data != nullptr ? &data->compressor.displayLevelValue : nullptr)
{
}

juce::Path CompDispPanel::buildCurve (float a, float b, juce::Point<float> point)
{
    const auto& p = plotArea;
    const float ratio = juce::jmax (1.0f + 9.0f * skewedExpCurve (b), 1.0f);
    slope = 1.0f / ratio;

    juce::Path curve;
    curve.addLineSegment ({ p.getX(), p.getBottom(), point.x, point.y }, lineThickness);
    // With a = 0.5 and a slope of 0.25 the right end lies at 0.5 + 0.5 * 0.25 = 0.625 of the
    // height.
    curve.addLineSegment ({ point.x, point.y, p.getRight() - lineThickness * 0.5f,
                            p.getY() + juce::jmax (1.0f - (a + (1.0f - a) * slope), 0.0f) * p.getHeight() },
                          lineThickness);
    return curve;
}

float CompDispPanel::nextLevel (float largest, float previous) const
{
    // Rises at once, falls by a tenth of the way per poll.
    return previous > largest ? 0.1f * largest + 0.9f * previous : largest;
}

float CompDispPanel::levelFraction (float db) const
{
    // -60 dB maps to 0, 0 dB to about 0.91 and +6 dB to 1.
    return (db + 60.0f) / 66.0f;
}

juce::Point<float> CompDispPanel::dotCentre (float f) const
{
    const auto& p = plotArea;
    const float g = f <= threshold ? 1.0f - f : 1.0f - (threshold + (f - threshold) * slope);
    return { p.getX() + f * p.getWidth(), p.getY() + g * p.getHeight() };
}

juce::Rectangle<float> CompDispPanel::barArea (float) const
{
    // An empty area makes the base draw no bar.
    if (reduction <= 1.0e-5f)
        return {};

    return meterArea.withHeight (juce::jmax (reduction * meterArea.getHeight(), 0.0f));
}
