#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/LinearDelay.h"
#include "dsp/common/ShapeTables.h"
#include "dsp/modulation/KwEnvfEngine.h"
#include "tests/dsp/modulation/ModRackRig.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

TEST (KwEnvfEngineWholeDelay, ReadsTheLineAsTheInterpolationWouldOverAnyInput)
{
    // A delay of whole samples (130 and 129 at 48 kHz), where the interpolation's fraction is
    // 0. The unit's envelope, bit for bit, against the detector run by hand over the
    // interpolating delay, with its start from silence on a value that is not
    // a finite number: over noise with runs of signed zeros, an infinity, a NaN, a pair of
    // levels whose difference overflows, and an infinity the interpolation reads only as an
    // older neighbour because the delay shrinks by a sample just before it would be read.
    constexpr double rate = 48000.0;
    constexpr int n = 64;
    const float inf = std::numeric_limits<float>::infinity();
    juce::SharedResourcePointer<ShapeTables> tables;

    ModRackRig rig (rate, n);
    rig.setRack ({ 12 });
    rig.modData.setEnvfParameter ("M_C0_g0", 130.0f / 48000.0f);
    rig.audio.clear();
    rig.run (n); // the delay set in this block applies from the next one

    EnvelopeFollower follower;
    follower.prepare ({ rate, n, 1 });
    follower.setAttack (tables->tables[3].processSample (1.0e-7f));
    follower.setRelease (tables->tables[4].processSample (0.3f));
    follower.setInputGainDb (0.0f);
    RmsDetector detector { 1.0f - std::exp (-1.0f / 1000.0f), 0.0f };
    LinearDelay delay;
    delay.prepare (static_cast<int> (rate) + 1);
    delay.setDelay (130.0f);

    constexpr int blocks = 60;
    std::vector<float> signal (static_cast<size_t> (blocks * n));
    const auto noise = KernelSignals::noise (static_cast<int> (signal.size()), 7, -1.0f, 1.0f);
    std::copy (noise.begin(), noise.end(), signal.begin());

    // Block b's sample i is signal[b n + i]; it reaches the detector 130 samples on.
    for (int i = 64; i < 200; i += 3)
        signal[(size_t) i] = (i % 2 == 0) ? -0.0f : 0.0f;
    signal[700] = inf;
    signal[1700] = std::numeric_limits<float>::quiet_NaN();
    signal[2100] = 3.0e38f;
    signal[2101] = -3.0e38f;
    // From block 40 on the delay is 129: block 40 starts at 2560, whose first older
    // neighbour is 2560 - 130, the sample 130 would have read next.
    constexpr int shrinksAt = 40;
    signal[(size_t) (shrinksAt * n - 130)] = inf;

    int restarts = 0;

    for (int b = 0; b < blocks; ++b)
    {
        if (b == shrinksAt - 1)
            rig.modData.setEnvfParameter ("M_C0_g0", 129.0f / 48000.0f);

        std::vector<float> expected (signal.begin() + b * n, signal.begin() + (b + 1) * n);
        std::copy (expected.begin(), expected.end(), rig.audio.getWritePointer (0));
        auto block = juce::dsp::AudioBlock<float> (rig.audio).getSubsetChannelBlock (0, 1).getSubBlock (0, (size_t) n);
        rig.host.process (juce::dsp::ProcessContextReplacing<float> (block));

        delay.process (expected.data(), n);
        follower.processRms (detector, expected.data(), expected.data(), n);

        if (! std::isfinite (detector.mean) || ! std::isfinite (follower.getEnvelope()))
        {
            ++restarts;
            detector.mean = 0.0f;
            follower.reset();
            delay.reset();
            std::fill (expected.begin(), expected.end(), 0.0f);
        }

        if (b == shrinksAt - 1)
            delay.setDelay (129.0f);

        const float* actual = rig.channel (12);
        ASSERT_EQ (std::memcmp (expected.data(), actual, sizeof (float) * (size_t) n), 0) << "block " << b;
    }

    // Each hostile value started the detector again: none slipped past.
    EXPECT_EQ (restarts, 4);
}
