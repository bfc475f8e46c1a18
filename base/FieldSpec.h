#pragma once

#include "base/KwDataModelBase.h"
#include "base/ModulatedParam.h"
#include "base/ValueTexts.h"

#include <array>
#include <cstdint>
#include <juce_data_structures/juce_data_structures.h>

/** How a field's value is kept in its record, and so how a preset types it. */
enum class FieldKind : std::uint8_t
{
    flag,           // bool, on above 0.5; a bool in presets
    flagAboveZero,  // bool, on above 0
    whole,          // int, the value truncated toward zero; an int in presets
    real,           // float as given; a double in presets
    modulated,      // ModulatedParam: key digit 0 its base, 1..4 its two slots' source and amount
};

/** Whether a unit's tree holds the field's value key from the unit's creation, and its type there. */
enum class TreeValue : std::uint8_t { none, integer, real, flag };

/** How the entries of an array a record holds are keyed: by digit, entries 0..9 take the letter
    with digits 0..9 and each further ten the next letter ("l0".."l9", "m0"..); by letter, each
    entry takes the next letter with the same digit ("c0", "d0", "e0"). */
enum class EntryKeys : std::uint8_t { digits, letters };

/** Where a field lives in its record: the one pointer its kind names. */
struct FieldRef
{
    FieldRef (ModulatedParam& p) noexcept : modulated (&p) {}
    FieldRef (RelaxedAtomic<float>& p) noexcept : real (&p) {}
    FieldRef (RelaxedAtomic<int>& p) noexcept : whole (&p) {}
    FieldRef (RelaxedAtomic<bool>& p) noexcept : flag (&p) {}

    ModulatedParam* modulated = nullptr;
    RelaxedAtomic<float>* real = nullptr;
    RelaxedAtomic<int>* whole = nullptr;
    RelaxedAtomic<bool>* flag = nullptr;

    /** What the record holds: a flag as 0 or 1, a modulated field's base. */
    float value() const noexcept;
    const void* address() const noexcept;
    bool suits (FieldKind kind) const noexcept;

    /** Writes what another record's same field holds into this one (a modulated field whole). */
    void copyFrom (const FieldRef& other) const noexcept;
};

/** One setting of a unit kind: its key (the letter, and the digit where the key has one), how its
    record keeps it, its default, range, text, modulation slots, whether the unit's tree and its
    presets hold it, and which host parameter it is. Tree defaults, the decoder into the record,
    the host parameter table, the preset writer and the panels all read it from here.
    Built in constant expressions from a maker and the `with...` steps:
        FilterField::modulated ('a', 1.0f, AT (svf.cutoff)).withHost (7, "SVF Cutoff", "Hz", ValueTexts::cutoff) */
template <typename Record, typename Rule>
struct FieldSpec
{
    using Locator = FieldRef (*) (Record&) noexcept;
    static constexpr std::int8_t anyDigit = -1;
    static constexpr std::int8_t noDigit = -2;  // the key ends with the letter (a modulation unit's lane, "M_A0_0"); a digit after it names the field too
    static constexpr std::int8_t noHostParameter = -1;
    static constexpr int numSlotKeys = 4;

    char letter = 0;
    std::int8_t digit = 0;                   // anyDigit: a modulated field takes digits 0..4
    FieldKind kind = FieldKind::real;
    float defaultValue = 0.0f;
    float minimum = 0.0f, maximum = 1.0f;
    float step = 0.0f;                       // 0: continuous
    bool clampToRange = false;               // a whole value is held to the range as it is decoded
    bool modulationSlots = false;            // the tree holds slot keys with digits 1..2 x slotPairs
    std::int8_t slotPairs = 2;               // a slot pair is a source and an amount key
    bool slotsAtCreation = true;             // false: a reset writes the slot keys, a new tree lacks them
    TreeValue tree = TreeValue::none;
    bool inPreset = true;
    Rule rule {};                            // what the record's owner does after the write
    std::int8_t hostIndex = noHostParameter;
    const char* name = "";                   // the host's name for it, or the field's own
    const char* label = "";                  // the unit the host shows beside the value
    ValueText text {};
    Locator locate = nullptr;

    static constexpr FieldSpec make (char letter, int digit, FieldKind kind, float defaultValue, Locator locate)
    {
        FieldSpec f;
        f.letter = letter;
        f.digit = static_cast<std::int8_t> (digit);
        f.kind = kind;
        f.defaultValue = defaultValue;
        f.locate = locate;
        if (kind == FieldKind::flag || kind == FieldKind::flagAboveZero)
            f.step = 1.0f;
        return f;
    }

    static constexpr FieldSpec flag (char l, int d, bool on, Locator at)      { return make (l, d, FieldKind::flag, on ? 1.0f : 0.0f, at); }
    static constexpr FieldSpec flagAboveZero (char l, int d, Locator at)      { return make (l, d, FieldKind::flagAboveZero, 0.0f, at); }
    static constexpr FieldSpec real (char l, int d, float value, Locator at)  { return make (l, d, FieldKind::real, value, at); }

    /** A whole number from lowest to highest in steps of 1. */
    static constexpr FieldSpec whole (char l, int d, int value, int lowest, int highest, Locator at)
    {
        return make (l, d, FieldKind::whole, static_cast<float> (value), at).withRange (static_cast<float> (lowest), static_cast<float> (highest), 1.0f);
    }

    /** A modulatable value with its two slots in the tree. */
    static constexpr FieldSpec modulated (char l, float value, Locator at)
    {
        return make (l, anyDigit, FieldKind::modulated, value, at).withSlots();
    }

    constexpr FieldSpec withRange (float lowest, float highest, float stepSize) const
    {
        auto f = *this;
        f.minimum = lowest;
        f.maximum = highest;
        f.step = stepSize;
        return f;
    }

    constexpr FieldSpec withSlots() const               { auto f = *this; f.modulationSlots = true; return f; }
    /** The tree holds only the first slot's pair (keys 1 and 2); the decoder still takes 1..4. */
    constexpr FieldSpec oneSlot() const                 { auto f = *this; f.slotPairs = 1; return f; }
    /** A new tree holds the value key only; a reset writes the slot keys too (a knob that shows
        another field's slots, as the synced rate shows the free rate's). */
    constexpr FieldSpec slotsOnReset() const            { auto f = *this; f.slotsAtCreation = false; return f; }
    constexpr FieldSpec inTree (TreeValue type) const   { auto f = *this; f.tree = type; return f; }
    constexpr FieldSpec notInPreset() const             { auto f = *this; f.inPreset = false; return f; }
    constexpr FieldSpec clamped() const                 { auto f = *this; f.clampToRange = true; return f; }
    constexpr FieldSpec withRule (Rule r) const         { auto f = *this; f.rule = r; return f; }
    constexpr FieldSpec named (const char* n) const     { auto f = *this; f.name = n; return f; }

    constexpr FieldSpec withHost (int index, const char* hostName, const char* hostLabel, ValueText hostText) const
    {
        auto f = *this;
        f.hostIndex = static_cast<std::int8_t> (index);
        f.name = hostName;
        f.label = hostLabel;
        f.text = hostText;
        return f;
    }

    /** A setting the record does not hold: the panel's own state in the unit tree (minimised,
        extra controls shown), which the decoder passes over. */
    static constexpr FieldSpec view (char l, int d, bool on)
    {
        auto f = make (l, d, FieldKind::flag, on ? 1.0f : 0.0f, nullptr);
        f.inPreset = false;
        return f;
    }

    /** Entry `index` of an array the record holds, as a field of its own with its own key. */
    constexpr FieldSpec atEntry (int index, EntryKeys keys, Locator at) const
    {
        auto f = *this;
        const bool byLetter = keys == EntryKeys::letters;
        f.letter = static_cast<char> (letter + (byLetter ? index : index / 10));
        f.digit = static_cast<std::int8_t> (byLetter ? digit : index % 10);
        f.locate = at;
        return f;
    }

    /** The digit of the value key (noDigit: none). */
    constexpr int valueDigit() const noexcept { return digit == anyDigit ? 0 : digit; }

    /** The number of slot keys the tree holds. */
    constexpr int treeSlotKeys() const noexcept { return modulationSlots ? 2 * slotPairs : 0; }

    /** Whether a key with this letter and digit (-1: the key ends with its letter) is this
        field's value (a modulated field's slots included; a field without a digit takes any). */
    constexpr bool takes (char keyLetter, int keyDigit) const noexcept
    {
        if (keyLetter != letter)
            return false;
        if (digit == noDigit)
            return true;
        return digit == anyDigit ? (keyDigit >= 0 && keyDigit <= numSlotKeys) : keyDigit == digit;
    }

    /** Whether a key with this letter and digit is one of the field's slot keys. */
    constexpr bool hasSlotKey (char keyLetter, int keyDigit) const noexcept
    {
        return modulationSlots && keyLetter == letter && keyDigit >= 1 && keyDigit <= numSlotKeys;
    }
};

/** How a step of a tree's default layout writes its keys. */
enum class TreeStepKind : std::uint8_t
{
    values,       // keys are letter and digit pairs ("r0h0i0"): each field's value
    slots,        // keys are letters: all four slot keys of each, letter by letter
    firstSlots,   // keys are letters: slot keys 1 and 2 of each
    secondSlots,  // keys are letters: slot keys 3 and 4 of each
};

struct TreeStep
{
    TreeStepKind kind;
    const char* keys;
};

/** The fields of one unit kind, under their key prefix ("A1_"). The tree's default layout is the
    table order (each value, then its slots) unless treeLayout gives the order. Presets hold the
    fields in table order, on a child of the presetChild type (none: on the preset itself). */
template <typename Field>
struct FieldSection
{
    const char* prefix = "";
    const char* presetChild = nullptr;
    const Field* fields = nullptr;
    int numFields = 0;
    const TreeStep* treeLayout = nullptr;
    int numTreeSteps = 0;                    // 0: table order
    TreeValue slotSources = TreeValue::integer; // the type of a slot's source key in the tree (its amount is real)

    constexpr const Field* begin() const noexcept { return fields; }
    constexpr const Field* end() const noexcept   { return fields + numFields; }

    /** The index of the field a key's letter and digit address (slot keys of a modulated field
        included), or -1. Constant expressions compare indexes, not addresses: GCC's undefined-
        behaviour sanitizer makes an address compared with null no constant. */
    constexpr int indexOf (char letter, int digit) const noexcept
    {
        for (int i = 0; i < numFields; ++i)
            if (fields[i].takes (letter, digit))
                return i;
        return -1;
    }

    /** That field, or null. */
    const Field* find (char letter, int digit) const noexcept
    {
        const int index = indexOf (letter, digit);
        return index >= 0 ? fields + index : nullptr;
    }

    /** The field whose value key or slot key this is, or null. */
    const Field* findKey (char letter, int digit) const noexcept
    {
        if (const auto* f = find (letter, digit))
            return f;
        for (const auto& f : *this)
            if (f.hasSlotKey (letter, digit))
                return &f;
        return nullptr;
    }
};

namespace FieldChecks
{
constexpr int digitOf (char c) noexcept { return c >= '0' && c <= '9' ? c - '0' : -1; }

/** No two fields of a section share a key: letters with their digits (a modulated field holds
    digits 0..4) are unique, and each letter is one (a..z or A..Z). */
template <typename Field>
constexpr bool keysUnique (const FieldSection<Field>& section)
{
    for (int i = 0; i < section.numFields; ++i)
    {
        const auto& f = section.fields[i];
        if (f.digit == Field::noDigit)
        {
            for (int d = -1; d <= 9; ++d)
                for (int j = 0; j < section.numFields; ++j)
                    if (j != i && section.fields[j].takes (f.letter, d))
                        return false;
            continue;
        }
        if (! ((f.letter >= 'a' && f.letter <= 'z') || (f.letter >= 'A' && f.letter <= 'Z')))
            return false;
        for (int d = 0; d <= 9; ++d)
            if (f.takes (f.letter, d))
                for (int j = 0; j < section.numFields; ++j)
                    if (j != i && section.fields[j].takes (f.letter, d))
                        return false;
    }
    return true;
}

/** How many of a key's entries a tree layout holds: for a value key its letter and digit, for
    slots the letter's slot pairs (all four slot keys are two pairs). */
template <typename Field>
constexpr int countInLayout (const FieldSection<Field>& section, char letter, int digit, bool slotPairs)
{
    int count = 0;
    for (int s = 0; s < section.numTreeSteps; ++s)
    {
        const auto& step = section.treeLayout[s];
        const bool valueStep = step.kind == TreeStepKind::values;
        if (valueStep == slotPairs)
            continue;

        for (const char* k = step.keys; *k != 0; k += valueStep ? 2 : 1)
        {
            // A key without a digit ("0", the lane) takes any digit in the layout.
            if (k[0] != letter || (valueStep && digit != Field::noDigit && digitOf (k[1]) != digit))
                continue;
            count += step.kind == TreeStepKind::slots ? 2 : 1;
        }
    }
    return count;
}

/** The tree layout writes every value the table puts in the tree and both slot pairs of every
    field with slots, each once, and names no other key. */
template <typename Field>
constexpr bool treeLayoutComplete (const FieldSection<Field>& section)
{
    if (section.numTreeSteps == 0)
        return true;

    int expected = 0;
    for (const auto& f : section)
    {
        const int values = f.tree != TreeValue::none ? 1 : 0;
        const int pairs = f.modulationSlots ? f.slotPairs : 0;
        if (countInLayout (section, f.letter, f.valueDigit(), false) != values)
            return false;
        if (pairs != 0 && countInLayout (section, f.letter, 0, true) != pairs)
            return false;
        expected += values + pairs;
    }

    int listed = 0;
    for (int s = 0; s < section.numTreeSteps; ++s)
    {
        const auto& step = section.treeLayout[s];
        const bool valueStep = step.kind == TreeStepKind::values;
        for (const char* k = step.keys; *k != 0; k += valueStep ? 2 : 1)
            listed += step.kind == TreeStepKind::slots ? 2 : 1;
    }
    return listed == expected;
}

/** Every host index from 0 to count - 1 belongs to exactly one field of the sections. */
template <typename Field, size_t numSections>
constexpr bool hostIndexesComplete (const std::array<FieldSection<Field>, numSections>& sections, int count)
{
    for (int index = 0; index < count; ++index)
    {
        int owners = 0;
        for (const auto& section : sections)
            for (const auto& f : section)
                owners += f.hostIndex == index ? 1 : 0;
        if (owners != 1)
            return false;
    }

    for (const auto& section : sections)
        for (const auto& f : section)
            if (f.hostIndex >= count || (f.hostIndex >= 0 && f.minimum != 0.0f))
                return false;
    return true;
}

} // namespace FieldChecks

namespace FieldTrees
{
/** "A1_" + letter + digit; a negative digit: no digit. */
juce::Identifier keyOf (const char* prefix, char letter, int digit);

/** A field's letter as the stem of its keys. */
juce::String stemOf (char letter);

/** Slot keys 1..4 hold a source (int 0, or as sourceType says) and an amount (double 0.0) twice. */
void writeSlot (juce::ValueTree& tree, const char* prefix, char letter, int slot, TreeValue sourceType = TreeValue::integer);

/** The value a tree holds for a field at its creation: an int or a double (a float widened). */
juce::var treeDefault (TreeValue type, float value);

/** A record value as a preset holds it: a flag a bool, a whole number an int, others a double. */
juce::var presetValue (FieldKind kind, FieldRef ref);

/** Writes the value into the record as the field's kind says; the key's digit picks a
    modulated field's base or slot. */
void write (FieldKind kind, bool clampToRange, float minimum, float maximum, FieldRef ref,
            const juce::String& key, float value) noexcept;

/** Writes the record's value of every field of the section that presets hold, in table order. */
template <typename Field, typename Record>
void writePresetValues (juce::ValueTree& tree, const FieldSection<Field>& section, Record& record)
{
    for (const auto& f : section)
        if (f.inPreset)
            tree.setProperty (keyOf (section.prefix, f.letter, f.valueDigit()), presetValue (f.kind, f.locate (record)), nullptr);
}

/** Writes a section's default keys in its layout's order, or without a layout in table order
    (each value, then its slots). */
template <typename Field>
void writeDefaults (juce::ValueTree& tree, const FieldSection<Field>& section)
{
    const auto value = [&] (const Field& f) { tree.setProperty (keyOf (section.prefix, f.letter, f.valueDigit()), treeDefault (f.tree, f.defaultValue), nullptr); };
    const auto slots = [&] (char letter, int first, int last) {
        for (int slot = first; slot <= last; ++slot)
            writeSlot (tree, section.prefix, letter, slot, section.slotSources);
    };

    if (section.numTreeSteps == 0)
    {
        for (const auto& f : section)
        {
            if (f.tree != TreeValue::none)
                value (f);
            if (f.modulationSlots && f.slotsAtCreation)
                slots (f.letter, 1, f.treeSlotKeys());
        }

        // The slots only a reset used to write (no control binds them) come last, so every
        // key a reset writes is there from the start.
        for (const auto& f : section)
            if (f.modulationSlots && ! f.slotsAtCreation)
                slots (f.letter, 1, f.treeSlotKeys());
        return;
    }

    for (int s = 0; s < section.numTreeSteps; ++s)
    {
        const auto& step = section.treeLayout[s];
        if (step.kind == TreeStepKind::values)
        {
            for (const char* k = step.keys; *k != 0; k += 2)
                value (*section.find (k[0], FieldChecks::digitOf (k[1])));
            continue;
        }

        const int first = step.kind == TreeStepKind::secondSlots ? 3 : 1;
        const int last = step.kind == TreeStepKind::firstSlots ? 2 : 4;
        for (const char* k = step.keys; *k != 0; ++k)
            slots (*k, first, last);
    }
}
} // namespace FieldTrees
