#pragma once

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/engine/KwFxEngineBase.h"
#include "dsp/filter/FilterEngineData.h"
#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/modulation/ModDataHandler.h"

#include <array>

/** The four data handlers, a modulation bus and the rack's scratch blocks, for driving
    effect units and filter engines without a processor. The chain string and the other
    "fxmain" keys go through the attached tree, as the editor writes them. */
struct EngineRig
{
    explicit EngineRig (double sampleRate = 48000.0, int blockSize = 512);

    /** Hands a unit the bus and the scratch blocks, then prepares it, as the rack does. */
    void connect (KwFxEngineBase& unit);

    /** Runs blocks of a stereo sine through a processor in place; input and output keep
        the last block, and the sine's phase carries on from call to call. */
    void runSine (juce::dsp::ProcessorBase& processor, double frequency, int blocks = 1, float amplitude = 0.5f);

    /** Sets a modulation source so that slot 1 of the parameter reads a constant bus value. */
    void modulate (ModulatedParam& param, int channel, float busValue, float amount);

    juce::dsp::AudioBlock<float> busView() { return juce::dsp::AudioBlock<float> (bus); }

    juce::dsp::ProcessSpec spec;
    juce::UndoManager undoManager;
    FilterEngineData filterData { &undoManager };
    ModDataHandler modData { &undoManager };
    FxDataHandler fxData { &undoManager };
    GateCtrlSeqData gateData { &undoManager };
    juce::ValueTree fxTree { "fxmain" };
    juce::AudioBuffer<float> bus;
    std::array<juce::AudioBuffer<float>, 4> scratch;
    juce::AudioBuffer<float> input, output;
    double phase = 0.0;
};
