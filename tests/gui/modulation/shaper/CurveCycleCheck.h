#pragma once

#include "dsp/modulation/ShaperUnitData.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>
#include <optional>

/** Checks of a drawn shaper curve against what the engine plays. */
namespace CurveCycleCheck
{
/** The height of a path made of lines at x, on its first segment that spans x. */
inline std::optional<float> pathYAt (const juce::Path& path, float x)
{
    juce::PathFlatteningIterator it (path);
    while (it.next())
        if (it.x2 > it.x1 && x >= it.x1 && x <= it.x2)
            return it.y1 + (it.y2 - it.y1) * (x - it.x1) / (it.x2 - it.x1);
    return std::nullopt;
}

/** Compares a curve's centre line, drawn over area (level 1 at the top), with traced engine
    samples: every sample's level lies within a pixel of the line at its phase. Samples within
    1.5 px of a point are passed over, since beside a vertical edge a pixel's worth of phase
    decides the side. Returns how many samples were compared; stops at the first mismatch. */
inline int compareWithTrace (const juce::Path& centreLine, juce::Rectangle<float> area,
                             const std::vector<CurvePoint>& points, const ClockedEngineRig::PhaseTrace& trace,
                             const juce::String& label)
{
    int compared = 0;

    for (size_t i = 0; i < trace.phase.size(); ++i)
    {
        const auto phase = static_cast<float> (trace.phase[i]);
        bool nearPoint = false;
        for (const auto& p : points)
            nearPoint = nearPoint || std::abs (area.getWidth() * (phase - p.x)) < 1.5f;
        if (nearPoint || phase > 0.999f)
            continue;

        const auto drawn = pathYAt (centreLine, area.getX() + area.getWidth() * phase);
        const float played = area.getY() + area.getHeight() * (1.0f - trace.channels[0][i]);
        if (! drawn.has_value() || std::abs (*drawn - played) > 1.0f)
        {
            ADD_FAILURE() << label << ": phase " << phase << " drawn " << drawn.value_or (-1.0f) << " played "
                          << played;
            return compared;
        }
        ++compared;
    }

    return compared;
}
} // namespace CurveCycleCheck
