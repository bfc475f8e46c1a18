/*
 * Supplies the gate's curve, level axis, dot and bar to DynamicsDispPanel, which polls the gate
 * record and draws. buildCurve sets slope, which dotCentre then uses to keep the dot on the drawn
 * line.
 */
#include "gui/effects/units/dynamics/GateDispPanel.h"

#include "dsp/effects/model/FxDataHandler.h"

GateDispPanel::GateDispPanel (FX_UnitPanelBase* ownerPanel, FxDataHandler* data)
    : DynamicsDispPanel (ownerPanel, data != nullptr ? &data->gate.displayLevels : nullptr,
                         data != nullptr ? &data->gate.displayLevelValue : nullptr)
{
}

juce::Path GateDispPanel::buildCurve (float a, float b, juce::Point<float> point)
{
    const auto& p = plotArea;
    // The knob's 0..1 becomes a ratio of 1..10; 0.5 gives 5.5.
    const float ratio = juce::jmax (1.0f + 9.0f * b, 1.0f);
    // Above 9.9 the gate is hard: the second segment drops straight down.
    slope = static_cast<double> (ratio) > 9.9 ? 1.0e-8f : 1.0f / ratio;

    juce::Path curve;
    curve.addLineSegment ({ p.getRight(), p.getY(), point.x, point.y }, lineThickness);
    curve.addLineSegment ({ point.x, point.y, point.x - slope * a * p.getWidth(), p.getBottom() }, lineThickness);
    return curve;
}

float GateDispPanel::nextLevel (float largest, float) const
{
    // Ignores the previous level, so nothing is smoothed here.
    return largest * 1.01f;
}

float GateDispPanel::levelFraction (float db) const
{
    // Maps -60 dB to 0, -30 to 0.5 and 0 to 1, without clamping.
    return (db + 60.0f) / 60.0f;
}

juce::Point<float> GateDispPanel::dotCentre (float f) const
{
    // The output level sets the height; the curve gives the input that maps to it.
    const auto& p = plotArea;
    // With threshold 0.5 and slope 0.25, a level share of 0.3 lands at 0.45 of the width.
    const float x = f >= threshold ? p.getX() + f * p.getWidth()
                                   : p.getX() + threshold * p.getWidth() + slope * (f - threshold) * p.getWidth();
    return { x, p.getY() + (1.0f - f) * p.getHeight() };
}

juce::Rectangle<float> GateDispPanel::barArea (float f) const
{
    // Also catches negative shares, which would give a negative height.
    if (f <= 1.0e-5f)
        return {};

    const float height = f * meterArea.getHeight();
    return { meterArea.getX(), meterArea.getY() + (1.0f - f) * meterArea.getHeight(), meterArea.getWidth(), height };
}
