#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Where the host's position enters the engine: what no transport can mean never reaches a
    unit. A tempo that is not finite, or not above 0 (as the engine's float), gives way to the
    last good one (120 BPM before any), so a moment of bad transport leaves no synced rate,
    phase or smoothed value without a number. A musical position or loop that is not a finite
    float counts as absent, which the engine already answers: it keeps the last position and
    does not loop. Audio thread only. */
class TransportGuard
{
public:
    using Position = juce::Optional<juce::AudioPlayHead::PositionInfo>;

    Position clean (Position position) noexcept;

private:
    double lastGoodTempo = 120.0;
};
