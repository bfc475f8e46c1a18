/*
 * Splits a unit key into the field letter and digit that the field tables are searched by, and
 * writes a macro unit's default settings into its tree.
 */
#include "dsp/modulation/ModFields.h"

namespace ModFields
{
KeyParts partsOf (const juce::String& key) noexcept
{
    // "M_", kind letter, unit digit, "_", then the field's letter and its digit if it has one.
    constexpr int letterAt = 5;
    if (key.length() != letterAt + 1 && key.length() != letterAt + 2)
        return {};

    // A digit of -1 means the key has none: "M_A0_0" gives '0' and -1. A seventh character that is
    // not a digit refuses the key.
    const auto digit = key.length() > letterAt + 1 ? FieldChecks::digitOf (static_cast<char> (key[letterAt + 1])) : -1;
    if (key.length() > letterAt + 1 && digit < 0)
        return {};

    return { static_cast<char> (key[letterAt]), digit };
}

namespace macro
{
void writeUnitDefaults (juce::ValueTree& unitTree, int firstControl)
{
    const auto prefixOf = [] (int control) { return "M_H" + juce::String (control) + "_"; };
    ModFields::writeUnitDefaults (unitTree, unitTable, prefixOf (firstControl));

    // With firstControl 4 the controls write under "M_H4_" to "M_H7_"; the unit's own fields,
    // written above, use the first prefix.
    for (int control = firstControl; control < firstControl + controlsPerUnit; ++control)
    {
        const auto prefix = prefixOf (control);
        ModFields::writeUnitDefaults (unitTree, controlTable, prefix);
        unitTree.setProperty (prefix + "g0", defaultLabel, nullptr);
        unitTree.setProperty (prefix + "e0", static_cast<double> (knobStart), nullptr);
    }
}
} // namespace macro
} // namespace ModFields
