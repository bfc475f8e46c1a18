#pragma once

#include "dsp/common/SampleFill.h"

#include <juce_core/juce_core.h>

#include <cmath>

/** A linear glide to a target over a set number of steps, like a linear
    juce::SmoothedValue, except for a new target that comes while a glide is under way: it
    re-aims the glide at the new target and keeps its end, where the framework's ramp would
    start a whole new glide. A target that is modulated changes once per block, so with
    restarts the glide's shape would depend on how long the host's blocks are. */
class GlideRamp
{
public:
    GlideRamp() = default;
    explicit GlideRamp (float initial) noexcept : current (initial), target (initial) {}

    /** Steps of each new glide; any glide under way jumps to its target. */
    void reset (int numSteps) noexcept;

    void setCurrentAndTargetValue (float value) noexcept;

    /** A new glide from the present value when none is under way; otherwise the glide under
        way heads for the new target and ends when it would have. */
    void setTargetValue (float newTarget) noexcept
    {
        // Inline: most targets are the last one again (a value without a number is ignored).
        if (newTarget != target && std::isfinite (newTarget))
            aimAt (newTarget);
    }

    /** One step on: the target once the glide is over. */
    float getNextValue() noexcept
    {
        if (countdown <= 0)
            return target;

        --countdown;
        current = countdown > 0 ? current + step : target;
        return current;
    }

    /** Moves on by n steps at once and returns the value reached. */
    float skip (int numSteps) noexcept;

    /** Writes the next n values into a block (as n calls of getNextValue would), each from
        the glide's present value in closed form, so the loop vectorises; each times gain
        (1 leaves the values as they are). Inline: a settled ramp, as most are in most blocks,
        writes one value, a fill that costs about what the call would. */
    void render (float* out, int numSamples, float gain = 1.0f) noexcept
    {
        if (countdown > 0)
            renderGlide (out, numSamples, gain);
        else
            fillRun (out, 0, numSamples, target * gain);
    }

    /** Writes the next n values into a block, as render gives them, each plus an offset
        (in the same pass: as adding it to the rendered block would), inline as render is. */
    void renderShifted (float* out, int numSamples, float offset) noexcept
    {
        if (countdown > 0)
            renderShiftedGlide (out, numSamples, offset);
        else
            fillRun (out, 0, numSamples, target + offset);
    }

    /** The same, each sum then times gain (in the same pass: as scaling the shifted block by
        it would). */
    void renderShifted (float* out, int numSamples, float offset, float gain) noexcept
    {
        if (countdown > 0)
            renderShiftedGlide (out, numSamples, offset, gain);
        else
            fillRun (out, 0, numSamples, (target + offset) * gain);
    }

    /** Writes the next n values into a block, each times gain, as n calls of getNextValue
        give them: each step added to the last, not render's closed form. */
    void renderStepped (float* out, int numSamples, float gain) noexcept;

    /** Multiplies a block by the next n values, as render would give them. */
    void applyGain (float* samples, int numSamples) noexcept;

    /** Hands use (i, value) the values of the next n steps that still glide, i from 0 on, in
        closed form (the last step of a glide that ends lands on the target itself), and moves
        the glide on by them. Returns how many it handed: the block's other values are the
        target. Inline, with the state in locals, so the caller's loop vectorises. */
    template <typename Use>
    int glide (int numSamples, Use&& use) noexcept
    {
        const int left = countdown;
        const int gliding = juce::jlimit (0, juce::jmax (numSamples, 0), left);
        const int closedForm = gliding > 0 && gliding == left ? gliding - 1 : gliding;
        const float from = current, by = step;

        for (int i = 0; i < closedForm; ++i)
            use (i, from + static_cast<float> (i + 1) * by);

        if (closedForm < gliding)
            use (closedForm, target);

        // A settled ramp already stands at its target (every way to the end of a glide lands
        // there), so it has nothing to skip.
        if (left > 0)
            skip (gliding);

        return gliding;
    }

    bool isSmoothing() const noexcept { return countdown > 0; }
    /** Steps left in the glide under way (0 when none is) and the change per step. */
    int getStepsLeft() const noexcept { return countdown; }
    float getStep() const noexcept { return step; }
    float getCurrentValue() const noexcept { return current; }
    float getTargetValue() const noexcept { return target; }

private:
    /** setTargetValue's work for a new finite target. */
    void aimAt (float newTarget) noexcept;

    /** render's and renderShifted's work while the ramp glides. */
    void renderGlide (float* out, int numSamples, float gain) noexcept;
    void renderShiftedGlide (float* out, int numSamples, float offset) noexcept;
    void renderShiftedGlide (float* out, int numSamples, float offset, float gain) noexcept;

    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    int countdown = 0;
    int stepsToTarget = 0;
};
