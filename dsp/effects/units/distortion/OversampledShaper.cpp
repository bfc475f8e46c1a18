/*
 * Runs a subclass's curve at twice the host rate, or at the host rate itself from 192 kHz up.
 * prepare picks the factor and sizes the oversampler and the subclass, so it must come before
 * process. Each piece of the block is then raised, shaped in place and lowered again.
 */
#include "dsp/effects/units/distortion/OversampledShaper.h"

#include "dsp/effects/parts/FxBlockPieces.h"

#include <cmath>

void OversampledShaper::prepare (const juce::dsp::ProcessSpec& spec)
{
    rate = juce::jmax (8000.0, spec.sampleRate);
    factor = spec.sampleRate < 192000.0 ? 2 : 1;
    numChannels = spec.numChannels;
    maximumBlockSize = juce::jmax ((juce::uint32) 1, spec.maximumBlockSize);

    oversampler.reset();
    if (factor > 1)
    {
        oversampler = std::make_unique<HalfBandOversampler> (numChannels);
        oversampler->initProcessing (maximumBlockSize);
    }

    // Comes after rate is set, because subclasses read it here for their ramp lengths. With the
    // factor 2, 44.1 kHz and 512 samples arrive as 88.2 kHz and 1024.
    prepareShaper ({ rate * factor, maximumBlockSize * (juce::uint32) factor, numChannels });
    reset();
}

void OversampledShaper::reset()
{
    if (oversampler != nullptr)
        oversampler->reset();

    resetShaper();
}

float OversampledShaper::getLatencyInSamples() const noexcept
{
    return oversampler != nullptr ? oversampler->getLatencyInSamples() : 0.0f;
}

int OversampledShaper::getLatencySamples() const noexcept
{
    return static_cast<int> (std::lround (getLatencyInSamples()));
}

void OversampledShaper::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processInPieces (context, numChannels, maximumBlockSize,
                     [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });
}

void OversampledShaper::processPiece (const juce::dsp::AudioBlock<float>& piece) noexcept
{
    if (oversampler == nullptr)
    {
        shape (piece);
        return;
    }

    // The curve overwrites the raised samples where they lie, and the way down reads them from
    // there.
    shape (oversampler->processSamplesUp (piece));
    auto output = piece;
    oversampler->processSamplesDown (output);
}
