/*
 * Delays one or two channels with feedback, in pieces no longer than the shortest delay of the
 * block. For each piece the wet samples go to the start of the scratch buffer, the feedback signal
 * is taken from there, and only then do input and feedback enter the memory and the wet samples
 * replace the input. Feedback values and ramps carry on from piece to piece. Ping-pong has a
 * single loop through both memories and so uses channel 1's pair alone.
 */
#include "dsp/effects/units/delay/StereoDelayUnit.h"

#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

void StereoDelayUnit::prepareMemories (const juce::dsp::ProcessSpec& spec)
{
    memory.prepare (spec);
    memory.setMaximumDelayInSamples (juce::roundToInt (maximumDelaySeconds * spec.sampleRate));
    // A piece can be as long as a whole block when the delays are long, so the insert's copy gets
    // room for the largest block here and needs no allocation while processing.
    insertScratch.setSize (maxChannels, static_cast<int> (spec.maximumBlockSize));
}

void StereoDelayUnit::resetMemories()
{
    memory.reset();
}

size_t StereoDelayUnit::getMemoryBytes() const noexcept
{
    const auto samples = static_cast<size_t> (memory.getMaximumDelayInSamples() + 1);
    return DelayUnitBase::getMemoryBytes() + samples * maxChannels * sizeof (float);
}

float StereoDelayUnit::getMaximumDelaySamples() const noexcept
{
    // The lower bound of 1 holds even before prepare, when the memory reports 0.
    return juce::jmax (1.0f, juce::jmin (maximumDelaySamples, static_cast<float> (memory.getMaximumDelayInSamples())));
}

void StereoDelayUnit::runLoop (const juce::dsp::AudioBlock<float>& block, int numChannels) noexcept
{
    const int numSamples = static_cast<int> (block.getNumSamples());
    const bool routePingPong = pingPong && numChannels == 2;

    // Each piece is no longer than the shortest delay of the block, so every read of the
    // piece reaches only samples written before it: the piece's reads run first, then its
    // writes, and a feedback insert sees the piece's wet output as one block.
    float shortest = getMaximumDelaySamples();
    for (int channel = 0; channel < numChannels; ++channel)
        shortest = juce::jmin (shortest, juce::FloatVectorOperations::findMinimum (delayTimes.getReadPointer (channel), numSamples));

    // Delays of 300.5 and 120.8 samples cut a 512-sample block into four pieces of 120 and one of
    // 32. Both channels share the cuts because the insert takes them together.
    const int pieceLength = juce::jmax (1, static_cast<int> (std::floor (shortest)));

    for (int start = 0; start < numSamples; start += pieceLength)
    {
        const int length = juce::jmin (pieceLength, numSamples - start);

        if (routePingPong)
            runPingPongPiece (block, start, length);
        else
            runChannelsPiece (block, numChannels, start, length);
    }
}

const juce::AudioBuffer<float>& StereoDelayUnit::feedbackSource (int numChannels, int length) noexcept
{
    if (feedbackInsert == nullptr)
        return loopScratch;

    // The insert works in place, so it gets a copy; loopScratch must keep the untreated wet
    // samples for the output.
    for (int channel = 0; channel < numChannels; ++channel)
        insertScratch.copyFrom (channel, 0, loopScratch, channel, 0, length);

    // The view ends at the piece's length, or the insert would also process stale samples and run
    // ahead of the delay.
    auto insertBlock = juce::dsp::AudioBlock<float> (insertScratch).getSubsetChannelBlock (0, (size_t) numChannels)
                           .getSubBlock (0, (size_t) length);
    feedbackInsert->process (juce::dsp::ProcessContextReplacing<float> (insertBlock));
    return insertScratch;
}

void StereoDelayUnit::runChannelsPiece (const juce::dsp::AudioBlock<float>& block, int numChannels, int start,
                                        int length) noexcept
{
    for (int channel = 0; channel < numChannels; ++channel)
    {
        // Delay times are indexed from the block's start, the scratch buffer from the piece's
        // start.
        const auto* d = delayTimes.getReadPointer (channel, start);
        auto* wet = loopScratch.getWritePointer (channel);

        for (int k = 0; k < length; ++k)
            wet[k] = runStages (channel, memory.popSample (channel, d[k], true));
    }

    const auto& source = feedbackSource (numChannels, length);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* io = block.getChannelPointer ((size_t) channel) + start;
        const auto* wet = loopScratch.getReadPointer (channel);
        const auto* back = source.getReadPointer (channel);
        auto& fb = feedbackValue[(size_t) channel];
        auto& ramp = feedbackRamps[(size_t) channel];

        for (int k = 0; k < length; ++k)
        {
            // Reads io before the wet sample overwrites it two lines below. A NaN or infinity is
            // stopped here, since once stored it would come back through the feedback.
            memory.pushSample (channel, FxStateGuard::finiteOrZero (io[k] - fb));
            fb = std::tanh (ramp.getNextValue() * back[k]);
            io[k] = wet[k];
        }
    }
}

void StereoDelayUnit::runPingPongPiece (const juce::dsp::AudioBlock<float>& block, int start, int length) noexcept
{
    const auto* dLeft = delayTimes.getReadPointer (0, start);
    const auto* dRight = delayTimes.getReadPointer (1, start);
    auto* wetLeft = loopScratch.getWritePointer (0);
    auto* wetRight = loopScratch.getWritePointer (1);

    for (int k = 0; k < length; ++k)
    {
        wetLeft[k] = runStages (0, memory.popSample (0, dLeft[k], true));
        wetRight[k] = runStages (1, memory.popSample (1, dRight[k], true));
    }

    // An insert receives both channels, though only its right output closes the loop.
    const auto* back = feedbackSource (2, length).getReadPointer (1);
    auto* left = block.getChannelPointer (0) + start;
    auto* right = block.getChannelPointer (1) + start;
    auto& fb = feedbackValue[1];
    auto& ramp = feedbackRamps[1];

    for (int k = 0; k < length; ++k)
    {
        // Equal inputs of 1 enter as 1.414, an input on one side alone as 0.707.
        memory.pushSample (0, FxStateGuard::finiteOrZero ((left[k] + right[k]) * 0.707f - fb));
        // The right memory gets no direct input. With delays of 1000 left and 1500 right, and
        // leaving the loop stages aside, a click sounds left after 1000 samples and right after
        // 2500.
        memory.pushSample (1, FxStateGuard::finiteOrZero (wetLeft[k]));
        fb = std::tanh (ramp.getNextValue() * back[k]);
        left[k] = wetLeft[k];
        right[k] = wetRight[k];
    }
}
