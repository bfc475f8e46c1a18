/*
 * Checks how the filter's data record takes in parameters addressed by short text keys. Values
 * arrive straight through setParameter() or as property changes on an attached value tree, and the
 * mute and solo switches also write back to that tree. A key such as A4_r1 joins a section, a
 * letter and a digit. The tests cover which field a key reaches, how linked values adjust one
 * another, what becomes of keys and values that do not fit, and that a change allocates nothing.
 */
#include "core/KWCorvelAudioProcessor.h"
#include "dsp/filter/FilterEngineData.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <functional>

namespace
{
struct FilterDataFixture : testing::Test
{
    FilterDataFixture() { data.attachToTree (tree); }

    // Declaration order matters: the undo manager is built before the record that takes its
    // address, and is destroyed after it.
    juce::UndoManager undo;
    FilterEngineData data { &undo };
    juce::ValueTree tree { "filtermain" };
};
} // namespace

TEST (FilterEngineData, AttachedHandlerFollowsTheTreeDefaultsItNeverHeardChange)
{
    // The start-up trees are built before the handler listens; attaching must replay them.
    KWCorvelAudioProcessor processor;
    const auto& data = processor.filterData;

    EXPECT_FLOAT_EQ (data.reso.syncRate.base, 11.0f);
    EXPECT_FLOAT_EQ (data.formant.reso.base, 0.8f);
    EXPECT_FLOAT_EQ (data.reso.rangeLow, 0.1158f);
    EXPECT_FLOAT_EQ (data.reso.rangeHigh, 0.8843f);
    EXPECT_FLOAT_EQ (data.resonator.resonators[1].pan.base, 0.25f);
    EXPECT_FLOAT_EQ (data.mix.base, 1.0f);              // host default pushed before the trees

    // A tree that differs from the record's start reaches it when the record attaches.
    juce::ValueTree tree ("filtermain");
    // These are written before attachToTree(), so the record gets no change callback for them and
    // has to read them while attaching.
    tree.setProperty ("A2_j0", 5.0, nullptr);
    tree.setProperty ("A5_n0", 0.25, nullptr);
    tree.setProperty ("A2_w0", 0.2, nullptr);
    FilterEngineData attached (nullptr);
    attached.attachToTree (tree);
    EXPECT_FLOAT_EQ (attached.reso.syncRate.base, 5.0f);
    EXPECT_FLOAT_EQ (attached.formant.reso.base, 0.25f);
    EXPECT_FLOAT_EQ (attached.reso.rangeLow, 0.2f);
}

TEST_F (FilterDataFixture, RangeEndsStayOrdered)
{
    struct Case { const char* key; float value; float low; float high; };
    // The ends start at 0.1158 and 0.8843. Writing 0.9 to the low end passes the high one, which
    // moves to 0.9 as well, so the range becomes empty and not reversed.
    const Case cases[] {
        { "A2_w0", 0.9f, 0.9f, 0.9f },          // low above high drags high along
        { "A2_x0", 0.05f, 0.05f, 0.05f },       // high below low drags low along
        { "A2_w0", 0.5f, 0.5f, 0.8843f },       // inside the range: only that end moves
        { "A2_x0", 0.6f, 0.1158f, 0.6f },
    };

    for (const auto& c : cases)
    {
        FilterEngineData fresh { &undo };
        // Lowered first, so the check below proves that this one setParameter() call raised it.
        // The record is new for each case because the expected ends count from the starting
        // values.
        fresh.reso.rangeChanged = false;
        fresh.setParameter (c.key, c.value);

        SCOPED_TRACE (juce::String (c.key) + " = " + juce::String (c.value));
        EXPECT_FLOAT_EQ (fresh.reso.rangeLow, c.low);
        EXPECT_FLOAT_EQ (fresh.reso.rangeHigh, c.high);
        EXPECT_TRUE (fresh.reso.rangeChanged);
    }
}

TEST_F (FilterDataFixture, SoloIsExclusiveAndExcludesItsOwnBandsMute)
{
    // Letters r and s are bands 0 and 1; digit 0 is the mute and digit 1 the solo. Band 0 is
    // soloed, then band 1 muted, and the assert shows that a mute leaves another band's solo
    // alone.
    tree.setProperty ("A4_r1", 1.0, nullptr);
    tree.setProperty ("A4_s0", 1.0, nullptr);
    ASSERT_TRUE (data.xover.bands[0].solo);

    // Soloing band 1 has to clear band 0's solo and band 1's own mute, in the tree as well as in
    // the record, so that both show the same state.
    tree.setProperty ("A4_s1", 1.0, nullptr);

    EXPECT_EQ (static_cast<double> (tree["A4_r1"]), 0.0);
    EXPECT_EQ (static_cast<double> (tree["A4_s0"]), 0.0);
    EXPECT_EQ (static_cast<double> (tree["A4_t1"]), 0.0);
    EXPECT_EQ (static_cast<double> (tree["A4_s1"]), 1.0);
    EXPECT_FALSE (data.xover.bands[0].solo);
    EXPECT_FALSE (data.xover.bands[1].mute);
    EXPECT_TRUE (data.xover.bands[1].solo);

    // A mute clears its own band's solo only.
    tree.setProperty ("A4_s0", 1.0, nullptr);
    EXPECT_EQ (static_cast<double> (tree["A4_s1"]), 0.0);
    EXPECT_TRUE (data.xover.bands[1].mute);
    EXPECT_FALSE (data.xover.bands[1].solo);
}

TEST_F (FilterDataFixture, SwitchAboveZeroButBelowHalfWritesNothingElse)
{
    tree.setProperty ("A4_r1", 1.0, nullptr);
    // At 0.3 the mute already counts as on, but the value is too low to trigger the write that
    // clears the band's solo, so both stay on. A mute written as 1.0 does clear it, as the test
    // before shows.
    tree.setProperty ("A4_r0", 0.3, nullptr);

    EXPECT_TRUE (data.xover.bands[0].mute);
    EXPECT_TRUE (data.xover.bands[0].solo);
    EXPECT_EQ (static_cast<double> (tree["A4_r1"]), 1.0);
}

TEST_F (FilterDataFixture, KeysReachTheFieldTheirSectionLetterAndDigitName)
{
    // The readers return float so that one table can hold switches, whole numbers and continuous
    // values.
    struct Case { const char* key; float value; float expected; std::function<float()> read; };
    // For a modulated value the digit picks the slot: 0 base, 1 source1, 2 amount1, 3 source2, 4
    // amount2. Elsewhere it can be an index, as in A5_s2 for the third morph vowel. The filter
    // type drops its fraction, 2.9 to 2, and stops at 5.
    const Case cases[] {
        { "A0_e0", 2.9f, 2.0f, [&] { return (float) data.filterType; } },
        { "A0_e0", 9.0f, 5.0f, [&] { return (float) data.filterType; } },
        { "A0_c2", -0.25f, -0.25f, [&] { return (float) data.pan.amount1; } },
        { "A1_e0", 0.7f, 0.7f, [&] { return (float) data.svf.offset.base; } },
        { "A1_h0", 2.0f, 2.0f, [&] { return (float) data.svf.offsetRange; } },
        { "A2_j3", 7.0f, 7.0f, [&] { return (float) data.reso.syncRate.source2; } },
        { "A2_c0", 0.4f, 0.4f, [&] { return (float) data.reso.bp2; } },
        { "A3_k2", 0.5f, 0.5f, [&] { return (float) data.dual.filters[1].cutoff.amount1; } },
        { "A3_i0", 1.0f, 1.0f, [&] { return (float) data.dual.filters[1].kind; } },
        { "A3_g4", -1.0f, -1.0f, [&] { return (float) data.dual.filters[0].drive.amount2; } },
        { "A4_i1", 5.0f, 5.0f, [&] { return (float) data.xover.bands[1].haas.source1; } },
        { "A4_o0", 0.2f, 0.2f, [&] { return (float) data.xover.bands[2].mix.base; } },
        { "A5_s2", 4.0f, 4.0f, [&] { return (float) data.formant.filters[2].morphVowels[2]; } },
        { "A5_u3", 2.0f, 2.0f, [&] { return (float) data.formant.filters[3].voice; } },
        { "A5_h0", 0.6f, 0.6f, [&] { return (float) data.formant.filters[3].morphPos.base; } },
        { "A5_v2", 0.4f, 0.4f, [&] { return (float) data.formant.spare; } },
        { "A6_r0", 48.0f, 48.0f, [&] { return (float) data.resonator.resonators[4].note.base; } },
        { "A6_m0", 0.1f, 0.1f, [&] { return (float) data.resonator.resonators[2].level.base; } },
        { "A6_v1", 2.0f, 2.0f, [&] { return (float) data.resonator.inFilterType; } },
    };

    for (const auto& c : cases)
    {
        data.setParameter (c.key, c.value);
        EXPECT_FLOAT_EQ (c.read(), c.expected) << c.key;
    }
}

TEST_F (FilterDataFixture, KeysOutsideTheTablesAndNonFiniteValuesOnlyRaiseTheChangeFlag)
{
    struct Case { const char* key; float value; };
    const Case cases[] {
        { "A0_a1", 0.0f },   // plain field with a slot digit
        { "A0_e5", 3.0f },
        { "A0_z0", 1.0f },   // letter the section does not list
        { "A7_a0", 0.0f },   // no section 7
        { "A6_a5", 0.0f },   // no resonator 5
        { "A5_q3", 2.0f },   // morph vowels have three entries
        { "A4_r3", 1.0f },
        { "A0_a", 0.0f },    // too short
        { "A0_a00", 0.0f },  // too long
        { "", 0.0f },
        { "B0_a0", 0.0f },
        { "A0_h0", std::numeric_limits<float>::quiet_NaN() },
        { "A1_a0", std::numeric_limits<float>::infinity() },
    };

    // All the keys go in before anything is read, so a failure below does not tell which of them
    // caused it.
    for (const auto& c : cases)
        data.setParameter (c.key, c.value);

    // The fields must still hold their starting values. A5_q3, had it been accepted as the last
    // vowel, would leave 2 where 3 is expected, and a stored NaN would fail its comparison because
    // it equals no number.
    EXPECT_TRUE (data.power);
    EXPECT_EQ (data.filterType.load(), 0);
    EXPECT_FLOAT_EQ (data.masterIn, 0.5f);
    EXPECT_FLOAT_EQ (data.svf.cutoff.base, 1.0f);
    EXPECT_TRUE (data.resonator.resonators[4].on);
    EXPECT_EQ (data.formant.filters[3].morphVowels[2].load(), 3);
    EXPECT_FALSE (data.xover.bands[0].mute);
}

TEST_F (FilterDataFixture, HostParameterChangesDoNotAllocate)
{
    // Built before the counter starts, since making a juce::String from text allocates and would
    // be counted.
    const juce::String ids[] { "A0_a0", "A0_e0", "A0_c0", "A1_a0", "A2_w0", "A2_j0" };

    AllocationCounter counter;
    // Keys have to be taken apart in place: a temporary string made inside setParameter() would
    // raise the count.
    for (const auto& id : ids)
        data.setParameter (id, 0.3f);

    EXPECT_EQ (counter.count(), 0u);
}
