#pragma once

#include <array>
#include <functional>
#include <juce_dsp/juce_dsp.h>

/** The waveform factory: the function of x in 0..1 for a shape type 0..20 (sines,
    triangles, ramps, bends, squares, steps). Type 18 and every type outside 0..20 give
    the function of type 0. */
std::function<float (float)> makeWaveShape (int type);

/** The eight LFO waveform pictures (factory types 0, 2, 6, 7, 12, 15, 19, 20), 128 points
    over 0..1, in the order of the LFO's waveform selector. Held through
    juce::SharedResourcePointer by the LFO displays. */
class LfoWaveTables
{
public:
    LfoWaveTables();

    static constexpr int numPoints = 128;
    static constexpr std::array<int, 8> factoryTypes { 0, 2, 6, 7, 12, 15, 19, 20 };

    std::array<juce::dsp::LookupTableTransform<float>, 8> tables;

private:
    JUCE_DECLARE_NON_COPYABLE (LfoWaveTables)
};
