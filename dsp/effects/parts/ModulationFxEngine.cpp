/*
 * Drives a modulation unit piece by piece: each piece passes through the record, the power and
 * lane switching, the unit itself and the dry/wet mix. The unit works in place, so the dry signal
 * is captured before it runs. Until prepare has run, blocks pass unchanged.
 */
#include "dsp/effects/parts/ModulationFxEngine.h"

#include "dsp/effects/parts/FxBlockPieces.h"

void ModulationFxEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    KwFxEngineBase::prepare (newSpec);
    updateRampLengths();

    // The record's settings become the processor's starting point, and the unit starts in
    // the state its power asks for, without fading in.
    const auto settings = readRecord (0);
    // readRecord has already handed its values to the processor here, so prepareUnit must not
    // discard them.
    prepareUnit ({ spec.sampleRate, spec.maximumBlockSize, juce::jlimit ((juce::uint32) 1, (juce::uint32) 2, spec.numChannels) });
    if (settings.mix >= 0.0f)
        dryWetStage.setWetMixProportion (settings.mix);
    dryWetStage.reset();
    updateSwitching (settings.power, settings.lane, 0);
    KwFxEngineBase::reset();
    resting = false;
    prepared = true;
}

void ModulationFxEngine::reset()
{
    KwFxEngineBase::reset();
    dryWetStage.reset();
    resetUnit();
}

float ModulationFxEngine::modulatedMix (const ModulatedParam& param, int numSamples) const noexcept
{
    return modulatedValue (*amountCurves, modulationBus, param, numSamples, 0.0f, 1.0f);
}

void ModulationFxEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& block = context.getOutputBlock();
    const auto channels = juce::jmin ((size_t) 2, block.getNumChannels());

    if (! prepared || channels == 0)
        return;

    forEachBlockPiece (block.getSubsetChannelBlock (0, channels), spec.maximumBlockSize,
                       [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });
}

void ModulationFxEngine::processPiece (const juce::dsp::AudioBlock<float>& piece) noexcept
{
    const int n = static_cast<int> (piece.getNumSamples());
    const auto settings = readRecord (n);

    // Called for resting pieces too, since its answer is what ends the rest. On false the piece
    // stays as it came in.
    if (! updateSwitching (settings.power, settings.lane, n))
    {
        resting = true;
        return;
    }

    if (resting)
    {
        // Whatever the memories held when the unit went quiet is gone: it starts clean.
        resetUnit();
        dryWetStage.reset();
        resting = false;
    }

    const auto dry = keepDryForSwitching (piece);

    // The same mix value decides here and after processUnit, so each pushDrySamples is paired with
    // a mixWetSamples.
    if (settings.mix >= 0.0f)
    {
        dryWetStage.setWetMixProportion (settings.mix);
        dryWetStage.pushDrySamples (piece);
    }

    processUnit (piece);

    if (settings.mix >= 0.0f)
        dryWetStage.mixWetSamples (piece);

    // Comes last so that switching acts on the finished mix, not on the wet signal alone.
    applySwitching (piece, dry);
}
