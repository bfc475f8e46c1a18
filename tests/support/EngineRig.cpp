/*
 * Sets up the buffers and data an effect unit needs and feeds it test signals. The constructor
 * sizes and clears the bus and scratch buffers, and connect lends them to a unit as non-owning
 * blocks before preparing it, so the rig must outlive the unit's use of them.
 */
#include "tests/support/EngineRig.h"

#include "tests/support/SignalTools.h"

EngineRig::EngineRig (double sampleRate, int blockSize)
    : spec { sampleRate, static_cast<juce::uint32> (blockSize), 2 },
      bus (56, blockSize), input (2, blockSize), output (2, blockSize)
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
    // Sources are numbered from one, so bus channel 0 becomes source 1.
    param.source1 = channel + 1;
    param.amount1 = amount;
    param.updateActive();
}

void EngineRig::runSine (juce::dsp::ProcessorBase& processor, double frequency, int blocks, float amplitude)
{
    for (int b = 0; b < blocks; ++b)
    {
        SignalTools::fillSine (input, frequency, spec.sampleRate, amplitude, phase);
        // Processing a copy leaves input unchanged, so it can be compared with output.
        output.makeCopyOf (input, true);
        juce::dsp::AudioBlock<float> block (output);
        processor.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}
