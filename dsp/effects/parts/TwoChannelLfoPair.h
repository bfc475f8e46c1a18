#pragma once

#include "dsp/common/PhaseRamp.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

/** The pieces of a two-channel LFO: a pair of phase generators (one per channel) with a
    tempo, host-position sync, a free-running accumulator, the sine shape, a gate test and a
    level function. */
class TwoChannelLfoPair
{
public:
    TwoChannelLfoPair();

    /** Each generator: rate at least 1000 Hz, reciprocal, rate ramp floor (0.0003 x rate)
        samples, beat length recomputed; then reset. */
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    /** Snaps the rate ramps and clears the phases. */
    void reset() noexcept;

    /** Tempo in BPM for both generators, at least 10; beat length = rate x 60 / tempo. */
    void setTempo (float bpm) noexcept;
    /** Rate of one generator (0 or 1) in cycles per sample, reached through its ramp. */
    void setRate (int generator, float cyclesPerSample) noexcept;

    /** Host-position sync: while on, syncToPosition places each generator's phase at
        frac (cycles per beat x factor x |position|). */
    void setSync (bool shouldSync) noexcept { sync = shouldSync; }
    bool isSynced() const noexcept { return sync; }
    void setSyncSettings (int generator, float cyclesPerBeat, float factor) noexcept;
    void syncToPosition (double positionInBeats) noexcept;

    /** Writes n phases of generator 0 into channel 0 and of generator 1 into channel 1
        (those the block has). */
    void process (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;
    /** The free-running accumulator: per sample phase += ramped rate x scale, less 1 once it
        passes 1; writes the phases of one generator. */
    void processFree (int generator, float* out, int numSamples, float scale) noexcept;

    /** Sine shape in place over every channel: 0.5 + 0.5 sin (2 pi (phase + 0.75)), so the
        cycle starts at 0; 1 - y when inverted. */
    static void applySineShape (const juce::dsp::AudioBlock<float>& block, bool invert) noexcept;
    /** A gate value counts as on above 0.5. */
    static bool isGateOn (float value) noexcept { return value > 0.5f; }
    /** ((a + 1) / (a + 0.5 + 0.5 b)) x (1 / (a + 1)); 0 where that is not a number. */
    static float level (float a, float b) noexcept;

    PhaseRamp& getGenerator (int generator) noexcept { return generators[(size_t) juce::jlimit (0, 1, generator)]; }

private:
    std::array<PhaseRamp, 2> generators;
    std::array<float, 2> syncRates { 1.0f, 1.0f }, syncFactors { 1.0f, 1.0f };
    bool sync = false;
};
