#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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
    static size_t lowestOf (Channels channels) noexcept
    {
       #if defined (__GNUC__)
        return static_cast<unsigned> (__builtin_ctzll (channels));
       #else
        size_t channel = 0;
        for (; (channels & 1) == 0; channels >>= 1)
            ++channel;
        return channel;
       #endif
    }

    /** A channel's bit, or none for a number outside 0..maxChannels-1. */
    static Channels channelOf (int channel) noexcept
    {
        return juce::isPositiveAndBelow (channel, maxChannels) ? bitOf (channel) : Channels { 0 };
    }

    /** When the rack changes: for each channel, the channels written by its writer and the
        engines after it in the rack order, whose fills may still be due while it runs (all
        for a channel that no engine writes whole). */
    void resetLaterWrites() noexcept { dueWhileWriting.fill (~Channels { 0 }); }
    void setLaterWrites (int channel, Channels written) noexcept { dueWhileWriting[static_cast<size_t> (channel)] = written; }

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

    /** An engine that writes readerChannel (0..maxChannels-1) is about to read some channels
        whole (or to leave some of its own unwritten): makes the fills of those that were put
        off and whose writer has not run before this engine. */
    void settle (Channels channels, int readerChannel) noexcept
    {
        jassert (juce::isPositiveAndBelow (readerChannel, maxChannels));

        if (const auto due = channels & pending & dueWhileWriting[static_cast<size_t> (readerChannel)]; due != 0)
            fill (due);
    }

private:
    void fill (Channels channels) noexcept;

    juce::dsp::AudioBlock<float> bus;
    int length = 0;
    int heldSample = 0;
    Channels pending = 0;
    std::array<Channels, maxChannels> dueWhileWriting {};
};
