#pragma once

#include "base/FieldSpec.h"
#include "dsp/modulation/EnvfUnitRecord.h"
#include "dsp/modulation/GateSeqUnitRecord.h"
#include "dsp/modulation/LfoUnitRecord.h"
#include "dsp/modulation/MacroControlRecord.h"
#include "dsp/modulation/MathUnitRecord.h"
#include "dsp/modulation/RndUnitRecord.h"
#include "dsp/modulation/ShaperUnitData.h"
#include "dsp/modulation/StepSeqUnitRecord.h"
#include "dsp/modulation/TwodLfoUnitRecord.h"
#include "dsp/modulation/XyUnitRecord.h"

#include <array>
#include <stdexcept>
#include <utility>

/** What ModDataHandler does with a field beyond writing it by its kind. */
enum class ModFieldRule : std::uint8_t
{
    none,
    lane,      // the control-sequencer lane: a number outside 0..16 (a damaged state) is ignored
    polarity,  // written, the sources' polarities are read anew and the editor told
    polarityUnseen, // written, the sources' polarities are read anew; the editor is not told
    rackLayout,     // written, the rack is laid out anew
    text,           // a text the panel keeps (a macro control's label): no number, not decoded
    stepRange,      // a step sequencer's first or last step: moved past the other, it drags the other along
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

/** A key the panel's reset writes and nothing reads: a unit holds it, at its default, from
    joining the rack, as it holds every key a reset writes. */
template <typename Record>
constexpr ModField<Record> resetOnly (char letter) { return ModField<Record>::view (letter, 0, false).inTree (realValue); }

/** The fields most kinds share, under the same letters and record members. */
template <typename Record>
constexpr ModField<Record> power() { return ModField<Record>::flag ('a', 0, true, KW_MOD_AT (Record, power)).inTree (flagValue); }
template <typename Record>
constexpr ModField<Record> bipolar()
{
    return ModField<Record>::flag ('c', 0, false, KW_MOD_AT (Record, bipolar)).inTree (flagValue).withRule (ModFieldRule::polarity);
}

/** The clock of the phase-driven kinds: "h" tempo sync, "i" clock type (straight, triplet,
    dotted), "j" synced rate (a note index 0..13) and "k" free rate, each rate with two slots. The
    synced-rate knob shows the free rate's slots: a new tree has no "j1".."j4", a reset writes them. */
template <typename Record>
constexpr ModField<Record> tempoSync (bool on) { return ModField<Record>::flag ('h', 0, on, KW_MOD_AT (Record, tempoSync)).inTree (flagValue); }
template <typename Record>
constexpr ModField<Record> clockType() { return ModField<Record>::whole ('i', 0, 0, 0, 2, KW_MOD_AT (Record, clockType)).inTree (realValue); }
template <typename Record>
constexpr ModField<Record> syncedRate (float note)
{
    return ModField<Record>::modulated ('j', note, KW_MOD_AT (Record, syncedRate)).withRange (0.0f, 13.0f, 1.0f).slotsOnReset().inTree (realValue);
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

/** A table held in a std::array (one built with entries and join). */
template <typename Field, size_t numFields>
constexpr FieldSection<Field> section (const char* prefix, const std::array<Field, numFields>& fields)
{
    FieldSection<Field> s;
    s.prefix = prefix;
    s.fields = fields.data();
    s.numFields = static_cast<int> (numFields);
    s.slotSources = TreeValue::real;
    return s;
}

/** Where entry `index` of an array member of the record lives. */
template <typename Record, auto member, size_t index>
FieldRef entryAt (Record& r) noexcept
{
    return (r.*member)[index];
}

template <auto member, typename Record, size_t... index>
constexpr std::array<ModField<Record>, sizeof... (index)> entriesOf (ModField<Record> entry, EntryKeys keys,
                                                                     std::index_sequence<index...>)
{
    return { { entry.atEntry (static_cast<int> (index), keys, &entryAt<Record, member, index>)... } };
}

/** One field per entry of an array member of the record, each the entry field (its kind,
    default, range and tree type, under the first entry's key) at its own key and member. */
template <auto member, typename Record>
constexpr auto entries (ModField<Record> entry, EntryKeys keys = EntryKeys::digits)
{
    using Array = std::remove_reference_t<decltype (std::declval<Record&>().*member)>;
    return entriesOf<member> (entry, keys, std::make_index_sequence<std::tuple_size_v<Array>>());
}

/** The fields of several lists, one after another. */
template <typename Field, size_t... sizes>
constexpr std::array<Field, (sizes + ...)> join (const std::array<Field, sizes>&... lists)
{
    std::array<Field, (sizes + ...)> all {};
    const Field* starts[] { lists.data()... };
    const size_t counts[] { sizes... };
    size_t at = 0;
    for (size_t list = 0; list < sizeof... (sizes); ++list)
        for (size_t i = 0; i < counts[list]; ++i)
            all[at++] = starts[list][i];
    return all;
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

namespace envf
{
using F = ModField<EnvfUnitRecord>;
#define KW_ENVF(member) KW_MOD_AT (EnvfUnitRecord, member)

/** "M_C0_".."M_C3_": the envelope follower; each knob has two slots. */
inline constexpr F fields[] {
    power<EnvfUnitRecord>(),
    minimised<EnvfUnitRecord>(),
    lane<EnvfUnitRecord>(),
    F::flag ('c', 0, false, KW_ENVF (followSideChain)).inTree (flagValue),
    F::modulated ('d', 0.5f, KW_ENVF (inputGain)).inTree (realValue),
    F::modulated ('e', 0.0f, KW_ENVF (rise)).inTree (realValue),
    F::modulated ('f', 0.3f, KW_ENVF (fall)).inTree (realValue),
    F::modulated ('g', 0.0f, KW_ENVF (delay)).inTree (realValue),
};
#undef KW_ENVF

inline constexpr auto table = section ("M_C0_", fields);
static_assert (FieldChecks::keysUnique (table), "an envelope follower's key belongs to one field only");
} // namespace envf

namespace xy
{
using F = ModField<XyUnitRecord>;

/** "M_D0_".."M_D3_": the XY pad; X and Y have two slots each. */
inline constexpr F fields[] {
    power<XyUnitRecord>(),
    minimised<XyUnitRecord>(),
    lane<XyUnitRecord>(),
    F::modulated ('c', 0.5f, KW_MOD_AT (XyUnitRecord, x)).inTree (realValue),
    F::modulated ('d', 0.5f, KW_MOD_AT (XyUnitRecord, y)).inTree (realValue),
};

inline constexpr auto table = section ("M_D0_", fields);
static_assert (FieldChecks::keysUnique (table), "an XY pad's key belongs to one field only");
} // namespace xy

namespace twodlfo
{
using F = ModField<TwodLfoUnitRecord>;
#define KW_TWODLFO(member) KW_MOD_AT (TwodLfoUnitRecord, member)

/** "M_G0_".."M_G3_": the 2-D LFO. "c0".."f0" are the reset's alone; the figure "s" is set by
    the shape selector; the shape and size knobs have one slot each. */
inline constexpr F fields[] {
    power<TwodLfoUnitRecord>(),
    minimised<TwodLfoUnitRecord>(),
    lane<TwodLfoUnitRecord>(),
    resetOnly<TwodLfoUnitRecord> ('c'),
    resetOnly<TwodLfoUnitRecord> ('d'),
    resetOnly<TwodLfoUnitRecord> ('e'),
    resetOnly<TwodLfoUnitRecord> ('f'),
    tempoSync<TwodLfoUnitRecord> (false),
    clockType<TwodLfoUnitRecord>(),
    syncedRate<TwodLfoUnitRecord> (7.0f),
    freeRate<TwodLfoUnitRecord> (0.3f),
    F::whole ('s', 0, 0, 0, 5, KW_TWODLFO (shape)).inTree (realValue),
    F::modulated ('l', 0.0f, KW_TWODLFO (shapeParameter)).oneSlot().inTree (realValue),
    F::modulated ('m', 1.0f, KW_TWODLFO (size)).oneSlot().inTree (realValue),
};
#undef KW_TWODLFO

inline constexpr auto table = section ("M_G0_", fields);
static_assert (FieldChecks::keysUnique (table), "a 2-D LFO's key belongs to one field only");
} // namespace twodlfo

namespace shaper
{
using F = ModField<ShaperUnitData>;
#define KW_SHAPER(member) KW_MOD_AT (ShaperUnitData, member)

/** "M_F0_".."M_F3_": the shaper's settings; its drawn curve lives in the unit tree's
    "editorvt" child, outside the table. "w0" is whether the curve editor is open. */
inline constexpr F fields[] {
    power<ShaperUnitData>(),
    minimised<ShaperUnitData>(),
    lane<ShaperUnitData>(),
    bipolar<ShaperUnitData>(),
    F::view ('w', 0, false).inTree (flagValue),
    tempoSync<ShaperUnitData> (false),
    clockType<ShaperUnitData>(),
    syncedRate<ShaperUnitData> (7.0f),
    freeRate<ShaperUnitData> (0.5f),
    F::modulated ('f', 0.0f, KW_SHAPER (smoothing)).inTree (realValue),
    F::modulated ('g', 1.0f, KW_SHAPER (outputLevel)).inTree (realValue),
};
#undef KW_SHAPER

inline constexpr auto table = section ("M_F0_", fields);
static_assert (FieldChecks::keysUnique (table), "a shaper's key belongs to one field only");

/** Writes a shaper unit's settings and, in its "editorvt" child, the default curve. */
void writeTreeDefaults (juce::ValueTree& unitTree);
} // namespace shaper

namespace macro
{
using F = ModField<MacroControlRecord>;
#define KW_MACRO(member) KW_MOD_AT (MacroControlRecord, member)

/** "M_H0_".."M_H7_": macro unit u holds controls 4u..4u+3 in one tree, "M_H0_" or "M_H4_".
    The unit's own settings come first (under its first control's prefix, in record 4u), then
    each control's (under its own prefix). "i0", the button's momentary mode, is the panel's. */
inline constexpr F fields[] {
    minimised<MacroControlRecord>(),
    lane<MacroControlRecord>(),
    F::whole ('y', 0, 0, 0, 3, KW_MACRO (shownControls)).withRule (ModFieldRule::rackLayout).inTree (realValue),

    F::flag ('c', 0, true, KW_MACRO (controlPower)).inTree (flagValue),
    F::flag ('d', 0, false, KW_MACRO (bipolar)).inTree (flagValue).withRule (ModFieldRule::polarity),
    F::view ('g', 0, false).withRule (ModFieldRule::text),
    F::view ('i', 0, true).inTree (flagValue),
    F::whole ('h', 0, 0, 0, 1, KW_MACRO (controlKind)).withRule (ModFieldRule::polarityUnseen).inTree (realValue),
    F::modulated ('e', 0.0f, KW_MACRO (knobValue)).inTree (realValue),
    F::modulated ('f', 0.0f, KW_MACRO (buttonValue)).inTree (realValue),
};
#undef KW_MACRO

constexpr int numUnitFields = 3;
constexpr int controlsPerUnit = 4;
constexpr const char* defaultLabel = "Macro";

/** Where the panel's reset puts a control's knob. A unit joins the rack with the field's 0,
    which is what a state saved before its editor was ever opened has always played. */
constexpr float knobStart = 0.5f;

/** Every field: what the decoder, isNumberKey and copySettingsFrom read. */
inline constexpr auto table = section ("M_H0_", fields);
static_assert (FieldChecks::keysUnique (table), "a macro control's key belongs to one field only");

/** The unit's settings and one control's. */
inline constexpr auto unitTable = FieldSection<F> { table.prefix, nullptr, fields, numUnitFields, nullptr, 0, TreeValue::real };
inline constexpr auto controlTable = FieldSection<F> { table.prefix, nullptr, fields + numUnitFields,
                                                       static_cast<int> (std::size (fields)) - numUnitFields, nullptr, 0, TreeValue::real };

/** Writes what a macro unit's tree holds from joining the rack: the unit's keys under the
    prefix of its first control (0 or 4) and each control's keys and label under the control's
    prefix. */
void writeUnitDefaults (juce::ValueTree& unitTree, int firstControl);

/** The same for a unit tree named by its first control's prefix ("M_H0_" or "M_H4_"). */
void writeTreeDefaults (juce::ValueTree& unitTree);
} // namespace macro

namespace math
{
using R = MathUnitRecord;
using F = ModField<R>;
constexpr int numSourceRows = 56; // a source is 0 (none) or a bus channel + 1

/** "M_J0_".."M_J3_": the math unit. Three sources ("c0", "d0", "e0": a bus channel + 1, 0 none)
    with their levels ("i0".."k0"), two operators ("f0", "g0": add, subtract, multiply), then
    smoothing and level, whose panel sliders have no slots. */
inline constexpr auto fields = join (
    std::array { power<R>(), minimised<R>(), lane<R>() },
    entries<&R::sources> (F::whole ('c', 0, 0, 0, numSourceRows, nullptr).inTree (realValue), EntryKeys::letters),
    entries<&R::operators> (F::whole ('f', 0, 0, 0, 2, nullptr).inTree (realValue), EntryKeys::letters),
    std::array { F::make ('h', F::anyDigit, FieldKind::modulated, 0.0f, KW_MOD_AT (R, smoothing)).inTree (realValue) },
    entries<&R::sourceLevels> (F::real ('i', 0, 1.0f, nullptr).inTree (realValue), EntryKeys::letters),
    std::array { F::make ('l', F::anyDigit, FieldKind::modulated, 1.0f, KW_MOD_AT (R, level)).inTree (realValue) });

inline constexpr auto table = section ("M_J0_", fields);
static_assert (FieldChecks::keysUnique (table), "a math unit's key belongs to one field only");
} // namespace math

namespace gateseq
{
using R = GateSeqUnitRecord;
using F = ModField<R>;
#define KW_GATESEQ(member) KW_MOD_AT (R, member)

/** "M_I0_".."M_I3_": the gate sequencer. Its grid's sixteen cells ("l0".."l9", "m0".."m5", row
    by row) are switches in the tree and values in the record. */
inline constexpr auto fields = join (
    std::array {
        power<R>(),
        minimised<R>(),
        lane<R>(),
        F::whole ('c', 0, 16, 2, 16, KW_GATESEQ (stepSize)).inTree (realValue),
        F::whole ('d', 0, 0, 0, 9, KW_GATESEQ (order)).inTree (realValue),
        F::flag ('e', 0, false, KW_GATESEQ (reverse)).inTree (flagValue),
        F::modulated ('n', 0.0f, KW_GATESEQ (shuffle)).withRange (-1.0f, 1.0f, 0.0f).inTree (realValue),
        tempoSync<R> (true),
        clockType<R>(),
        syncedRate<R> (11.0f),
        freeRate<R> (0.5f),
    },
    entries<&R::cells> (F::real ('l', 0, 0.0f, nullptr).inTree (flagValue)));
#undef KW_GATESEQ

inline constexpr auto table = section ("M_I0_", fields);
static_assert (FieldChecks::keysUnique (table), "a gate sequencer's key belongs to one field only");
} // namespace gateseq

namespace stepseq
{
using R = StepSeqUnitRecord;
using F = ModField<R>;
#define KW_STEPSEQ(member) KW_MOD_AT (R, member)

/** Step by step, as the reset writes them: each step's value ("l0".."l9", "m0".."m5"), its
    shape ("s0".."t5", 0..6) and its tie to the next step ("q0".."q9", "r0".."r4"). */
constexpr std::array<F, 2 * R::numSteps + R::numConnectFlags> stepFields()
{
    const auto values = entries<&R::stepValues> (F::real ('l', 0, 0.0f, nullptr).inTree (realValue));
    const auto shapes = entries<&R::stepShapes> (F::whole ('s', 0, 0, 0, R::maxStepShape, nullptr).clamped().inTree (realValue));
    const auto ties = entries<&R::connect> (F::flag ('q', 0, false, nullptr).inTree (flagValue));

    std::array<F, 2 * R::numSteps + R::numConnectFlags> all {};
    size_t at = 0;
    for (size_t step = 0; step < static_cast<size_t> (R::numSteps); ++step)
    {
        all[at++] = values[step];
        all[at++] = shapes[step];
        if (step < static_cast<size_t> (R::numConnectFlags))
            all[at++] = ties[step];
    }
    return all;
}

/** "M_E0_".."M_E3_": the step sequencer. "w0" is whether its step editor is open. */
inline constexpr auto fields = join (
    std::array {
        power<R>(),
        minimised<R>(),
        extraShown<R>(),
        lane<R>(),
        bipolar<R>(),
        F::view ('w', 0, false).inTree (flagValue),
        F::whole ('d', 0, 0, 0, R::numSteps - 1, KW_STEPSEQ (firstStep)).inTree (realValue).withRule (ModFieldRule::stepRange),
        F::whole ('e', 0, R::numSteps - 1, 0, R::numSteps - 1, KW_STEPSEQ (lastStep)).inTree (realValue).withRule (ModFieldRule::stepRange),
        tempoSync<R> (true),
        clockType<R>(),
        syncedRate<R> (11.0f),
        freeRate<R> (0.5f),
        F::modulated ('f', 1.0f, KW_STEPSEQ (gateLength)).inTree (realValue),
        F::modulated ('g', 1.0f, KW_STEPSEQ (level)).inTree (realValue),
        F::modulated ('n', 0.0f, KW_STEPSEQ (shuffle)).withRange (-1.0f, 1.0f, 0.0f).oneSlot().inTree (realValue),
        F::modulated ('o', 0.0f, KW_STEPSEQ (jitter)).oneSlot().inTree (realValue),
        F::modulated ('p', 0.0f, KW_STEPSEQ (smoothing)).oneSlot().inTree (realValue),
    },
    stepFields());
#undef KW_STEPSEQ

inline constexpr auto table = section ("M_E0_", fields);
static_assert (FieldChecks::keysUnique (table), "a step sequencer's key belongs to one field only");
} // namespace stepseq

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

/** Each kind's writer of its defaults: a unit's tree holds every setting from the moment the unit
    is in the rack, whether or not its panel ever opens. */
inline constexpr KindDefaults kindDefaults[] {
    { 'A', writeTableDefaults<lfo::table> },
    { 'B', writeTableDefaults<rnd::table> },
    { 'C', writeTableDefaults<envf::table> },
    { 'D', writeTableDefaults<xy::table> },
    { 'E', writeTableDefaults<stepseq::table> },
    { 'F', shaper::writeTreeDefaults },
    { 'G', writeTableDefaults<twodlfo::table> },
    { 'H', macro::writeTreeDefaults },
    { 'I', writeTableDefaults<gateseq::table> },
    { 'J', writeTableDefaults<math::table> },
};

/** The writer of a kind's defaults, or null for a letter that names no kind. */
constexpr UnitDefaultsWriter defaultsWriterOf (char kind) noexcept
{
    for (const auto& row : kindDefaults)
        if (row.kind == kind)
            return row.write;
    return nullptr;
}

// By the rows' letters: a function's address is no constant in every build (sanitizers).
constexpr bool everyKindHasDefaults() noexcept
{
    for (char kind = 'A'; kind <= 'J'; ++kind)
    {
        bool found = false;
        for (const auto& row : kindDefaults)
            found = found || row.kind == kind;
        if (! found)
            return false;
    }
    return true;
}
static_assert (everyKindHasDefaults(), "every unit kind writes its defaults as its unit joins the rack");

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
