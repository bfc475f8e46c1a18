#include "dsp/effects/model/FxFields.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
/** The record members a type's visitFields lists, by letter (the lane "0" apart), with the
    address of each: what the record itself says it holds. */
std::map<char, const void*> recordMembers (FxDataHandler& fx, int type)
{
    std::map<char, const void*> members;
    fx.visitRecord (type, [&] (auto& record) {
        record.visitFields ([&] (char letter, auto& member) {
            if (letter != '0')
                members[letter] = &member;
        });
    });
    return members;
}

/** Every value of every tabled type's record, lanes included, read through visitFields. */
std::vector<float> tabledValues (FxDataHandler& fx)
{
    std::vector<float> values;
    const auto add = [&] (char, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype (field)>, ModulatedParam>)
            values.insert (values.end(), { (float) field.base, (float) field.amount1, (float) field.amount2,
                                           (float) field.source1, (float) field.source2, (float) field.active });
        else
            values.push_back (static_cast<float> (field.load()));
    };

    for (int type = 1; type < FxFields::numTypes; ++type)
        if (FxFields::hasTable (type))
            fx.visitRecord (type, [&] (auto& record) { record.visitFields (add); });
    return values;
}

template <typename Visit>
void forEachTabledField (Visit visit)
{
    for (int type = 1; type < FxFields::numTypes; ++type)
        if (FxFields::hasTable (type))
            for (const auto& f : FxFields::sections[static_cast<size_t> (type)])
                visit (type, FxFields::sections[static_cast<size_t> (type)], f);
}
} // namespace

TEST (FxFields, EachTableHoldsEveryMemberOfItsRecordOnceAndNothingElse)
{
    FxDataHandler fx { nullptr };
    int tabled = 0;

    for (int type = 1; type < FxFields::numTypes; ++type)
    {
        if (! FxFields::hasTable (type))
            continue;

        ++tabled;
        auto members = recordMembers (fx, type);
        for (const auto& f : FxFields::sections[static_cast<size_t> (type)])
        {
            const auto ref = f.locate (fx);
            EXPECT_TRUE (ref.suits (f.kind)) << type << " " << f.letter;
            ASSERT_EQ (members.count (f.letter), 1u) << type << " " << f.letter;
            EXPECT_EQ (members[f.letter], ref.address()) << type << " " << f.letter;
            members.erase (f.letter);
        }
        EXPECT_TRUE (members.empty()) << type << ": the record holds a field its table lacks";
    }

    EXPECT_EQ (tabled, 40); // every unit's type; the main filter's settings are the filter section's
}

TEST (FxFields, RecordMembersStartAtTheirFieldsDefaults)
{
    // What the panels write into a new unit's tree is what a record starts with: a unit that
    // reads its record before the tree's values arrive hears the same settings.
    FxDataHandler fx { nullptr };
    int checked = 0;

    forEachTabledField ([&] (int, const FieldSection<FxField>& s, const FxField& f) {
        ++checked;
        EXPECT_EQ (f.locate (fx).value(), f.defaultValue) << s.prefix << f.letter;
    });
    EXPECT_GT (checked, 100);
}

TEST (FxFields, KeysItReadsAsNumbersAreExactlyTheTablesKeys)
{
    const std::pair<const char*, bool> cases[] {
        { "F_I0_c0", true },  { "F_I0_c4", true },  { "F_I0_c5", false }, { "F_I0_f0", false }, { "F_I0_0", true },
        { "F_I0_z0", true },  { "F_I0_a0", true },  { "F_I0_a1", false }, { "F_I0_", false },   { "F_I0_c", false },
        { "F_I3_c0", true },  { "F_I3_d0", true },  { "F_I3_0", false },  { "F_I3_e0", false }, { "F_I3_c1", false },
        { "F_G0_g0", true },  { "F_G0_g1", false }, { "F_G0_f3", true },  { "F_G0_i0", true },  { "F_G1_g0", false },
        { "F_G2_d0", true },  { "F_I0_c00", false }, { "F_I1_d0", false },
        // The chorus panel's waveform selector, which no record holds; no other type's "i0".
        { "F_C0_i0", true },  { "F_C0_i1", false }, { "F_C1_i0", false }, { "F_C7_k0", true },  { "F_C7_k1", true },
        { "F_C7_c4", true },  { "F_C7_m0", false }, { "F_C5_j1", false },
        // The delays' upper-case reverse, and the modulated delay's fourth knob, which no record holds.
        { "F_B0_A0", true },  { "F_B0_A1", false }, { "F_B0_a0", true },  { "F_B0_0", true },  { "F_B0_j4", true },
        { "F_B0_w0", true },  { "F_B0_w1", false }, { "F_B0_p0", false }, { "F_B0_s0", false }, { "F_B1_s3", true },
        { "F_B1_y0", true },  { "F_B2_y0", false }, { "F_B3_s0", true },  { "F_B3_s4", true },  { "F_B3_s5", false },
        { "F_B3_t0", false }, { "F_B4_p2", true },  { "F_B4_q0", false }, { "F_B5_r1", true },
        // The time units: the trigger and the synced note value with their slots, plain clock and filters.
        { "F_J0_e0", true },  { "F_J0_e4", true },  { "F_J0_d3", true },  { "F_J0_g0", true },  { "F_J0_g1", false },
        { "F_J0_h0", false }, { "F_J0_0", true },   { "F_J0_f1", false }, { "F_J1_j4", true },  { "F_J1_k0", true },
        { "F_J1_k1", false }, { "F_J2_l0", true },  { "F_J2_l1", false }, { "F_J2_h2", true },  { "F_J2_m0", false },
        { "F_J2_0", true },   { "F_J1_z0", true },
    };

    for (const auto& [key, isNumber] : cases)
        EXPECT_EQ (FxDataHandler::isNumberKey (key), isNumber) << key;
}

TEST (FxFields, ALoadsHandOverTakesEveryTabledSetting)
{
    juce::ValueTree tree ("fxmain");
    FxDataHandler loaded { nullptr };
    loaded.attachToTree (tree);

    // Every key of every tabled unit, off its default: values, slots and lanes.
    int n = 0;
    forEachTabledField ([&] (int type, const FieldSection<FxField>& s, const FxField& f) {
        const auto key = juce::String (s.prefix) + f.letter;
        const float value = f.kind == FieldKind::flag ? 1.0f - f.defaultValue : 0.01f * static_cast<float> (++n);
        tree.setProperty (key + "0", f.kind == FieldKind::whole ? 2.0f : value, nullptr);
        if (f.modulationSlots)
            for (int slot = 1; slot <= 4; ++slot)
                tree.setProperty (key + juce::String (slot), slot % 2 == 1 ? 3 + slot : 0.5 - 0.1 * slot, nullptr);
        if (FxFields::hasLane (type))
            tree.setProperty (juce::String (s.prefix) + "0", 1 + type % 16, nullptr);
    });

    FxDataHandler running { nullptr };
    const auto before = tabledValues (running);
    ASSERT_NE (tabledValues (loaded), before);

    running.copySettingsFrom (loaded);
    EXPECT_EQ (tabledValues (running), tabledValues (loaded));
}
