#include "tests/support/EngineRig.h"

EngineRig::EngineRig (double sampleRate, int blockSize)
    : spec { sampleRate, static_cast<juce::uint32> (blockSize), 2 },
      bus (56, blockSize)
{
    bus.clear();

    for (auto& block : scratch)
    {
        block.setSize (2, blockSize);
        block.clear();
    }

    fxData.attachToTree (fxTree);
}

void EngineRig::connect (KwFxEngineBase& unit)
{
    unit.setModulationBus (busView());
    unit.attachScratch (juce::dsp::AudioBlock<float> (scratch[0]));
    unit.setScratchBlocks (juce::dsp::AudioBlock<float> (scratch[3]), juce::dsp::AudioBlock<float> (scratch[1]),
                           juce::dsp::AudioBlock<float> (scratch[2]));
    unit.prepare (spec);
}

void EngineRig::modulate (ModulatedParam& param, int channel, float busValue, float amount)
{
    juce::FloatVectorOperations::fill (bus.getWritePointer (channel), busValue, bus.getNumSamples());
    param.source1 = channel + 1;
    param.amount1 = amount;
    param.updateActive();
}
