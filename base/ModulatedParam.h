#pragma once

#include "base/RelaxedAtomic.h"
#include <juce_core/juce_core.h>

/** One modulatable parameter: its base value and two modulation slots. Every field is
    written whole by a data handler and read by the engines at the start of a block. */
struct ModulatedParam
{
    ModulatedParam() = default;
    explicit ModulatedParam (float initialBase) noexcept : base (initialBase) {}

    RelaxedAtomic<float> base { 0.0f };
    RelaxedAtomic<float> amount1 { 0.0f };
    RelaxedAtomic<float> amount2 { 0.0f };
    RelaxedAtomic<int> source1 { 0 };   // 0 = none, c + 1 = modulation bus channel c
    RelaxedAtomic<int> source2 { 0 };
    RelaxedAtomic<bool> active { false };

    static constexpr int maxSource = 56;

    /** Writes the field selected by the identifier's last digit: 0 base, 1 source 1,
        2 amount 1, 3 source 2, 4 amount 2. Non-finite values are ignored; a source
        outside 0..56 means no source, so it can never address memory past the bus. */
    void setFromIdSuffix (const juce::String& identifier, float value) noexcept;

    /** Recomputes `active`: a slot counts when it has a source and a non-zero amount. */
    void updateActive() noexcept;
};
