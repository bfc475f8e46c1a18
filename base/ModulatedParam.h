#pragma once

#include "base/RelaxedAtomic.h"
#include <array>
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

    /** One slot's amount as its reader last shaped it, with the amount and curve it came
        from. Amount 0 shapes to 0 on every curve, so the first state is already true. */
    struct ShapedAmount
    {
        float amount = 0.0f;
        float shaped = 0.0f;
        int curve = 0;
    };

    /** The slots' shaped amounts, so a reader looks an amount up again only when it or the
        curve moved. Only the slots' readers (the audio thread) touch these; copying or
        assigning a parameter (the data handler resets records on the message thread) leaves
        the target's own alone, which stay true since each is keyed by what it came from. */
    class ShapedAmounts
    {
    public:
        ShapedAmounts() = default;
        ShapedAmounts (const ShapedAmounts&) noexcept {}
        ShapedAmounts& operator= (const ShapedAmounts&) noexcept { return *this; }

        std::array<ShapedAmount, 2> slots {};
    };

    mutable ShapedAmounts shapedAmounts;

    /** Writes the field selected by the identifier's last digit: 0 base, 1 source 1,
        2 amount 1, 3 source 2, 4 amount 2. Non-finite values are ignored; a source
        outside 0..56 means no source, so it can never address memory past the bus. */
    void setFromIdSuffix (const juce::String& identifier, float value) noexcept;

    /** Recomputes `active`: a slot counts when it has a source and a non-zero amount. */
    void updateActive() noexcept;
};
