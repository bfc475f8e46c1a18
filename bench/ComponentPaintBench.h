#pragma once

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** Times one full paint of the component (with its children) into an image at the given scale,
    each preceded by beforePaint (a rebuild the paint shows, say), which is timed with it. */
template <typename BeforePaint>
void paintComponentAtScale (benchmark::State& state, juce::Component& component, float scale, BeforePaint&& beforePaint)
{
    const int w = juce::roundToInt (static_cast<float> (component.getWidth()) * scale);
    const int h = juce::roundToInt (static_cast<float> (component.getHeight()) * scale);
    juce::Image image (juce::Image::ARGB, w, h, true);

    for (auto _ : state)
    {
        beforePaint();
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        component.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (w / 2, h / 2));
    }
}

/** Times one full paint of the component (with its children) into an image at the given scale. */
inline void paintComponentAtScale (benchmark::State& state, juce::Component& component, float scale)
{
    paintComponentAtScale (state, component, scale, [] {});
}
