/*
 * Runs the look-ahead limiter as an effect on at most two channels, in pieces no longer than the
 * prepared block. Each piece first takes fresh settings from the record, then sets aside a delayed
 * dry copy, and only then applies input gain and limiter in place. The power state decides whether
 * the limited signal, the dry copy or a blend of both is left in the block. Until prepare has
 * finished, process leaves the block untouched.
 */
#include "dsp/effects/units/dynamics/LimiterFxEngine.h"

#include "dsp/effects/parts/FxBlockPieces.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

LimiterFxEngine::LimiterFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                  GateCtrlSeqData* gateDataToUse)
    : KwFxEngineBase (30, fxDataToUse, modDataToUse, gateDataToUse)
{
}

bool LimiterFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->limiter;
    using namespace FxParamMapping;

    limiter.setThreshold (juce::Decibels::decibelsToGain (limiterThresholdDb (modulated (record.threshold, n))));
    limiter.setRelease (limiterReleaseMs (modulated (record.release, n)));
    // Only the target moves here; processPiece walks the ramp, so gain changes do not click.
    inputGain.setTargetValue (juce::Decibels::decibelsToGain (limiterInputGainDb (modulated (record.inputGain, n))));

    return updateSwitching (record.power, record.lane, n);
}

void LimiterFxEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    KwFxEngineBase::prepare (newSpec);
    updateRampLengths();

    const auto channels = juce::jlimit ((juce::uint32) 1, (juce::uint32) 2, spec.numChannels);
    limiter.prepare ({ spec.sampleRate, spec.maximumBlockSize, channels });
    dryAlign.prepare ({ spec.sampleRate, spec.maximumBlockSize, channels });
    // The window is known only after limiter.prepare, and the delay line must be allowed that
    // length before setDelay asks for it. At 44.1 kHz both are 66 samples.
    dryAlign.setMaximumDelayInSamples (limiter.getWindow());
    dryAlign.setDelay (static_cast<float> (limiter.getWindow()));
    inputGain.reset (spec.sampleRate, 0.01);

    // The unit starts at the record's settings and in the state its power asks for.
    readRecord (0);
    // Follows readRecord so that the gain ramp snaps to the record's value instead of gliding up
    // from 1.
    reset();
    prepared = true;
}

void LimiterFxEngine::reset()
{
    KwFxEngineBase::reset();
    inputGain.setCurrentAndTargetValue (inputGain.getTargetValue());
    limiter.reset();
    dryAlign.reset();
}

void LimiterFxEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& block = context.getOutputBlock();
    const auto channels = juce::jmin ((size_t) 2, block.getNumChannels());

    if (! prepared || channels == 0)
        return;

    forEachBlockPiece (block.getSubsetChannelBlock (0, channels), spec.maximumBlockSize,
                       [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });
}

void LimiterFxEngine::processPiece (const juce::dsp::AudioBlock<float>& piece) noexcept
{
    const int n = static_cast<int> (piece.getNumSamples());
    const bool on = readRecord (n);

    auto dry = dryScratch.getSubsetChannelBlock (0, piece.getNumChannels()).getSubBlock (0, (size_t) n);
    // Copied before the input gain, so the switched-off signal has its original level. The delay
    // is fed in every state and is therefore already filled when the switch comes.
    dry.copyFrom (piece);
    dryAlign.process (juce::dsp::ProcessContextReplacing<float> (dry));

    auto view = piece;
    applyGain (inputGain, piece);
    limiter.process (juce::dsp::ProcessContextReplacing<float> (view));

    // With the power on and both ramps at rest, the limited signal stays as it is.
    if (! on)
        view.copyFrom (dry);
    else if (wetRamp.isSmoothing() || dryRamp.isSmoothing())
        applySwitching (piece, dry);
}
