#include "base/FloatBits.h"
#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/modulation/KwMathEngine.h"
#include "dsp/modulation/ModDataHandler.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

// The output level and a settled lane gate scale what the unit combined and smoothed: each
// sample is the ungained unit's (level 1, no lane) times the level when it is below 1, then
// times the gate's 0 or 1, bit for bit, zeros keeping the sign of those products. Over noise
// that clips and holds zeros of both signs, smoothing off and on, blocks with tails of every
// size, the lane settled open and closed.
TEST (KwMathEngineGain, IsTheUngainedResultTimesTheLevelThenTheSettledGate)
{
    // Unit 0 (channel 52) without gain, unit 1 (channel 53) with it, on the same sources,
    // outside a rack, whose holds would keep the sources still.
    struct Rig
    {
        juce::UndoManager undoManager;
        ModDataHandler modData { &undoManager };
        GateCtrlSeqData gateData { &undoManager };
        juce::AudioBuffer<float> bus { 56, 512 }, audio { 2, 512 };
        KwMathEngine plain { 52, 0, &modData, &gateData }, gained { 53, 1, &modData, &gateData };
    } rig;

    auto& [undoManager, modData, gateData, bus, audio, plain, gained] = rig;
    juce::ignoreUnused (undoManager);
    bus.clear();
    audio.clear();

    for (auto* engine : { &plain, &gained })
    {
        engine->setModulationBus (juce::dsp::AudioBlock<float> (bus));
        engine->prepare ({ 48000.0, 512, 2 });
    }

    for (const char* unit : { "M_J0_", "M_J1_" })
    {
        const juce::String prefix (unit);
        modData.setMathParameter (prefix + "c0", 1.0f);
        modData.setMathParameter (prefix + "d0", 2.0f);
        modData.setMathParameter (prefix + "e0", 3.0f);
        modData.setMathParameter (prefix + "f0", 0.0f);
        modData.setMathParameter (prefix + "g0", 2.0f);
        modData.setMathParameter (prefix + "i0", 0.9f);
        modData.setMathParameter (prefix + "j0", 0.8f);
        modData.setMathParameter (prefix + "k0", 1.0f);
    }

    gateData.ctrlSeqPower = true;
    modData.setMathParameter ("M_J1_00", 2.0f);

    auto noise = KernelSignals::noise (4 * 512, 41, -1.6f, 1.6f);
    for (size_t i = 0; i < noise.size(); i += 5)
        noise[i] = (i / 5) % 2 == 0 ? 0.0f : -0.0f;

    const float levels[] { 0.8f, 0.3f, 1.0e-30f, 0.0f, -0.0f, 1.0f, 1.5f };
    const float smoothings[] { 0.0f, 0.2f };
    const bool gates[] { true, false };
    const int lengths[] { 1, 37, 64, 203 };
    int block = 0;

    for (float smoothing : smoothings)
        for (bool open : gates)
            for (float level : levels)
            {
                modData.setMathParameter ("M_J0_h0", smoothing);
                modData.setMathParameter ("M_J1_h0", smoothing);
                modData.setMathParameter ("M_J1_l0", level);

                GateCtrlSeqData::LaneStates lanes {};
                lanes[1] = { -1, open };
                gateData.setLaneStates (lanes);

                // The first blocks let the gate settle where the lane leaves it.
                for (int settling = 0; settling < 14; ++settling, ++block)
                {
                    const int n = lengths[block % 4];
                    for (int c = 0; c < 3; ++c)
                        std::copy_n (noise.data() + (block * 7 + c * 131) % 1700, n, bus.getWritePointer (c));

                    auto audioBlock = juce::dsp::AudioBlock<float> (audio).getSubBlock (0, (size_t) n);
                    const juce::dsp::ProcessContextReplacing<float> context (audioBlock);
                    plain.process (context);
                    gained.process (context);

                    if (settling < 10)
                        continue;

                    ASSERT_FALSE (gained.getGateRamp().isSmoothing());
                    const float gate = open ? 1.0f : 0.0f;

                    for (int i = 0; i < n; ++i)
                    {
                        float expected = bus.getSample (52, i);
                        if (level < 1.0f)
                            expected *= juce::jmax (level, 0.0f);
                        expected *= gate;

                        ASSERT_EQ (bitsOf (bus.getSample (53, i)), bitsOf (expected))
                            << "smoothing " << smoothing << ", gate " << open << ", level " << level << ", sample "
                            << i << " of " << n << ": " << bus.getSample (53, i) << " for " << expected;
                    }
                }
            }
}
