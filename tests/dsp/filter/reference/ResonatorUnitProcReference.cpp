/*
 * Sets up the panner and gain that follow the resonator, and maps the unit's controls onto them.
 */
#include "tests/dsp/filter/reference/ResonatorUnitProcReference.h"

namespace reference
{
ResonatorUnitProc::ResonatorUnitProc()
{
    auto& panner = chain.get<pannerIndex>();
    panner.setRule (juce::dsp::PannerRule::squareRoot3dB);
    panner.setPan (0.0f);

    auto& gain = chain.get<gainIndex>();
    gain.setRampDurationSeconds (0.05);
    gain.setGainLinear (1.0f);
}

void ResonatorUnitProc::setPan (float position)
{
    // The panner works on -1..1: 0 becomes -1, 0.5 becomes 0 and 1 stays 1.
    chain.get<pannerIndex>().setPan (juce::jlimit (-1.0f, 1.0f, 2.0f * position - 1.0f));
}

void ResonatorUnitProc::setLevelDecibels (float decibels) noexcept
{
    chain.get<gainIndex>().setGainDecibels (decibels);
}
} // namespace reference
