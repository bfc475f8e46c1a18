/*
 * Rings the wet signal through a comb resonator before the base class's optional channel swap. The
 * parameter read keeps note, decay and colour current even while the resonator is off, and stores
 * the switch so that processing uses the setting just read. A reset or a switch-on only raises a
 * flag, which the read acts on once the new values are in place.
 */
#include "dsp/effects/units/delay/ResoDelayFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

ResoDelayFxEngine::ResoDelayFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                      GateCtrlSeqData* gateDataToUse)
    : SimpleDelayFxEngine (3, fxDataToUse->resoDelay, fxDataToUse, modDataToUse, gateDataToUse),
      record (fxDataToUse->resoDelay)
{
}

void ResoDelayFxEngine::prepareType()
{
    // At most two channels: a mono spec stays at 1, six channels become 2.
    resonator.prepare ({ spec.sampleRate, spec.maximumBlockSize, juce::jmin (2u, spec.numChannels) });
}

void ResoDelayFxEngine::resetType()
{
    resonator.reset();
    startAtNote = true;
}

void ResoDelayFxEngine::readTypeFields (int numSamples) noexcept
{
    SimpleDelayFxEngine::readTypeFields (numSamples);

    const bool on = record.resonatorOn;
    // resonatorOn still holds the previous read's setting, so this test has to come before the
    // assignment below.
    if (on && ! resonatorOn)
        startAtNote = true; // rings from silence when switched back on

    resonatorOn = on;
    resonator.setNote (FxParamMapping::resoNote (value (record.note, numSamples, 0.0f, 72.0f), value (record.finePitch, numSamples)));
    resonator.setDecay (value (record.decay, numSamples));
    resonator.setColour (value (record.colour, numSamples));

    // After a reset the period starts at the note instead of gliding there from the last one.
    if (startAtNote)
    {
        resonator.reset();
        startAtNote = false;
    }
}

void ResoDelayFxEngine::processWet (const juce::dsp::AudioBlock<float>& wet) noexcept
{
    if (resonatorOn)
    {
        auto io = wet;
        resonator.process (juce::dsp::ProcessContextReplacing<float> (io));
    }

    SimpleDelayFxEngine::processWet (wet);
}
