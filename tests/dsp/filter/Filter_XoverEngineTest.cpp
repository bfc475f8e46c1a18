/*
 * Checks a three-band crossover engine: that its bands add up flat, that level, mute and solo
 * shape them, and that gates and crossovers move gradually. Tests write to filterData.xover and
 * then run sines through the rig, reading the gain or the engine's own gate targets and crossover
 * frequencies. setNeutralBands and setWideBands overwrite band and crossover settings, so they
 * come before a case's own values. A new engine starts with closed gates and both crossovers at 50
 * Hz, which is why gains are measured after many blocks.
 */
#include "dsp/filter/Filter_XoverEngine.h"
#include "tests/support/FilterEngineRig.h"

namespace
{
using XoverRig = FilterEngineRig<Filter_XoverEngine>;

constexpr int lowBand = 0, midBand = 1, highBand = 2;

/** Every band at its neutral settings: no delay, centred, 0 dB, fully processed. */
void setNeutralBands (FilterEngineData& data)
{
    // A mix of 1 sends the whole band through the drive stage, so neutral means the drive stage's
    // gain and not exactly 0 dB. Pan, drive, mute and solo keep the values they have in new data.
    for (auto& band : data.xover.bands)
    {
        band.haas.base = 0.5f;
        band.level.base = 0.5f;
        band.mix.base = 1.0f;
    }
}

// Crossovers at about 276 Hz and 4.8 kHz; 60 Hz, 900 Hz and 16 kHz sit well inside the bands.
void setWideBands (FilterEngineData& data)
{
    // The frequencies fit 50 x 300^position Hz: 300^0.3 is about 5.5 and 300^0.8 about 96.
    data.xover.lowCross = 0.3f;
    data.xover.highCross = 0.8f;
}
} // namespace

TEST (Filter_XoverEngine, BandsSumToAFlatResponse)
{
    // Dry bands sum to an all-pass, crossovers in order or not; processed bands at unity
    // settings add only the drive stage's small-signal gain.
    KwOverDrive drive;
    // At drive 0 the gains are about 0.3256 and 3.1565, whose product 1.028 is 0.24 dB. The
    // product is enough because tanh is nearly straight for small signals.
    const float driveGain = SignalTools::decibels (drive.getPreGain() * drive.getPostGain());

    struct Case { float mix; float lowCross; float highCross; float decibels; };
    // The second case puts the low crossover above the high one, and the sum still has to be flat.
    const Case cases[] { { 0.0f, 0.333333f, 0.666666f, 0.0f }, { 0.0f, 0.9f, 0.1f, 0.0f },
                         { 1.0f, 0.333333f, 0.666666f, driveGain } };

    for (const auto& c : cases)
        for (double frequency : { 60.0, 200.0, 333.0, 1000.0, 2233.0, 6000.0, 15000.0 })
        {
            // A new rig for each frequency keeps one sine's tail and glides out of the next
            // measurement.
            XoverRig rig;
            setNeutralBands (rig.filterData);
            rig.filterData.xover.lowCross = c.lowCross;
            rig.filterData.xover.highCross = c.highCross;
            // Has to follow setNeutralBands, which sets every mix to 1.
            for (auto& band : rig.filterData.xover.bands)
                band.mix.base = c.mix;

            for (int channel : { 0, 1 })
                EXPECT_NEAR (rig.averageGainDecibels (frequency, 60, channel), c.decibels, 0.1f)
                    << "mix " << c.mix << " crossovers " << c.lowCross << "/" << c.highCross << " at " << frequency;
        }
}

TEST (Filter_XoverEngine, LevelMuteAndSoloShapeTheBands)
{
    // A processed band passes the drive stage, whose small-signal gain comes on top.
    KwOverDrive drive;
    const float driveGain = SignalTools::decibels (drive.getPreGain() * drive.getPostGain());
    const float silent = -100.0f;

    // The values from 0 up index the bands directly. None is -1 and would become a huge index in
    // the size_t cast, so each use tests for it first.
    enum Band { none = -1, low, mid, high };
    struct Case { const char* name; Band band; float level; Band muted; Band soloed; Band soloedToo; double frequency; float decibels; };
    // The decibels leave out the drive stage's gain, which is added at the comparison. Above 0.5
    // the level adds 32 dB per unit: 0.75 gives 0.25 x 32 = 8 dB. Below it the gain is (2 x
    // level)^0.6: 0.25 gives 0.5^0.6 = 0.66, or -3.6 dB.
    const Case cases[] {
        { "level 1 boosts 16 dB", mid, 1.0f, none, none, none, 900.0, 16.0f },
        { "level 0.75 boosts 8 dB", high, 0.75f, none, none, none, 16000.0, 8.0f },
        { "level 0.25 is 20 log10 (0.5^0.6)", low, 0.25f, none, none, none, 60.0, -3.612f },
        { "level 0 silences", low, 0.0f, none, none, none, 60.0, silent },
        { "other bands keep their level", low, 0.0f, none, none, none, 900.0, 0.0f },
        { "mute silences its band", none, 0.5f, mid, none, none, 900.0, silent },
        { "mute leaves the others", none, 0.5f, mid, none, none, 60.0, 0.0f },
        { "solo passes its band", none, 0.5f, none, high, none, 16000.0, 0.0f },
        { "solo silences the others", none, 0.5f, none, high, none, 900.0, silent },
        { "the highest solo wins", none, 0.5f, none, low, high, 60.0, silent },
        { "muting the soloed band silences all", none, 0.5f, low, low, none, 60.0, silent },
        { "muting the soloed band silences all", none, 0.5f, low, low, none, 16000.0, silent },
    };

    for (const auto& c : cases)
    {
        XoverRig rig;
        setNeutralBands (rig.filterData);
        setWideBands (rig.filterData);
        auto& bands = rig.filterData.xover.bands;

        if (c.band != none)
            bands[(size_t) c.band].level.base = c.level;
        if (c.muted != none)
            bands[(size_t) c.muted].mute = true;
        // Both solos are set before the first block, so the band's position decides which one
        // wins, not the order of setting.
        for (Band soloed : { c.soloed, c.soloedToo })
            if (soloed != none)
                bands[(size_t) soloed].solo = true;

        // What is left of a silenced band is the neighbours' slopes (-40 dB at 900 Hz).
        const float gain = rig.averageGainDecibels (c.frequency, 60);
        // Here -100 only marks a silent case. The bound is -35 dB because the neighbours' slopes
        // leave about -40 dB.
        if (c.decibels == silent)
            EXPECT_LT (gain, -35.0f) << c.name;
        else
            EXPECT_NEAR (gain, c.decibels + driveGain, 0.15f) << c.name;
    }
}

TEST (Filter_XoverEngine, GatesFadeInFromSilenceAndFadeOnSolo)
{
    XoverRig rig;
    setNeutralBands (rig.filterData);
    setWideBands (rig.filterData);

    // A new engine starts silent and opens its gates over 0.05 s (2400 samples).
    rig.runSine (rig.engine, 900.0, 1, 0.5f);
    EXPECT_LT (SignalTools::rms (rig.output, 0, 0, 64), 0.02f);
    // By sample 448 a linear gate has reached 448 / 2400 = 0.19; over the first 64 samples it
    // stays below 0.03.
    EXPECT_GT (SignalTools::rms (rig.output, 0, 448, 64), 0.03f);
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ (rig.engine.getGateTarget (b), 1.0f);

    rig.runSine (rig.engine, 900.0, 10, 0.5f);
    const float open = SignalTools::rms (rig.output, 0);

    // Soloing the low band fades the mid band out over the same 0.05 s.
    rig.filterData.xover.bands[lowBand].solo = true;
    // This block takes the gate from 1 down to 1 - 512 / 2400 = 0.79, so the level must lie
    // between open and silent.
    rig.runSine (rig.engine, 900.0, 1, 0.5f);
    // The target drops to 0 at once while the gate itself is still fading.
    EXPECT_EQ (rig.engine.getGateTarget (midBand), 0.0f);
    EXPECT_GT (SignalTools::rms (rig.output, 0), 0.8f * open);   // the gate's mean over the block is 0.89
    EXPECT_LT (SignalTools::rms (rig.output, 0), 0.97f * open);

    rig.runSine (rig.engine, 900.0, 5, 0.5f); // the fade ended at sample 2400 of 3072
    EXPECT_LT (SignalTools::rms (rig.output, 0), 0.02f * open);
}

TEST (Filter_XoverEngine, CrossoversGlideOneStepPerBlockAndStayBelowNyquist)
{
    // 44.1 and 48 kHz keep the full 15 kHz; lower rates stop at 0.49 of their rate.
    struct Case { double sampleRate; float highest; };
    // The limit is the smaller of 15 kHz and 0.49 x rate: 0.49 x 30000 = 14700, while 0.49 x 44100
    // = 21609 leaves 15 kHz in force.
    const Case cases[] { { 48000.0, 15000.0f }, { 44100.0, 15000.0f }, { 30000.0, 14700.0f }, { 22050.0, 10804.5f } };

    for (const auto& c : cases)
    {
        XoverRig rig (c.sampleRate);
        setNeutralBands (rig.filterData);
        // Dry bands skip the drive stage's gain, so the sum can be compared with 0 dB below.
        for (auto& band : rig.filterData.xover.bands)
            band.mix.base = 0.0f;
        rig.filterData.xover.lowCross = 0.0f;
        rig.filterData.xover.highCross = 1.0f;

        // A new engine's crossovers stand at 50 Hz; the high one needs floor (0.0005 fs) blocks.
        EXPECT_FLOAT_EQ (rig.engine.getHighCrossover(), 50.0f);
        // 48 kHz gives 24 blocks and 22.05 kHz gives 11. Stopping one block early shows that the
        // glide takes all of them.
        const int steps = static_cast<int> (std::floor (0.0005 * c.sampleRate));
        rig.runSine (rig.engine, 1000.0, steps - 1);
        EXPECT_LT (rig.engine.getHighCrossover(), c.highest) << c.sampleRate;
        rig.runSine (rig.engine, 1000.0, 1);
        EXPECT_NEAR (rig.engine.getHighCrossover(), c.highest, 0.01f * c.highest) << c.sampleRate;
        // Position 0 is 50 Hz, where the low crossover already stands, so it has no way to go.
        EXPECT_FLOAT_EQ (rig.engine.getLowCrossover(), 50.0f);

        for (double frequency : { 100.0, 5000.0, c.sampleRate * 0.45 })
            EXPECT_NEAR (rig.averageGainDecibels (frequency, 40), 0.0f, 0.1f) << c.sampleRate << " Hz at " << frequency;
    }
}

TEST (Filter_XoverEngine, ExtremeSettingsAndModulationStayFiniteAtEverySampleRate)
{
    expectFiniteWithoutAllocationAtEveryRate<Filter_XoverEngine> ([] (XoverRig& rig, int block)
    {
        auto& xover = rig.filterData.xover;
        // Block 0 has the crossovers at their outer ends; blocks 1 and 2 swap them into the wrong
        // order, and so on in threes.
        const float flip = block % 3 == 0 ? 0.0f : 1.0f;
        xover.lowCross = flip;
        xover.highCross = 1.0f - flip;

        for (size_t b = 0; b < 3; ++b)
        {
            auto& band = xover.bands[b];
            band.drive.base = 1.0f;
            band.level.base = 1.0f;
            band.haas.base = flip;
            band.pan.base = 1.0f - flip;
            band.mix.base = 0.5f;
            // Mute walks the bands every 7 blocks and solo every 11, so their combinations repeat
            // only after 77 blocks. In block 0 the low band is both muted and soloed.
            band.mute = block % 7 == (int) b;
            band.solo = block % 11 == (int) b;
        }

        // The modulation is connected once and stays for the later blocks. Two values lie far
        // outside any control range, one on each side.
        if (block == 0)
        {
            rig.modulate (xover.bands[highBand].level, 3, 1.0e30f, 1.0f);
            rig.modulate (xover.bands[midBand].haas, 4, -1.0e30f, -1.0f);
            rig.modulate (xover.bands[lowBand].pan, 5, 1.0f, 1.0f);
        }
    });
}

TEST (Filter_XoverEngine, ChannelsBeyondTwoPassUnchanged)
{
    expectChannelsBeyondTwoPassUnchanged<Filter_XoverEngine> ([] (XoverRig& rig)
    {
        // Strong settings make sure that a further channel would visibly change if it were
        // processed.
        rig.filterData.xover.bands[midBand].drive.base = 1.0f;
        rig.filterData.xover.bands[highBand].haas.base = 0.8f;
    });
}
