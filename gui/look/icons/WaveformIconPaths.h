#pragma once

#include <juce_dsp/juce_dsp.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>
#include <map>

/** The waveform and modulation-shape icons, built once in a 100 x 100 box (y downwards; the
    icons run between the levels 20 and 93) so that looks can scale them into any button.
    One shared instance, held through juce::SharedResourcePointer; never changed after
    construction. */
class WaveformIconPaths
{
public:
    WaveformIconPaths();

    static constexpr int numWaveIcons = 8;
    static constexpr int numShapeIcons = 13;
    static constexpr int numShortShapeIcons = 12;

    /** Draws a shape at level v (0..1) into r, appending to the path. */
    using ShapeBuilder = std::function<void (juce::Path&, float, juce::Rectangle<float>)>;

    /** The button waveforms: arch, triangle, ramp up, ease in-out, zigzag up, step up, three
        steps, four steps. */
    std::array<juce::Path, numWaveIcons> waveIcons;

    /** arch, dip, triangle, vee, ramp up, ramp down, ease in-out, ease out-in, zigzag up,
        zigzag down, step up, step down, flat. */
    std::array<juce::Path, numShapeIcons> shapeIcons;

    /** The shape icons without the flat one. */
    std::array<juce::Path, numShortShapeIcons> shapeIconsShort;

    /** The ease curve with control points (0.1, 1.5) and (0.9, -0.5), 100 points over 0..1. */
    juce::dsp::LookupTableTransform<float> easeTable;

    /** Shape builders by shape id 0..12. */
    std::map<int, ShapeBuilder> shapeBuilders;

    /** A copy of waveIcons[index]; an empty path outside 0..7. */
    juce::Path getWaveIcon (int index) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformIconPaths)
};
