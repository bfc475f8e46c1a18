#pragma once

#include <cmath>
#include <cstddef>

/** A linear ramp to a target over a set number of steps: juce::SmoothedValue<float>'s, with
    the same state and the same values bit for bit (each the float sum of the one before and
    the step, the last step landing on the target), and a fill that writes a run of them
    eight at a time. The framework keeps its step and countdown private, so a faster fill
    needs a ramp of its own. */
class LinearRamp
{
public:
    LinearRamp() = default;
    explicit LinearRamp (float initial) noexcept : current (initial), target (initial) {}

    /** Ramps of floor (seconds x rate) steps; the value jumps to its target. */
    void reset (double sampleRate, double rampLengthSeconds) noexcept
    {
        reset (static_cast<int> (std::floor (rampLengthSeconds * sampleRate)));
    }

    void reset (int numSteps) noexcept
    {
        stepsToTarget = numSteps;
        setCurrentAndTargetValue (target);
    }

    void setCurrentAndTargetValue (float value) noexcept
    {
        target = current = value;
        countdown = 0;
    }

    /** A new ramp from the present value (none when the target is the last one again). */
    void setTargetValue (float newTarget) noexcept
    {
        if (newTarget == target)
            return;

        if (stepsToTarget <= 0)
        {
            setCurrentAndTargetValue (newTarget);
            return;
        }

        target = newTarget;
        countdown = stepsToTarget;
        step = (target - current) / static_cast<float> (countdown);
    }

    bool isSmoothing() const noexcept { return countdown > 0; }
    float getCurrentValue() const noexcept { return current; }
    float getTargetValue() const noexcept { return target; }

    float getNextValue() noexcept
    {
        if (countdown <= 0)
            return target;

        --countdown;
        current = countdown > 0 ? static_cast<float> (current + step) : target;
        return current;
    }

    /** Moves on by n steps at once, as the framework's skip does (one product of the step,
        not n sums), and returns the value reached. */
    float skip (int numSteps) noexcept
    {
        if (numSteps >= countdown)
        {
            setCurrentAndTargetValue (target);
            return target;
        }

        current += step * static_cast<float> (numSteps);
        countdown -= numSteps;
        return current;
    }

    /** The next n values into out, as n calls of getNextValue give them. */
    void fill (float* out, size_t numSamples) noexcept
    {
        // Inline: the runs of a ramp that moves mostly end before its landing.
        if (countdown > 0 && static_cast<size_t> (countdown) > numSamples)
        {
            current = sums (out, numSamples, current, step);
            countdown -= static_cast<int> (numSamples);
        }
        else
        {
            fillToTarget (out, numSamples);
        }
    }

private:
    /** from + step, then that + step and so on, n of them into out: the ramp's own float
        sums, one after another. Returns the last (from when n is 0). */
    static float sums (float* out, size_t n, float from, float step) noexcept;
    /** A fill that reaches the target (or stands there). */
    void fillToTarget (float* out, size_t numSamples) noexcept;

    float current = 0.0f, target = 0.0f, step = 0.0f;
    int countdown = 0, stepsToTarget = 0;
};
