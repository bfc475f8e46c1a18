#pragma once

#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/modulation/KwCorvel_ModEngineHandler.h"
#include "dsp/modulation/ModDataHandler.h"

/** A modulation rack host on its own bus, with the model and sequencer data it reads: what
    the main engine gives it, without the rest of the processor. */
struct ModRackRig
{
    explicit ModRackRig (double rate = 48000.0, int maxBlock = 512)
    {
        prepare (rate, maxBlock);
    }

    void prepare (double rate, int maxBlock)
    {
        sampleRate = rate;
        bus.setSize (56, maxBlock);
        bus.clear();
        audio.setSize (2, maxBlock);
        host.setModulationBus (juce::dsp::AudioBlock<float> (bus));
        host.prepare ({ sampleRate, static_cast<juce::uint32> (maxBlock), 2 });
    }

    /** Sets the rack order from unit indexes, as the chain string would. */
    void setRack (std::initializer_list<int> units)
    {
        juce::String chain = "MOD:";
        for (int unit : units)
            chain << " " << juce::String ((unit + 1) * 10);
        modData.rackString = chain;
        modData.parseRackString();
    }

    /** Sets one unit key ("M_A0_k0" ...) as the modulation tree would. */
    void set (const juce::String& key, float value) { modData.setLfoParameter (key, value); }

    void play (double ppq, float bpm)
    {
        gateData.hostPlaying = true;
        gateData.hostPosition = ppq;
        gateData.hostTempo = bpm;
        modData.hostTempo = bpm;
    }

    /** One block of n samples; the transport moves on while it plays. */
    void run (int n)
    {
        auto block = juce::dsp::AudioBlock<float> (audio).getSubBlock (0, (size_t) n);
        host.process (juce::dsp::ProcessContextReplacing<float> (block));

        if (gateData.hostPlaying)
            gateData.hostPosition = gateData.hostPosition + n / sampleRate * gateData.hostTempo / 60.0;
    }

    void runBlocks (int count, int n)
    {
        for (int i = 0; i < count; ++i)
            run (n);
    }

    const float* channel (int c) const { return bus.getReadPointer (c); }

    double sampleRate = 48000.0;
    juce::UndoManager undoManager;
    ModDataHandler modData { &undoManager };
    GateCtrlSeqData gateData { &undoManager };
    KwCorvel_ModEngineHandler host { modData, gateData };
    juce::AudioBuffer<float> bus;
    juce::AudioBuffer<float> audio;
};
