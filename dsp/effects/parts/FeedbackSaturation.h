#pragma once

#include <juce_dsp/juce_dsp.h>

/** tanh for the feedback loops of the modulated delays, through the framework's rational
    approximation on -5..5 (within 1e-4 of tanh there, and monotonic) and held to -1..1:
    the loops stay bounded as with tanh, at a fraction of its cost per sample. */
inline float saturateFeedback (float x) noexcept
{
    const float limited = juce::jlimit (-5.0f, 5.0f, x);
    return juce::jlimit (-1.0f, 1.0f, juce::dsp::FastMathApproximations::tanh (limited));
}
