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
        own phases. Returns true when they all hold one value (a flat, held or silent
        stretch), which a smoother settled on it may then repeat. */
    bool render (float* phaseScratch, float* out, int numSamples) noexcept;

    const PhaseRamp& getPhaseRamp() const noexcept { return ramp; }

private:
    /** The ramp at the phase a block ended on: finished and held at the end once there. */
    void moveRampOn (double phase) noexcept;

    const ShapeTables& shapeTables;
    Settings current;
    bool gateClosed = false;
    PhaseRamp ramp;
    double startPhase = 0.0;   // where the stage started
    double stepsDone = 0.0;    // samples it has run since
    LinearTable::LineSpan lineSpan; // the shape's table interval its phases are in
};

/** A one-shot ramp's phase `steps` samples after it left `start` at a steady increment,
    held at end once there: min (start + steps x increment, end), as juce::jmin takes them. */
inline double oneShotPhaseAt (double start, double increment, double end, double steps) noexcept
{
    const double p = start + steps * increment;
    return end < p ? end : p;
}

/** Whether the ramp's next n phases after `stepsBefore` samples all stay short of end, so
    that the hold changes none of them: each rounding keeps the order of the counts, so the
    phases lie between the first and the last. */
inline bool oneShotStaysShort (double start, double increment, double end, double stepsBefore, int numSamples) noexcept
{
    const double first = start + (stepsBefore + 1.0) * increment;
    const double last = start + (stepsBefore + static_cast<double> (numSamples)) * increment;
    return first < end && last < end;
}

/** The ramp's next n phases after `stepsBefore` samples, each from its start in closed form
    (in double, rounded to float) rather than by a running sum: the loop vectorises, and the
    phases do not depend on how a stage's samples fall into blocks. */
void oneShotPhases (double start, double increment, double end, double stepsBefore, float* out, int numSamples) noexcept;
