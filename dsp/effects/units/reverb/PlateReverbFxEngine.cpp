/*
 * Runs the plate reverb for three effect types that share one set of stages. The constructor binds
 * the record for its type, and the two extra record pointers double as type flags, null where they
 * don't apply. readRecord turns modulated record values into stage settings, and processUnit runs
 * the audio through them. The ducker sees the block first and applies its gain last, with the
 * plate, filters and output gain between, and the tremolo on either side of the plate.
 */
#include "dsp/effects/units/reverb/PlateReverbFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

namespace
{
// Any type other than 32 or 33 gets the plain reverb record. The result refers into the data
// handler, which has to outlive the engine.
ReverbFxRecord& reverbRecord (int type, FxDataHandler& data) noexcept
{
    if (type == 33)
        return data.tremVerb;
    return type == 32 ? static_cast<ReverbFxRecord&> (data.modVerb) : data.reverb;
}
} // namespace

PlateReverbFxEngine::PlateReverbFxEngine (int type, FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                          GateCtrlSeqData* gateDataToUse)
    : ModulationFxEngine (type, fxDataToUse, modDataToUse, gateDataToUse),
      record (reverbRecord (type, *fxDataToUse)),
      modRecord (type == 32 ? &fxDataToUse->modVerb : nullptr),
      tremRecord (type == 33 ? &fxDataToUse->tremVerb : nullptr)
{
}

void PlateReverbFxEngine::prepareUnit (const juce::dsp::ProcessSpec& unitSpec)
{
    // The plate stages get two channels whatever the unit has; the ducker keeps the unit's own
    // spec because it works on the block itself.
    const juce::dsp::ProcessSpec stereo { unitSpec.sampleRate, unitSpec.maximumBlockSize, 2 };

    inputStage.prepare (stereo);
    tank.prepare (stereo);
    wetFilters.prepare (stereo);
    // No cutoff in Hz is negative, so the next setFilters call sees a change and hands its cutoffs
    // to the newly prepared filters.
    highPassHz = lowPassHz = -1.0f;
    outputGain.reset (unitSpec.sampleRate, 0.05);
    ducker.prepare (unitSpec);
    // After the plate the tremolo works on the pair, which has two channels even for a
    // one-channel unit.
    tremolo.prepare (stereo);
    // A one-channel block may come to a unit prepared for two: the pair is always there.
    monoPair.setSize (2, (int) unitSpec.maximumBlockSize);
    resetUnit();
}

void PlateReverbFxEngine::resetUnit() noexcept
{
    inputStage.reset();
    tank.reset();
    wetFilters.reset();
    ducker.reset();
    tremolo.reset();
    // Drops a glide in progress, so audio after a reset starts at the target gain.
    outputGain.setCurrentAndTargetValue (outputGain.getTargetValue());
}

// The new values are stored inside the argument list itself, so the comparison and the filters
// stay in step.
void PlateReverbFxEngine::setFilters (float newHighPassHz, float newLowPassHz) noexcept
{
    // The stages hold their cutoffs below Nyquist; their tan() runs only on a change.
    if (newHighPassHz != highPassHz || newLowPassHz != lowPassHz)
        wetFilters.setCutoffs (highPassHz = newHighPassHz, lowPassHz = newLowPassHz);
}

ModulationFxEngine::PieceSettings PlateReverbFxEngine::readRecord (int n) noexcept
{
    using namespace FxParamMapping;

    // The base's spec holds the rate already when prepare reads the record first.
    inputStage.setPreDelay (reverbPreDelayMs (modulated (record.preDelay, n)) * 0.001f * static_cast<float> (spec.sampleRate));
    tank.setDamping (reverbDampingPosition (modulated (record.highDamping, n)));
    tank.setDecay (reverbDecayGain (modulated (record.decay, n)));
    setFilters (reverbHighPassHz (modulated (record.highPass, n)), reverbLowPassHz (modulated (record.lowPass, n)));
    outputGain.setTargetValue (juce::Decibels::decibelsToGain (gainTwelveDb (modulated (record.gain, n))));

    const float sensitivity = record.duckSensitivity;
    // Zero sensitivity switches ducking off, and processUnit then skips both ducker calls.
    ducking = sensitivity > 0.0f;
    if (ducking)
    {
        ducker.setSensitivity (sensitivity);
        ducker.setReleaseSeconds (duckReleaseSeconds (record.duckRelease));
    }

    // Start from the plain reverb's motion; the modulated type replaces either the input or the
    // tank values below, and the other part keeps these.
    float tankRate = plainTankRateHz, tankDepth = plainTankDepth;
    float inputLeft = plainInputRateLeftHz, inputRight = plainInputRateRightHz, inputDepth = plainInputDepth;

    if (modRecord != nullptr)
    {
        // As the panel labels them: "n" is the rate and "o" the depth.
        const float rate = modVerbRateHz (modulated (modRecord->modRate, n));
        const float depth = modulated (modRecord->modDepth, n);

        if (modRecord->modPosition == 0)
        {
            inputLeft = rate;
            // The right side runs at 0.8 of the left, the same ratio as the plain rates, so the
            // two sides drift apart: 2 Hz on the left gives 1.6 Hz on the right.
            inputRight = 0.8f * rate;
            inputDepth = depth;
        }
        else
        {
            tankRate = rate;
            tankDepth = depth;
        }
    }

    if (tremRecord != nullptr)
    {
        if (tremRecord->sync)
        {
            // The synced knob shares the free rate's modulation slots: they move the note
            // index over its nine steps.
            float offset = 0.0f;
            modulationOffset (*amountCurves, offset, modulationBus, tremRecord->tremoloRate, n, 128, 2, 0);
            // A base of 3 with an offset of 0.25 gives 3 + 8 x 0.25 = 5. The cast below drops the
            // fraction, so 5.9 still picks step 5, and the limit keeps the index within 0..8.
            const float index = juce::jlimit (0.0f, 8.0f, tremRecord->syncNote.base + 8.0f * offset);
            tremolo.setRate (tremoloSyncedRateHz (static_cast<int> (index), tremRecord->clock, fxData->hostTempo));
        }
        else
        {
            tremolo.setRate (tremoloRateHz (modulated (tremRecord->tremoloRate, n)));
        }

        tremolo.setTempo (fxData->hostTempo);
        tremolo.setDepth (modulated (tremRecord->tremoloDepth, n));
        tremoloFirst = tremRecord->tremoloPosition == 0;
    }

    // Set on each read for all three types, so the values chosen above always reach the tank and
    // the input stage.
    tank.setModulationRate (tankRate);
    tank.setModulationDepth (tankDepth);
    tank.setInputModulation (inputLeft, inputRight, inputDepth);

    return { record.power, record.lane, modulatedMix (record.mix, n) };
}

void PlateReverbFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto n = block.getNumSamples();

    if (ducking)
    {
        // An AudioBlock is a view: the copy supplies the non-const object the context needs and
        // still refers to the same samples.
        auto input = block;
        ducker.process (juce::dsp::ProcessContextReplacing<float> (input));
    }

    if (tremRecord != nullptr && tremoloFirst)
    {
        auto input = block;
        tremolo.process (juce::dsp::ProcessContextReplacing<float> (input));
    }

    // With two channels the pair is the block itself and the plate works in place; only a mono
    // block goes through the scratch buffer.
    juce::dsp::AudioBlock<float> pair = block;
    if (block.getNumChannels() == 1)
    {
        pair = juce::dsp::AudioBlock<float> (monoPair).getSubBlock (0, n);
        pair.getSingleChannelBlock (0).copyFrom (block);
        // The mono signal enters on the first channel only. Clearing the second removes what the
        // previous block left in the buffer.
        pair.getSingleChannelBlock (1).clear();
    }

    const juce::dsp::ProcessContextReplacing<float> context (pair);
    inputStage.process (context);
    tank.process (context);
    wetFilters.process (pair);
    wetFilters.snapToZero();
    applyGain (outputGain, pair);

    // The late tremolo works on the pair, before the fold to mono, so it can still treat the two
    // channels separately.
    if (tremRecord != nullptr && ! tremoloFirst)
        tremolo.process (juce::dsp::ProcessContextReplacing<float> (pair));

    if (block.getNumChannels() == 1)
    {
        // The scratch pair is separate memory, so the result has to be copied back. It is the mean
        // of both channels: 0.6 and 0.2 give 0.4.
        block.copyFrom (pair.getSingleChannelBlock (0));
        block.add (pair.getSingleChannelBlock (1));
        block.multiplyBy (0.5f);
    }

    // Works on the block rather than the pair, so it has to follow the mono fold, which would
    // overwrite it.
    if (ducking)
        ducker.applyGain (block);
}
