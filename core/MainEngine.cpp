/*
 * Drives one audio block through the sequencer, the gains and the two racks. The transport is read
 * first, so tempo and position are already in the shared data objects when the later stages run.
 * The flags needsReset, nearLoopEnd and jumpedBack carry transport events between steps or blocks
 * until something clears them. prepare must come before process, because the loop arithmetic
 * divides by the sample rate it stores.
 */
#include "core/MainEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/filter/FilterEngineData.h"
#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/modulation/ModDataHandler.h"

MainEngine::MainEngine (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse, FxDataHandler* fxDataToUse,
                        GateCtrlSeqData* gateDataToUse, ScopeSampleFifo* scopeFifo)
    : modHost (*modDataToUse, *gateDataToUse),
      fxHost (filterDataToUse, modDataToUse, fxDataToUse, gateDataToUse, scopeFifo),
      ctrlSeq (*gateDataToUse, *modDataToUse),
      filterData (filterDataToUse), modData (modDataToUse), fxData (fxDataToUse), gateData (gateDataToUse)
{
    inputGain.setGainLinear (1.0f);
    outputGain.setGainLinear (1.0f);
}

void MainEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    modHost.prepare (spec);
    fxHost.prepare (spec);
    ctrlSeq.prepare (spec);

    for (auto* gain : { &inputGain, &outputGain })
    {
        gain->prepare (spec);
        gain->setRampDurationSeconds (gainRampSeconds);
    }

    reset();
}

void MainEngine::releaseRetiredUnits()
{
    modHost.releaseRetiredEngines();
    fxHost.releaseRetiredUnits();
}

void MainEngine::reset()
{
    modHost.reset();
    fxHost.reset();
    ctrlSeq.reset();
    inputGain.reset();
    outputGain.reset();
    jumpedBack = false;
    needsReset = false;
}

void MainEngine::process (const Position& position, const juce::dsp::ProcessContextReplacing<float>& context,
                          int numSamples)
{
    updateTransport (position, numSamples);
    updateGains();
    ctrlSeq.step (numSamples);
    inputGain.process (context);
    modHost.process (context);
    fxHost.process (context);
    outputGain.processClipped (context.getOutputBlock(), outputLimit);
}

void MainEngine::updateTransport (const Position& position, int numSamples)
{
    const bool running = position.hasValue() && position->getIsPlaying();

    if (running)
    {
        // A host that plays without a musical position keeps the last one and never loops.
        const auto ppq = position->getPpqPosition();
        const double now = ppq.hasValue() ? *ppq : gateData->hostPosition.load();
        const auto loop = position->getLoopPoints();
        const bool looping = ppq.hasValue() && position->getIsLooping() && loop.hasValue()
                             && loop->ppqStart <= now && now <= loop->ppqEnd;

        gateData->hostPosition = now;

        if (const auto bpm = position->getBpm(); bpm.hasValue() && *bpm != static_cast<double> (tempo))
        {
            tempo = static_cast<float> (*bpm);
            // The floor of 10 keeps the inverse finite: 120 gives about 0.0083, and a tempo of 0
            // gives 0.1.
            const float inverse = 1.0f / juce::jmax (tempo, 10.0f);
            filterData->hostTempo = tempo;
            modData->hostTempo = tempo;
            fxData->hostTempo = tempo;
            fxData->inverseTempo = inverse;
            gateData->hostTempo = tempo;
            gateData->inverseTempo = inverse;
        }

        // A stopped block only raises the flag, so the stages are cleared in the first playing
        // block after it, not at the stop itself.
        if (needsReset)
            reset();

        if (looping)
        {
            const double beatsPerSecond = juce::jmax (gateData->hostTempo.load(), 10.0f) / 60.0;
            // At 120 bpm and 48000 Hz there are 2 beats per second, so a quarter note lasts 24000
            // samples and a block of 480 spans 0.02.
            const double quarterNotesPerSample = 1.0 / (spec.sampleRate / beatsPerSecond);
            const double blockEnd = now + numSamples * quarterNotesPerSample;

            if (loop->ppqEnd - blockEnd < 0.05)
                nearLoopEnd = true;

            // lastPosition still holds the previous looping block here, so it may only be
            // overwritten after both tests. With a loop from 4 to 8, a block ending at 7.96 raises
            // the flag and one starting at 4.01 clears it.
            if (nearLoopEnd && (now == loop->ppqStart || now - loop->ppqStart < 0.5 || lastPosition >= now))
                nearLoopEnd = false;

            if (lastPosition > now)
                jumpedBack = true;

            lastPosition = now;
        }

        playing = true;
    }
    else
    {
        needsReset = true;
        playing = false;
    }

    if (nearLoopEnd)
        modData->previousBlockLength = 0;

    // Only the control sequencer restarts on a jump; the racks keep running. The flag is used up
    // within the same call.
    if (jumpedBack)
    {
        ctrlSeq.reset();
        jumpedBack = false;
    }

    gateData->hostPlaying = playing;
}

void MainEngine::updateGains()
{
    // The stored value maps linearly to decibels: 0 gives -12, 0.5 gives 0 and 1 gives +12.
    inputGain.setGainDecibels (filterData->masterIn * 24.0f - 12.0f);
    outputGain.setGainDecibels (filterData->masterOut * 24.0f - 12.0f);
    fxData->ctrlSeqActive = gateData->ctrlSeqPower.load();
}
