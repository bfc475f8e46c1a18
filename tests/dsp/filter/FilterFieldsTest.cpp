/*
 * Walks the filter field table and holds it to the record it describes: a field must sit at an
 * address of its own, start at its default and answer to its own key. The walk hands a section and
 * a field to a visitor, which builds the key from the two and finds the member through the field's
 * locate(). Records are made fresh inside the tests, so no test leans on another. The last test
 * goes through a whole processor and its XML state instead.
 */
#include "core/KWCorvelAudioProcessor.h"
#include "dsp/filter/FilterFields.h"
#include "tests/support/FieldValues.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// The digit picks what the key addresses: valueDigit() gives the field's value, and for a
// modulated field 1 reaches the first source and 4 the second amount.
juce::String keyOf (const FieldSection<FilterField>& section, const FilterField& field, int digit)
{
    return FieldTrees::keyOf (section.prefix, field.letter, digit).toString();
}

/** Every field with its section, in table order. */
template <typename Visit>
void forEachField (Visit visit)
{
    for (const auto& section : FilterFields::sections)
        for (const auto& field : section)
            visit (section, field);
}

using FieldValues::unusualValue;
} // namespace

TEST (FilterFields, EveryFieldLivesInItsOwnRecordMemberOfItsKind)
{
    FilterEngineData data (nullptr);
    // Addresses can be compared because one record serves the whole walk; insert() gives false in
    // second when an earlier field already had the same address.
    std::set<const void*> members;
    int count = 0;

    forEachField ([&] (const auto& section, const FilterField& field) {
        const auto ref = field.locate (data);
        SCOPED_TRACE (keyOf (section, field, field.valueDigit()));
        EXPECT_TRUE (ref.suits (field.kind));
        EXPECT_TRUE (members.insert (ref.address()).second) << "two fields share a member";
        ++count;
    });

    // 7, 8, 22, 18, 26, 41 and 31 fields.
    EXPECT_EQ (count, 153);
}

TEST (FilterFields, RecordMembersStartAtTheirFieldsDefaults)
{
    FilterEngineData data (nullptr);

    forEachField ([&] (const auto& section, const FilterField& field) {
        EXPECT_EQ (field.locate (data).value(), field.defaultValue) << keyOf (section, field, field.valueDigit());
    });
}

TEST (FilterFields, EachKeyReachesItsFieldAndNoOther)
{
    forEachField ([&] (const auto& section, const FilterField& field) {
        // Two new records per field: one takes the write, the other keeps the defaults to compare
        // with, so earlier writes can't hide a stray one.
        FilterEngineData data (nullptr);
        FilterEngineData untouched (nullptr);
        const auto key = keyOf (section, field, field.valueDigit());
        const float value = unusualValue (field);

        data.setParameter (key, value);
        EXPECT_EQ (field.locate (data).value(), value) << key;

        if (field.kind == FieldKind::modulated)
        {
            data.setParameter (keyOf (section, field, 1), 7.0f);
            data.setParameter (keyOf (section, field, 4), -0.25f);
            const auto* param = field.locate (data).modulated;
            EXPECT_EQ (param->source1, 7) << key;
            EXPECT_EQ (param->amount2, -0.25f) << key;
        }

        // Every other field keeps what it held, but for the rules' partners.
        forEachField ([&] (const auto& otherSection, const FilterField& other) {
            // This return ends one visit, not the walk. A field with a rule takes it on each
            // visit, so only its own value and slots are checked.
            if (&other == &field || field.rule != FilterFieldRule::none)
                return;
            EXPECT_EQ (other.locate (data).value(), other.locate (untouched).value())
                << key << " moved " << keyOf (otherSection, other, other.valueDigit());
        });
    });
}

TEST (FilterFields, NumberKeysAreTheFieldsKeysAndTheirSlots)
{
    struct Case { const char* key; bool isNumber; const char* fieldOf; };
    const Case cases[] {
        { "A1_a0", true, "A1_a" },   { "A1_a4", true, "A1_a" },  { "A1_a5", false, nullptr },
        { "A1_g0", true, "A1_g" },   { "A1_g3", true, nullptr }, // Drive Pos keeps slot keys nothing reads
        { "A2_h0", true, "A2_h" },   { "A2_h1", false, nullptr }, { "A5_q2", true, "A5_q" },
        { "A5_q3", false, nullptr }, { "A6_a4", true, "A6_a" },  { "A6_a5", false, nullptr },
        { "A0_b0", false, nullptr }, { "A7_a0", false, nullptr }, { "A1_a", false, nullptr },
        { "A1_a00", false, nullptr }, { "presetname", false, nullptr }, { "B1_a0", false, nullptr },
        { "A1-a0", false, nullptr },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (FilterFields::isNumberKey (c.key), c.isNumber) << c.key;
        const auto* field = FilterFields::fieldOfKey (c.key);
        EXPECT_EQ (field != nullptr, c.fieldOf != nullptr) << c.key;
        if (field != nullptr && c.fieldOf != nullptr)
        {
            // Index 3 is the letter: "A1_g" holds A, 1, _ and g.
            EXPECT_EQ (field->letter, c.fieldOf[3]) << c.key;
        }
    }
}

// The editor's bindings add value keys the defaults lack ("A3_d0" for the dual engine's first
// cutoff); a state an older build wrote with a decimal comma must read them as numbers too.
TEST (FilterFields, KeysBeyondTheDefaultsReadADecimalComma)
{
    KWCorvelAudioProcessor processor;
    // With 1.0 stored first, reading 0.25 afterwards proves that the text "0,25" replaced it.
    processor.filtermain.setProperty ("A3_d0", 1.0, nullptr);

    auto state = processor.createPresetText ({});
    state.getChildByName ("filtermain")->setAttribute ("A3_d0", "0,25");
    // presetname is no number key, so its comma must stay although the text looks like a number.
    state.getChildByName ("filtermain")->setAttribute ("presetname", "0,5");
    processor.applyStateXml (&state, {});

    EXPECT_EQ (static_cast<double> (processor.filtermain["A3_d0"]), 0.25);
    EXPECT_FLOAT_EQ (processor.filterData.dual.filters[0].cutoff.base, 0.25f);
    EXPECT_EQ (processor.filtermain["presetname"].toString(), "0,5");
}
