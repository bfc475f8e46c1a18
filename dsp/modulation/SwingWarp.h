#pragma once

#include "dsp/common/ShapeTables.h"

#include <array>
#include <limits>
#include <juce_dsp/juce_dsp.h>

/** Swing of a phase ramp that runs sixteen steps per cycle: within every pair of steps the
    first lasts `factor` step lengths and the second 2 - factor, while the phase at the pair
    boundaries stays where it was. A lookup table, rebuilt only when the factor changes. */
class SwingWarp
{
public:
    /** Every phase maps to 0 until the first setSwing builds the table. */
    SwingWarp() = default;

    static constexpr int tableSize = 512;
    static constexpr int stepsPerCycle = 16;
    static constexpr float minFactor = 0.51f;
    static constexpr float maxFactor = 1.49f;

    /** Swing control -1..1 (clamped; 0 is none): sets the factor and rebuilds the table when
        the factor changed. Inline: blocks mostly bring the control they brought before, and
        the factor then stays. */
    void setSwing (float control) noexcept
    {
        if (isNewControl (control))
            setNewControl (control);
    }

    /** Whether setSwing would take the control as new, and so might change the warp. */
    bool isNewControl (float control) const noexcept { return control != lastControl; }

    /** Replaces the first n phases of the block's first channel by their warped values. */
    void process (const juce::dsp::AudioBlock<float>& block, int numSamples) const noexcept;

    /** The warped value of one phase (0..1; values outside are clamped). Inline, as the
        sequencers' clock warps a phase or more every piece. */
    float warp (float phase) const noexcept
    {
        // Phases run 0..1; clamping (NaN to 0) keeps every read inside the table.
        const float position = (phase > 0.0f ? juce::jmin (phase, 1.0f) : 0.0f) * indexScale;
        const int index = juce::jmin (static_cast<int> (position), tableSize - 2);
        const float fraction = position - static_cast<float> (index);
        const float a = table[static_cast<size_t> (index)];
        const float b = table[static_cast<size_t> (index + 1)];
        return a + (b - a) * fraction;
    }

    /** What process makes of one phase: the phase itself while the table is the identity,
        else its warped value. */
    float processSample (float phase) const noexcept { return isIdentity() ? phase : warp (phase); }

    /** The highest phase, from `from` up, that processSample takes below `bound`: as the warp
        never falls, so do all the phases between the two. Without shuffle, the last float
        below bound (from, if that is higher). With it, `from` itself when it cannot tell
        (from is not a phase of 0 or more that warps below bound, or the table failed its
        check), and infinity when even a phase of 1 warps below bound. */
    float highestPhaseBelow (float from, float bound) const noexcept;

    float getFactor() const noexcept { return factor; }

private:
    void setNewControl (float control) noexcept;
    void rebuildTable() noexcept;

    /** Without shuffle the table is the identity. */
    bool isIdentity() const noexcept { return factor == 1.0f && builtFactor == 1.0f; }

    juce::SharedResourcePointer<ShapeTables> shapeTables;
    float factor = 1.0f;
    float builtFactor = 0.0f;
    float lastControl = std::numeric_limits<float>::quiet_NaN();   // none set yet
    float indexScale = static_cast<float> (tableSize - 1);
    bool neverFalls = true;   // warp's arithmetic on the table never falls as the phase rises
    std::array<float, tableSize + 1> table {};
};
