#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/LinearDelay.h"
#include "dsp/common/ShapeTables.h"
#include "dsp/modulation/KwEnvfEngine.h"
#include "tests/dsp/modulation/ModRackRig.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <gtest/gtest.h>

TEST (KwEnvfEngineInputs, EachInputReachesTheDetectorAsItsMonoSignalDelayedOrNot)
{
    // The unit's envelope, block by block, against the detector run by hand on the
    // mono signal each input gives: two main channels folded, one main channel as it is, the
    // side chain as it is, silence past the end of a side-chain view shorter than the block
    // (whose buffer goes on with noise there) and silence without a side-chain block; each
    // with the delay off and on, in blocks of odd lengths.
    enum class Source { stereo, mono, side, shortSide, noSide };

    struct Row
    {
        const char* name;
        Source source;
        float delay;
    };

    const Row rows[] {
        { "stereo", Source::stereo, 0.0f },           { "stereo, delayed", Source::stereo, 0.01f },
        { "mono", Source::mono, 0.0f },               { "mono, delayed", Source::mono, 0.01f },
        { "side chain", Source::side, 0.0f },         { "side chain, delayed", Source::side, 0.0123f },
        { "short side chain", Source::shortSide, 0.0f }, { "short side chain, delayed", Source::shortSide, 0.01f },
        { "no side chain", Source::noSide, 0.0f },
    };
    const int blocks[] { 61, 1, 64, 37, 2, 64 };
    constexpr double rate = 48000.0;

    juce::SharedResourcePointer<ShapeTables> tables;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const bool followsSide = row.source == Source::side || row.source == Source::shortSide || row.source == Source::noSide;
        ModRackRig rig (rate, 64);
        rig.setRack ({ 12 });
        rig.modData.setEnvfParameter ("M_C0_c0", followsSide ? 1.0f : 0.0f);
        rig.modData.setEnvfParameter ("M_C0_g0", row.delay);

        // A silent block first: the delay set in it applies from the next block on.
        juce::AudioBuffer<float> side (1, 64);
        side.clear();
        rig.gateData.sideChainBlock = juce::dsp::AudioBlock<float> (side);
        rig.audio.clear();
        rig.run (64);

        EnvelopeFollower follower;
        follower.prepare ({ rate, 64, 1 });
        follower.setAttack (tables->tables[3].processSample (1.0e-7f)); // rise 0, clamped as the unit does
        follower.setRelease (tables->tables[4].processSample (0.3f));
        follower.setInputGainDb (0.0f);
        RmsDetector detector { 1.0f - std::exp (-1.0f / 1000.0f), 0.0f };
        LinearDelay delay;
        delay.prepare (static_cast<int> (rate) + 1);
        delay.setDelay (static_cast<float> (row.delay * rate));

        for (int b = 0; b < 30; ++b)
        {
            const int n = blocks[b % 6];
            const auto left = KernelSignals::noise (n, 3 * b + 1, -1.0f, 1.0f);
            const auto right = KernelSignals::noise (n, 3 * b + 2, -0.5f, 0.5f);
            const auto sideSignal = KernelSignals::noise (64, 3 * b + 3, -0.8f, 0.8f);
            const int sideLength = row.source == Source::shortSide ? n / 2 : n;
            std::vector<float> mono (static_cast<size_t> (n), 0.0f);

            for (int i = 0; i < n; ++i)
            {
                rig.audio.setSample (0, i, left[(size_t) i]);
                rig.audio.setSample (1, i, right[(size_t) i]);
                if (row.source == Source::stereo)
                    mono[(size_t) i] = (left[(size_t) i] + right[(size_t) i]) * 0.707f;
                else if (row.source == Source::mono)
                    mono[(size_t) i] = left[(size_t) i];
                else if (row.source != Source::noSide && i < sideLength)
                    mono[(size_t) i] = sideSignal[(size_t) i];
            }

            std::copy (sideSignal.begin(), sideSignal.end(), side.getWritePointer (0));
            rig.gateData.sideChainBlock = row.source == Source::noSide
                                              ? juce::dsp::AudioBlock<float>()
                                              : juce::dsp::AudioBlock<float> (side).getSubBlock (0, (size_t) sideLength);

            auto block = juce::dsp::AudioBlock<float> (rig.audio)
                             .getSubsetChannelBlock (0, row.source == Source::mono ? 1 : 2)
                             .getSubBlock (0, (size_t) n);
            rig.host.process (juce::dsp::ProcessContextReplacing<float> (block));

            if (row.delay > 0.0f)
                delay.process (mono.data(), n);
            follower.processRms (detector, mono.data(), mono.data(), n);

            const std::vector<float> actual (rig.channel (12), rig.channel (12) + n);
            ASSERT_EQ (mono, actual) << "block " << b;
        }
    }
}
