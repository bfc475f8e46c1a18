/*
 * Feeds the dual-filter engine sines, an impulse and extreme settings, and compares what comes out
 * with known responses. The tests write settings into the rig's shared filterData, run blocks and
 * then read gain, samples or allocations, so a setting has to be written before the blocks meant
 * to show it. Where two runs should amount to the same computation, samples are compared exactly;
 * filter curves are judged in decibels with a margin.
 */
#include "dsp/filter/Filter_DualEngine.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FilterEngineRig.h"

#include <gtest/gtest.h>

namespace
{
using DualRig = FilterEngineRig<Filter_DualEngine>;

// Cutoff position of 500 Hz on the 20 Hz .. 22 kHz map; running 2x oversampled with
// host-rate coefficients, the filters act at 1 kHz.
const float cutoffAtOneKilohertz = static_cast<float> (std::log (25.0) / std::log (1100.0));

// Small-signal gain of a drive stage at drive 0, in dB: its gains compensate for level only
// approximately (0.3256 x 3.1565).
const float driveZeroDecibels = SignalTools::decibels (0.3256f * 3.1565f);

void setFilter (FilterEngineData::DualFilter& filter, bool enabled, int kind, float cutoff)
{
    filter.enabled = enabled;
    filter.kind = kind;
    filter.cutoff.base = cutoff;
}
} // namespace

TEST (Filter_DualEngine, LatencyIsWhereAnImpulsePeaks)
{
    EngineRig rig;
    Filter_DualEngine engine (&rig.filterData, &rig.modData, &rig.fxData, &rig.gateData);
    // Known before the first prepare, which keeps it.
    const int latency = engine.getLatencySamples();
    EXPECT_GT (latency, 0);

    // With both filters off nothing but the oversampling delays the impulse, so its peak can be
    // compared directly with the reported latency.
    for (auto& filter : rig.filterData.dual.filters)
        setFilter (filter, false, 0, 0.0f); // only the oversampler

    engine.setModulationBus (rig.busView());
    engine.prepare (rig.spec);
    EXPECT_EQ (engine.getLatencySamples(), latency);

    juce::AudioBuffer<float> impulse (2, 64);
    SignalTools::fillImpulse (impulse);
    juce::dsp::AudioBlock<float> block (impulse);
    engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_EQ (SignalTools::peakIndex (impulse, 0), latency);
}

TEST (Filter_DualEngine, SeriesWithBothFiltersOffOnlyResamples)
{
    DualRig rig;
    auto& dual = rig.filterData.dual;
    setFilter (dual.filters[0], false, 0, 0.0f); // closed: would silence the sine if it ran
    setFilter (dual.filters[1], false, 1, 0.0f);

    // Two channels, one 2x stage, polyphase IIR half-bands, neither maximum quality nor integer
    // latency. Samples are compared exactly, so these settings must match the engine's. It lives
    // outside the loop because its filters carry state from block to block.
    juce::dsp::Oversampling<float> reference (2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
    reference.initProcessing (512);

    for (int b = 0; b < 4; ++b)
    {
        juce::AudioBuffer<float> expected (2, 512);
        // Working on a copy leaves rig.phase where it was, so the engine starts at the same point
        // of the sine.
        double phase = rig.phase; // the sine the engine gets next
        SignalTools::fillSine (expected, 3000.0, 48000.0, 0.5f, phase);
        juce::dsp::AudioBlock<float> expectedBlock (expected);
        reference.processSamplesUp (expectedBlock);
        reference.processSamplesDown (expectedBlock);

        const auto& output = rig.run (3000.0, 1);
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (output.getSample (1, i), expected.getSample (1, i)) << b << " " << i;
    }
}

TEST (Filter_DualEngine, SeriesAndParallelRouting)
{
    // A closed low-pass takes a 10 kHz sine away; a disabled filter passes its input.
    constexpr float silent = -100.0f;
    // Position 0 is 20 Hz, which acts at 40 Hz under 2x oversampling. A 10 kHz sine lies about
    // eight octaves above that, so a 12 dB per octave low-pass takes off about 96 dB, well past
    // the -60 dB limit. In parallel, one closed filter leaves half the input: 20 log10 (0.5) =
    // -6.02 dB.
    struct Case { int routing; bool on1; float cutoff1; bool on2; float cutoff2; float decibels; };
    const Case cases[] {
        { 0, true, 0.0f, true, 1.0f, silent },
        { 0, false, 0.0f, true, 0.0f, silent },
        { 0, false, 0.0f, false, 0.0f, 0.0f },
        { 1, true, 0.0f, false, 0.0f, -6.02f }, // (filter 1 + unfiltered input) / 2
        { 1, false, 0.0f, true, 0.0f, -6.02f },
        { 1, false, 0.0f, false, 0.0f, 0.0f },
        { 1, true, 0.0f, true, 0.0f, silent },
        { 5, true, 0.0f, true, 0.0f, 0.0f },    // an unknown routing filters nothing
    };

    for (const auto& c : cases)
    {
        DualRig rig (48000.0, 4800);
        auto& dual = rig.filterData.dual;
        dual.routing = c.routing;
        setFilter (dual.filters[0], c.on1, 0, c.cutoff1);
        setFilter (dual.filters[1], c.on2, 0, c.cutoff2);

        const float gain = rig.gainDecibels (10000.0, 10, 0, 0.1f);
        if (c.decibels == silent)
            EXPECT_LT (gain, -60.0f) << c.routing << " " << c.on1 << c.on2;
        else
            EXPECT_NEAR (gain, c.decibels, 0.05f) << c.routing << " " << c.on1 << c.on2;
    }
}

TEST (Filter_DualEngine, FilterKindsAndLadderModesShapeTheResponse)
{
    // 100 Hz and 10 kHz lie a decade, about 3.3 octaves, either side of the 1 kHz cutoff. Over
    // that distance 24 dB per octave gives about 80 dB and 12 dB per octave about 40, so the
    // limits of 60 and 30 leave a margin.
    enum Shape { lowPass, highPass, bandPass };
    struct Case { int kind; int ladderMode; float morph; Shape shape; float slope; };
    const Case cases[] {
        { 1, 0, 0.0f, lowPass, 60.0f },  // 24 dB per octave
        { 1, 2, 0.0f, highPass, 60.0f },
        { 1, 1, 0.0f, bandPass, 25.0f },
        { 1, 9, 0.0f, lowPass, 60.0f },  // a mode only a damaged state holds: low-pass
        { 1, -2, 0.0f, lowPass, 60.0f },
        { 0, 1, 0.0f, lowPass, 30.0f },  // 12 dB per octave; the ladder mode is not read
        { 0, 0, 1.0f, highPass, 30.0f },
    };

    for (const auto& c : cases)
    {
        // At 48 kHz 4800 samples last 0.1 s, which holds whole periods of all three test tones:
        // 10, 100 and 1000.
        DualRig rig (48000.0, 4800);
        auto& dual = rig.filterData.dual;
        setFilter (dual.filters[0], true, c.kind, cutoffAtOneKilohertz);
        dual.filters[0].ladderMode = c.ladderMode;
        dual.filters[0].morph.base = c.morph;
        dual.filters[1].enabled = false;

        const float low = rig.gainDecibels (100.0, 10, 0, 0.1f);
        const float centre = rig.gainDecibels (1000.0, 10, 0, 0.1f);
        const float high = rig.gainDecibels (10000.0, 10, 0, 0.1f);
        const auto what = "kind " + std::to_string (c.kind) + " mode " + std::to_string (c.ladderMode);

        switch (c.shape)
        {
            // The passband level is checked along with the slope, since a curve of the right shape
            // could still be too loud or too quiet.
            case lowPass:  EXPECT_GT (low - high, c.slope) << what; EXPECT_NEAR (low, 0.0f, 1.5f) << what; break;
            case highPass: EXPECT_GT (high - low, c.slope) << what; EXPECT_NEAR (high, 0.0f, 1.5f) << what; break;
            case bandPass: EXPECT_GT (centre - low, c.slope) << what; EXPECT_GT (centre - high, c.slope) << what; break;
        }
    }
}

TEST (Filter_DualEngine, OctaveOffsetMovesTheRightChannel)
{
    // Low-passes at 1 kHz measured at 4 kHz: one octave higher lets 12 or 24 dB more through.
    struct Case { int kind; float offset; float rightMinusLeftAtLeast, rightMinusLeftAtMost; };
    // An offset of 0.5 is neutral, and limits of 0 and 0 demand equal levels in both channels. At
    // offset 1 the right cutoff is 2 kHz, so 4 kHz is one octave above it but two above the left
    // one.
    const Case cases[] { { 1, 0.5f, 0.0f, 0.0f }, { 1, 1.0f, 15.0f, 30.0f }, { 1, 0.0f, -30.0f, -15.0f },
                         { 0, 0.5f, 0.0f, 0.0f }, { 0, 1.0f, 8.0f, 16.0f }, { 0, 0.0f, -16.0f, -8.0f } };

    for (const auto& c : cases)
    {
        DualRig rig (48000.0, 4800);
        auto& dual = rig.filterData.dual;
        setFilter (dual.filters[0], true, c.kind, cutoffAtOneKilohertz);
        dual.filters[1].enabled = false;
        dual.octaveOffset.base = c.offset;

        rig.run (4000.0, 10, 0.1f);
        const float difference = SignalTools::decibels (SignalTools::rms (rig.output, 1) / SignalTools::rms (rig.output, 0));
        EXPECT_GE (difference, c.rightMinusLeftAtLeast) << c.kind << " " << c.offset;
        EXPECT_LE (difference, c.rightMinusLeftAtMost) << c.kind << " " << c.offset;
    }
}

TEST (Filter_DualEngine, ShiftMovesBothCutoffsByTheWholeRange)
{
    // Pairs of (cutoff, shift) that must sound alike: 0.5 shifts nothing, 1 and 0 a whole range.
    struct Setting { float cutoff, shift; };
    // 0.2 raised by a whole range would be 1.2 and has to stop at 1.0, like an unshifted 1.0; 1.0
    // lowered by a whole range ends at 0.0.
    const std::pair<Setting, Setting> alike[] { { { 0.2f, 1.0f }, { 1.0f, 0.5f } },
                                                { { 1.0f, 0.0f }, { 0.0f, 0.5f } } };

    const auto runWith = [] (Setting s)
    {
        auto rig = std::make_unique<DualRig> (48000.0, 512);
        auto& dual = rig->filterData.dual;
        for (auto& filter : dual.filters)
            setFilter (filter, true, 1, s.cutoff);
        // With one filter of each kind, the comparison fails if either of them misses the shift.
        dual.filters[1].kind = 0;
        dual.shift.base = s.shift;
        rig->run (2000.0, 10);
        return juce::AudioBuffer<float> (rig->output);
    };

    for (const auto& [a, b] : alike)
    {
        const auto first = runWith (a), second = runWith (b);
        for (int i = 0; i < first.getNumSamples(); ++i)
            ASSERT_EQ (first.getSample (0, i), second.getSample (0, i)) << a.cutoff << " " << a.shift << " " << i;
    }

    // The pairs above reach only the ends of the range; this shows that a small shift from the
    // middle changes the sound too.
    const auto unshifted = runWith ({ 0.5f, 0.5f }), shifted = runWith ({ 0.5f, 0.6f });
    EXPECT_GT (std::abs (SignalTools::rms (shifted, 0) - SignalTools::rms (unshifted, 0)), 1.0e-3f);
}

TEST (Filter_DualEngine, ChannelsBeyondTwoPassUnchanged)
{
    // Both kinds, resonance, drive, an octave offset and parallel routing are all in use, so
    // processing applied to the further channels would show.
    expectChannelsBeyondTwoPassUnchanged<Filter_DualEngine> ([] (auto& rig)
    {
        auto& dual = rig.filterData.dual;
        setFilter (dual.filters[0], true, 1, 0.4f);
        setFilter (dual.filters[1], true, 0, 0.6f);
        dual.filters[0].reso.base = 0.8f;
        dual.filters[1].drive.base = 0.7f;
        dual.octaveOffset.base = 0.8f;
        dual.routing = 1;
    });
}

TEST (Filter_DualEngine, AnEmptyBlockChangesNothing)
{
    DualRig withEmpty, without;
    // Both rigs get the same settings and blocks. Three blocks run first so that the filters hold
    // state which an empty block could disturb.
    for (auto* rig : { &withEmpty, &without })
    {
        setFilter (rig->filterData.dual.filters[0], true, 1, 0.3f);
        rig->modulate (rig->filterData.dual.filters[0].cutoff, 2, 1.0f, 0.6f);
        rig->run (800.0, 3);
    }

    withEmpty.runEmptyBlock();

    for (int b = 0; b < 3; ++b)
    {
        const auto& a = withEmpty.run (800.0, 1);
        const auto& expected = without.run (800.0, 1);
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample (1, i), expected.getSample (1, i)) << b << " " << i;
    }
}

TEST (Filter_DualEngine, ExtremeSettingsStayFiniteAtEveryRateWithoutAllocating)
{
    // The top cutoff is 22 kHz, while half of 22050 Hz is only 11025 Hz, so the low rates also
    // cover cutoffs the rate cannot carry.
    for (double sampleRate : { 22050.0, 32000.0, 40000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
        for (float top : { 0.0f, 1.0f })
            for (float amplitude : { 0.0f, 4.0f, 1.0e4f })
            {
                DualRig rig (sampleRate, 256);
                auto& dual = rig.filterData.dual;
                for (auto& filter : dual.filters)
                    for (auto* param : { &filter.cutoff, &filter.reso, &filter.morph, &filter.drive })
                        param->base = top;
                for (auto* param : { &dual.octaveOffset, &dual.smoothing, &dual.shift })
                    param->base = top;
                rig.modulate (dual.filters[1].cutoff, 4, 1.0f, top > 0.5f ? 1.0f : -1.0f);
                rig.run (sampleRate * 0.45, 1, amplitude);

                // One block has already run, so the count covers steady processing and the changes
                // made in the loop, not the start.
                AllocationCounter counter;

                // Kinds, ladder modes and routings, some only a damaged state holds, change while it runs.
                for (int step = 0; step < 12; ++step)
                {
                    // Kind runs 0, 1, 7, 1, 0, 7 and the ladder mode below -1, 0, 1, 2. All the
                    // patterns repeat after 2, 3, 4 or 6 steps, so twelve steps complete their
                    // combined cycle.
                    dual.filters[0].kind = step % 3 == 2 ? 7 : step % 2;
                    dual.filters[1].kind = 1 - step % 2;
                    dual.filters[0].ladderMode = step % 4 - 1;
                    dual.filters[1].ladderMode = step % 3;
                    dual.routing = step % 3 == 2 ? -4 : step % 2;
                    rig.run (step % 2 == 0 ? sampleRate * 0.45 : 3000.0, 10, amplitude);
                    ASSERT_TRUE (SignalTools::allFinite (rig.output)) << sampleRate << " Hz, top " << top << " step " << step;
                }

                ASSERT_EQ (counter.count(), 0u) << sampleRate << " Hz";
                // The loop ends on step 11, which sets routing -4. Like routing 5 in the routing
                // test, it should pass the input unfiltered, so a non-zero input must leave some
                // level.
                if (amplitude > 0.0f)
                {
                    EXPECT_GT (SignalTools::rms (rig.output, 0), 0.0f) << sampleRate << " Hz, top " << top;
                }
            }
}
