#include "dsp/filter/Filter_ResoEngine.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FilterEngineRig.h"

#include <gtest/gtest.h>

namespace
{
using ResoRig = FilterEngineRig<Filter_ResoEngine>;

// Sum of the three bands at a shared centre with a spread of 0: 0.707 Q each.
float centreGainDecibels (float q) { return SignalTools::decibels (3.0f * 0.707f * q); }

// Band Q of a resonance r: (3r^2 - 2r^3) x 11.293 + 0.707.
float bandQ (float r) { return (3.0f * r * r - 2.0f * r * r * r) * 11.293f + 0.707f; }

// LFO depth of the "Depth" knob at 0.75: 0.9 x (3 x 0.5^2.3 - 2 x 0.5^3.3).
const float depthAtThreeQuarters = 0.9f * (3.0f * std::pow (0.5f, 2.3f) - 2.0f * std::pow (0.5f, 3.3f));

void setRange (FilterEngineData& data, float low, float high)
{
    data.setParameter ("A2_x0", 1.0f);
    data.setParameter ("A2_w0", low);
    data.setParameter ("A2_x0", high);
}

void setAllBands (FilterEngineData::ResoSection& p, float position)
{
    p.bp1.base = position;
    p.bp2 = position;
    p.bp3 = position;
}

/** The LFOs move the bands by a ramp wave at 20 Hz (LFO2 26 Hz) around 0.3, depth 0.75. */
void setMovingBands (FilterEngineData::ResoSection& p, int mode, bool bipolar)
{
    setAllBands (p, 0.3f);
    p.wave = 2;
    p.freeRate.base = 1.0f;
    p.depth.base = 0.75f;
    p.mode = mode;
    p.bipolar = bipolar;
}

std::array<float, 3> shownPositions (const FilterEngineData::ResoSection& p)
{
    return { p.displayBp1.load(), p.displayBp2.load(), p.displayBp3.load() };
}
} // namespace

TEST (Filter_ResoEngine, BandsPeakAtTheirPositionInTheRangeWithTheirQ)
{
    struct Case { double sampleRate; float low, high, position, reso; double frequency; };
    const Case cases[] {
        { 48000.0, 0.0f, 1.0f, 0.5f, 0.0f, 1000.0 },   // 50 x 400^0.5
        { 48000.0, 0.0f, 1.0f, 0.5f, 1.0f, 1000.0 },
        { 48000.0, 0.0f, 1.0f, 0.25f, 0.5f, 50.0 * std::pow (400.0, 0.25) },
        { 48000.0, 0.5f, 0.5f, 0.9f, 0.5f, 1000.0 },   // a range of one frequency
        { 44100.0, 0.0f, 1.0f, 0.0f, 0.5f, 50.0 },     // the range spans 50..20000 Hz from 44.1 kHz on
        { 44100.0, 0.0f, 1.0f, 1.0f, 0.5f, 20000.0 },
        { 96000.0, 0.0f, 1.0f, 1.0f, 0.5f, 20000.0 },
        { 22050.0, 0.0f, 1.0f, 0.5f, 0.5f, 50.0 * std::sqrt (11025.0 / 50.0) }, // up to fs / 2 below 40 kHz
    };

    for (const auto& c : cases)
    {
        // Blocks of a tenth of a second hold whole periods of every frequency above.
        ResoRig rig (c.sampleRate, static_cast<int> (c.sampleRate / 10.0));
        auto& p = rig.filterData.reso;
        setRange (rig.filterData, c.low, c.high);
        setAllBands (p, c.position);
        p.spread.base = 0.0f;
        p.reso.base = c.reso;
        p.drivePos = 2; // no drive stage, whose gain at drive 0 is not quite 1

        const float expected = centreGainDecibels (bandQ (juce::jmax (c.reso, 1.0e-6f)));
        EXPECT_NEAR (rig.gainDecibels (c.frequency, 10), expected, 0.1f) << c.sampleRate << " Hz, position " << c.position;
        EXPECT_LT (rig.gainDecibels (c.frequency * 0.5, 10), expected - 2.0f) << c.sampleRate << " " << c.position;
    }
}

TEST (Filter_ResoEngine, BandsAtTheTopOfTheRangeStayBelowNyquistAtLowRates)
{
    // Below 40 kHz the range's top reaches fs / 2, where a band's tuning has its pole; the
    // bands stop at 0.49 fs and still peak there with their Q.
    for (double sampleRate : { 22050.0, 32000.0, 40000.0 })
    {
        ResoRig rig (sampleRate, static_cast<int> (sampleRate / 10.0));
        auto& p = rig.filterData.reso;
        setRange (rig.filterData, 0.0f, 1.0f);
        setAllBands (p, 1.0f);
        p.spread.base = 0.0f;
        p.reso.base = 0.5f;
        p.drivePos = 2;

        const float peak = rig.gainDecibels (0.49 * sampleRate, 10);
        EXPECT_TRUE (SignalTools::allFinite (rig.output)) << sampleRate;
        EXPECT_NEAR (peak, centreGainDecibels (bandQ (0.5f)), 0.15f) << sampleRate;
        EXPECT_LT (rig.gainDecibels (0.4 * sampleRate, 10), peak - 6.0f) << sampleRate;
    }
}

TEST (Filter_ResoEngine, RoutingModesAndPolarityMoveTheBands)
{
    enum Relation { allTogether, outerTogether, secondOpposite, secondMirrored };
    struct Case { int mode; bool bipolar; Relation relation; };
    const Case cases[] { { 0, false, allTogether }, { 1, false, outerTogether }, { 2, false, secondOpposite },
                         { 2, true, secondMirrored }, { 0, true, allTogether }, { 7, false, allTogether },
                         { -1, true, allTogether } };

    for (const auto& c : cases)
    {
        ResoRig rig (48000.0, 64);
        auto& p = rig.filterData.reso;
        setMovingBands (p, c.mode, c.bipolar);
        rig.run (500.0, 2);

        bool thirdDiffers = false, movedAboveHalfDepth = false;

        for (int b = 0; b < 300; ++b)
        {
            rig.run (500.0, 1);
            const auto [bp1, bp2, bp3] = shownPositions (p);
            const float lfo1 = bp1 - 0.3f;
            movedAboveHalfDepth |= std::abs (lfo1) > 0.5f * depthAtThreeQuarters * (c.bipolar ? 0.5f : 1.0f);
            thirdDiffers |= std::abs (bp3 - bp1) > 0.05f;

            switch (c.relation)
            {
                case allTogether:    ASSERT_EQ (bp2, bp1) << c.mode << " " << b; ASSERT_EQ (bp3, bp1) << c.mode; break;
                case outerTogether:  ASSERT_EQ (bp3, bp1) << c.mode << " " << b; break;
                case secondOpposite: ASSERT_NEAR (lfo1 + (bp2 - 0.3f), depthAtThreeQuarters, 1.0e-4f) << b; break;
                case secondMirrored: ASSERT_NEAR (bp2 - 0.3f, -lfo1, 1.0e-6f) << b; break;
            }
        }

        EXPECT_TRUE (movedAboveHalfDepth) << c.mode;
        EXPECT_EQ (thirdDiffers, c.mode == 2) << c.mode; // only mode 2 gives BP3 the second LFO
    }
}

TEST (Filter_ResoEngine, SecondLfoRunsAtOnePointThreeTimesTheFirstFreeOrSynced)
{
    // Mode 1 puts LFO1 on BP1 and LFO2 on BP2; a ramp wave drops once per cycle.
    struct Case { bool sync; float expectedHz; };
    const Case cases[] { { false, 20.0f },   // "FreeRate" 1
                         { true, 16.0f } };  // "SyncRate" 12 (1/32 bar) at 120 BPM

    for (const auto& c : cases)
    {
        ResoRig rig (48000.0, 64);
        auto& p = rig.filterData.reso;
        setMovingBands (p, 1, false);
        p.sync = c.sync;
        p.syncRate.base = 12.0f;

        std::array<int, 2> cycles {};
        std::array<float, 2> previous { 0.3f, 0.3f };

        for (int b = 0; b < 7500; ++b) // 10 s
        {
            rig.run (500.0, 1);
            const std::array<float, 2> now { p.displayBp1.load(), p.displayBp2.load() };

            for (size_t i = 0; i < 2; ++i)
            {
                cycles[i] += now[i] < previous[i] - 0.5f * depthAtThreeQuarters ? 1 : 0;
                previous[i] = now[i];
            }
        }

        EXPECT_NEAR (cycles[0], 10.0f * c.expectedHz, 1.0f) << c.sync;
        EXPECT_NEAR (cycles[1], 13.0f * c.expectedHz, 1.0f) << c.sync;
    }
}

TEST (Filter_ResoEngine, SyncedLfoFollowsTheHostPositionUnlessItsRateIsModulated)
{
    // The same host position after different histories: a locked phase ends up alike.
    const auto shownAfter = [] (int blocks, float bpm, bool modulated)
    {
        ResoRig rig (48000.0, 64);
        auto& p = rig.filterData.reso;
        setMovingBands (p, 0, false);
        p.sync = true;
        p.syncRate.base = 12.0f;
        if (modulated)
            rig.modulate (p.freeRate, 5, 0.0f, 0.5f); // an active slot that adds nothing
        rig.gateData.hostPlaying = true;
        rig.gateData.hostTempo = bpm;
        rig.gateData.hostPosition = 3.3;
        rig.run (500.0, blocks);
        return p.displayBp1.load();
    };

    // 16 Hz at 120 BPM: frac (3.3 beats x 24000 samples x 16 / 48000) = 0.4, then 64 samples on.
    const float locked = shownAfter (20, 120.0f, false);
    EXPECT_NEAR (locked, 0.3f + depthAtThreeQuarters * (0.4f + 64.0f * 16.0f / 48000.0f), 1.0e-4f);
    EXPECT_EQ (shownAfter (35, 120.0f, false), locked);
    EXPECT_NE (shownAfter (35, 120.0f, true), shownAfter (20, 120.0f, true));

    // Tempos below 10 BPM count as 10.
    EXPECT_EQ (shownAfter (20, 5.0f, false), shownAfter (20, 10.0f, false));
    EXPECT_NE (shownAfter (20, 20.0f, false), shownAfter (20, 10.0f, false));
}

TEST (Filter_ResoEngine, SpreadPutsTheOuterBandsApartInTheStereoField)
{
    // BP1 at 1 kHz, BP3 at 4 kHz, BP2 out of the way at 50 Hz.
    const auto rig = [] (float spread, float modulation)
    {
        auto r = std::make_unique<ResoRig> (48000.0, 4800);
        auto& p = r->filterData.reso;
        setRange (r->filterData, 0.0f, 1.0f);
        p.bp1.base = 0.5f;
        p.bp2 = 0.0f;
        p.bp3 = static_cast<float> (std::log (80.0) / std::log (400.0));
        p.reso.base = 1.0f;
        p.spread.base = spread;
        if (modulation != 0.0f)
            r->modulate (p.spread, 3, 1.0f, modulation);
        return r;
    };

    for (const auto& [spread, modulation] : { std::pair { 0.0f, 0.0f }, std::pair { 0.2f, -0.8f } })
    {
        auto centred = rig (spread, modulation);
        const auto& output = centred->run (1000.0, 5);
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (0, i), output.getSample (1, i)) << spread << " " << i;
    }

    auto wide = rig (1.0f, 0.0f);
    EXPECT_GT (wide->gainDecibels (1000.0, 5, 0) - wide->gainDecibels (1000.0, 1, 1), 25.0f);
    EXPECT_GT (wide->gainDecibels (4000.0, 5, 1) - wide->gainDecibels (4000.0, 1, 0), 25.0f);
}

TEST (Filter_ResoEngine, DriveSitsBeforeOrAfterTheBands)
{
    // Bands at 1 kHz with Q 12 lift a 1 kHz sine by 28 dB; drive after them caps the peak.
    struct Case { int drivePos; float minPeak, maxPeak; };
    const Case cases[] { { 1, 0.9f, 1.0001f }, { 0, 5.0f, 1000.0f }, { 2, 12.0f, 13.5f } }; // 2: no drive

    for (const auto& c : cases)
    {
        ResoRig rig (48000.0, 480);
        auto& p = rig.filterData.reso;
        setRange (rig.filterData, 0.0f, 1.0f);
        setAllBands (p, 0.5f);
        p.spread.base = 0.0f;
        p.reso.base = 1.0f;
        p.drive.base = 1.0f;
        p.drivePos = c.drivePos;

        const auto& output = rig.run (1000.0, 40, 0.5f); // the drive ramps one step per block
        const float peak = output.getMagnitude (0, 0, output.getNumSamples());
        EXPECT_GE (peak, c.minPeak) << c.drivePos;
        EXPECT_LE (peak, c.maxPeak) << c.drivePos;
    }
}

TEST (Filter_ResoEngine, EnvelopeAndBp1ModulationMoveEveryBand)
{
    struct Case { float envAmount, inGain, amplitude, bp1Modulation; float low, high; };
    const Case cases[] {
        { 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f },     // no envelope amount: bands stay
        { 1.0f, 0.5f, 0.5f, 0.0f, 0.55f, 0.75f },   // a sine of 0.5 on both channels: about 0.707
        { 0.0f, 0.5f, 0.5f, 0.0f, -0.75f, -0.55f }, // the other way
        { 1.0f, 0.0f, 0.5f, 0.0f, 0.03f, 0.06f },   // -24 dB into the follower
        { 0.5f, 0.5f, 0.5f, 0.5f, 0.4f, 0.42f },    // T0 (0.5) = 0.406 on all three bands
    };

    for (const auto& c : cases)
    {
        ResoRig rig (48000.0, 512);
        auto& p = rig.filterData.reso;
        p.bp1.base = 0.2f;
        p.bp2 = 0.5f;
        p.bp3 = 0.8f;
        p.envAmount.base = c.envAmount;
        p.inGain.base = c.inGain;
        p.release.base = 1.0f;
        if (c.bp1Modulation != 0.0f)
            rig.modulate (p.bp1, 7, 1.0f, c.bp1Modulation);

        rig.run (1000.0, 20, c.amplitude);
        const auto shown = shownPositions (p);
        const float bases[] { 0.2f, 0.5f, 0.8f };

        for (size_t b = 0; b < 3; ++b)
        {
            const float moved = shown[b] - bases[b];
            const float low = juce::jlimit (0.0f, 1.0f, bases[b] + c.low) - bases[b];
            const float high = juce::jlimit (0.0f, 1.0f, bases[b] + c.high) - bases[b];
            EXPECT_GE (moved, low - 1.0e-6f) << c.envAmount << " " << c.bp1Modulation << " band " << b;
            EXPECT_LE (moved, high + 1.0e-6f) << c.envAmount << " " << c.bp1Modulation << " band " << b;
        }
    }
}

TEST (Filter_ResoEngine, PublishesItsDisplayValuesFromTheLastSample)
{
    ResoRig rig;
    auto& p = rig.filterData.reso;
    p.reso.base = 0.4f;
    ASSERT_TRUE (p.rangeChanged.load()); // raised by prepare

    p.displayRangeChanged = false;
    p.displayReady = false;
    rig.run (1000.0, 1);
    EXPECT_FALSE (p.rangeChanged.load());
    EXPECT_TRUE (p.displayRangeChanged.load());
    EXPECT_TRUE (p.displayReady.load());
    EXPECT_FLOAT_EQ (p.displayReso.load(), 0.4f);
    EXPECT_EQ (shownPositions (p), (std::array<float, 3> { p.bp1.base.load(), p.bp2.load(), p.bp3.load() }));

    // Unsmoothed: a moved band shows its new place at once, while its filter glides there.
    p.displayRangeChanged = false;
    p.displayReady = false;
    p.bp2 = 0.9f;
    p.reso.base = 0.0f;
    rig.run (1000.0, 1);
    EXPECT_TRUE (p.displayReady.load());
    EXPECT_FALSE (p.displayRangeChanged.load());
    EXPECT_FLOAT_EQ (p.displayBp2.load(), 0.9f);
    EXPECT_FLOAT_EQ (p.displayReso.load(), 1.0e-6f);

    rig.filterData.setParameter ("A2_w0", 0.3f);
    rig.run (1000.0, 1);
    EXPECT_TRUE (p.displayRangeChanged.load());

    // A block of no samples has no last sample: nothing new is published.
    p.displayReady = false;
    p.displayRangeChanged = false;
    p.displayBp1 = -1.0f;
    p.bp1.base = 0.7f;
    rig.runEmptyBlock();
    EXPECT_FALSE (p.displayReady.load());
    EXPECT_EQ (p.displayBp1.load(), -1.0f);
}

TEST (Filter_ResoEngine, ChannelsBeyondTwoPassUnchanged)
{
    expectChannelsBeyondTwoPassUnchanged<Filter_ResoEngine> ([] (auto& rig)
    {
        auto& p = rig.filterData.reso;
        setMovingBands (p, 2, true);
        p.reso.base = 0.8f;
        p.spread.base = 1.0f;
        p.drive.base = 0.5f;
        p.envAmount.base = 0.8f;
    });
}

TEST (Filter_ResoEngine, ExtremeSettingsStayFiniteAtEveryRateWithoutAllocating)
{
    const auto extremes = [] (FilterEngineData& data, int variant)
    {
        auto& p = data.reso;
        const bool high = variant % 2 == 0;
        const float top = high ? 1.0f : 0.0f;
        setRange (data, high ? 0.0f : 1.0f, 1.0f);
        setAllBands (p, top);
        for (auto* param : { &p.reso, &p.drive, &p.spread, &p.smooth, &p.freeRate, &p.depth, &p.attack, &p.release,
                             &p.inGain, &p.envAmount })
            param->base = top;
        p.sync = variant >= 2;
        p.bipolar = high;
        p.drivePos = variant % 2;
        // Values only a damaged state holds.
        p.mode = variant == 3 ? 99 : 2;
        p.wave = variant == 3 ? -4 : 7;
        p.clock = variant == 3 ? 9 : 1;
        p.syncRate.base = variant == 3 ? 1.0e6f : -50.0f;
    };

    for (double sampleRate : { 22050.0, 32000.0, 40000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
        for (int variant = 0; variant < 4; ++variant)
            for (float amplitude : { 0.0f, 4.0f, 1.0e4f })
            {
                ResoRig rig (sampleRate, 256);
                extremes (rig.filterData, variant);
                rig.gateData.hostPlaying = true;
                rig.gateData.hostTempo = variant == 3 ? 0.0f : 999.0f;
                rig.gateData.hostPosition = -1.0e6;
                rig.modulate (rig.filterData.reso.bp1, 0, 1.0f, variant % 2 == 0 ? 1.0f : -1.0f);
                rig.run (sampleRate * 0.45, 1, amplitude);

                AllocationCounter counter;
                rig.run (sampleRate * 0.45, 100, amplitude);
                rig.filterData.reso.rangeChanged = true; // the band table is rebuilt in place
                rig.run (3000.0, 20, amplitude);
                ASSERT_EQ (counter.count(), 0u) << sampleRate << " Hz, variant " << variant;

                ASSERT_TRUE (SignalTools::allFinite (rig.output)) << sampleRate << " Hz, variant " << variant << " x" << amplitude;
                if (amplitude > 0.0f)
                {
                    EXPECT_GT (SignalTools::rms (rig.output, 0), 0.0f) << sampleRate << " Hz, variant " << variant;
                }
            }
}
