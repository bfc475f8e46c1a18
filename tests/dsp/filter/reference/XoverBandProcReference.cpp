/*
 * Keeps a dry copy of the block, runs the effect chain over the block in place and blends the two.
 * The setters hand their values to one stage or to the mixer, with pan and mix limited to their
 * ranges first.
 */
#include "tests/dsp/filter/reference/XoverBandProcReference.h"

namespace reference
{
XoverBandProc::XoverBandProc()
{
    auto& panner = chain.get<pannerIndex>();
    panner.setRule (juce::dsp::PannerRule::squareRoot3dB);
    panner.setPan (0.0f);

    auto& gain = chain.get<gainIndex>();
    gain.setRampDurationSeconds (0.03);
    gain.setGainLinear (1.0f);

    mixer.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
    mixer.setWetMixProportion (1.0f);
}

void XoverBandProc::prepare (const juce::dsp::ProcessSpec& spec)
{
    chain.prepare (spec);
    mixer.prepare (spec);
}

void XoverBandProc::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();

    // The dry copy has to be taken before the chain overwrites the block.
    mixer.pushDrySamples (block);
    chain.process (context);
    mixer.mixWetSamples (block);
}

void XoverBandProc::reset()
{
    chain.reset();
    chain.get<haasIndex>().clearLines();
    mixer.reset();
}

void XoverBandProc::setDrive (float amount)
{
    chain.get<driveIndex>().setDrive (amount);
}

void XoverBandProc::setHaas (float amount) noexcept
{
    chain.get<haasIndex>().setHaas (amount);
}

void XoverBandProc::setPan (float position)
{
    // Maps 0..1 to the panner's -1..1: 0.75 becomes 0.5, while 1.2 would give 1.4 and is held at
    // 1.
    chain.get<pannerIndex>().setPan (juce::jlimit (-1.0f, 1.0f, 2.0f * position - 1.0f));
}

void XoverBandProc::setLevelDecibels (float decibels) noexcept
{
    chain.get<gainIndex>().setGainDecibels (decibels);
}

void XoverBandProc::setMix (float wetProportion)
{
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, wetProportion));
}
} // namespace reference
