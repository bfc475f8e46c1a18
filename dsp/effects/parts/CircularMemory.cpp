/*
 * Allocates and clears one delay buffer per channel, with pointers into each that hold until the
 * next prepare.
 */
#include "dsp/effects/parts/CircularMemory.h"

#include <algorithm>
#include <cmath>

void CircularMemory::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    // 1.5 x rate in single precision, as the length is defined.
    length = static_cast<int> (std::floor (1.5f * static_cast<float> (spec.sampleRate))) + 1;
    buffers.assign (spec.numChannels, std::vector<float> ((size_t) length, 0.0f));
    pointers.resize (spec.numChannels);

    for (size_t c = 0; c < buffers.size(); ++c)
    {
        auto* data = buffers[c].data();
        // At 44100 Hz the length is 66151, so last is data + 66150. The jmax keeps beforeLast
        // inside a buffer of one sample.
        pointers[c] = { data, data + (length - 1), data + juce::jmax (0, length - 2) };
    }
}

void CircularMemory::clear() noexcept
{
    for (auto& buffer : buffers)
        std::fill (buffer.begin(), buffer.end(), 0.0f);
}
