#include "tests/support/AllocationCounter.h"
#include "tests/support/ProcessorFixture.h"
#include "tests/support/SignalTools.h"

#include <complex>

namespace
{
/** The processor as a host drives it: settings change on the message thread between blocks,
    and the rack timer ticks there too. The fixture has prepared it; no block has run. */
class RealTimeProcessor : public ProcessorFixture
{
protected:
    void tick() { processor->timerCallback (KWCorvelAudioProcessor::rackTimerId); }

    /** Runs sine blocks; returns the largest step between neighbouring output samples of the
        first channel (the step into each block counts too). */
    float largestStep (int blocks)
    {
        float largest = 0.0f;
        for (int b = 0; b < blocks; ++b)
        {
            SignalTools::fillSine (buffer, 1000.0, sampleRate, 0.5f, phase);
            processBlock (buffer);

            for (int i = 0; i < blockSize; ++i)
            {
                largest = juce::jmax (largest, std::abs (buffer.getSample (0, i) - lastOutput));
                lastOutput = buffer.getSample (0, i);
            }
        }
        return largest;
    }

    /** The output's first channel for an impulse after the settings have settled in silence. */
    juce::AudioBuffer<float> impulseResponse()
    {
        for (int b = 0; b < 10; ++b)
        {
            buffer.clear();
            processBlock (buffer);
        }

        SignalTools::fillImpulse (buffer);
        processBlock (buffer);
        return buffer;
    }

    juce::AudioBuffer<float> buffer { 3, 512 };
    float lastOutput = 0.0f;
};

float responseDecibels (const juce::AudioBuffer<float>& response, double frequency, double sampleRate)
{
    std::complex<double> sum;
    for (int i = 0; i < response.getNumSamples(); ++i)
        sum += static_cast<double> (response.getSample (0, i))
               * std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency * i / sampleRate);
    return SignalTools::decibels (static_cast<float> (std::abs (sum)));
}
} // namespace

TEST_F (RealTimeProcessor, NoBlockProcessedOrBypassedAllocatesWhileTypesRacksAndPowersChange)
{
    // LFO 0 moves the cutoff, so the filter engines read the bus the rack writes.
    processor->filtermain.setProperty ("A1_a1", 1, nullptr);
    processor->filtermain.setProperty ("A1_a2", 0.3, nullptr);
    playHead.setPlaying (true, 0.0, 120.0);

    // One unit of each of the ten kinds: LFO, random, envelope follower, XY pad, step
    // sequencer, shaper, 2-D LFO, macro, gate sequencer, math.
    const juce::String allKinds = "MOD:10 90 130 170 250 290 330 410 490 530";
    auto& mod = processor->modmain;
    auto& fx = processor->fxmain;

    struct Step { const char* what; std::function<void()> change; };
    const Step steps[] {
        { "all ten kinds join", [&] { mod.setProperty ("M_Z0_b0", allKinds, nullptr); } },
        { "type 1", [&] { setHostParameter ("A0_e0", 1.0f); } },
        { "reorder", [&] { mod.setProperty ("M_Z0_b0", "MOD:530 490 410 330 290 250 170 130 90 10", nullptr); } },
        { "type 2", [&] { setHostParameter ("A0_e0", 2.0f); } },
        { "five leave", [&] { mod.setProperty ("M_Z0_b0", "MOD:530 410 290 170 90", nullptr); } },
        { "type 3", [&] { setHostParameter ("A0_e0", 3.0f); } },
        { "modulation rack off", [&] { mod.setProperty ("M_Z0_a0", 0.0, nullptr); } },
        { "type 4", [&] { setHostParameter ("A0_e0", 4.0f); } },
        { "effect rack off", [&] { fx.setProperty ("F_Z0_a0", 0.0, nullptr); } },
        { "type 5", [&] { setHostParameter ("A0_e0", 5.0f); } },
        { "both racks on", [&] { mod.setProperty ("M_Z0_a0", 1.0, nullptr); fx.setProperty ("F_Z0_a0", 1.0, nullptr); } },
        { "all rejoin, more added", [&] { mod.setProperty ("M_Z0_b0", "MOD:20 " + allKinds.substring (4) + " 180 340 420", nullptr); } },
        { "type 0", [&] { setHostParameter ("A0_e0", 0.0f); } },
        { "filter leaves the effect rack", [&] { fx.setProperty ("F_Z0_b0", "FX:", nullptr); } },
        { "filter returns", [&] { fx.setProperty ("F_Z0_b0", "FX:10", nullptr); } },
        { "type 3 and every unit leaves", [&] { setHostParameter ("A0_e0", 3.0f); mod.setProperty ("M_Z0_b0", "", nullptr); } },
        { "all ten kinds again", [&] { mod.setProperty ("M_Z0_b0", allKinds, nullptr); } },
    };

    int block = 0;
    for (const auto& step : steps)
    {
        step.change();

        for (int b = 0; b < 6; ++b, ++block) // past every ramp and crossfade
        {
            // Two processed blocks, then two bypassed: every step meets both, the host's switch
            // comes in the middle of each, and every other change meets a bypassed block first.
            const bool bypassed = block % 4 >= 2;
            SignalTools::fillSine (buffer, 1000.0, sampleRate, 0.5f, phase);
            AllocationCounter allocations;
            processBlock (buffer, bypassed);
            ASSERT_EQ (allocations.count(), 0u) << step.what << ", block " << block << (bypassed ? " (bypassed)" : "");
        }

        ASSERT_TRUE (SignalTools::allFinite (buffer)) << step.what;
        tick(); // frees what the racks let go of
    }

    EXPECT_EQ (processor->getMainEngine().getModHost().getNumEngines(), 10);
    EXPECT_EQ (processor->getMainEngine().getModHost().releaseRetiredEngines(), 0);
}

TEST_F (RealTimeProcessor, ReportedLatencyIsWhereTheOutputShowsTheInputWhateverTheType)
{
    // Reported by prepareToPlay, before any block.
    const int latency = processor->getLatencySamples();
    ASSERT_GT (latency, 0);

    // The default patch: the state-variable filter wide open, at full and half mix. At half
    // mix the dry path meets the filtered one in time: no comb up to 20 kHz.
    for (float mix : { 1.0f, 0.5f })
    {
        setHostParameter ("A0_f0", mix);
        const auto response = impulseResponse();
        EXPECT_EQ (SignalTools::peakIndex (response, 0), latency) << mix;

        const float low = responseDecibels (response, 100.0, sampleRate);
        for (double frequency : { 1000.0, 5000.0, 10000.0, 15000.0, 18000.0, 20000.0 })
            EXPECT_NEAR (responseDecibels (response, frequency, sampleRate), low, 1.5f) << mix << ", " << frequency << " Hz";
    }

    for (float type : { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 0.0f })
    {
        setHostParameter ("A0_e0", type);
        largestStep (3);
        tick();
        EXPECT_EQ (processor->getLatencySamples(), latency) << type;
    }
}

TEST_F (RealTimeProcessor, EffectRackOffGivesTheInputDelayedByTheReportedLatency)
{
    const int latency = processor->getLatencySamples();
    ASSERT_GT (latency, 0);
    processor->fxmain.setProperty ("F_Z0_a0", 0.0, nullptr);

    juce::Random random (7);
    std::vector<float> input;
    for (int b = 0; b < 10; ++b) // 0.05 s of ramp, then two blocks measured
    {
        for (int i = 0; i < blockSize; ++i)
        {
            input.push_back (random.nextFloat() * 2.0f - 1.0f);
            buffer.setSample (0, i, input.back());
            buffer.setSample (1, i, input.back());
            buffer.setSample (2, i, 0.0f);
        }

        processBlock (buffer);

        if (b >= 8)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    ASSERT_EQ (buffer.getSample (channel, i), input[input.size() - (size_t) (blockSize - i + latency)])
                        << "block " << b << ", sample " << i;
        }
    }
}

TEST_F (RealTimeProcessor, TypeSwitchUnderASteadySineStepsNoFurtherThanTheSteadySignals)
{
    // The largest step between samples in the block of the switch, which holds the whole
    // 10 ms crossfade, stays within a small margin of the larger of the two engines' own
    // steady steps (a hard cut goes up to 7x).
    largestStep (60);
    float before = largestStep (10);

    for (int type : { 1, 2, 3, 4, 5, 0, 4, 2, 5, 3, 0 })
    {
        setHostParameter ("A0_e0", static_cast<float> (type));
        const float during = largestStep (1);
        largestStep (60); // the new engine settles
        const float after = largestStep (10);

        EXPECT_LE (during, 1.1f * juce::jmax (before, after)) << "to type " << type << ": " << during << " against " << before << " and " << after;
        before = after;
    }
}
