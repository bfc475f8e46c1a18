/*
 * Holds each modulation kind's field table, its unit records and the key decoder against one
 * another. A key built from a table row is sent into a ModDataHandler, and the row's own locate
 * function then reads the record back. One helper passes a table and an accessor for the matching
 * records to each check, so a single test body covers the kinds. The remaining tests use literal
 * keys for rules a row doesn't show: lane limits, which strings count as number keys, and which
 * writes raise the polarity and rack layout flags.
 */
#include "dsp/modulation/ModDataHandler.h"
#include "tests/support/FieldValues.h"

#include <gtest/gtest.h>

#include <set>

// The modulation kinds' tables against the records they describe and the decoder that reads
// them. Each kind that has a table is one row of kinds() below.
namespace
{
using FieldValues::unusualValue;

/** The key of a field of unit 2 of its kind ("M_A2_" + letter + digit). */
template <typename Field>
juce::String keyOf (const FieldSection<Field>& table, const Field& field, int digit)
{
    // Character 3 is the unit digit: in "M_A2_" characters 0 to 2 are "M_A", so replacing one
    // character there picks unit 2 and leaves the kind's letter alone.
    auto prefix = juce::String (table.prefix).replaceSection (3, 1, "2");
    return FieldTrees::keyOf (prefix.toRawUTF8(), field.letter, digit).toString();
}

// Delivers one key by calling the listener callback directly. The callback gets only the tree and
// the property's name, so the value must be in the tree before the call.
void decode (ModDataHandler& handler, const juce::String& key, float value)
{
    juce::ValueTree tree ("unit");
    tree.setProperty (key, value, nullptr);
    handler.valueTreePropertyChanged (tree, key);
}

/** Runs check with a kind's table and the handler's records of that kind. */
template <typename Check>
void forEachKind (Check check)
{
    // The trailing auto& makes each accessor return the handler's own records; plain deduction
    // would drop the reference and ask for a copy.
    check (ModFields::lfo::table, [] (ModDataHandler& h) -> auto& { return h.lfoUnits; });
    check (ModFields::rnd::table, [] (ModDataHandler& h) -> auto& { return h.rndUnits; });
    check (ModFields::envf::table, [] (ModDataHandler& h) -> auto& { return h.envfUnits; });
    check (ModFields::xy::table, [] (ModDataHandler& h) -> auto& { return h.xyUnits; });
    check (ModFields::twodlfo::table, [] (ModDataHandler& h) -> auto& { return h.twodLfoUnits; });
    check (ModFields::shaper::table, [] (ModDataHandler& h) -> auto& { return h.shaperUnits; });
    check (ModFields::macro::table, [] (ModDataHandler& h) -> auto& { return h.macroControls; });
    check (ModFields::math::table, [] (ModDataHandler& h) -> auto& { return h.mathUnits; });
    check (ModFields::gateseq::table, [] (ModDataHandler& h) -> auto& { return h.gateSeqUnits; });
    check (ModFields::stepseq::table, [] (ModDataHandler& h) -> auto& { return h.stepSeqUnits; });
}
} // namespace

TEST (ModFields, EveryFieldLivesInItsOwnRecordMemberOfItsKind)
{
    forEachKind ([] (const auto& table, auto records) {
        ModDataHandler handler (nullptr);
        auto& unit = records (handler)[0];
        // The set is new for each kind and takes addresses from one record, so a clash means two
        // rows of the same table.
        std::set<const void*> members;

        for (const auto& field : table)
        {
            SCOPED_TRACE (keyOf (table, field, field.valueDigit()));
            // A row without a locate function has no record member to test, so it is only required
            // to stay out of presets.
            if (field.locate == nullptr)
            {
                EXPECT_FALSE (field.inPreset) << "a panel's own setting";
                continue;
            }
            const auto ref = field.locate (unit);
            EXPECT_TRUE (ref.suits (field.kind));
            EXPECT_TRUE (members.insert (ref.address()).second) << "two fields share a member";
        }
    });
}

TEST (ModFields, RecordMembersStartAtTheirFieldsDefaults)
{
    forEachKind ([] (const auto& table, auto records) {
        ModDataHandler handler (nullptr);
        // Goes through every unit of the kind, so a default set for the first unit alone fails
        // here.
        for (auto& unit : records (handler))
            for (const auto& field : table)
            {
                if (field.locate == nullptr)
                    continue;
                EXPECT_EQ (field.locate (unit).value(), field.defaultValue) << keyOf (table, field, field.valueDigit());
                // The modulated pointer is null for a plain field. Where it is set, the parameter
                // must also start inactive, not just at its default value.
                if (const auto* param = field.locate (unit).modulated)
                {
                    EXPECT_FALSE (param->active) << keyOf (table, field, 0);
                }
            }
    });
}

TEST (ModFields, EachKeyReachesItsFieldOfItsUnitAndNoOther)
{
    forEachKind ([] (const auto& table, auto records) {
        for (const auto& field : table)
        {
            if (field.locate == nullptr)
                continue;

            // Both handlers are new for each field: one takes the key, the other keeps its
            // defaults as the baseline. A stray write from an earlier field therefore can't hide
            // or cause a failure here.
            ModDataHandler handler (nullptr), untouched (nullptr);
            const auto key = keyOf (table, field, field.valueDigit());
            const float value = unusualValue (field);
            decode (handler, key, value);
            EXPECT_EQ (field.locate (records (handler)[2]).value(), value) << key;

            if (field.kind == FieldKind::modulated)
            {
                // Digit 1 of a modulated field's key sets source1 and digit 4 sets amount2. They
                // are written before the sweep below, so a slot write that lands in another
                // field's value is caught as well.
                decode (handler, keyOf (table, field, 1), 7.0f);
                decode (handler, keyOf (table, field, 4), -0.25f);
                const auto* param = field.locate (records (handler)[2]).modulated;
                EXPECT_EQ (param->source1, 7) << key;
                EXPECT_EQ (param->amount2, -0.25f) << key;
            }

            for (size_t u = 0; u < records (handler).size(); ++u)
                for (const auto& other : table)
                {
                    // Only the written field of unit 2 is skipped, told apart by address since
                    // both loops walk the same table. Its neighbours in unit 2 are still compared.
                    if (other.locate == nullptr || (u == 2 && &other == &field))
                        continue;
                    EXPECT_EQ (other.locate (records (handler)[u]).value(), other.locate (records (untouched)[u]).value())
                        << key << " moved " << keyOf (table, other, other.valueDigit()) << " of unit " << u;
                }
        }
    });
}

TEST (ModFields, ALaneOutsideTheSequencersLanesIsIgnored)
{
    ModDataHandler handler (nullptr);
    auto& lane = handler.lfoUnits[2].lane;

    // The steps share one handler, so an ignored value shows as the lane left by the step before
    // it. 3 is taken, 17 and -1 leave 3 in place, 16.9 is cut to 16 rather than rounded to 17, and
    // 0 is taken again. The spelling with two zeros reaches the same lane.
    const std::pair<const char*, float> steps[] { { "M_A2_0", 3.0f }, { "M_A2_0", 17.0f }, { "M_A2_0", -1.0f },
                                                   { "M_A2_00", 16.9f }, { "M_A2_0", 0.0f } };
    const int expected[] { 3, 3, 3, 16, 0 };

    for (size_t i = 0; i < std::size (steps); ++i)
    {
        decode (handler, steps[i].first, steps[i].second);
        EXPECT_EQ (lane.load(), expected[i]) << steps[i].first << " " << steps[i].second;
    }
}

TEST (ModFields, ABipolarSwitchHasThePolaritiesReadAnew)
{
    ModDataHandler handler (nullptr);
    // Settles the stored polarities first and then lowers the flag by hand, so a raised flag below
    // can only come from the decoded key.
    handler.updateSourcePolarity();
    handler.polarityChanged = false;

    decode (handler, "M_A2_c0", 1.0f);
    EXPECT_TRUE (handler.polarityChanged.load());
    EXPECT_TRUE (handler.updateSourcePolarity());
    EXPECT_TRUE (handler.sourcePolarity[2].load());

    handler.polarityChanged = false;
    decode (handler, "M_A2_d0", 1.0f);
    EXPECT_FALSE (handler.polarityChanged.load()) << "invert is no polarity";
}

TEST (ModFields, NumberKeysOfAKindWithATableAreItsFieldsKeysAndTheirSlots)
{
    // Many accepted keys stand beside a near miss. M_A3_l4 is a slot of its field while M_A3_l5 is
    // past the last one, and M_A3_c1 fails because that field has no slots. A letter needs exactly
    // one digit here, so M_A0_c and M_A0_c00 both fail. The s_ keys of the F kind need x, y or c
    // and then a number.
    const std::pair<const char*, bool> cases[] {
        { "M_A0_a0", true }, { "M_A0_z0", true }, { "M_A0_z1", true },  { "M_A3_j4", true }, { "M_A3_l2", true },
        { "M_A3_l4", true }, { "M_A3_l5", false }, { "M_A3_c1", false }, { "M_A0_0", true }, { "M_A0_00", true },
        { "M_A0_b0", false }, { "M_A0_c", false }, { "M_A0_c00", false }, { "M_A7_o0", true },
        { "M_B1_m2", true },  { "M_B1_z1", false }, { "M_B1_o0", false }, { "M_B1_0", true },
        { "M_C2_g4", true },  { "M_C2_c0", true },  { "M_C2_c1", false }, { "M_C2_h0", false }, { "M_C2_z1", false },
        { "M_D1_d4", true },  { "M_D1_c0", true },  { "M_D1_e0", false }, { "M_D1_a0", true },
        { "M_G3_s0", true },  { "M_G3_f0", true },  { "M_G3_f1", false }, { "M_G3_m3", true },  { "M_G3_g0", false },
        { "M_F1_w0", true },  { "M_F1_g4", true },  { "M_F1_d0", false }, { "M_F1_0", true },   { "M_F1_s_x1", true },
        { "M_F1_s_y12", true }, { "M_F1_s_c256", true }, { "M_F1_s_z1", false }, { "M_F1_s_x", false }, { "M_F1_s_xa", false },
        { "M_H0_g0", false }, { "M_H5_g0", false }, { "M_H0_y0", true },  { "M_H5_e4", true },  { "M_H5_i0", true },
        { "M_H0_a0", false }, { "M_H0_0", true },
        { "M_J1_c0", true },  { "M_J1_e0", true },  { "M_J1_c1", false }, { "M_J1_k0", true }, { "M_J1_l0", true },
        { "M_J1_l4", true },  { "M_J1_m0", false }, { "M_J1_z1", false },
        { "M_I3_l9", true },  { "M_I3_m5", true },  { "M_I3_m6", false }, { "M_I3_n4", true }, { "M_I3_c1", false },
        { "M_I3_e0", true },  { "M_I3_0", true },   { "M_I3_s0", false },
        { "M_E2_m5", true },  { "M_E2_m6", false }, { "M_E2_t5", true }, { "M_E2_t6", false }, { "M_E2_r4", true },
        { "M_E2_r5", false }, { "M_E2_w0", true },  { "M_E2_z1", true }, { "M_E2_p2", true },  { "M_E2_p4", true },
        { "M_E2_x0", false },
    };

    for (const auto& [key, isNumber] : cases)
        EXPECT_EQ (ModDataHandler::isNumberKey (key), isNumber) << key;
}

TEST (ModFields, AMacroControlsKindHasThePolaritiesReadUnseenAndItsCountLaysTheRackOut)
{
    ModDataHandler handler (nullptr);
    handler.updateSourcePolarity();
    handler.polarityChanged = false;
    handler.rackLayoutChanged = false;

    decode (handler, "M_H5_h0", 1.0f);
    EXPECT_EQ (handler.macroControls[5].controlKind.load(), 1);
    // The two signals are separate: the update reports a change to its caller even though
    // polarityChanged, which the editor goes by, stays down.
    EXPECT_TRUE (handler.updateSourcePolarity());
    EXPECT_FALSE (handler.polarityChanged.load()) << "the editor shows no polarity for the kind";
    EXPECT_FALSE (handler.rackLayoutChanged.load());

    decode (handler, "M_H4_y0", 2.0f);
    EXPECT_EQ (handler.macroControls[4].shownControls.load(), 2);
    EXPECT_TRUE (handler.rackLayoutChanged.load());
    EXPECT_FALSE (handler.updateSourcePolarity()) << "the count is no polarity";

    decode (handler, "M_H5_d0", 1.0f);
    EXPECT_TRUE (handler.polarityChanged.load());
    EXPECT_TRUE (handler.updateSourcePolarity());
    // Each macro unit fills four channels from channel 40 on, so control 5 is the second control
    // of the second unit: 40 + 5 = 45.
    EXPECT_TRUE (handler.sourcePolarity[45].load());
}
