#include "dsp/modulation/StepStage.h"

#include "base/VectorClones.h"
#include "dsp/common/SampleFill.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr float stageEnd = 0.9999f;

/** How many of the ramp's next n phases after `stepsBefore` samples come before the first
    held at end (oneShotPhaseAt's test), for a block whose last phase its caller knows is held. */
int samplesShortOfEnd (double start, double increment, double end, double stepsBefore, int numSamples) noexcept
{
    const auto heldAt = [=] (double steps) noexcept { return end < start + steps * increment; };

    if (heldAt (stepsBefore + 1.0))
        return 0;

    // The block where the stage reaches its end.
    int line = numSamples;
    while (line > 0 && heldAt (stepsBefore + static_cast<double> (line)))
        --line;
    return line;
}
} // namespace

StepStage::StepStage (const ShapeTables& tables) noexcept
    : shapeTables (tables)
{
    ramp.oneShot = true;
    ramp.rateRamp.reset (0);
}

void StepStage::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    ramp.prepare (spec);
    ramp.rateRamp.reset (0); // a stage's speed is set at its start, never glides
    ramp.sync = false;
    ramp.oneShot = true;
}

void StepStage::reset() noexcept
{
    current.value = 0.0f;
    current.shape = 0;
    current.bipolar = false;
    ramp.rateRamp.setCurrentAndTargetValue (0.0f);
    ramp.phase = 0.0f;
    ramp.finished = false;
    gateClosed = false;
    startPhase = 0.0;
    stepsDone = 0.0;
    lineSpan = {};
}

void StepStage::start (const Settings& settings, float position) noexcept
{
    current = settings;
    current.value = juce::jlimit (0.0f, 1.0f, settings.value);
    current.gate = juce::jlimit (0.0f, 1.0f, settings.gate);
    current.chainLength = juce::jmax (settings.chainLength, 0);
    gateClosed = false;

    // One pass lasts run + 0.5 + 0.5 x gate steps (at least half a step, as the gate is
    // kept within 0..1).
    const float stageSteps = static_cast<float> (current.chainLength) + 0.5f + 0.5f * current.gate;
    ramp.rateRamp.setCurrentAndTargetValue (std::abs (current.stepRate / stageSteps) * ramp.inverseSampleRate);
    ramp.phase = juce::jlimit (0.0f, stageEnd, position);
    ramp.finished = false;
    startPhase = ramp.phase;
    stepsDone = 0.0;
    lineSpan = {};
}

void StepStage::moveRampOn (double phase) noexcept
{
    // As the ramp's own one-shot pass leaves it.
    if (phase >= static_cast<double> (stageEnd))
    {
        ramp.finished = true;
        ramp.phase = juce::jmin (phase, static_cast<double> (stageEnd));
    }
    else
    {
        ramp.phase = phase;
    }
}

KW_VECTOR_CLONES bool StepStage::render (float* phaseScratch, float* out, int numSamples) noexcept
{
    if (numSamples < 1)
        return true;

    // The ramp's one-shot pass, whose rate never glides here (its ramp has no steps), with the
    // phases in closed form from the stage's start, written only where they are read. A
    // phase without a number starts the ramp again from 0, as the ramp's own pass does.
    if (! std::isfinite (ramp.phase))
    {
        ramp.phase = 0.0;
        startPhase = 0.0;
        stepsDone = 0.0;
        lineSpan = {};
    }

    const double stepsBefore = stepsDone;
    const auto increment = static_cast<double> (ramp.rateRamp.getTargetValue());
    const auto end = static_cast<double> (ramp.endValue);
    stepsDone += static_cast<double> (numSamples);
    // The block's last phase before the hold (oneShotPhaseAt's sum): short of the end, so are
    // all the phases before it, which rise.
    const double lastUnheld = startPhase + stepsDone * increment;
    moveRampOn (end < lastUnheld ? end : lastUnheld);

    const int shape = current.shape;
    const bool drawn = shape >= 1 && shape <= 6;
    const bool gated = current.gate < 1.0f;

    if (gated && gateClosed)
    {
        juce::FloatVectorOperations::clear (out, numSamples);
        return true;
    }

    // A gated stage looks for its end in the phases of the block where it ends. A shape reads
    // its table at them, or, with an increment that has a number, along their line in closed
    // form from each sample's count.
    const bool closing = gated && ramp.finished;
    const bool alongLine = drawn && std::isfinite (increment);

    if (closing || (drawn && ! alongLine))
        oneShotPhases (startPhase, increment, end, stepsBefore, phaseScratch, numSamples);

    const float value = current.bipolar ? current.value - 0.5f : current.value;
    bool oneValue = true;

    if (shape == 0)
    {
        fillSamples (out, value, numSamples);
    }
    else if (drawn)
    {
        // Tables 5..10: falling line, two falling curves, rising line, two rising curves.
        const auto& table = shapeTables.blockTables[static_cast<size_t> (4 + shape)];

        if (alongLine)
        {
            // Up to the first phase held at the end; from it on, the table at the end. Which
            // samples those are follows from their counts, not from the block.
            const int line = end < lastUnheld ? samplesShortOfEnd (startPhase, increment, end, stepsBefore, numSamples)
                                              : numSamples;
            table.processLine (startPhase, increment, stepsBefore + 1.0, out, line, value, lineSpan);
            oneValue = line == 0;
            if (line < numSamples)
                fillSamples (out + line, table.processSample (static_cast<float> (end)) * value, numSamples - line);
        }
        else
        {
            table.process (phaseScratch, out, numSamples, value);
            oneValue = false;
        }
    }
    else
    {
        juce::FloatVectorOperations::clear (out, numSamples);
    }

    if (gated && ramp.finished)
    {
        // Silent from the first sample at which the contour reached its end.
        int last = numSamples;
        while (last > 0 && phaseScratch[last - 1] >= stageEnd)
            --last;

        gateClosed = true;
        juce::FloatVectorOperations::clear (out + last, numSamples - last);
        oneValue = last == 0 || (oneValue && last == numSamples);
    }

    return oneValue;
}

namespace
{
// oneShotPhases' pass, with the hold at the end or, where no phase reaches it, without.
template <bool held>
forcedinline void writeOneShotPhases (double start, double increment, double end, double stepsBefore, float* out,
                                      int numSamples) noexcept
{
    int i = 0;

   #if defined (__GNUC__)
    // Eight phases a step, their sample counts kept in the lanes and moved on by 8 rather
    // than converted from the index each time: counts of whole samples, they add exactly,
    // so each phase is the one oneShotPhaseAt gives.
    using Steps = double __attribute__ ((vector_size (32)));
    using Phases = float __attribute__ ((vector_size (16)));
    // Four phases written from their counts (the vector by reference: passed by value, its
    // ABI would depend on the build).
    const auto writePhases = [start, increment, end] (const Steps& steps, float* to) noexcept
    {
        Steps p = start + steps * increment;
        if constexpr (held)
            p = end < p ? end : p;
        const Phases phases = __builtin_convertvector (p, Phases);
        std::memcpy (to, &phases, sizeof (phases));
    };
    Steps low { stepsBefore + 1.0, stepsBefore + 2.0, stepsBefore + 3.0, stepsBefore + 4.0 };
    Steps high = low + 4.0;

    for (; i + 8 <= numSamples; i += 8)
    {
        writePhases (low, out + i);
        writePhases (high, out + i + 4);
        low += 8.0;
        high += 8.0;
    }

    if (i + 4 <= numSamples)
    {
        writePhases (low, out + i);
        i += 4;
    }
   #endif

    for (; i < numSamples; ++i)
    {
        const auto steps = stepsBefore + static_cast<double> (i + 1);
        out[i] = static_cast<float> (held ? oneShotPhaseAt (start, increment, end, steps) : start + steps * increment);
    }
}
} // namespace

KW_VECTOR_CLONES void oneShotPhases (double start, double increment, double end, double stepsBefore, float* out,
                                     int numSamples) noexcept
{
    // The hold changes a phase only in the block where the stage ends and after it.
    if (oneShotStaysShort (start, increment, end, stepsBefore, numSamples))
        writeOneShotPhases<false> (start, increment, end, stepsBefore, out, numSamples);
    else
        writeOneShotPhases<true> (start, increment, end, stepsBefore, out, numSamples);
}
