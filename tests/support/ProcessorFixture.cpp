#include "tests/support/ProcessorFixture.h"

ProcessorFixture::ProcessorFixture()
    : processor (std::make_unique<KWCorvelAudioProcessor>())
{
    processor->setPlayHead (&playHead);
    playHead.setPlaying (false, 0.0, 120.0);
    prepare (48000.0, 512);
}

void ProcessorFixture::prepare (double newSampleRate, int newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
}

void ProcessorFixture::processBlock (juce::AudioBuffer<float>& buffer, bool bypassed)
{
    if (bypassed)
        processor->processBlockBypassed (buffer, midi);
    else
        processor->processBlock (buffer, midi);

    if (playHead.info.getIsPlaying())
        playHead.advance (buffer.getNumSamples(), sampleRate);
}

juce::AudioBuffer<float> ProcessorFixture::runSine (float frequency, float amplitude, int count)
{
    juce::AudioBuffer<float> buffer (juce::jmax (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels()),
                                     blockSize);

    for (int block = 0; block < count; ++block)
    {
        buffer.clear();
        for (int i = 0; i < blockSize; ++i)
        {
            const auto sample = amplitude * static_cast<float> (std::sin (phase));
            phase += juce::MathConstants<double>::twoPi * frequency / sampleRate;
            buffer.setSample (0, i, sample);
            buffer.setSample (1, i, sample);
        }

        processBlock (buffer);
    }

    return buffer;
}

void ProcessorFixture::setHostParameter (const juce::String& id, float plainValue)
{
    auto* parameter = processor->state.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

void ProcessorFixture::setEffectChain (const juce::String& chain)
{
    processor->fxmain.setProperty ("F_Z0_b0", chain, nullptr);
}
