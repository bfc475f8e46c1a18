#include "dsp/modulation/KwMacroEngine.h"
#include "tests/dsp/modulation/ModRackRig.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

// A control that holds one value over a block (a settled knob, either polarity, a button, a
// control switched off) writes it into every sample the block has, whatever its length, and
// into none past it.
TEST (KwMacroEngineHeldValue, EverySampleOfABlockOfAnyLengthHoldsTheControlsValue)
{
    ModRackRig rig;
    rig.setRack ({ 40 });
    const auto set = [&rig] (int record, const char* key, float value)
    { rig.modData.setMacroParameter ("M_H" + juce::String (record) + "_" + key, value); };

    set (0, "y0", 3.0f);
    set (0, "e0", 0.3f);
    set (1, "e0", 0.7f);
    set (1, "d0", 1.0f);
    set (2, "h0", 1.0f);
    set (2, "f0", 1.0f);
    set (2, "d0", 1.0f);
    set (3, "e0", 0.6f);
    set (3, "c0", 0.0f);
    rig.runBlocks (2, 512);   // the knobs settle

    const float expected[] { 0.3f, 0.7f - 0.5f, 1.0f - 0.5f, 0.0f };
    const float poison = std::numeric_limits<float>::quiet_NaN();

    for (int n : { 1, 5, 31, 32, 33, 63, 64, 97, 300, 511 })
    {
        for (int c = 40; c < 44; ++c)
            juce::FloatVectorOperations::fill (rig.bus.getWritePointer (c), poison, rig.bus.getNumSamples());

        rig.run (n);

        for (int c = 40; c < 44; ++c)
        {
            const auto* samples = rig.channel (c);
            // Bit for bit: a control switched off writes +0, as a cleared channel holds.
            for (int i = 0; i < n; ++i)
                ASSERT_EQ (std::memcmp (samples + i, expected + c - 40, sizeof (float)), 0)
                    << "control " << c - 40 << ", block of " << n << ", sample " << i;

            EXPECT_TRUE (std::isnan (samples[n])) << "control " << c - 40 << " written past a block of " << n;
        }
    }
}

// A settled gate's gain goes into the held controls' fills and scales the gliding ones after:
// every channel as gating it after the unit would leave it, a closed gate's zeros of each
// sample's sign included (the held bipolar values are negative).
TEST (KwMacroEngineHeldValue, ASettledGateScalesEveryControlAsGatingItAfterWould)
{
    struct Unit : ModRackRig
    {
        explicit Unit (int lane)
        {
            setRack ({ 40 });
            gateData.ctrlSeqPower = true;
            set (0, "00", static_cast<float> (lane));
            set (0, "y0", 3.0f);
            set (0, "e0", 0.3f);   // held
            set (1, "e0", 0.2f);   // held, bipolar: negative
            set (1, "d0", 1.0f);
            set (2, "h0", 1.0f);   // a button off, bipolar: -0.5
            set (2, "d0", 1.0f);
            set (3, "d0", 1.0f);   // moved every block, so it glides
        }

        void set (int record, const char* key, float value)
        {
            modData.setMacroParameter ("M_H" + juce::String (record) + "_" + key, value);
        }

        void setLane (bool gate)
        {
            GateCtrlSeqData::LaneStates states {};
            for (auto& s : states)
                s = { -1, false };
            states[1] = { -1, gate };
            gateData.setLaneStates (states);
        }
    };

    Unit gated (2), plain (0);
    const int lengths[] { 512, 64, 37, 1, 300, 64 };

    for (bool open : { true, false, true })
    {
        gated.setLane (open);

        // The first blocks hold the fade; the gate stands settled after them.
        for (size_t block = 0; block < 14; ++block)
        {
            const int n = lengths[block % std::size (lengths)];
            for (auto* unit : { &gated, &plain })
            {
                unit->set (3, "e0", 0.1f + 0.05f * static_cast<float> (block % 9));
                unit->run (n);
            }

            if (block < 2)
                continue;

            for (int c = 40; c < 44; ++c)
            {
                std::vector<float> expected (plain.channel (c), plain.channel (c) + n);
                if (! open)
                    for (auto& s : expected)
                        s *= 0.0f;

                EXPECT_EQ (std::memcmp (gated.channel (c), expected.data(), sizeof (float) * static_cast<size_t> (n)), 0)
                    << (open ? "open" : "closed") << ", control " << c - 40 << ", block " << block;
            }
        }
    }
}
