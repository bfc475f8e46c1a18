#pragma once

#include <array>
#include <cstdint>
#include <juce_dsp/juce_dsp.h>

/** The hold fills the rack host put off for one piece (audio thread only).

    A channel whose writer runs in the rack is written whole by it, so its held value matters
    only to what reads the channel before the writer has run. The engines' slots read one
    sample, which the host fills at once; the rest of the fill waits here until an engine
    that reads the channel whole, or leaves its own channel unwritten, asks for it (settle)
    before the channel's writer has run. A fill nobody asks for is never made. */
class DeferredHolds
{
public:
    /** One bit per bus channel. */
    using Channels = std::uint64_t;
    static constexpr int maxChannels = 64;

    static constexpr Channels bitOf (int channel) noexcept { return Channels { 1 } << channel; }

    /** The lowest channel of a set that is not empty. */
    static int lowestOf (Channels channels) noexcept
    {
       #if defined (__GNUC__)
        return __builtin_ctzll (channels);
       #else
        int channel = 0;
        for (; (channels & 1) == 0; channels >>= 1)
            ++channel;
        return channel;
       #endif
    }

    /** When the rack changes: where in the rack order each channel's writer runs (-1 for a
        channel that no engine writes whole). */
    void clearWriters() noexcept { writerAt.fill (-1); }
    void setWriter (int channel, int position) noexcept { writerAt[static_cast<size_t> (channel)] = position; }

    /** Starts a piece of n samples over the bus with the fills of some channels put off: each
        covers samples 0..n-1 of its channel with the value at heldAt, where the host stored
        the held value. */
    void start (const juce::dsp::AudioBlock<float>& busView, int numSamples, int heldAt, Channels putOff) noexcept
    {
        bus = busView;
        length = numSamples;
        heldSample = heldAt;
        pending = putOff;
    }

    /** Ends the piece: every writer has run, so no fill is due any more. */
    void finish() noexcept { pending = 0; }

    /** An engine that writes readerChannel is about to read a channel whole (or to leave it,
        one of its own, unwritten): makes the channel's fill when it was put off and the
        channel's writer has not run before this engine. Any channel number may be asked. */
    void settle (int channel, int readerChannel) noexcept
    {
        if (juce::isPositiveAndBelow (channel, maxChannels) && (pending & bitOf (channel)) != 0
            && juce::isPositiveAndBelow (readerChannel, maxChannels)
            && writerAt[static_cast<size_t> (channel)] >= writerAt[static_cast<size_t> (readerChannel)])
            fill (channel);
    }

private:
    void fill (int channel) noexcept;

    juce::dsp::AudioBlock<float> bus;
    int length = 0;
    int heldSample = 0;
    Channels pending = 0;
    std::array<int, maxChannels> writerAt {};
};
