#include "dsp/modulation/ModFields.h"
#include "tests/gui/modulation/ModRackFixture.h"

#include <functional>

// A unit's table writes the keys its panel creates when it binds, with the same types and
// values, so a unit's tree can hold them before its panel was ever shown.
namespace
{
struct KindRow
{
    int unitIndex;
    const char* prefix;
    std::function<void (juce::ValueTree&, const juce::String&)> writeDefaults;
    const char* editorKey = nullptr; // the switch that opens the unit's editor, which binds the rest
};

juce::String typeOf (const juce::var& v)
{
    return v.isBool() ? "bool" : v.isInt() ? "int" : v.isDouble() ? "double" : "other";
}

/** The synced rate's slot keys: the reset writes them, but no control binds them (the rate
    knob's slots are the free rate's, "k1".."k4"). */
bool isUnboundSlot (const juce::Identifier& key)
{
    const auto k = key.toString();
    return k.length() == 7 && k[5] == 'j' && k[6] >= '1' && k[6] <= '4';
}

/** Each key of written is in bound with the same type and value, and bound holds no other. */
void expectSameKeys (const juce::ValueTree& bound, const juce::ValueTree& written, const char* what)
{
    for (int i = 0; i < written.getNumProperties(); ++i)
    {
        const auto key = written.getPropertyName (i);
        if (isUnboundSlot (key))
            continue;
        ASSERT_TRUE (bound.hasProperty (key)) << what << " " << key.toString();
        EXPECT_EQ (typeOf (bound[key]), typeOf (written[key])) << what << " " << key.toString();
        EXPECT_EQ (bound[key], written[key]) << what << " " << key.toString();
    }
    for (int i = 0; i < bound.getNumProperties(); ++i)
        EXPECT_TRUE (written.hasProperty (bound.getPropertyName (i))) << what << " " << bound.getPropertyName (i).toString();
}

class ArrayKindsTreeDefaultsTest : public ModRackFixture
{
};
} // namespace

TEST_F (ArrayKindsTreeDefaultsTest, TheTableWritesWhatThePanelCreatesWhenItBinds)
{
    const KindRow rows[] {
        { 53, "M_J1_", [] (auto& tree, auto& prefix) { ModFields::writeUnitDefaults (tree, ModFields::math::table, prefix); } },
        { 49, "M_I1_", [] (auto& tree, auto& prefix) { ModFields::writeUnitDefaults (tree, ModFields::gateseq::table, prefix); } },
        { 26, "M_E2_", [] (auto& tree, auto& prefix) { ModFields::writeUnitDefaults (tree, ModFields::stepseq::table, prefix); }, "w0" },
    };

    for (const auto& row : rows)
    {
        load ("MOD:" + juce::String (row.unitIndex + 1) + "0");
        auto* unit = content.findUnit (row.unitIndex);
        ASSERT_NE (unit, nullptr) << row.prefix;

        if (row.editorKey != nullptr)
        {
            // The step shapes and ties are bound by the step editor, when it first opens.
            const auto key = row.prefix + juce::String (row.editorKey);
            unit->unitTree.setProperty (key, true, nullptr);
            ASSERT_NE (panel.getUnitEditor(), nullptr) << row.prefix;
            unit->unitTree.setProperty (key, false, nullptr);
        }

        juce::ValueTree written (row.prefix);
        row.writeDefaults (written, row.prefix);
        expectSameKeys (unit->unitTree, written, row.prefix);
    }
}
