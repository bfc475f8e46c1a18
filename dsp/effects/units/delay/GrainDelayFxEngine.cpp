/*
 * Owns one grain pitch shifter and settles in the parameter read where it runs: on the wet block,
 * inside the delay's feedback loop, or nowhere. The delay holds just a pointer to it, so the
 * position chosen in the read governs the processing that follows.
 */
#include "dsp/effects/units/delay/GrainDelayFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

GrainDelayFxEngine::GrainDelayFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                        GateCtrlSeqData* gateDataToUse)
    : SimpleDelayFxEngine (2, fxDataToUse->grainDelay, fxDataToUse, modDataToUse, gateDataToUse),
      record (fxDataToUse->grainDelay)
{
}

void GrainDelayFxEngine::prepareType()
{
    // Two channels are fixed here because the delay requires its feedback insert to be prepared
    // for two.
    shifter.prepare ({ spec.sampleRate, spec.maximumBlockSize, 2 });
}

void GrainDelayFxEngine::resetType()
{
    shifter.reset();
}

void GrainDelayFxEngine::readTypeFields (int numSamples) noexcept
{
    SimpleDelayFxEngine::readTypeFields (numSamples);

    const float semitones = value (record.tune, numSamples, -12.0f, 12.0f);
    shifter.setPitch (FxParamMapping::pitchRampValue (semitones, value (record.fine, numSamples)));
    shifter.setBaseLength (value (record.grainLength, numSamples));
    shifter.setRandomAmount (value (record.pitchRandom, numSamples));

    // Moved or switched on: the grains start from silence in their new place, at the
    // lengths set now rather than gliding there grain by grain.
    const int newPosition = record.shifterOn ? juce::jlimit (0, 1, record.shiftPosition.load()) : -1;

    // An unchanged position, 1 after 1 for example, leaves the grains running from one block to
    // the next.
    if (newPosition != position)
        shifter.reset();

    position = newPosition;
    // Null takes the shifter out of the loop, so at position 0 one block does not pass through it
    // twice.
    delay.setFeedbackInsert (position == 1 ? &shifter : nullptr);
}

void GrainDelayFxEngine::processWet (const juce::dsp::AudioBlock<float>& wet) noexcept
{
    if (position == 0)
    {
        auto io = wet;
        shifter.process (juce::dsp::ProcessContextReplacing<float> (io));
    }

    SimpleDelayFxEngine::processWet (wet);
}
