/*
 * Moves single settings between a record, the state trees and presets. A FieldRef finds its live
 * pointer by testing the four in turn, while the FieldTrees functions build property keys, pick
 * the type a property is stored as and decode a float into the record. presetValue and write go by
 * the kind and dereference its pointer untested, so a caller must pass a ref that suits the kind.
 */
#include "base/FieldSpec.h"

float FieldRef::value() const noexcept
{
    if (modulated != nullptr)
        return modulated->base;
    if (real != nullptr)
        return *real;
    if (whole != nullptr)
        return static_cast<float> (whole->load());
    return flag != nullptr && flag->load() ? 1.0f : 0.0f;
}

const void* FieldRef::address() const noexcept
{
    if (modulated != nullptr)
        return modulated;
    if (real != nullptr)
        return real;
    if (whole != nullptr)
        return whole;
    return flag;
}

void FieldRef::copyFrom (const FieldRef& other) const noexcept
{
    // The copy needs the same pointer set on both sides; refs of different kinds leave this record
    // unchanged.
    if (modulated != nullptr && other.modulated != nullptr)
        *modulated = *other.modulated;
    else if (real != nullptr && other.real != nullptr)
        *real = other.real->load();
    else if (whole != nullptr && other.whole != nullptr)
        *whole = other.whole->load();
    else if (flag != nullptr && other.flag != nullptr)
        *flag = other.flag->load();
}

bool FieldRef::suits (FieldKind kind) const noexcept
{
    switch (kind)
    {
        case FieldKind::flag:
        case FieldKind::flagAboveZero: return flag != nullptr;
        case FieldKind::whole:         return whole != nullptr;
        case FieldKind::real:          return real != nullptr;
        case FieldKind::modulated:     return modulated != nullptr;
    }
    return false;
}

namespace FieldTrees
{
juce::Identifier keyOf (const char* prefix, char letter, int digit)
{
    const auto key = juce::String (prefix) + letter;
    // With prefix "A1_" and letter 'r', digit 0 gives "A1_r0", while any negative digit gives
    // "A1_r".
    return juce::Identifier (digit < 0 ? key : key + juce::String (digit));
}

juce::String stemOf (char letter)
{
    // Through unsigned char: juce_wchar is unsigned on some targets, and a letter is never negative.
    return juce::String::charToString (static_cast<juce::juce_wchar> (static_cast<unsigned char> (letter)));
}

void writeSlot (juce::ValueTree& tree, const char* prefix, char letter, int slot, TreeValue sourceType)
{
    // Sources are ints (unless the section says otherwise), amounts doubles, so a saved state
    // shows "0" and "0.0".
    const bool isSource = slot % 2 == 1;
    // Odd slots 1 and 3 are sources, even slots 2 and 4 are amounts.
    tree.setProperty (keyOf (prefix, letter, slot), isSource ? treeDefault (sourceType, 0.0f) : juce::var (0.0), nullptr);
}

juce::var treeDefault (TreeValue type, float value)
{
    if (type == TreeValue::integer)
        return static_cast<int> (value);
    if (type == TreeValue::flag)
        return value > 0.5f;
    // TreeValue::none ends up here too and gives a double.
    return static_cast<double> (value);
}

juce::var presetValue (FieldKind kind, FieldRef ref)
{
    switch (kind)
    {
        case FieldKind::flag:
        case FieldKind::flagAboveZero: return ref.flag->load();
        case FieldKind::whole:         return ref.whole->load();
        case FieldKind::real:          return static_cast<double> (ref.real->load());
        case FieldKind::modulated:     return static_cast<double> (ref.modulated->base.load());
    }
    return {};
}

void write (FieldKind kind, bool clampToRange, float minimum, float maximum, FieldRef ref, const juce::String& key,
            float value) noexcept
{
    switch (kind)
    {
        case FieldKind::flag:          *ref.flag = KwDataModelBase::toFlag (value); break;
        // The threshold differs from a plain flag's: 0.3 turns this one on but leaves the other
        // off.
        case FieldKind::flagAboveZero: *ref.flag = value > 0.0f; break;
        case FieldKind::real:          *ref.real = value; break;
        case FieldKind::modulated:     ref.modulated->setFromIdSuffix (key, value); break;

        case FieldKind::whole:
        {
            // Truncation comes before the clamp: with a range of 1 to 7, 12.7 becomes 12 and then
            // 7, and a NaN becomes 0 and then 1.
            const int number = KwDataModelBase::truncatedInt (value);
            *ref.whole = clampToRange ? juce::jlimit (static_cast<int> (minimum), static_cast<int> (maximum), number) : number;
            break;
        }
    }
}
} // namespace FieldTrees
