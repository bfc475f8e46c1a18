#pragma once

#include "dsp/modulation/KwClockedModEngine.h"
#include "dsp/modulation/SwingWarp.h"

#include <limits>
#include <vector>

/** Base of the step and gate sequencers: a clock of sixteen steps per phase cycle, warped
    by the shuffle, that counts its cycles and tells in which sample of a block the step
    changes. The sequence position follows from the cycle count and the step within the
    cycle, so a reset starts the sequence again at its first step. */
class KwSequencerEngine : public KwClockedModEngine
{
public:
    static constexpr int stepsPerCycle = 16;

    KwSequencerEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);

protected:
    /** The phase buffer for the spec's largest block and the phase ramp. */
    void prepareSequencer();

    /** Back to the first step: cycle count 0, phase 0, no step played yet. */
    void resetSequencer() noexcept;

    /** The block length the engine can run: the request, limited to the phase buffer.
        Inline, as it runs every piece. */
    int blockLength (const juce::dsp::ProcessContextReplacing<float>& context) const noexcept
    {
        return juce::jmin (static_cast<int> (context.getOutputBlock().getNumSamples()), phaseCapacity);
    }

    /** Runs the clock over n samples (rate already updated): follows the host when it
        should, works out the clock's phases it reads (written to the phase buffer only where
        the rate is not steady), applies the shuffle to them and counts cycles. Returns the
        first sample of the block in a new step within the cycle (the step differs from the
        last block's), or -1 when the step stayed. The buffer is the engine's scratch. */
    int advance (int numSamples, float shuffle, const ModulatedParam& freeRate) noexcept;

    /** Position in a sequence of `length` steps of the step within the cycle that the last
        block ended in. A length from a damaged state is kept within 1..16: below 1 it would
        divide by zero, above 16 it would reach past the steps. */
    int sequencePosition (int length) const noexcept;

    float* phases() noexcept { return phaseChannel; }

private:
    static int stepOfPhase (float phase) noexcept;

    /** advance's reading of the n phases it ran, phaseAt (i) giving the i-th (from 0). Most
        pieces end on a phase that stays in the last piece's step and does not fall: inline,
        they are told by two comparisons, without the warp. */
    template <typename PhaseAt>
    forcedinline int stepChange (int n, PhaseAt phaseAt) noexcept
    {
        const float last = phaseAt (n - 1);

        if (last >= lastRawPhase && last <= stepEnd)
        {
            lastRawPhase = last;
            lastPhaseWarped = false;
            return -1;
        }

        return readStep (n, last, phaseAt);
    }

    /** stepChange for a piece whose last phase (unwarped) may leave the step or fall. */
    template <typename PhaseAt>
    int readStep (int n, float lastRaw, PhaseAt phaseAt) noexcept;

    /** The last piece's last phase, warped as it was then. */
    float warpedLastPhase() const noexcept { return lastPhaseWarped ? lastPhase : swing.processSample (lastRawPhase); }

    // The phase buffer and a block view of it, both set in prepare: a buffer object would
    // be asked for its pointers and flagged as written in every piece.
    std::vector<float> phaseStore;
    float* phaseChannel = nullptr;
    int phaseCapacity = 0;
    juce::dsp::AudioBlock<float> phaseBlock;
    SwingWarp swing;
    int lastCycleStep = -1;
    // The last piece's last phase before the warp, and after it where it was worked out.
    float lastRawPhase = 0.0f;
    float lastPhase = 0.0f;
    bool lastPhaseWarped = true;
    // The highest phase before the warp known to fall in lastCycleStep (-infinity: none). The
    // warp and the step never fall as the phase rises, so every phase from lastRawPhase up to
    // it falls in that step.
    float stepEnd = -std::numeric_limits<float>::infinity();
    juce::int64 cycles = 0;
};
