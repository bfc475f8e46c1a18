#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/modulation/KwModEngineBase.h"
#include "dsp/modulation/ModDataHandler.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace
{
/** The lane gate written plainly on the framework's linear ramp: the samples before the
    lane's event offset take the ramp as it stands, then the lane's value starts a fade,
    every gain the ramp's next value. */
struct PlainGate
{
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> ramp;

    PlainGate (double rate)
    {
        ramp.setCurrentAndTargetValue (0.0f);
        ramp.reset (static_cast<int> (std::floor (0.01 * rate)));
    }

    void run (float* samples, int n, LaneState state)
    {
        const int offset = juce::jmax (juce::jmin (state.eventOffset, n - 2), 0);

        for (int i = 0; i < n; ++i)
        {
            if (i == offset)
                ramp.setTargetValue (state.gate ? 1.0f : 0.0f);
            samples[i] *= ramp.getNextValue();
        }
    }
};

/** A unit's base with the gate prepared closed at a rate, and the sequencer data it reads. */
struct GatedBase
{
    explicit GatedBase (double rate)
    {
        gateData.ctrlSeqPower = true;
        engine.prepare ({ rate, 512, 2 });
        engine.updateRampLengths();
    }

    /** Every lane off without an event but this one. */
    void setLane (int lane, int offset, bool gate)
    {
        GateCtrlSeqData::LaneStates states {};
        states.fill ({ -1, false });
        states[static_cast<size_t> (lane - 1)] = { offset, gate };
        gateData.setLaneStates (states);
    }

    juce::UndoManager undoManager;
    ModDataHandler modData { &undoManager };
    GateCtrlSeqData gateData { &undoManager };
    KwModEngineBase engine { 0, 0, &modData, &gateData };
};
} // namespace

// A fade's gains come from a ramp of the unit's own, filled several at a time: every gated
// sample must have the bits of the framework's ramp stepped sample by sample, through fades
// that start mid-block, restart before they land and settle open or closed, in blocks of odd
// lengths, on samples of both signs (a closed gate's zeros keep each sample's sign).
TEST (LaneGateFade, EverySampleHasTheBitsOfTheFrameworksRampSteppedOneByOne)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        GatedBase base (rate);
        auto& engine = base.engine;
        PlainGate plain (rate);

        std::mt19937 random (static_cast<unsigned> (rate));
        std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
        std::uniform_int_distribution<int> length (1, 131);
        constexpr int lane = 5;
        juce::AudioBuffer<float> block (2, 512);
        std::vector<float> expected (512);
        bool gate = false;
        int fading = 0, closedZeros = 0;

        for (int b = 0; b < 600; ++b)
        {
            // Lengths odd and even, one sample at times; an event now and then, some past the
            // block's end, most blocks none.
            const int n = b % 17 == 3 ? 1 : length (random);
            int offset = -1;
            if (random() % 5 == 0)
            {
                gate = ! gate;
                offset = static_cast<int> (random() % 140);
            }

            base.setLane (lane, offset, gate);
            const LaneState state = base.gateData.getLaneState (lane);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    block.setSample (c, i, i % 23 == 7 ? (c == 0 ? -0.0f : 0.0f) : noise (random));

            const auto before = engine.getGateRamp();
            const bool wasFading = before.isSmoothing() || offset >= 0;
            PlainGate channelTwo = plain;

            std::memcpy (expected.data(), block.getReadPointer (0), sizeof (float) * (size_t) n);
            plain.run (expected.data(), n, state);
            std::vector<float> expectedTwo (block.getReadPointer (1), block.getReadPointer (1) + n);
            channelTwo.run (expectedTwo.data(), n, state);

            engine.applyLaneGate (juce::dsp::AudioBlock<float> (block).getSubBlock (0, (size_t) n), true, lane, n);

            ASSERT_EQ (std::memcmp (block.getReadPointer (0), expected.data(), sizeof (float) * (size_t) n), 0)
                << rate << " Hz, block " << b << " of " << n;
            ASSERT_EQ (std::memcmp (block.getReadPointer (1), expectedTwo.data(), sizeof (float) * (size_t) n), 0)
                << rate << " Hz, block " << b << " of " << n;
            ASSERT_EQ (engine.getGateRamp().getCurrentValue(), plain.ramp.getCurrentValue()) << rate << " Hz, block " << b;

            fading += wasFading ? n : 0;
            for (int i = 0; i < n; ++i)
                closedZeros += ! gate && ! wasFading && std::signbit (expected[(size_t) i]) ? 1 : 0;
        }

        // The run held fades and closed stretches with negative zeros.
        EXPECT_GT (fading, 2000) << rate;
        EXPECT_GT (closedZeros, 100) << rate;
    }
}

// The settled check reads a note of the gate ramp that the base keeps wherever the ramp moves:
// through snaps and length resets landing on fades and on settled gates, and blocks the lane
// does not gate, every gated sample keeps the framework's ramp's bits.
TEST (LaneGateFade, SnapsAndResetsLeaveTheSettledCheckTrue)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        GatedBase base (rate);
        PlainGate plain (rate);
        juce::Random random (static_cast<juce::int64> (rate));
        juce::AudioBuffer<float> block (1, 512);
        std::vector<float> expected (512);
        constexpr int lane = 5;
        bool gate = false;
        int settled = 0, fading = 0;

        for (int b = 0; b < 3000; ++b)
        {
            const int lengths[] { 64, 64, 64, 1, 3, 17, 200 };
            const int n = lengths[random.nextInt (static_cast<int> (std::size (lengths)))];

            // Lanes toggle now and then, often again before a fade ends.
            const int roll = random.nextInt (24);
            gate = roll < 3 ? ! gate : gate;
            const int offset = roll < 6 ? random.nextInt (n + 2) - 1 : -1;
            const bool enabled = roll != 7;
            base.setLane (lane, offset, gate);

            if (roll == 8)
            {
                base.engine.snapRamps();
                plain.ramp.setCurrentAndTargetValue (plain.ramp.getTargetValue());
            }
            else if (roll == 9)
            {
                base.engine.updateRampLengths();
                plain = PlainGate (rate);
            }

            for (int i = 0; i < n; ++i)
                block.setSample (0, i, random.nextFloat() - 0.3f);

            std::memcpy (expected.data(), block.getReadPointer (0), sizeof (float) * (size_t) n);
            if (enabled)
            {
                plain.run (expected.data(), n, base.gateData.getLaneState (lane));
                (plain.ramp.isSmoothing() ? fading : settled) += 1;
            }

            base.engine.applyLaneGate (juce::dsp::AudioBlock<float> (block).getSubBlock (0, (size_t) n), enabled, lane, n);
            ASSERT_EQ (std::memcmp (block.getReadPointer (0), expected.data(), sizeof (float) * (size_t) n), 0)
                << rate << " Hz, block " << b << " of " << n;
        }

        EXPECT_GT (settled, 500) << rate;
        EXPECT_GT (fading, 300) << rate;
    }
}
