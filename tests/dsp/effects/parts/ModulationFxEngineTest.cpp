/*
 * Runs effect units, made by type number, through whole signals and judges the output: what passes
 * unchanged, what fades in, whether block length matters and what follows non-finite samples. The
 * usual path is to build a rig and a unit, write settings straight into the unit's record, connect
 * the unit, process a buffer in place and compare it with a copy of the input or with an earlier
 * run. Settings written before connect are the unit's starting state; those written afterwards are
 * changes the running unit has to follow.
 */
#include "dsp/effects/parts/FxParamMapping.h"
#include "dsp/effects/units/createEffectUnit.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <type_traits>

namespace
{
// A type added here has to report zero latency at 48 kHz and have a record derived from
// FxRecordHead, since tests that loop over this list rely on both.
constexpr int modulationTypes[] { 7, 8, 9, 10, 11, 14, 25, 26, 31, 32 };

// Holds one unit and the rig whose data it was given pointers to. Construction and connect are
// separate steps so that a test can set the record in between. rig is declared before unit, so the
// unit is destroyed first, while that data still exists.
struct ModFixture
{
    explicit ModFixture (int type, int blockSize = 512) : rig (48000.0, blockSize)
    {
        unit = createEffectUnit (type, &rig.fxData, &rig.modData, &rig.gateData);
    }

    void connect() { rig.connect (*unit); }

    // The same length and seed give the same noise, which lets separate runs be compared.
    juce::AudioBuffer<float> noise (int length, int seed = 1)
    {
        juce::Random random (seed);
        juce::AudioBuffer<float> buffer (2, length);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                buffer.setSample (c, i, random.nextFloat() - 0.5f);
        return buffer;
    }

    EngineRig rig;
    std::unique_ptr<KwFxEngineBase> unit;
};

// Calls f with the record of a type that has a lane and a power switch.
template <typename Function>
void withRecordHead (FxDataHandler& fxData, int type, Function&& f)
{
    fxData.visitRecord (type, [&] (auto& record)
    {
        // The lambda is compiled for the various record types, so the choice has to be made at
        // compile time. For a record without this base f is not called, and nothing reports it.
        if constexpr (std::is_base_of_v<FxRecordHead, std::decay_t<decltype (record)>>)
            f (static_cast<FxRecordHead&> (record));
    });
}

float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int start = 0)
{
    // b needs at least a's channels and length. std::max keeps worst when the difference is a NaN,
    // so finiteness is a separate question, asked with allFinite.
    float worst = 0.0f;
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = start; i < a.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (a.getSample (c, i) - b.getSample (c, i)));
    return worst;
}
} // namespace

TEST (ModulationFxEngine, MappingsFollowThePanelTexts)
{
    using namespace FxParamMapping;
    struct Case { const char* name; float value; float expected; float tolerance; };
    // Synced rates double with each index: at 120 BPM index 0 gives 0.125 Hz, index 4 gives 0.125
    // * 16 = 2 Hz and index 8 gives 32 Hz. A triplet multiplies the rate by 1.5 and a dotted note
    // divides it by 1.5. The 1/4 note is index 4 here but index 5 in delaySyncedTimeMs.
    const Case cases[] {
        { "chorus rate 0", chorusRateHz (0.0f), 0.1f, 1e-4f },
        { "chorus rate 0.738", chorusRateHz (0.738f), 1.69f, 0.01f },
        { "chorus rate 0.5", chorusRateHz (0.5f), 0.64f, 0.01f },
        { "chorus delay 0", chorusDelayMs (0.0f), 2.0f, 1e-3f },
        { "chorus delay 0.25", chorusDelayMs (0.25f), 3.0f, 0.1f },
        { "chorus delay 0.5", chorusDelayMs (0.5f), 5.2f, 0.1f },
        { "chorus delay 1", chorusDelayMs (1.0f), 20.0f, 0.05f },
        { "tri-chorus rate 0.7", triChorusRateHz (0.7f), 2.0f, 0.01f },
        { "tri-chorus rate 0.5", triChorusRateHz (0.5f), 0.86f, 0.01f },
        { "vibrato rate 0.5", vibratoRateHz (0.5f), 1.2f, 0.01f },
        { "vibrato rate 0.8", vibratoRateHz (0.8f), 4.32f, 0.01f },
        { "flanger rate 0.3", flangerRateHz (0.3f), 0.2f, 0.01f },
        { "flanger rate 0.5", flangerRateHz (0.5f), 0.59f, 0.01f },
        { "flanger delay 0.5", flangerDelayMs (0.5f), 1.6f, 0.1f },
        { "flanger delay 1", flangerDelayMs (1.0f), 7.0f, 0.05f }, // the text floors to 0.1 ms
        { "bbp rate 0.2", bbpFlangerRateHz (0.2f), 0.48f, 0.01f },
        { "bbp rate 0.5", bbpFlangerRateHz (0.5f), 1.87f, 0.01f },
        { "tremolo rate 0", tremoloRateHz (0.0f), 0.05f, 1e-3f },
        { "tremolo rate 0.5", tremoloRateHz (0.5f), 1.89f, 0.01f },
        { "high-pass 0.5", modHighPassHz (0.5f), 141.6f, 0.1f },
        { "low-pass 0.5", modLowPassHz (0.5f), 4000.0f, 10.0f },
        { "1/4 at 120", tremoloSyncedRateHz (4, 0, 120.0f), 2.0f, 1e-4f },
        { "1/4 triplet", tremoloSyncedRateHz (4, 1, 120.0f), 3.0f, 1e-4f },
        { "1/4 dotted", tremoloSyncedRateHz (4, 2, 120.0f), 2.0f / 1.5f, 1e-4f },
        { "4/1 at 120", tremoloSyncedRateHz (0, 0, 120.0f), 0.125f, 1e-5f },
        { "1/64 at 120", tremoloSyncedRateHz (8, 0, 120.0f), 32.0f, 1e-3f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.value, c.expected, c.tolerance) << c.name;
}

TEST (ModulationFxEngine, PowerOffAndAClosedLaneGateLeaveTheInputAsItIs)
{
    for (const int type : modulationTypes)
    {
        for (const bool byLane : { false, true })
        {
            ModFixture f (type);
            // Set before connect, because the output is compared from its first sample: a unit
            // that began switched on and faded out would fail.
            withRecordHead (f.rig.fxData, type, [&] (FxRecordHead& record)
            {
                if (byLane)
                    record.lane = 3; // its gate stays closed
                else
                    record.power = false;
            });
            f.rig.gateData.ctrlSeqPower = byLane;
            f.connect();

            auto buffer = f.noise (4096);
            const auto input = buffer;
            SignalTools::processInBlocks (*f.unit, buffer, 512);
            EXPECT_LT (maxDifference (buffer, input), 1.0e-6f) << type << " lane " << byLane;
        }
    }
}

TEST (ModulationFxEngine, SwitchingOnFadesInWithinTheSwitchingRamp)
{
    for (const int type : modulationTypes)
    {
        ModFixture f (type);
        withRecordHead (f.rig.fxData, type, [] (FxRecordHead& record) { record.power = false; });
        f.connect();

        // Two blocks with the power off, so that the switch below reaches a unit that is already
        // running.
        auto buffer = f.noise (1024);
        SignalTools::processInBlocks (*f.unit, buffer, 512);

        withRecordHead (f.rig.fxData, type, [] (FxRecordHead& record) { record.power = true; });
        auto on = f.noise (4096, 2);
        const auto input = on;
        SignalTools::processInBlocks (*f.unit, on, 512);
        EXPECT_TRUE (SignalTools::allFinite (on)) << type;
        // After the 8 ms ramp the effect is heard.
        EXPECT_GT (maxDifference (on, input, 1024), 1.0e-3f) << type;
    }
}

TEST (ModulationFxEngine, OutputDoesNotDependOnTheHostBlockLength)
{
    for (const int type : modulationTypes)
    {
        juce::AudioBuffer<float> reference;

        // The first length gives the reference. 37 does not divide 512, so its block edges keep
        // falling at new places, and 4096 is longer than the 512 samples the rig was set up with.
        // Each length gets a fresh fixture and the same noise, so only the block length differs.
        for (const int blockSize : { 512, 37, 1, 4096 })
        {
            ModFixture f (type, 512);
            f.connect();
            auto buffer = f.noise (8192);
            SignalTools::processInBlocks (*f.unit, buffer, blockSize);

            if (reference.getNumSamples() == 0)
                reference = buffer;
            else
                EXPECT_LT (maxDifference (buffer, reference), 5.0e-5f) << type << " block " << blockSize; // rounding only
        }
    }
}

TEST (ModulationFxEngine, VibratoAtDepthZeroDelaysByItsBaseAndAppliesItsGain)
{
    ModFixture f (9);
    f.rig.fxData.vibrato.depth.base = 0.0f;
    f.rig.fxData.vibrato.highPass = 0.0f;
    f.rig.fxData.vibrato.lowPass = 1.0f;
    f.rig.fxData.vibrato.outputGain.base = 0.75f; // +6 dB
    f.connect();

    juce::AudioBuffer<float> buffer (2, 1024);
    SignalTools::fillImpulse (buffer);
    SignalTools::processInBlocks (*f.unit, buffer, 512);

    // At 48 kHz a millisecond is 48 samples; the cast drops the fraction.
    const int expected = (int) (FxParamMapping::vibratoBaseDelayMs * 48.0f);
    EXPECT_EQ (SignalTools::peakIndex (buffer, 0), expected);
    // +6 dB over the echo's area (the low-pass near Nyquist spreads it over a few samples).
    float area = 0.0f;
    // Summing nine samples around the echo gathers what the filter spread out. The single impulse
    // should then add up to the gain alone: 10^(6 / 20) = 1.995.
    for (int i = expected - 2; i <= expected + 6; ++i)
        area += buffer.getSample (0, i);
    EXPECT_NEAR (area, 1.995f, 0.05f);
}

TEST (ModulationFxEngine, TremoloPanRaisesItsDisplayFlagWhenThePictureChanges)
{
    ModFixture f (14);
    f.connect();
    auto& record = f.rig.fxData.tremoloPan;
    auto buffer = f.noise (512);

    SignalTools::processInBlocks (*f.unit, buffer, 512);
    // Clears whatever the first block raised, so that the next block, with no setting changed,
    // shows whether the flag stays down.
    record.displayChanged = false;
    SignalTools::processInBlocks (*f.unit, buffer, 512);
    EXPECT_FALSE (record.displayChanged.load());

    // Goes through the tree instead of the record to cover the key's way into the record as well.
    // ValueTree listeners are called synchronously, so the new value can be checked before the
    // next block runs.
    f.rig.fxTree.setProperty ("F_C7_h0", 2, nullptr);
    EXPECT_EQ (record.waveform.load(), 2);
    SignalTools::processInBlocks (*f.unit, buffer, 512);
    EXPECT_TRUE (record.displayChanged.load());
}

TEST (ModulationFxEngine, TremoloPanDepthZeroPassesAndFullDepthFollowsTheSyncedRate)
{
    // Sine at "1/4" and 120 BPM: 2 Hz, a trough every 24000 samples.
    ModFixture f (14);
    // Index 4 is the 1/4 note, and an output gain of 0.5 is 0 dB. With a constant input of 1 the
    // output is the tremolo's gain curve itself: its peak is at 24000 / 4 = 6000, its troughs at
    // 18000 and 18000 + 24000 = 42000.
    auto& record = f.rig.fxData.tremoloPan;
    record.sync = true;
    record.syncNote.base = 4.0f;
    record.clock = 0;
    record.outputGain.base = 0.5f;
    f.connect();

    juce::AudioBuffer<float> buffer (2, 48000);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 1.0f, buffer.getNumSamples());
    SignalTools::processInBlocks (*f.unit, buffer, 512);

    // From phase 0 the sine's trough is at three quarters of each cycle.
    EXPECT_NEAR (buffer.getSample (0, 18000), 0.0f, 0.01f);
    EXPECT_NEAR (buffer.getSample (0, 42000), 0.0f, 0.01f);
    EXPECT_NEAR (buffer.getSample (0, 6000), 1.0f, 0.01f);
}

TEST (ModulationFxEngine, ANonFiniteBurstPassesOnceThenSilenceDecaysToExactZeros)
{
    for (const int type : modulationTypes)
    {
        ModFixture f (type);
        f.connect();
        EXPECT_EQ (f.unit->getLatencySamples(), 0) << type;

        auto burst = f.noise (512);
        // A NaN, an infinity and a huge finite value cover different ways to spoil a unit's state.
        // The burst's own output is not checked, only the silence after it.
        burst.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
        burst.setSample (1, 20, std::numeric_limits<float>::infinity());
        burst.setSample (0, 30, 1.0e30f);
        SignalTools::processInBlocks (*f.unit, burst, 512);

        juce::AudioBuffer<float> silence (2, 512);
        for (int block = 0; block < 200; ++block) // about 2 s
        {
            // Processing is in place, so without this the unit would be fed its own last output.
            silence.clear();
            SignalTools::processInBlocks (*f.unit, silence, 512);
            ASSERT_TRUE (SignalTools::allFinite (silence)) << type << " block " << block;
        }

        // A plate's tail from a 1e30 burst takes many seconds more to fall away.
        if (type != 31 && type != 32)
        {
            EXPECT_EQ (silence.getMagnitude (0, 512), 0.0f) << type;
        }
    }
}

TEST (ModulationFxEngine, ChannelsBeyondTwoPassUnchanged)
{
    for (const int type : modulationTypes)
    {
        ModFixture f (type);
        f.connect();
        juce::Random random (9);
        // The third channel is compared exactly, so even rounding from a pass through the unit
        // would fail.
        juce::AudioBuffer<float> buffer (3, 512);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (c, i, random.nextFloat() - 0.5f);
        const auto input = buffer;

        SignalTools::processInBlocks (*f.unit, buffer, 512);
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (buffer.getSample (2, i), input.getSample (2, i)) << type;
    }
}

TEST (ModulationFxEngine, AMovedSettingGlidesTheSameWhateverTheHostBlockLength)
{
    // Settings whose glides a unit steps once per piece would take as many pieces as their
    // glide has steps: with long host blocks a change would then take seconds.
    struct Case
    {
        int type;
        std::function<void (FxDataHandler&)> change;
        float tolerance;
    };
    // The looser tolerances belong to the two shifters, whose phases move a little with the way a
    // glide is cut up.
    const Case cases[] {
        { 31, [] (FxDataHandler& d) { d.reverb.decay.base = 0.9f; d.reverb.highDamping.base = 0.1f; }, 2.0e-3f },
        { 32, [] (FxDataHandler& d) { d.modVerb.decay.base = 0.9f; d.modVerb.modRate.base = 0.9f; }, 2.0e-3f },
        { 26, [] (FxDataHandler& d) { d.freqShifter.frequency.base = 0.8f; d.freqShifter.stereoOffset.base = 1.0f; }, 2.0e-2f },
        { 25, [] (FxDataHandler& d) { d.pitchShifter.tune.base = 7.0f; }, 2.0e-2f },
    };

    for (const auto& test : cases)
    {
        juce::AudioBuffer<float> reference;

        // (Single-sample blocks see the few-sample glides of the shift and pitch settings step
        // by step, which moves the shifters' phases a little: not compared here.)
        for (const int blockSize : { 512, 37, 128 })
        {
            ModFixture f (test.type, 512);
            f.connect();
            auto buffer = f.noise (16384);
            // Both views point into buffer's own memory, so buffer ends up holding the whole
            // output. Splitting at 4096 puts the change on the same sample for each block length,
            // even 37, which does not divide 4096. The second part is 24 blocks of 512 or 333 of
            // 37, so a glide stepped once per block would get much further in the latter.
            juce::AudioBuffer<float> before (buffer.getArrayOfWritePointers(), 2, 0, 4096);
            juce::AudioBuffer<float> after (buffer.getArrayOfWritePointers(), 2, 4096, 12288);
            SignalTools::processInBlocks (*f.unit, before, blockSize);
            test.change (f.rig.fxData);
            SignalTools::processInBlocks (*f.unit, after, blockSize);

            if (reference.getNumSamples() == 0)
                reference = buffer;
            else
                EXPECT_LT (maxDifference (buffer, reference), test.tolerance) << test.type << " block " << blockSize;
        }
    }
}

TEST (ModulationFxEngine, OneChannelBlockAfterATwoChannelPreparationStaysFinite)
{
    for (const int type : modulationTypes)
    {
        ModFixture f (type);
        f.connect();
        juce::AudioBuffer<float> buffer (1, 4096);
        SignalTools::fillImpulse (buffer);
        SignalTools::processInBlocks (*f.unit, buffer, 512);
        EXPECT_TRUE (SignalTools::allFinite (buffer)) << type;
    }
}

namespace
{
// Chosen when record.mix.base can be assigned; otherwise the return type fails to form and this
// overload drops out, leaving the one below. When both fit, the int argument 0 prefers this one,
// since the other needs a conversion to long.
template <typename Record>
auto setRecordMix (Record& record, float value, int) -> decltype (record.mix.base = value, true)
{
    record.mix.base = value;
    return true;
}

template <typename Record>
bool setRecordMix (Record&, float, long) { return false; }
} // namespace

TEST (ModulationFxEngine, MixZeroIsTheDryInputAlone)
{
    // Every unit on this base whose record has a mix. At 192 kHz the oversampled units run
    // unoversampled, so no unit delays its dry path and the dry signal must come out as it went in.
    constexpr int typesWithMix[] { 7, 8, 10, 11, 13, 18, 20, 21, 22, 23, 24, 25, 26, 27, 29, 31, 32, 33 };

    for (const int type : typesWithMix)
    {
        EngineRig rig (192000.0, 512);
        bool hasMix = false;
        rig.fxData.visitRecord (type, [&] (auto& record) { hasMix = setRecordMix (record, 0.0f, 0); });
        ASSERT_TRUE (hasMix) << type;

        auto unit = createEffectUnit (type, &rig.fxData, &rig.modData, &rig.gateData);
        ASSERT_NE (unit, nullptr) << type;
        rig.connect (*unit);
        ASSERT_EQ (unit->getLatencySamples(), 0) << type;

        juce::Random random (type);
        juce::AudioBuffer<float> buffer (2, 8192);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, random.nextFloat() - 0.5f);
        const auto input = buffer;

        SignalTools::processInBlocks (*unit, buffer, 512);
        // The comparison is sample against sample with no shift, which is why the latency has to
        // be zero. It starts at 4096, leaving the first half for the output to settle.
        EXPECT_LT (maxDifference (buffer, input, 4096), 1.0e-6f) << type;
    }
}
