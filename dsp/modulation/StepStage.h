#pragma once

#include "dsp/common/PhaseRamp.h"
#include "dsp/common/ShapeTables.h"

/** Plays one step of the step sequencer, or a run of tied steps, as a one-shot contour:
    the first step's value drawn through its shape over the run, lasting run + 0.5 + 0.5 x
    gate steps, then silent until the next stage starts. */
class StepStage
{
public:
    /** What a stage plays. */
    struct Settings
    {
        bool bipolar = false;
        int shape = 0;              // 0 flat, 1..6 falling and rising lines and curves
        float value = 0.0f;         // 0..1
        float gate = 1.0f;          // 0..1
        int chainLength = 0;        // steps tied after the first
        float stepRate = 0.0f;      // steps per second
    };

    explicit StepStage (const ShapeTables& tables) noexcept;

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;

    /** Silent and at its start. */
    void reset() noexcept;

    /** Starts a stage at a position (0..1) of its contour. */
    void start (const Settings& settings, float position) noexcept;

    /** Writes m samples of the contour, using the phases block as scratch for the stage's
        own phases. */
    void render (float* phaseScratch, float* out, int numSamples) noexcept;

    const PhaseRamp& getPhaseRamp() const noexcept { return ramp; }

private:
    /** The ramp at the phase a block ended on: finished and held at the end once there. */
    void moveRampOn (double phase) noexcept;

    const ShapeTables& shapeTables;
    Settings current;
    bool gateClosed = false;
    PhaseRamp ramp;
};

/** n phases of a one-shot ramp from phase p by a steady increment, held at end once there:
    out[i] = min (p + (i + 1) increment, end), each from p in closed form (in double, rounded
    to float) rather than by a running sum, so the loop vectorises. Returns the last one. */
double oneShotPhases (double phase, double increment, double end, float* out, int numSamples) noexcept;

/** The last of oneShotPhases' n phases (the phase itself for n < 1), without the others. */
double oneShotPhaseAfter (double phase, double increment, double end, int numSamples) noexcept;
