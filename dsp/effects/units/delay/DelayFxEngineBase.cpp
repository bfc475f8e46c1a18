/*
 * Drives a delay unit from an effect record, one piece of audio at a time. For each piece the
 * record's modulated fields are converted to engineering units and written to the unit's inputs,
 * the unit runs in place, the derived type treats the wet signal, and then the dry/wet mix and the
 * on/off switching are applied. The fresh flag, set by reset, makes the next piece start at its
 * settings instead of gliding to them.
 */
#include "dsp/effects/units/delay/DelayFxEngineBase.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

DelayFxEngineBase::DelayFxEngineBase (int type, DelayFxRecord& record, FxDataHandler* fxDataToUse,
                                      ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : KwFxEngineBase (type, fxDataToUse, modDataToUse, gateDataToUse), delayRecord (record)
{
}

float DelayFxEngineBase::value (const ModulatedParam& param, int numSamples, float lo, float hi) const noexcept
{
    return modulatedValue (*amountCurves, modulationBus, param, numSamples, lo, hi);
}

// In synced mode fxData must not be null, because the host tempo is read through it.
float DelayFxEngineBase::getLeftDelayMs (int numSamples) const noexcept
{
    if (delayRecord.sync)
    {
        // The cast drops the fraction, so a modulated value of 3.9 still selects note 3.
        const int note = static_cast<int> (value (delayRecord.syncNote, numSamples, 0.0f, 7.0f));
        return FxParamMapping::delaySyncedTimeMs (note, delayRecord.clock, fxData->hostTempo);
    }

    return FxParamMapping::delayTimeMs (value (delayRecord.time, numSamples));
}

void DelayFxEngineBase::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    KwFxEngineBase::prepare (newSpec);
    updateRampLengths();
    getDelayUnit().prepare (spec);
    prepareType();
    // A unit starts in the state its record asks for, without fading in.
    updateSwitching (delayRecord.power, delayRecord.lane, 2);
    // Comes after the unit and the type's stages are prepared, since it resets both.
    reset();
    prepared = true;
}

void DelayFxEngineBase::reset()
{
    KwFxEngineBase::reset();
    getDelayUnit().reset();
    resetType();
    dryWetStage.reset();
    fresh = true;
}

void DelayFxEngineBase::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& output = context.getOutputBlock();
    const int numSamples = static_cast<int> (output.getNumSamples());

    // While off, the block is left as it came, so the input passes through. The running flag
    // limits the reset to the first block after switching off.
    if (! updateSwitching (delayRecord.power, delayRecord.lane, numSamples))
    {
        // Switched off: the memories restart from silence when it comes back.
        if (running)
            reset();
        running = false;
        return;
    }

    running = true;
    const auto block = output.getSubsetChannelBlock (0, juce::jmin ((size_t) DelayUnitBase::maxChannels, output.getNumChannels()));
    // At least 1, since a step of 0 would never end the loop. With a maximum of 512, a block of
    // 1200 runs as 512, 512 and 176.
    const auto pieceLength = (size_t) juce::jmax (1u, spec.maximumBlockSize);

    // A block longer than the prepared maximum runs in pieces, each read from the record.
    for (size_t start = 0; start < block.getNumSamples(); start += pieceLength)
        processPiece (block.getSubBlock (start, juce::jmin (pieceLength, block.getNumSamples() - start)));
}

void DelayFxEngineBase::processPiece (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int numSamples = static_cast<int> (block.getNumSamples());
    auto& unit = getDelayUnit();
    auto& in = unit.inputs;
    const auto& r = delayRecord;

    const float leftMs = getLeftDelayMs (numSamples);
    in.leftDelayMs = leftMs;
    // The right time is a multiple of the left one, so it follows both free and synced times.
    in.rightDelayMs = leftMs * FxParamMapping::delayRightFactor (value (r.offset, numSamples));
    in.feedback = FxParamMapping::delayFeedback (value (r.feedback, numSamples));
    in.invert = r.invertFeedback;
    in.highPassHz = FxParamMapping::limitToNyquist (FxParamMapping::delayHighPassHz (value (r.highPass, numSamples)), spec.sampleRate);
    in.lowPassHz = FxParamMapping::limitToNyquist (FxParamMapping::delayLowPassHz (value (r.lowPass, numSamples)), spec.sampleRate);
    in.inputGainDb = FxParamMapping::delayInputGainDb (value (r.inputGain, numSamples));
    in.duckSensitivity = r.duckSensitivity;
    in.ducking = in.duckSensitivity > 0.0f;
    in.duckReleaseSeconds = FxParamMapping::duckReleaseSeconds (juce::jlimit (0.0f, 1.0f, r.duckRelease.load()));
    in.reverse = r.reverse;
    // The unit gives only wet signal, because processWet must treat it before the dry part is
    // added below.
    in.mix = 1.0f;
    readTypeFields (numSamples);

    dryWetStage.setWetMixProportion (value (r.mix, numSamples));

    if (fresh)
    {
        unit.snapToInputs();
        dryWetStage.reset(); // the mix too starts where the record sets it
    }
    else
    {
        unit.updateParameters();
    }

    fresh = false;

    // Both dry copies are taken before the unit overwrites the block in place.
    const auto dry = keepDryForSwitching (block);
    dryWetStage.pushDrySamples (block);
    auto io = block;
    unit.process (juce::dsp::ProcessContextReplacing<float> (io));
    processWet (block);
    dryWetStage.mixWetSamples (block);
    applySwitching (block, dry);
}
