#pragma once

#include "base/FieldSpec.h"
#include "dsp/common/GateCtrlSeqData.h"

#include <stdexcept>

/** What GateCtrlSeqData does after writing a setting, beyond its kind. */
enum class CtrlSeqFieldRule : std::uint8_t
{
    none,
    selectsPattern,  // the pattern in use: its lanes and probabilities are taken anew
};

using CtrlSeqField = FieldSpec<GateCtrlSeqData, CtrlSeqFieldRule>;

/** The control sequencer's settings ("A6_b0".."A6_i0" of "trigseq"), each once. The tree's
    defaults, the decoder, the load's hand-over and the sequencer view read them from here.
    The lane names, probabilities and grids are the patterns' data, not settings. */
namespace CtrlSeqFields
{
#define KW_AT(member) [] (GateCtrlSeqData& d) noexcept -> FieldRef { return d.member; }

using F = CtrlSeqField;
constexpr auto real = TreeValue::real;

inline constexpr CtrlSeqField settings[] {
    F::flag ('b', 0, true, KW_AT (syncToHost)).inTree (real),
    F::whole ('c', 0, 0, 0, 2, KW_AT (clockType)).inTree (real),
    F::whole ('d', 0, 11, 0, 14, KW_AT (syncRateIndex)).inTree (real),
    F::real ('e', 0, 0.5f, KW_AT (freeRate)).inTree (real),
    F::real ('f', 0, 0.0f, KW_AT (swing)).withRange (-1.0f, 1.0f, 0.0f).inTree (real),
    F::flag ('g', 0, false, KW_AT (ctrlSeqPower)).inTree (real),
    F::whole ('h', 0, 15, 0, 31, KW_AT (lastStepIndex)).inTree (real),
    // Up to 12, "keep the lanes in use".
    F::whole ('i', 0, 0, 0, 12, KW_AT (selectedPattern)).inTree (real).withRule (CtrlSeqFieldRule::selectsPattern),
};

#undef KW_AT

inline constexpr FieldSection<CtrlSeqField> section { "A6_", nullptr, settings, static_cast<int> (std::size (settings)) };

static_assert (FieldChecks::keysUnique (section), "a control-sequencer key belongs to one setting only");

/** The setting a key names ("A6_g0"); in a constant expression, a key that names none does
    not compile. */
constexpr const CtrlSeqField& field (const char* key)
{
    const int index = key[0] == 'A' && key[1] == '6' && key[2] == '_' ? section.indexOf (key[3], FieldChecks::digitOf (key[4])) : -1;
    return index >= 0 ? section.fields[index] : throw std::invalid_argument ("not a control-sequencer setting");
}

constexpr float defaultOf (const char* key) { return field (key).defaultValue; }

/** The setting a key of "trigseq" names, or null. */
const CtrlSeqField* fieldOfKey (const juce::String& key) noexcept;

/** Writes the settings' default keys, in table order. */
void writeTreeDefaults (juce::ValueTree& trigseq);
} // namespace CtrlSeqFields
