/*
 * Chains a pluck resonator into a pan and gain stage, starting centred at unity gain.
 */
#include "dsp/filter/ResonatorUnitProc.h"

ResonatorUnitProc::ResonatorUnitProc()
{
    panAndLevel.setPan (0.0f);
    panAndLevel.setGainLinear (1.0f);
}

void ResonatorUnitProc::prepare (const juce::dsp::ProcessSpec& spec)
{
    resonator.prepare (spec);
    panAndLevel.prepare (spec.sampleRate);
}

void ResonatorUnitProc::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    resonator.process (context);
    panAndLevel.process (context);
}

void ResonatorUnitProc::reset()
{
    resonator.reset();
    panAndLevel.reset();
}

void ResonatorUnitProc::setPan (float position)
{
    // 0 maps to -1, 0.25 to -0.5 and 1 to 1; positions outside 0..1 stop at the nearer side.
    panAndLevel.setPan (juce::jlimit (-1.0f, 1.0f, 2.0f * position - 1.0f));
}

void ResonatorUnitProc::setLevelDecibels (float decibels) noexcept
{
    panAndLevel.setGainDecibels (decibels);
}
