#pragma once

#include "dsp/common/ModAmountCurves.h"

#include <array>

/** A unit's modulated filter-section parameters, each as modulatedValue gives it (both slots,
    curve 0, the sample at min (n - 1, 128)), with what they share kept from one block to the
    next: the channels a source may name (none when a block reads nothing) and where each
    channel's sample lies, worked out again only for a new length or a new bus. */
class BlockModReads
{
public:
    explicit BlockModReads (const ModAmountCurves& curvesToUse) noexcept : curves (curvesToUse) {}

    void setBus (const juce::dsp::AudioBlock<float>& newBus) noexcept
    {
        bus = newBus;
        length = -1;
    }

    /** Called before the reads of a block of n samples. */
    void startBlock (int numSamples) noexcept
    {
        // Inline: the blocks are mostly of the last length.
        if (numSamples != length)
            workOut (numSamples);
    }

    /** The parameter's base plus its slots' offset, clamped to lo..hi (a sum that is not a
        number reads as lo). */
    float value (const ModulatedParam& param, float lo, float hi) const noexcept
    {
        // Without an active slot the offset is 0, added all the same: a base of -0 reads +0.
        const float sum = param.base + (param.active ? offset (param) : 0.0f);
        return sum >= lo ? juce::jmin (sum, hi) : lo;
    }

private:
    void workOut (int numSamples) noexcept;

    float offset (const ModulatedParam& param) const noexcept
    {
        auto& kept = param.shapedAmounts.slots;
        const float amount1 = ModulationSlots::keptShape (curves, kept[0], param.amount1, 0);
        const float amount2 = ModulationSlots::keptShape (curves, kept[1], param.amount2, 0);
        const auto read = [this] (int source) noexcept { return *samples[static_cast<size_t> (source - 1)]; };

        return ModulationSlots::combine (param.source1, amount1, param.source2, amount2, channels, read);
    }

    const ModAmountCurves& curves;
    juce::dsp::AudioBlock<float> bus;
    int length = -1;
    unsigned int channels = 0;
    /** Each channel's sample at the block's index, so a read is one load rather than the
        bus's channel and offset first. */
    std::array<const float*, ModulatedParam::maxSource> samples {};
};
