#pragma once

#include "base/FloatBits.h"
#include "dsp/common/ClockedFinish.h"
#include "dsp/common/ParamSmoother.h"
#include "dsp/common/PhaseRamp.h"
#include "dsp/modulation/KwModEngineBase.h"

#include <cmath>
#include <cstdint>

/** Base of the modulation engines driven by a phase clock that runs free or follows the
    host tempo (LFO, random, shaper, 2-D LFO, step and gate sequencers).

    Holds the phase ramp and works out its rate once per block from the unit's clock
    settings, aligns the phase with the host position, and sets the smoothing time the
    engines share. */
class KwClockedModEngine : public KwModEngineBase
{
public:
    /** How the clock settings map to a rate. */
    struct ClockCurves
    {
        /** The phase runs one cycle per sixteen steps: a synced rate makes each step one note
            value, and a free rate counts steps per second. Otherwise a synced rate makes the
            whole cycle one note value and a free rate counts cycles per second. */
        bool sixteenSteps;
        int freeRateTable;      // the ShapeTables curve of the free rate
        float maxFreeRate;      // in cycles (or steps) per second
    };

    static constexpr ClockCurves noteClock { false, 0, 20.0f };
    static constexpr ClockCurves slowNoteClock { false, 1, 10.0f };
    static constexpr ClockCurves stepClock { true, 2, 64.0f };

    KwClockedModEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData,
                        ClockCurves curves);

    /** With tempo sync on, the phase is set from the host position (quarter notes). */
    void syncPhase (float hostPosition) override;

    const PhaseRamp& getPhaseRamp() const noexcept { return phaseRamp; }

protected:
    /** Starts a block of n samples: returns the unit's channels (as unitChannels gives them)
        and updates the rate from the unit's clock settings. Returns an empty view when there is
        nothing more to do: the bus is not there yet, or the unit is off (its channels are then
        cleared). */
    template <typename Record>
    const juce::dsp::AudioBlock<float>& startBlock (const Record& record, int numSamples) noexcept
    {
        const auto& channels = unitChannels (numSamples, record.power);
        if (channels.getNumSamples() > 0)
            updateRate (record.tempoSync, record.syncedRate.base, record.clockType, record.freeRate,
                        static_cast<int> (channels.getNumSamples()));
        return channels;
    }

    /** Ends a block: the control sequencer gates the channels when the unit has a lane. */
    void finishBlock (const juce::dsp::AudioBlock<float>& channels, int lane) noexcept
    {
        if (isGateEnabled (lane))
            applyLaneGate (channels, true, lane, static_cast<int> (channels.getNumSamples()));
    }

    /** The phase ramp at the spec's rate, from phase 0. */
    void prepareClock() noexcept;

    /** Sets the sync flag, the tempo and the phase increment the ramp glides to over 5 ms.
        The free rate's two slots modulate the rate in both modes. */
    void updateRate (bool sync, float syncIndex, int clockType, const ModulatedParam& freeRate,
                     int numSamples) noexcept
    {
        // An unmodulated rate follows from its settings and the tempo alone: while none of them
        // moves, working it out again would change nothing. Only workOutRate sets the flags and
        // the ramp's target, and a steady rate it stores matches only when they are those of the
        // settings matched and the ramp had settled on it (so the steady increment is already
        // its target; until the glide is over, workOutRate runs again). Inline, as it runs for
        // every piece of a block.
        const float hostTempo = gateData->hostTempo.load();

        if (freeRate.active || ! steadyRate.matches (sync, syncIndex, clockType, freeRate.base, hostTempo))
            workOutRate (sync, syncIndex, clockType, freeRate, numSamples, hostTempo);
    }

    /** Whether the phase follows the host in this block: synced, the rate not modulated
        and the host playing. */
    bool followsHost (const ModulatedParam& freeRate) const noexcept
    {
        return synced && ! freeRate.active && gateData->hostPlaying;
    }

    /** When the phase follows the host in this block, aligns it with the host position. */
    void followHost (const ModulatedParam& freeRate) noexcept
    {
        if (followsHost (freeRate))
            alignPhaseToHost (gateData->hostPosition);
    }

    /** phase = fraction of |position| x increment x samples per beat, with the increment of
        the last block whose rate did not glide (a gliding rate would misplace it). Inline:
        the sequencers' clock runs it every piece, and their AVX2 clones then floor it in one
        instruction. */
    void alignPhaseToHost (double hostPosition) noexcept
    {
        // The cycles are never negative (or have no number): below 2^31 the whole ones are
        // the truncation, two conversions where the SSE2 baseline's floor takes a dozen
        // instructions; beyond (or without a number) they are the floor's.
        const double cycles = std::abs (hostPosition) * steadyIncrement * phaseRamp.samplesPerBeat;
        const double whole = cycles < 2147483648.0 ? static_cast<double> (static_cast<int> (cycles)) : std::floor (cycles);
        phaseRamp.phase = cycles - whole;
    }

    /** Synced: aligns the phase with the host position. Free: only in the engine's first
        block and from a position of 0 or more, the phase starts where the clock would stand
        freeLeadBeats quarter notes past the position. Either way the first block is over. */
    void syncToHost (double hostPosition, double freeLeadBeats) noexcept;

    /** Smoothing control (already clamped to 0..almostOne): 1e-5 or less turns the smoother
        off, more gives it a time from the smoothing-time curve. Inline, as every piece sets
        it and nearly always to the setting it has: only a new one calls out of line. */
    void setSmoothing (ParamSmoother& smoother, float smooth) noexcept
    {
        if (smooth != smoothSetting)
            takeSmoothing (smoother, smooth);
    }

    /** The end of a 0..1 signal's way to the bus: smoothed (when the smoother is on), shifted
        down by 0.5 when bipolar, levelled and clipped to the channel's range. held tells that
        the channel holds one value throughout, which the smoother's pass for held values
        takes with the same bits. */
    void finishOutput (ParamSmoother& smoother, const juce::dsp::AudioBlock<float>& channel, bool bipolar,
                       bool held = false) noexcept
    {
        // Inline, as it runs for every piece of a block; the passes stay out of line. At a
        // settled level the smoother's pass finishes each value as it writes it.
        const int n = static_cast<int> (channel.getNumSamples());
        const bool smoothed = smoother.getCoefficient() > 0.0f;

        if (smoothed && ! levelRamp.isSmoothing())
        {
            if (held)
                smoother.processHeldBlock (channel, n, levelFinish (bipolar));
            else
                smoother.processBlock (channel, n, levelFinish (bipolar));

            return;
        }

        if (smoothed)
        {
            if (held)
                smoother.processHeldBlock (channel, n);
            else
                smoother.processBlock (channel, n);
        }

        finishChannel (levelRamp, channel.getChannelPointer (0), n, bipolar, bipolar ? -0.5f : 0.0f, bipolar ? 0.5f : 1.0f);
    }

    /** When finishOutput would only shift, level and clip (the smoother off and the level
        settled), gives that step for one sample, so the pass that writes the signal can take
        it with the same bits (valid until the next piece's); otherwise nullptr, and the
        signal is finishOutput's. */
    const ClockedFinish* settledFinish (const ParamSmoother& smoother, bool bipolar) noexcept
    {
        if (smoother.getCoefficient() > 0.0f || levelRamp.isSmoothing())
            return nullptr;

        return &levelFinish (bipolar);
    }

    PhaseRamp phaseRamp;
    bool synced = false;

private:
    /** finishOutput's shift, level and clip for one sample at the level's target. The step is
        kept, so a piece only sets its gain and, when the polarity moved, its shift and range:
        made afresh each piece, it took a dozen instructions. */
    const ClockedFinish& levelFinish (bool bipolar) noexcept
    {
        if (static_cast<int> (bipolar) != finishPolarity)
        {
            finishPolarity = bipolar ? 1 : 0;
            finishAtLevel = bipolar ? ClockedFinish { -0.5f, 1.0f, -0.5f, 0.5f } : ClockedFinish { -0.0f, 1.0f, 0.0f, 1.0f };
        }

        finishAtLevel.gain = levelRamp.getTargetValue();
        return finishAtLevel;
    }

    ClockedFinish finishAtLevel {};
    int finishPolarity = -1; // the polarity finishAtLevel's shift and range are for (-1: none yet)

    /** finishOutput's shift, level and clip in one pass over a channel of n samples, clipped
        to lo..hi. */
    static void finishChannel (GlideRamp& level, float* samples, int n, bool bipolar, float lo, float hi) noexcept;

    const ClockCurves clockCurves;
    float steadyIncrement = 0.0f;
    // The synced note rate and the clock settings and tempo it was worked out for.
    int noteRateIndex = -1, noteRateClock = -1;
    float noteRateTempo = 0.0f, noteRate = 0.0f;
    float smoothSetting = -1.0f;

    // The clock settings and host tempo (as the host gave it) of the last rate worked out
    // without modulation. Sync -1 never matches: after prepareClock, when the rate was
    // modulated, or when the ramp did not take the increment as its target or glides. The
    // values match by their bits, a compare of integers: only a zero of the other sign (worked
    // out again, to the same rate) fails where the floats' compare matched, and a NaN matches
    // only itself, whose rate (worked out again) would be the same.
    struct SteadyRate
    {
        int sync = -1, clockType = 0;
        std::uint32_t syncIndex = 0, base = 0, tempo = 0;

        bool matches (bool s, float index, int clock, float b, float t) const noexcept
        {
            return bitsOf (index) == syncIndex && bitsOf (b) == base && bitsOf (t) == tempo && clock == clockType
                && static_cast<int> (s) == sync;
        }
    };

    SteadyRate steadyRate;

    /** setSmoothing's work for a new setting. */
    void takeSmoothing (ParamSmoother& smoother, float smooth) noexcept;

    /** updateRate's work, the host tempo already read. */
    void workOutRate (bool sync, float syncIndex, int clockType, const ModulatedParam& freeRate,
                      int numSamples, float hostTempo) noexcept;
};
