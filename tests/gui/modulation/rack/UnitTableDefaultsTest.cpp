#include "dsp/modulation/ModFields.h"
#include "tests/gui/modulation/ModRackFixture.h"

#include <cstring>
#include <functional>

// A unit's table defaults, written under its prefix, against the keys its panel creates when it
// binds to a new unit tree: the rack can write the defaults before any panel opens, and the
// panel, opening later, then adds nothing and the saved state stays the same.
namespace
{
struct DefaultsRow
{
    int unitIndex;
    std::function<void (juce::ValueTree&, const juce::String&)> writeDefaults;
};

template <typename Field>
std::function<void (juce::ValueTree&, const juce::String&)> defaultsOf (const FieldSection<Field>& table)
{
    return [&table] (juce::ValueTree& tree, const juce::String& prefix) { ModFields::writeUnitDefaults (tree, table, prefix); };
}

juce::String typeOf (const juce::var& v)
{
    return v.isBool() ? "bool" : v.isInt() ? "int" : v.isDouble() ? "double" : v.isString() ? "string" : "other";
}

/** "key type value" per property, sorted: the binder and the table need not agree on order. */
juce::StringArray propertiesOf (const juce::ValueTree& tree)
{
    juce::StringArray lines;
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto key = tree.getPropertyName (i);
        const auto& v = tree[key];
        // The exact double, whatever the locale: its bits.
        juce::String text = v.toString();
        if (v.isDouble())
        {
            const double d = v;
            juce::int64 bits = 0;
            std::memcpy (&bits, &d, sizeof (bits));
            text = juce::String::toHexString (bits);
        }
        lines.add (key.toString() + " " + typeOf (v) + " " + text);
    }
    lines.sort (false);
    return lines;
}

class UnitTableDefaultsTest : public ModRackFixture
{
};
} // namespace

TEST_F (UnitTableDefaultsTest, APanelBindingANewUnitCreatesExactlyItsTablesDefaults)
{
    const DefaultsRow rows[] {
        { 2, defaultsOf (ModFields::lfo::table) },
        { 9, defaultsOf (ModFields::rnd::table) },
        { 13, defaultsOf (ModFields::envf::table) },
        { 17, defaultsOf (ModFields::xy::table) },
        { 34, defaultsOf (ModFields::twodlfo::table) },
        { 29, defaultsOf (ModFields::shaper::table) },
        { 41, [] (juce::ValueTree& tree, const juce::String&) { ModFields::macro::writeUnitDefaults (tree, 4); } },
    };

    for (const auto& row : rows)
    {
        load ("MOD:" + juce::String (row.unitIndex + 1) + "0");
        auto* unit = content.findUnit (row.unitIndex);
        ASSERT_NE (unit, nullptr) << row.unitIndex;

        juce::ValueTree expected (unit->unitTree.getType());
        row.writeDefaults (expected, unit->keyPrefix);
        EXPECT_EQ (propertiesOf (unit->unitTree).joinIntoString ("\n"), propertiesOf (expected).joinIntoString ("\n")) << unit->keyPrefix;
    }
}
