#pragma once

#include "dsp/effects/units/reverb/PlateDelayRing.h"

#include <array>

/** A plate tank delay whose three taps (0 the end) sway around their centres by up to
    0.03 x the length under the tank's LFO (-1..1 times the modulation depth). The ring holds
    the end tap's furthest swing, so no read leaves it. */
class ModulatedTankDelay
{
public:
    static constexpr float depthFactor = 0.03f;

    void prepare (int lengthInSamples, int centre1, int centre2)
    {
        centres = { static_cast<float> (lengthInSamples), static_cast<float> (centre1), static_cast<float> (centre2) };
        depth = depthFactor * static_cast<float> (lengthInSamples);
        maxDistance = static_cast<float> (lengthInSamples) + depth + 1.0f;
        ring.allocate (static_cast<int> (maxDistance) + 1);
    }

    void reset() noexcept { ring.clear(); }

    /** The tap at centre - lfo x depth, interpolated. */
    float tap (int index, float lfo) const noexcept
    {
        const float distance = centres[(size_t) index] - lfo * depth;
        return ring.readInterpolated (distance < 1.0f ? 1.0f : (distance > maxDistance ? maxDistance : distance));
    }

    void write (float sample) noexcept { ring.write (sample); }

    size_t getMemorySamples() const noexcept { return ring.getSize(); }

private:
    PlateDelayRing ring;
    std::array<float, 3> centres {};
    float depth = 0.0f;
    float maxDistance = 1.0f;
};
