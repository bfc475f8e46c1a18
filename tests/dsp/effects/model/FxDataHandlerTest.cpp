#include "core/KWCorvelAudioProcessor.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <thread>

namespace
{
/** Every record field of every effect type, flattened, to show that a key changed nothing. */
std::vector<float> snapshot (FxDataHandler& fx)
{
    std::vector<float> values;

    const auto add = [&] (char, auto& field)
    {
        if constexpr (std::is_same_v<std::decay_t<decltype (field)>, ModulatedParam>)
            values.insert (values.end(), { (float) field.base, (float) field.amount1, (float) field.amount2,
                                           (float) field.source1, (float) field.source2, (float) field.active });
        else
            values.push_back (static_cast<float> (field.load()));
    };

    for (int type = 1; type <= 40; ++type)
        fx.visitRecord (type, [&] (auto& record) { record.visitFields (add); });

    values.insert (values.end(), { (float) fx.mainFilterLane, (float) fx.rackPower });
    return values;
}

std::vector<int> toVector (const FxRackOrder& order) { return { order.begin(), order.end() }; }

struct FxDataFixture : testing::Test
{
    FxDataFixture()
    {
        tree.setProperty ("viewposfactorx", 0.0, nullptr);
        tree.setProperty ("F_Z0_b0", "FX:10", nullptr);
        tree.setProperty ("F_Z0_a0", 1.0, nullptr);
        fx.attachToTree (tree);
    }

    void set (const char* key, const juce::var& value) { tree.setProperty (key, value, nullptr); }

    juce::UndoManager undo;
    FxDataHandler fx { &undo };
    juce::ValueTree tree { "fxmain" };
};
} // namespace

TEST (FxDataHandler, ProcessorStartsWithTheDefaultChainDecoded)
{
    KWCorvelAudioProcessor processor;
    auto& fx = processor.fxData;

    EXPECT_EQ (toVector (fx.getRackOrder()), std::vector<int> { 0 });
    EXPECT_TRUE (fx.rackPower);

    // The rack built its unit from it on this thread, before any prepare or block.
    EXPECT_EQ (processor.getMainEngine().getFxHost().getNumUnits(), 1);
}

TEST_F (FxDataFixture, KeysReachTheirRecordFields)
{
    struct Case { const char* key; juce::var value; float expected; std::function<float()> read; };
    const Case cases[] {
        { "F_B0_k0", 0.25, 0.25f, [&] { return (float) fx.simpleDelay.time.base; } },
        { "F_B0_k1", 3, 3.0f, [&] { return (float) fx.simpleDelay.time.source1; } },
        { "F_B0_k1", 3, 0.0f, [&] { return (float) fx.simpleDelay.time.active; } },    // no amount yet
        { "F_B0_k2", -0.5, 1.0f, [&] { return (float) fx.simpleDelay.time.active; } },
        { "F_B0_a3", 0, 0.0f, [&] { return (float) fx.simpleDelay.power; } },   // plain fields ignore the slot digit
        { "F_B0_A0", 1, 1.0f, [&] { return (float) fx.simpleDelay.reverse; } }, // letters are case-sensitive
        { "F_B1_p0", 0.7, 0.7f, [&] { return (float) fx.grainDelay.tune.base; } },
        { "F_B1_m0", 0.6, 0.6f, [&] { return (float) fx.grainDelay.mix.base; } }, // shared delay letter
        { "F_B4_c0", 0.2, 0.2f, [&] { return (float) fx.multiTapDelay.offset.base; } },
        { "F_C6_c0", 0.9, 0.9f, [&] { return (float) fx.dualComb.delay1.base; } },
        { "F_C7_k0", 7, 7.0f, [&] { return (float) fx.tremoloPan.syncNote.base; } },
        { "F_G3_d0", 0.1, 0.1f, [&] { return (float) fx.limiter.inputGain.base; } },
        { "F_G3_e0", 0.2, 0.2f, [&] { return (float) fx.limiter.release.base; } },
        { "F_F0_c0", 0.3, 0.3f, [&] { return (float) fx.pitchShifter.tune.base; } },
        { "F_F1_c0", 0.4, 0.4f, [&] { return (float) fx.freqShifter.frequency.base; } },
        { "F_H2_q0", 1, 1.0f, [&] { return (float) fx.tremVerb.sync; } },
        { "F_H2_i0", 0.8, 0.8f, [&] { return (float) fx.tremVerb.decay.base; } },
        { "F_I3_c0", 1, 1.0f, [&] { return (float) fx.scope.sourceChannel; } },
        { "F_J2_j0", 0.1, 0.1f, [&] { return (float) fx.repeat.mix.base; } },
        { "F_D2_e0", "0.75", 0.75f, [&] { return (float) fx.threeBandEq.highFrequency.base; } }, // text reads as a number
        { "F_E2_f0", 2.7, 2.0f, [&] { return (float) fx.drive.mode; } },
        { "F_C0_0", 5, 5.0f, [&] { return (float) fx.chorus.lane; } },
        { "F_C0_0", 17, 5.0f, [&] { return (float) fx.chorus.lane; } },   // no lane 17: kept
        { "A0_0", "3", 3.0f, [&] { return (float) fx.mainFilterLane; } },
        { "F_Z0_a0", 0.4, 0.0f, [&] { return (float) fx.rackPower; } },
        { "F_Z0_a0", 0.6, 1.0f, [&] { return (float) fx.rackPower; } },
    };

    for (const auto& c : cases)
    {
        set (c.key, c.value);
        EXPECT_FLOAT_EQ (c.read(), c.expected) << c.key << " = " << c.value.toString();
    }
}

TEST_F (FxDataFixture, KeysOutsideTheTablesChangeNothing)
{
    const auto before = snapshot (fx);
    const char* keys[] { "F_B6_a0", "F_K0_a0", "F_C0_i0", "F_I3_0", "F_G3_z0", "F_B0", "F_", "Z", "F_C8_a0",
                         "viewposfactorx", "A0_1", "F_B0_k0" };

    for (auto* key : keys)
    {
        // The last key carries a value that is not a number we can use.
        set (key, juce::String (key) == "F_B0_k0" ? juce::var (std::numeric_limits<double>::quiet_NaN()) : juce::var (0.123));
    }

    EXPECT_EQ (snapshot (fx), before);
}

TEST_F (FxDataFixture, ChainStringsDecodeToTheRackOrder)
{
    struct Case { const char* text; std::vector<int> order; };
    const Case cases[] {
        { "FX:10 61 10 301", { 0, 5, 29 } },   // a repeated type is skipped
        { "FX:10 21 10", { 0, 1 } },
        { "FX:abc", { -1 } },                  // not a number reads as 0
        { "FX:abc 0 11", { -1, 0 } },
        { "FX:", {} },
        { "FX", {} },
        { "FX:10\t21\r\n  31", { 0, 1, 2 } },
        { "FX:421 991", { 41, 98 } },          // unknown types pass through; the host skips them
        { "FX:-15 99999999999999999999", { -2, 99999999 } },
    };

    for (const auto& c : cases)
    {
        set ("F_Z0_b0", c.text);
        EXPECT_EQ (toVector (fx.getRackOrder()), c.order) << c.text;
        EXPECT_EQ (fx.getRackString(), juce::String (c.text));
    }

    // An empty string reads the chain from the tree, which is empty too.
    set ("F_Z0_b0", "");
    EXPECT_TRUE (fx.getRackOrder().isEmpty());

    juce::String many ("FX:");
    for (int type = 1; type <= 200; ++type)
        many << " " << type * 10;
    set ("F_Z0_b0", many);
    EXPECT_EQ (fx.getRackOrder().size(), FxRackOrder::capacity);
}

TEST_F (FxDataFixture, EveryDecodedChainTellsTheRackWithTheOrderInPlace)
{
    std::vector<std::vector<int>> heard;
    fx.onRackOrderChanged = [&] { heard.push_back (toVector (fx.getRackOrder())); };

    set ("F_Z0_b0", "FX:10 61 10 301");
    set ("F_Z0_b0", "FX:11");    // the same order, only minimised: the rack decides
    set ("F_Z0_a0", 0.0);        // the power is no chain
    set ("F_B0_k0", 0.25);

    const std::vector<std::vector<int>> expected { { 0, 5, 29 }, { 0 } };
    EXPECT_EQ (heard, expected);
}

TEST_F (FxDataFixture, LoadedTreeUpdatesOnlyTheKeysItHolds)
{
    set ("F_B0_k0", 0.25);
    set ("F_Z0_b0", "FX:10 21");
    const auto before = snapshot (fx);

    juce::ValueTree loaded ("fxmain");
    loaded.setProperty ("F_Z0_b0", "FX:10", nullptr);
    tree.copyPropertiesAndChildrenFrom (loaded, nullptr);
    fx.resendTree (tree);

    EXPECT_EQ (snapshot (fx), before);
    EXPECT_EQ (toVector (fx.getRackOrder()), std::vector<int> { 0 });

    // Descendants are sent too.
    juce::ValueTree child ("unit");
    child.setProperty ("F_C3_c0", 0.9, nullptr);
    juce::ValueTree detached ("fxmain");
    detached.appendChild (child, nullptr);
    fx.resendTree (detached);
    EXPECT_FLOAT_EQ (fx.flanger.rate.base, 0.9f);
}

TEST_F (FxDataFixture, TremoloPanDisplayHearsOfWhatItDrawsHoweverItChanges)
{
    struct Case { const char* key; juce::var value; bool raises; };
    const Case cases[] {
        { "F_C7_h0", 2, true },  { "F_C7_h1", 3, true },   // the waveform, whatever its slot digit
        { "F_C7_d0", 0.4, true }, { "F_C7_e0", 0.25, true }, { "F_C7_f0", 0.5, true }, { "F_C7_g0", 0.7, true },
        { "F_C7_d1", 3, false }, { "F_C7_g2", 0.5, false }, // slots are not drawn
        { "F_C7_c0", 0.9, false }, { "F_C7_k0", 2, false }, { "F_C7_l0", 0.2, false }, { "F_C7_a0", 0, false },
        { "F_C6_d0", 0.4, false }, { "F_C5_h0", 1, false }, // other units' letters
        { "F_C7_d0", std::numeric_limits<double>::quiet_NaN(), false }, // not decoded
    };

    for (const auto& c : cases)
    {
        fx.tremoloPan.displayChanged = false;
        set (c.key, c.value);
        EXPECT_EQ ((bool) fx.tremoloPan.displayChanged, c.raises) << c.key;
    }

    // An undo and a load reach the display the same way.
    fx.tremoloPan.displayChanged = false;
    tree.setProperty ("F_C7_e0", 0.75, &undo);
    fx.tremoloPan.displayChanged = false;
    undo.undo();
    EXPECT_TRUE (fx.tremoloPan.displayChanged);
    EXPECT_FLOAT_EQ (fx.tremoloPan.startPhase.base, 0.25f);

    fx.tremoloPan.displayChanged = false;
    juce::ValueTree unit ("F_C7_");
    unit.setProperty ("F_C7_g0", 0.1, nullptr);
    juce::ValueTree loaded ("fxmain");
    loaded.appendChild (unit, nullptr);
    fx.resendTree (loaded);
    EXPECT_TRUE (fx.tremoloPan.displayChanged);
    EXPECT_FLOAT_EQ (fx.tremoloPan.shape.base, 0.1f);
}

TEST (FxDisplayBlocks, MagnitudesAndLevelsCrossWithoutLocksOrAllocation)
{
    FxDataHandler fx (nullptr);
    std::vector<double> copy;

    EXPECT_FALSE (fx.tiltEq.displayMagnitudes.fetch (copy));
    EXPECT_TRUE (copy.empty());

    std::vector<double> response (300, 0.5);
    response[0] = 2.0;
    {
        AllocationCounter counter;
        fx.tiltEq.displayMagnitudes.publish (response.data(), 77);
        fx.compressor.displayLevels.push (0.25f);
        fx.compressor.displayLevels.push (0.5f);
        fx.compressor.displayLevelValue = 0.3f;
        fx.wavefolder.displayDrive = 0.7f;
        EXPECT_EQ (counter.count(), 0u);
    }

    EXPECT_TRUE (fx.tiltEq.displayMagnitudes.fetch (copy));
    ASSERT_EQ (copy.size(), 77u);
    EXPECT_EQ (copy[0], 2.0);
    EXPECT_FALSE (fx.tiltEq.displayMagnitudes.fetch (copy)); // the same response again
    EXPECT_EQ (copy.size(), 77u);

    fx.threeBandEq.displayMagnitudes.publish (response.data(), 300);
    fx.threeBandEq.displayMagnitudes.fetch (copy);
    EXPECT_EQ (copy.size(), static_cast<size_t> (FxDisplayMagnitudes::capacity));

    std::vector<float> levels;
    fx.compressor.displayLevels.moveOut (levels);
    EXPECT_EQ (levels, (std::vector<float> { 0.25f, 0.5f }));
    fx.compressor.displayLevels.moveOut (levels);
    EXPECT_TRUE (levels.empty());

    // A display that falls behind loses the newest levels, never older ones or memory.
    int accepted = 0;
    for (int i = 0; i < FxDisplayLevels::capacity + 10; ++i)
        accepted += fx.gate.displayLevels.push (static_cast<float> (i)) ? 1 : 0;
    EXPECT_EQ (accepted, FxDisplayLevels::capacity - 1);
    fx.gate.displayLevels.moveOut (levels);
    EXPECT_EQ (levels.front(), 0.0f);
}

TEST (FxDisplayBlocks, CoefficientsAreReadAsOneWholeSetWhileTheUnitPublishes)
{
    FxDisplayCoefficients shared;
    const FxDisplayCoefficients::Set first { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f };
    const FxDisplayCoefficients::Set second { -1.0f, -2.0f, -3.0f, -4.0f, -5.0f, -6.0f };
    shared.publish (first);

    std::atomic<bool> stop { false };
    std::thread unit ([&]
    {
        for (bool flip = false; ! stop.load(); flip = ! flip)
            shared.publish (flip ? first : second);
    });

    // A read gives one of the two sets, or keeps the last one when a publish overlapped it.
    int mixed = 0;
    FxDisplayCoefficients::Set copy = first;
    for (int i = 0; i < 200000; ++i)
    {
        const auto before = copy;
        const bool read = shared.read (copy);
        if (! (read ? (copy == first || copy == second) : copy == before))
            ++mixed;
    }

    stop = true;
    unit.join();

    EXPECT_EQ (mixed, 0);
    ASSERT_TRUE (shared.read (copy));
    EXPECT_TRUE (copy == first || copy == second);
}

TEST (FxDataHandler, KeysItReadsAsNumbersAreEveryUnitAndRackKeyButTheChain)
{
    const std::pair<const char*, bool> cases[] {
        { "F_B0_c0", true },  { "F_J2_d3", true },     { "F_I3_c0", true },        { "F_Z0_a0", true },
        { "A0_0", true },     { "A0_z0", true },       { "F_Z0_b0", false },       { "F_B6_c0", false },
        { "F_K0_c0", false }, { "M_A0_k0", false },    { "viewposfactorx", false }, { "F_B0", false },
        { "A0_", false },
    };

    for (const auto& [key, isNumber] : cases)
        EXPECT_EQ (FxDataHandler::isNumberKey (key), isNumber) << key;
}
