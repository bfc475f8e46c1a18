/*
 * Chains one band's effects in place and blends the result with the unprocessed input; prepare has
 * to ready the stages before process runs.
 */
#include "dsp/filter/XoverBandProc.h"

XoverBandProc::XoverBandProc()
{
    panAndLevel.setPan (0.0f);
    panAndLevel.setGainLinear (1.0f);
    mixer.setWetMixProportion (1.0f);
}

void XoverBandProc::prepare (const juce::dsp::ProcessSpec& spec)
{
    drive.prepare (spec);
    haas.prepare (spec);
    panAndLevel.prepare (spec.sampleRate);
    mixer.prepare (spec, 0);
}

void XoverBandProc::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();

    // The stages overwrite the block, so the dry signal has to be taken before the first one runs.
    mixer.pushDrySamples (block);
    drive.process (context);
    haas.process (context);
    panAndLevel.process (context);
    mixer.mixWetSamples (block);
}

void XoverBandProc::reset()
{
    drive.reset();
    haas.reset();
    panAndLevel.reset();
    haas.clearLines();
    mixer.reset();
}

void XoverBandProc::setDrive (float amount)
{
    drive.setDrive (amount);
}

void XoverBandProc::setHaas (float amount) noexcept
{
    haas.setHaas (amount);
}

void XoverBandProc::setPan (float position)
{
    // Maps 0..1 onto the stage's -1..1: 0.25 gives -0.5 and 0.5 gives 0, while positions outside
    // the range stop at the nearer edge.
    panAndLevel.setPan (juce::jlimit (-1.0f, 1.0f, 2.0f * position - 1.0f));
}

void XoverBandProc::setLevelDecibels (float decibels) noexcept
{
    panAndLevel.setGainDecibels (decibels);
}

void XoverBandProc::setMix (float wetProportion)
{
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, wetProportion));
}
