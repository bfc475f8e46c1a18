#pragma once

#include "base/FieldSpec.h"
#include "dsp/filter/FilterEngineData.h"

#include <stdexcept>

/** What FilterEngineData does after writing a field, beyond its kind. */
enum class FilterFieldRule : std::uint8_t
{
    none,
    bandRangeLow,   // the band-pass range's low end; a low end above the high end drags it along
    bandRangeHigh,  // its high end; below the low end, it drags the low end along
    bandSwitch,     // a crossover band's mute, solo or spare switch: solo is exclusive
};

using FilterField = FieldSpec<FilterEngineData, FilterFieldRule>;

/** The filter section's settings: one table per unit of the section, each field once. The tree
    "filtermain", FilterEngineData's decoder, the host parameters, the filter preset writer and
    the filter panels read them from here. */
namespace FilterFields
{
#define KW_AT(member) [] (FilterEngineData& d) noexcept -> FieldRef { return d.member; }

using F = FilterField;
using Rule = FilterFieldRule;
using namespace ValueTexts;
constexpr auto integer = TreeValue::integer;
constexpr auto real = TreeValue::real;

/** "A0_": filter master. */
inline constexpr FilterField master[] {
    F::flag ('a', 0, true, KW_AT (power)).withHost (0, "Filter Power", "", onOff).notInPreset(),
    F::whole ('e', 0, 0, 0, 5, KW_AT (filterType)).clamped().withHost (1, "Filter Type", "", filterType),
    F::modulated ('c', 0.5f, KW_AT (pan)).withHost (2, "Filter Pan", "", pan),
    F::modulated ('d', 1.0f, KW_AT (level)).withHost (3, "Filter Level", "", hundredths),
    F::modulated ('f', 1.0f, KW_AT (mix)).withHost (4, "Filter Mix", "%", hundredths),
    F::real ('h', 0, 0.5f, KW_AT (masterIn)).withHost (5, "Master In", "dB", gain).notInPreset(),
    F::real ('i', 0, 0.5f, KW_AT (masterOut)).withHost (6, "Master Out", "dB", gain).notInPreset(),
};

// The master's slots go pair by pair: the first slots of all three, then the second slots.
inline constexpr TreeStep masterTree[] { { TreeStepKind::firstSlots, "cdf" }, { TreeStepKind::secondSlots, "cdf" } };

/** "A1_": state-variable engine. Drive Pos and Offset Range have slot keys in the tree, which
    nothing reads. */
inline constexpr FilterField svf[] {
    F::modulated ('a', 1.0f, KW_AT (svf.cutoff)).withHost (7, "SVF Cutoff", "Hz", cutoff),
    F::modulated ('b', 0.0f, KW_AT (svf.reso)).withHost (8, "SVF Reso", "", hundredths),
    F::modulated ('c', 0.0f, KW_AT (svf.morph)).withHost (9, "SVF Morph", "", hundredths),
    F::modulated ('d', 0.0f, KW_AT (svf.drive)).withHost (10, "SVF Drive", "", hundredths),
    F::modulated ('e', 0.5f, KW_AT (svf.offset)).withHost (11, "SVF Offset", "%", signedTenths),
    F::modulated ('f', 0.3f, KW_AT (svf.smooth)).withHost (12, "SVF Smooth", "%", hundredths),
    F::whole ('g', 0, 0, 0, 1, KW_AT (svf.drivePos)).withSlots().withHost (13, "SVF Drive Pos", "", prePost),
    F::whole ('h', 0, 0, 0, 2, KW_AT (svf.offsetRange)).withSlots().withHost (14, "SVF Offset Range", "", octaves),
};

/** "A2_": three-band-pass engine. */
inline constexpr FilterField reso[] {
    F::whole ('a', 0, 0, 0, 2, KW_AT (reso.mode)).withHost (15, "Reso Mode", "", modeNumber),
    F::modulated ('b', 0.33f, KW_AT (reso.bp1)).withHost (16, "Reso BP1", "", hundredths),
    F::real ('c', 0, 0.5f, KW_AT (reso.bp2)).withHost (17, "Reso BP2", "", hundredths),
    F::real ('d', 0, 0.66f, KW_AT (reso.bp3)).withHost (18, "Reso BP3", "", hundredths),
    F::modulated ('e', 0.0f, KW_AT (reso.reso)).withHost (19, "Reso Reso", "", hundredths),
    F::modulated ('f', 0.0f, KW_AT (reso.drive)).withHost (20, "Reso Drive", "", hundredths),
    F::modulated ('g', 0.5f, KW_AT (reso.spread)).withHost (21, "Reso Spread", "%", hundredths),
    F::modulated ('m', 0.3f, KW_AT (reso.smooth)).withHost (22, "Reso Smooth", "%", hundredths),
    F::whole ('n', 0, 0, 0, 1, KW_AT (reso.drivePos)).withHost (23, "Reso Drive Pos", "", prePost),
    F::whole ('r', 0, 0, 0, 7, KW_AT (reso.wave)).inTree (integer),
    F::flag ('h', 0, false, KW_AT (reso.sync)).inTree (integer),
    F::whole ('i', 0, 0, 0, 2, KW_AT (reso.clock)).inTree (integer),
    F::modulated ('j', 11.0f, KW_AT (reso.syncRate)).withRange (0.0f, 13.0f, 1.0f).inTree (real),
    F::modulated ('k', 0.3f, KW_AT (reso.freeRate)).inTree (real),
    F::modulated ('p', 0.5f, KW_AT (reso.depth)).inTree (real),
    F::flag ('y', 0, false, KW_AT (reso.bipolar)).inTree (real),
    F::modulated ('v', 0.5f, KW_AT (reso.envAmount)).inTree (real),
    F::modulated ('s', 0.0f, KW_AT (reso.attack)).inTree (real),
    F::modulated ('t', 0.3f, KW_AT (reso.release)).inTree (real),
    F::modulated ('u', 0.5f, KW_AT (reso.inGain)).inTree (real),
    F::real ('w', 0, 0.1158f, KW_AT (reso.rangeLow)).inTree (real).withRule (Rule::bandRangeLow),
    F::real ('x', 0, 0.8843f, KW_AT (reso.rangeHigh)).inTree (real).withRule (Rule::bandRangeHigh),
};

inline constexpr TreeStep resoTree[] { { TreeStepKind::slots, "femgjkpstuvb" },
                                       { TreeStepKind::values, "r0h0i0j0k0p0v0s0t0u0w0x0y0" } };

/** "A3_": dual engine; filter 1 takes the letters a..g, filter 2 h..n. */
inline constexpr FilterField dual[] {
    F::flag ('a', 0, true, KW_AT (dual.filters[0].enabled)),
    F::whole ('b', 0, 0, 0, 1, KW_AT (dual.filters[0].kind)),
    F::whole ('c', 0, 0, 0, 2, KW_AT (dual.filters[0].ladderMode)),
    F::modulated ('d', 1.0f, KW_AT (dual.filters[0].cutoff)),
    F::modulated ('e', 0.0f, KW_AT (dual.filters[0].reso)),
    F::modulated ('f', 0.0f, KW_AT (dual.filters[0].morph)),
    F::modulated ('g', 0.0f, KW_AT (dual.filters[0].drive)),
    F::flag ('h', 0, true, KW_AT (dual.filters[1].enabled)),
    F::whole ('i', 0, 0, 0, 1, KW_AT (dual.filters[1].kind)),
    F::whole ('j', 0, 0, 0, 2, KW_AT (dual.filters[1].ladderMode)),
    F::modulated ('k', 1.0f, KW_AT (dual.filters[1].cutoff)),
    F::modulated ('l', 0.0f, KW_AT (dual.filters[1].reso)),
    F::modulated ('m', 0.0f, KW_AT (dual.filters[1].morph)),
    F::modulated ('n', 0.0f, KW_AT (dual.filters[1].drive)),
    F::modulated ('o', 0.5f, KW_AT (dual.octaveOffset)),
    F::modulated ('p', 0.3f, KW_AT (dual.smoothing)),
    F::whole ('q', 0, 0, 0, 1, KW_AT (dual.routing)),
    F::modulated ('r', 0.5f, KW_AT (dual.shift)),
};

/** "A4_": crossover engine; bands r, s, t take the letters a..e, f..j, k..o. */
inline constexpr FilterField xover[] {
    F::modulated ('a', 0.0f, KW_AT (xover.bands[0].drive)),
    F::modulated ('b', 0.5f, KW_AT (xover.bands[0].pan)),
    F::modulated ('c', 1.0f, KW_AT (xover.bands[0].level)),
    F::modulated ('d', 0.0f, KW_AT (xover.bands[0].haas)),
    F::modulated ('e', 1.0f, KW_AT (xover.bands[0].mix)),
    F::modulated ('f', 0.0f, KW_AT (xover.bands[1].drive)),
    F::modulated ('g', 0.5f, KW_AT (xover.bands[1].pan)),
    F::modulated ('h', 1.0f, KW_AT (xover.bands[1].level)),
    F::modulated ('i', 0.0f, KW_AT (xover.bands[1].haas)),
    F::modulated ('j', 1.0f, KW_AT (xover.bands[1].mix)),
    F::modulated ('k', 0.0f, KW_AT (xover.bands[2].drive)),
    F::modulated ('l', 0.5f, KW_AT (xover.bands[2].pan)),
    F::modulated ('m', 1.0f, KW_AT (xover.bands[2].level)),
    F::modulated ('n', 0.0f, KW_AT (xover.bands[2].haas)),
    F::modulated ('o', 1.0f, KW_AT (xover.bands[2].mix)),
    F::real ('p', 0, 0.333333f, KW_AT (xover.lowCross)).inTree (real),
    F::real ('q', 0, 0.666666f, KW_AT (xover.highCross)).inTree (real),
    F::flagAboveZero ('r', 0, KW_AT (xover.bands[0].mute)).inTree (real).withRule (Rule::bandSwitch),
    F::flagAboveZero ('r', 1, KW_AT (xover.bands[0].solo)).inTree (real).withRule (Rule::bandSwitch),
    F::flagAboveZero ('r', 2, KW_AT (xover.bands[0].spare)).inTree (real).withRule (Rule::bandSwitch),
    F::flagAboveZero ('s', 0, KW_AT (xover.bands[1].mute)).inTree (real).withRule (Rule::bandSwitch),
    F::flagAboveZero ('s', 1, KW_AT (xover.bands[1].solo)).inTree (real).withRule (Rule::bandSwitch),
    F::flagAboveZero ('s', 2, KW_AT (xover.bands[1].spare)).inTree (real).withRule (Rule::bandSwitch),
    F::flagAboveZero ('t', 0, KW_AT (xover.bands[2].mute)).inTree (real).withRule (Rule::bandSwitch),
    F::flagAboveZero ('t', 1, KW_AT (xover.bands[2].solo)).inTree (real).withRule (Rule::bandSwitch),
    F::flagAboveZero ('t', 2, KW_AT (xover.bands[2].spare)).inTree (real).withRule (Rule::bandSwitch),
};

/** "A5_": formant engine; filter k's vowel is a + k, its morph position e + k, its three morph
    vowels q + k with digits 0..2, its morph switch p and voice u with digit k. */
inline constexpr FilterField formant[] {
    F::modulated ('a', 0.0f, KW_AT (formant.filters[0].vowel)).withRange (0.0f, 4.0f, 1.0f),
    F::modulated ('b', 1.0f, KW_AT (formant.filters[1].vowel)).withRange (0.0f, 4.0f, 1.0f),
    F::modulated ('c', 2.0f, KW_AT (formant.filters[2].vowel)).withRange (0.0f, 4.0f, 1.0f),
    F::modulated ('d', 3.0f, KW_AT (formant.filters[3].vowel)).withRange (0.0f, 4.0f, 1.0f),
    F::modulated ('e', 0.0f, KW_AT (formant.filters[0].morphPos)),
    F::modulated ('f', 0.0f, KW_AT (formant.filters[1].morphPos)),
    F::modulated ('g', 0.0f, KW_AT (formant.filters[2].morphPos)),
    F::modulated ('h', 0.0f, KW_AT (formant.filters[3].morphPos)),
    F::modulated ('i', 0.5f, KW_AT (formant.x)),
    F::modulated ('j', 0.5f, KW_AT (formant.y)),
    F::flag ('p', 0, false, KW_AT (formant.filters[0].morph)).inTree (real),
    F::whole ('q', 0, 0, 0, 4, KW_AT (formant.filters[0].morphVowels[0])).inTree (real),
    F::whole ('q', 1, 1, 0, 4, KW_AT (formant.filters[0].morphVowels[1])).inTree (real),
    F::whole ('q', 2, 3, 0, 4, KW_AT (formant.filters[0].morphVowels[2])).inTree (real),
    F::whole ('u', 0, 0, 0, 2, KW_AT (formant.filters[0].voice)).inTree (real),
    F::flag ('p', 1, false, KW_AT (formant.filters[1].morph)).inTree (real),
    F::whole ('r', 0, 0, 0, 4, KW_AT (formant.filters[1].morphVowels[0])).inTree (real),
    F::whole ('r', 1, 1, 0, 4, KW_AT (formant.filters[1].morphVowels[1])).inTree (real),
    F::whole ('r', 2, 3, 0, 4, KW_AT (formant.filters[1].morphVowels[2])).inTree (real),
    F::whole ('u', 1, 0, 0, 2, KW_AT (formant.filters[1].voice)).inTree (real),
    F::flag ('p', 2, false, KW_AT (formant.filters[2].morph)).inTree (real),
    F::whole ('s', 0, 0, 0, 4, KW_AT (formant.filters[2].morphVowels[0])).inTree (real),
    F::whole ('s', 1, 1, 0, 4, KW_AT (formant.filters[2].morphVowels[1])).inTree (real),
    F::whole ('s', 2, 3, 0, 4, KW_AT (formant.filters[2].morphVowels[2])).inTree (real),
    F::whole ('u', 2, 0, 0, 2, KW_AT (formant.filters[2].voice)).inTree (real),
    F::flag ('p', 3, false, KW_AT (formant.filters[3].morph)).inTree (real),
    F::whole ('t', 0, 0, 0, 4, KW_AT (formant.filters[3].morphVowels[0])).inTree (real),
    F::whole ('t', 1, 1, 0, 4, KW_AT (formant.filters[3].morphVowels[1])).inTree (real),
    F::whole ('t', 2, 3, 0, 4, KW_AT (formant.filters[3].morphVowels[2])).inTree (real),
    F::whole ('u', 3, 0, 0, 2, KW_AT (formant.filters[3].voice)).inTree (real),
    F::modulated ('k', 0.3f, KW_AT (formant.freeRate)).inTree (real),
    F::modulated ('l', 8.0f, KW_AT (formant.syncRate)).withRange (0.0f, 13.0f, 1.0f).inTree (real),
    F::modulated ('m', 0.5f, KW_AT (formant.depth)).inTree (real),
    F::modulated ('n', 0.8f, KW_AT (formant.reso)).inTree (real),
    F::modulated ('o', 0.3f, KW_AT (formant.glide)).inTree (real),
    F::modulated ('y', 0.5f, KW_AT (formant.outLevel)).inTree (real),
    F::flag ('v', 0, false, KW_AT (formant.lfoOn)).inTree (real),
    F::whole ('v', 1, 0, 0, 1, KW_AT (formant.lfoDir)).inTree (real),
    F::real ('v', 2, 0.0f, KW_AT (formant.spare)).inTree (real),
    F::flag ('w', 0, false, KW_AT (formant.sync)).inTree (real),
    F::whole ('x', 0, 0, 0, 2, KW_AT (formant.clock)).inTree (real),
};

inline constexpr TreeStep formantTree[] {
    { TreeStepKind::values, "k0l0m0n0o0y0" },
    { TreeStepKind::slots, "abcdefghijklmnoy" },
    { TreeStepKind::values, "p0q0q1q2u0p1r0r1r2u1p2s0s1s2u2p3t0t1t2u3v0v1v2w0x0" },
};

/** "A6_": resonator engine; resonator k's switch is a with digit k, its note, fine, pan and
    level the letters b..e shifted by 4k. */
inline constexpr FilterField resonator[] {
    F::flag ('a', 0, true, KW_AT (resonator.resonators[0].on)),
    F::flag ('a', 1, true, KW_AT (resonator.resonators[1].on)),
    F::flag ('a', 2, true, KW_AT (resonator.resonators[2].on)),
    F::flag ('a', 3, true, KW_AT (resonator.resonators[3].on)),
    F::flag ('a', 4, true, KW_AT (resonator.resonators[4].on)),
    F::modulated ('b', 36.0f, KW_AT (resonator.resonators[0].note)).withRange (0.0f, 72.0f, 1.0f),
    F::modulated ('c', 0.5f, KW_AT (resonator.resonators[0].fine)).inTree (real),
    F::modulated ('d', 0.5f, KW_AT (resonator.resonators[0].pan)).inTree (real),
    F::modulated ('e', 0.5f, KW_AT (resonator.resonators[0].level)).inTree (real),
    F::modulated ('f', 24.0f, KW_AT (resonator.resonators[1].note)).withRange (0.0f, 48.0f, 1.0f),
    F::modulated ('g', 0.5f, KW_AT (resonator.resonators[1].fine)).inTree (real),
    F::modulated ('h', 0.25f, KW_AT (resonator.resonators[1].pan)).inTree (real),
    F::modulated ('i', 0.5f, KW_AT (resonator.resonators[1].level)).inTree (real),
    F::modulated ('j', 24.0f, KW_AT (resonator.resonators[2].note)).withRange (0.0f, 48.0f, 1.0f),
    F::modulated ('k', 0.5f, KW_AT (resonator.resonators[2].fine)).inTree (real),
    F::modulated ('l', 0.75f, KW_AT (resonator.resonators[2].pan)).inTree (real),
    F::modulated ('m', 0.5f, KW_AT (resonator.resonators[2].level)).inTree (real),
    F::modulated ('n', 24.0f, KW_AT (resonator.resonators[3].note)).withRange (0.0f, 48.0f, 1.0f),
    F::modulated ('o', 0.5f, KW_AT (resonator.resonators[3].fine)).inTree (real),
    F::modulated ('p', 0.0f, KW_AT (resonator.resonators[3].pan)).inTree (real),
    F::modulated ('q', 0.5f, KW_AT (resonator.resonators[3].level)).inTree (real),
    F::modulated ('r', 24.0f, KW_AT (resonator.resonators[4].note)).withRange (0.0f, 48.0f, 1.0f),
    F::modulated ('s', 0.5f, KW_AT (resonator.resonators[4].fine)).inTree (real),
    F::modulated ('t', 1.0f, KW_AT (resonator.resonators[4].pan)).inTree (real),
    F::modulated ('u', 0.5f, KW_AT (resonator.resonators[4].level)).inTree (real),
    F::flag ('v', 0, false, KW_AT (resonator.inFilterOn)).inTree (real),
    F::whole ('v', 1, 0, 0, 2, KW_AT (resonator.inFilterType)).inTree (real),
    F::modulated ('w', 1.0f, KW_AT (resonator.inFilterCutoff)).inTree (real),
    F::modulated ('x', 0.5f, KW_AT (resonator.decay)).inTree (real),
    F::modulated ('y', 0.8f, KW_AT (resonator.colour)).inTree (real),
    F::modulated ('z', 0.5f, KW_AT (resonator.outLevel)).inTree (real),
};

// Each resonator's three values, then its slots; the input filter and the output after them.
inline constexpr TreeStep resonatorTree[] {
    { TreeStepKind::values, "c0d0e0" }, { TreeStepKind::slots, "bcde" },
    { TreeStepKind::values, "g0h0i0" }, { TreeStepKind::slots, "fghi" },
    { TreeStepKind::values, "k0l0m0" }, { TreeStepKind::slots, "jklm" },
    { TreeStepKind::values, "o0p0q0" }, { TreeStepKind::slots, "nopq" },
    { TreeStepKind::values, "s0t0u0" }, { TreeStepKind::slots, "rstu" },
    { TreeStepKind::values, "v0v1w0x0y0z0" }, { TreeStepKind::slots, "wxyz" },
};

#undef KW_AT

template <size_t numFields>
constexpr FieldSection<FilterField> section (const char* prefix, const char* presetChild, const FilterField (&fields)[numFields])
{
    FieldSection<FilterField> s;
    s.prefix = prefix;
    s.presetChild = presetChild;
    s.fields = fields;
    s.numFields = static_cast<int> (numFields);
    return s;
}

template <size_t numFields, size_t numSteps>
constexpr FieldSection<FilterField> section (const char* prefix, const char* presetChild, const FilterField (&fields)[numFields],
                                             const TreeStep (&layout)[numSteps])
{
    auto s = section (prefix, presetChild, fields);
    s.treeLayout = layout;
    s.numTreeSteps = static_cast<int> (numSteps);
    return s;
}

/** The seven units in section order: index i holds the keys "A" + i + "_". */
inline constexpr std::array<FieldSection<FilterField>, 7> sections {
    section ("A0_", nullptr, master, masterTree),
    section ("A1_", "svf", svf),
    section ("A2_", "bp3", reso, resoTree),
    section ("A3_", "dual", dual),
    section ("A4_", "xover", xover),
    section ("A5_", "formant", formant, formantTree),
    section ("A6_", "reso", resonator, resonatorTree),
};

/** The host parameters the filter section owns: indexes 0..23. */
constexpr int numHostParameters = 24;

constexpr bool eachSection (bool (*check) (const FieldSection<FilterField>&))
{
    for (size_t i = 0; i < sections.size(); ++i)
        if (sections[i].prefix[1] != static_cast<char> ('0' + i) || ! check (sections[i]))
            return false;
    return true;
}

static_assert (eachSection (&FieldChecks::keysUnique<FilterField>), "a filter key belongs to one field only");
static_assert (eachSection (&FieldChecks::treeLayoutComplete<FilterField>), "a tree layout writes each tree default once");
static_assert (FieldChecks::hostIndexesComplete (sections, numHostParameters), "host indexes 0..23 each belong to one field");

/** The field a filter key or a modulated field's stem names ("A1_g0", "A1_a"). Panels name the
    settings they bind this way: in a constant expression, a key that names no field does not
    compile. */
constexpr const FilterField& field (const char* key)
{
    const auto& section = sections.at (static_cast<size_t> (key[1] - '0'));
    const int index = section.indexOf (key[3], key[4] == 0 ? 0 : FieldChecks::digitOf (key[4]));
    return index >= 0 ? section.fields[index] : throw std::invalid_argument ("not a filter key");
}

constexpr float defaultOf (const char* key) { return field (key).defaultValue; }

/** The field a filter key addresses, its slot keys included ("A1_a3" names the cutoff), or null. */
const FilterField* fieldOfKey (const juce::String& key) noexcept;

/** The field of a host parameter index 0..23, with its section, or null. */
struct HostField
{
    const FieldSection<FilterField>* section;
    const FilterField* field;
};
HostField hostField (int index) noexcept;

/** Whether a key of "filtermain" holds a number: every key of a field, slots included. */
bool isNumberKey (const juce::String& key) noexcept;

/** Writes every default key of the seven units in their layouts' order (after "presetname"). */
void writeTreeDefaults (juce::ValueTree& filtermain);
} // namespace FilterFields
