#pragma once

#include "base/FieldSpec.h"
#include "dsp/modulation/LfoUnitRecord.h"
#include "dsp/modulation/RndUnitRecord.h"

#include <stdexcept>

/** What ModDataHandler does with a field beyond writing it by its kind. */
enum class ModFieldRule : std::uint8_t
{
    none,
    lane,      // the control-sequencer lane: a number outside 0..16 (a damaged state) is ignored
    polarity,  // written, the sources' polarities are read anew and the editor told
};

template <typename Record>
using ModField = FieldSpec<Record, ModFieldRule>;

/** The modulation units' settings: one table per unit kind, each field once, its key the unit's
    prefix ("M_A3_") + letter + digit. The unit trees of "modmain", ModDataHandler's decoder,
    copySettingsFrom, isNumberKey and the unit panels' bindings, slot exclusions and resets
    read them from here. */
namespace ModFields
{
#define KW_MOD_AT(Record, member) [] (Record& r) noexcept -> FieldRef { return r.member; }

constexpr auto flagValue = TreeValue::flag;
constexpr auto realValue = TreeValue::real;

/** The lane of the control sequencer that the unit follows ("0"; 0 none, 1..16). */
template <typename Record>
constexpr ModField<Record> lane()
{
    return ModField<Record>::whole ('0', ModField<Record>::noDigit, 0, 0, 16, KW_MOD_AT (Record, lane))
        .inTree (realValue)
        .withRule (ModFieldRule::lane)
        .notInPreset();
}

/** Whether the panel is minimised ("z0") and, where it has the toggle, shows its extra controls ("z1"). */
template <typename Record>
constexpr ModField<Record> minimised() { return ModField<Record>::view ('z', 0, false).inTree (flagValue); }
template <typename Record>
constexpr ModField<Record> extraShown() { return ModField<Record>::view ('z', 1, false).inTree (flagValue); }

/** The fields most kinds share, under the same letters and record members. */
template <typename Record>
constexpr ModField<Record> power() { return ModField<Record>::flag ('a', 0, true, KW_MOD_AT (Record, power)).inTree (flagValue); }
template <typename Record>
constexpr ModField<Record> bipolar()
{
    return ModField<Record>::flag ('c', 0, false, KW_MOD_AT (Record, bipolar)).inTree (flagValue).withRule (ModFieldRule::polarity);
}

/** The clock of the phase-driven kinds: "h" tempo sync, "i" clock type (straight, triplet,
    dotted), "j" synced rate (a note index 0..13) and "k" free rate, each rate with two slots. */
template <typename Record>
constexpr ModField<Record> tempoSync (bool on) { return ModField<Record>::flag ('h', 0, on, KW_MOD_AT (Record, tempoSync)).inTree (flagValue); }
template <typename Record>
constexpr ModField<Record> clockType() { return ModField<Record>::whole ('i', 0, 0, 0, 2, KW_MOD_AT (Record, clockType)).inTree (realValue); }
template <typename Record>
constexpr ModField<Record> syncedRate (float note)
{
    return ModField<Record>::modulated ('j', note, KW_MOD_AT (Record, syncedRate)).withRange (0.0f, 13.0f, 1.0f).inTree (realValue);
}
template <typename Record>
constexpr ModField<Record> freeRate (float rate) { return ModField<Record>::modulated ('k', rate, KW_MOD_AT (Record, freeRate)).inTree (realValue); }

template <typename Field, size_t numFields>
constexpr FieldSection<Field> section (const char* prefix, const Field (&fields)[numFields])
{
    FieldSection<Field> s;
    s.prefix = prefix;
    s.fields = fields;
    s.numFields = static_cast<int> (numFields);
    // The panels' bindings made every slot key a double; the tables keep that.
    s.slotSources = TreeValue::real;
    return s;
}

/** A kind's section whose unit trees hold their keys in the layout's order: the order in which
    the panel's bindings used to create them (then the keys only its reset wrote), so that states
    and unit presets keep theirs. */
template <typename Field, size_t numFields, size_t numSteps>
constexpr FieldSection<Field> section (const char* prefix, const Field (&fields)[numFields], const TreeStep (&layout)[numSteps])
{
    auto s = section (prefix, fields);
    s.treeLayout = layout;
    s.numTreeSteps = static_cast<int> (numSteps);
    return s;
}

namespace lfo
{
using F = ModField<LfoUnitRecord>;
#define KW_LFO(member) KW_MOD_AT (LfoUnitRecord, member)

/** "M_A0_".."M_A7_": the LFO, in the order a reset writes the keys (power, the panel's toggles
    and the lane first, as for every kind). The synced rate shows its two slots while tempo sync is on; the
    extra knobs (phase to level) have one slot each. */
inline constexpr F fields[] {
    power<LfoUnitRecord>(),
    minimised<LfoUnitRecord>(),
    extraShown<LfoUnitRecord>(),
    lane<LfoUnitRecord>(),
    bipolar<LfoUnitRecord>(),
    F::flag ('d', 0, false, KW_LFO (invert)).inTree (flagValue),
    F::flag ('e', 0, false, KW_LFO (squared)).inTree (flagValue),
    F::flag ('f', 0, false, KW_LFO (saturate)).inTree (flagValue),
    tempoSync<LfoUnitRecord> (false),
    clockType<LfoUnitRecord>(),
    syncedRate<LfoUnitRecord> (8.0f),
    freeRate<LfoUnitRecord> (0.3f),
    F::whole ('g', 0, 0, 0, 7, KW_LFO (waveform)).inTree (realValue),
    F::modulated ('l', 0.0f, KW_LFO (phase)).oneSlot().inTree (realValue),
    F::modulated ('m', 0.5f, KW_LFO (offset)).oneSlot().inTree (realValue),
    F::modulated ('n', 0.0f, KW_LFO (smoothing)).oneSlot().inTree (realValue),
    F::modulated ('o', 1.0f, KW_LFO (level)).oneSlot().inTree (realValue),
};
#undef KW_LFO

// "00" is the lane, whose key has no digit.
inline constexpr TreeStep tree[] {
    { TreeStepKind::values, "a0z0z1c0d0e0f0h0i0j0" }, { TreeStepKind::slots, "k" }, { TreeStepKind::values, "k0g0l0" },
    { TreeStepKind::firstSlots, "l" }, { TreeStepKind::values, "m0" }, { TreeStepKind::firstSlots, "m" },
    { TreeStepKind::values, "n0" }, { TreeStepKind::firstSlots, "n" }, { TreeStepKind::values, "o0" },
    { TreeStepKind::firstSlots, "o" }, { TreeStepKind::values, "00" }, { TreeStepKind::slots, "j" },
};

inline constexpr auto table = section ("M_A0_", fields, tree);
static_assert (FieldChecks::keysUnique (table), "an LFO key belongs to one field only");
static_assert (FieldChecks::treeLayoutComplete (table), "the LFO's tree layout holds every key once");
} // namespace lfo

namespace rnd
{
using F = ModField<RndUnitRecord>;
#define KW_RND(member) KW_MOD_AT (RndUnitRecord, member)

/** "M_B0_".."M_B3_": the random unit (sample and hold with glide). */
inline constexpr F fields[] {
    power<RndUnitRecord>(),
    minimised<RndUnitRecord>(),
    lane<RndUnitRecord>(),
    bipolar<RndUnitRecord>(),
    F::flag ('d', 0, false, KW_RND (linearGlide)).inTree (flagValue),
    tempoSync<RndUnitRecord> (false),
    clockType<RndUnitRecord>(),
    syncedRate<RndUnitRecord> (8.0f),
    freeRate<RndUnitRecord> (0.3f),
    F::modulated ('l', 0.0f, KW_RND (smoothing)).oneSlot().inTree (realValue),
    F::modulated ('m', 1.0f, KW_RND (level)).oneSlot().inTree (realValue),
};
#undef KW_RND

inline constexpr TreeStep tree[] {
    { TreeStepKind::values, "a0z0c0d0h0i0j0" }, { TreeStepKind::slots, "k" }, { TreeStepKind::values, "k0l0" },
    { TreeStepKind::firstSlots, "l" }, { TreeStepKind::values, "m0" }, { TreeStepKind::firstSlots, "m" },
    { TreeStepKind::values, "00" }, { TreeStepKind::slots, "j" },
};

inline constexpr auto table = section ("M_B0_", fields, tree);
static_assert (FieldChecks::keysUnique (table), "a random unit's key belongs to one field only");
static_assert (FieldChecks::treeLayoutComplete (table), "the random unit's tree layout holds every key once");
} // namespace rnd

/** The field of a kind's table that a letter and digit name; in a constant expression, a
    letter that names no field does not compile. */
template <typename Field>
constexpr const Field& field (const FieldSection<Field>& table, char letter, int digit = 0)
{
    const int index = table.indexOf (letter, digit);
    return index >= 0 ? table.fields[index] : throw std::invalid_argument ("not a key of this kind");
}

template <typename Field>
constexpr float defaultOf (const FieldSection<Field>& table, char letter, int digit = 0)
{
    return field (table, letter, digit).defaultValue;
}

/** The key letter and digit of a unit key ("M_A0_j3": 'j', 3; "M_A0_0": '0', -1), or letter 0
    for a key too short or too long to be a field's. */
struct KeyParts
{
    char letter = 0;
    int digit = -1;
};
KeyParts partsOf (const juce::String& key) noexcept;

/** The field of the table a unit key names (slot keys of a modulated field included), or null. */
template <typename Field>
const Field* fieldOfKey (const FieldSection<Field>& table, const juce::String& key) noexcept
{
    const auto parts = partsOf (key);
    return parts.letter != 0 ? table.find (parts.letter, parts.digit) : nullptr;
}

/** Writes a unit's default keys under its own prefix ("M_A3_"). */
template <typename Field>
void writeUnitDefaults (juce::ValueTree& unitTree, const FieldSection<Field>& table, const juce::String& unitPrefix)
{
    auto section = table;
    section.prefix = unitPrefix.toRawUTF8();
    FieldTrees::writeDefaults (unitTree, section);
}

/** Writes every default of a unit of one kind into a tree named by the unit's prefix. */
using UnitDefaultsWriter = void (*) (juce::ValueTree& unitTree);

/** The writer for a kind whose tree holds one unit of its table. */
template <const auto& table>
void writeTableDefaults (juce::ValueTree& unitTree)
{
    writeUnitDefaults (unitTree, table, unitTree.getType().toString());
}

struct KindDefaults
{
    char kind;  // the letter after "M_"
    UnitDefaultsWriter write;
};

/** The kinds whose unit trees hold every setting from the moment the unit is in the rack, each
    with the writer of its defaults. A kind without a row gets its settings from its panel. */
inline constexpr KindDefaults kindDefaults[] {
    { 'A', writeTableDefaults<lfo::table> },
    { 'B', writeTableDefaults<rnd::table> },
};

/** The writer of a kind's defaults, or null for a kind without a row. */
constexpr UnitDefaultsWriter defaultsWriterOf (char kind) noexcept
{
    for (const auto& row : kindDefaults)
        if (row.kind == kind)
            return row.write;
    return nullptr;
}

/** Writes what each field of the table holds in another record into this one. */
template <typename Record>
void copyFields (const FieldSection<ModField<Record>>& table, Record& target, const Record& source) noexcept
{
    auto& from = const_cast<Record&> (source);
    for (const auto& f : table)
        if (f.locate != nullptr)
            f.locate (target).copyFrom (f.locate (from));
}
} // namespace ModFields
