/*
 * Checks that a lane gate at rest acts as a plain gain of 1 or 0, down to the sign of the zeros it
 * leaves. A lane state is stored in the sequencer data first, and the next gated block reads it.
 * One test calls the engine base directly on a small block; the other runs two whole racks side by
 * side, with the ungated pad as the reference for the gated one.
 */
#include "dsp/modulation/KwModEngineBase.h"
#include "tests/dsp/modulation/ModRackRig.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
/** Whether n floats have the same bits, signed zeros included. */
bool sameBits (const float* a, const float* b, int n)
{
    return std::memcmp (a, b, sizeof (float) * static_cast<size_t> (n)) == 0;
}

// Lanes count from 1, and offset is the sample of the gate's event, -1 for none. The whole set is
// replaced, so the other lanes end up closed without an event.
void setLane (GateCtrlSeqData& gateData, int lane, int offset, bool gate)
{
    GateCtrlSeqData::LaneStates states {};
    for (auto& s : states)
        s = { -1, false };
    states[static_cast<size_t> (lane - 1)] = { offset, gate };
    gateData.setLaneStates (states);
}
} // namespace

TEST (LaneGateSteadyGain, ASettledClosedGateGivesZerosOfEachSamplesSign)
{
    juce::UndoManager undoManager;
    ModDataHandler modData { &undoManager };
    GateCtrlSeqData gateData { &undoManager };
    gateData.ctrlSeqPower = true;
    KwModEngineBase engine { 0, 0, &modData, &gateData };
    engine.prepare ({ 48000.0, 64, 2 });
    engine.updateRampLengths();   // the gate stands closed

    const float values[] { 0.3f, -0.7f, 0.0f, -0.0f, 1.0f, -1.0e-30f, 0.5f };
    constexpr int n = static_cast<int> (std::size (values));
    juce::AudioBuffer<float> block (2, n);
    // Gating works in place, so the block is refilled before every pass; channel 1 takes the
    // negated values, giving each index both signs.
    auto run = [&] (int lane, bool enabled)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                block.setSample (c, i, c == 0 ? values[i] : -values[i]);
        engine.applyLaneGate (juce::dsp::AudioBlock<float> (block), enabled, lane, n);
    };

    setLane (gateData, 3, -1, false);
    run (3, true);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
        {
            const float value = c == 0 ? values[i] : -values[i];
            // 0.0f == -0.0f holds, so this check alone would accept a lost sign: -0.7 * 0 must
            // leave -0.0, which signbit tells apart.
            EXPECT_EQ (block.getSample (c, i), 0.0f) << c << " " << i;
            EXPECT_EQ (std::signbit (block.getSample (c, i)), std::signbit (value)) << c << " " << i;
        }

    // Not gated: the block as it was.
    run (3, false);
    EXPECT_TRUE (sameBits (block.getReadPointer (0), values, n));
}

TEST (LaneGateSteadyGain, AnXyPadTakesASettledGateIntoItsAxesAsGatingThemAfterWould)
{
    // Two pads gliding the same way every block, one on lane 2 and one ungated: X stays
    // positive and Y negative, so a closed gate's zeros must differ in sign between them.
    struct Pad : ModRackRig
    {
        explicit Pad (int lane)
        {
            setRack ({ 17 });
            modData.setXyParameter ("M_D1_00", static_cast<float> (lane));
            gateData.ctrlSeqPower = true;
        }

        void move (size_t block)
        {
            // X targets run from 0.6 to 0.78 and Y from 0.4 down to 0.28. They change with every
            // block, so the short blocks compare a pad still gliding, not a held value.
            modData.setXyParameter ("M_D1_c0", 0.6f + 0.03f * static_cast<float> (block % 7));
            modData.setXyParameter ("M_D1_d0", 0.4f - 0.03f * static_cast<float> (block % 5));
        }
    };

    Pad gated (2), plain (0);
    const int lengths[] { 512, 64, 37, 1, 300, 64 };

    for (bool open : { true, false, true })
    {
        setLane (gated.gateData, 2, 10, open);

        // The first block holds the whole fade (480 samples from sample 10); the gate stands
        // settled in the others.
        for (size_t block = 0; block < 12; ++block)
        {
            const int n = lengths[block % std::size (lengths)];
            for (auto* pad : { &gated, &plain })
            {
                pad->move (block);
                pad->run (n);
            }

            // The event belongs to the first block alone; without clearing it, later blocks would
            // be handed an event at sample 10 again.
            setLane (gated.gateData, 2, -1, open);
            if (block == 0)
                continue;

            for (int c : { 18, 19 })
            {
                if (open)
                {
                    EXPECT_TRUE (sameBits (gated.channel (c), plain.channel (c), n)) << "open, channel " << c << " block " << block;
                    continue;
                }

                // Multiplying by 0 keeps each sample's sign, so X must give 0.0 and Y -0.0;
                // filling the block with plain zeros would fail on Y.
                std::vector<float> silenced (plain.channel (c), plain.channel (c) + n);
                for (auto& s : silenced)
                    s *= 0.0f;
                EXPECT_TRUE (sameBits (gated.channel (c), silenced.data(), n)) << "closed, channel " << c << " block " << block;
            }
        }
    }
}
