#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/DecimalCommaLocale.h"

#include <functional>
#include <vector>

namespace
{
/** What a unit's reset writes, in its order, and the slot keys that a unit preset never writes
    (beside Power "a0", "b0" and Minimize "z0", which no preset writes). */
struct ResetRow
{
    int unitIndex;
    const char* prefix;
    std::vector<std::pair<const char*, double>> resetOrder;
    std::vector<const char*> slotKeys;
};

const double floatPointThree = 0.30000001192092896;

const ResetRow resetRows[] {
    { 8, "M_B0_",
      { { "a0", 1 }, { "z0", 0 }, { "0", 0 },  { "c0", 0 }, { "d0", 0 }, { "h0", 0 }, { "i0", 0 }, { "j0", 8 },
        { "j1", 0 }, { "j2", 0 }, { "j3", 0 }, { "j4", 0 }, { "k0", floatPointThree }, { "k1", 0 }, { "k2", 0 },
        { "k3", 0 }, { "k4", 0 }, { "l0", 0 }, { "l1", 0 }, { "l2", 0 }, { "m0", 1 }, { "m1", 0 }, { "m2", 0 } },
      { "j1", "j2", "j3", "j4", "k1", "k2", "k3", "k4", "l1", "l2", "m1", "m2" } },
    { 15, "M_C3_",
      { { "a0", 1 }, { "z0", 0 }, { "0", 0 },  { "c0", 0 }, { "d0", 0.5 }, { "d1", 0 }, { "d2", 0 }, { "d3", 0 },
        { "d4", 0 }, { "e0", 0 }, { "e1", 0 }, { "e2", 0 }, { "e3", 0 },   { "e4", 0 }, { "f0", floatPointThree },
        { "f1", 0 }, { "f2", 0 }, { "f3", 0 }, { "f4", 0 }, { "g0", 0 },   { "g1", 0 }, { "g2", 0 }, { "g3", 0 },
        { "g4", 0 } },
      { "d1", "d2", "d3", "d4", "e1", "e2", "e3", "e4", "f1", "f2", "f3", "f4", "g1", "g2", "g3", "g4" } },
    { 33, "M_G1_",
      { { "a0", 1 }, { "z0", 0 }, { "0", 0 },  { "c0", 0 }, { "d0", 0 }, { "e0", 0 }, { "f0", 0 }, { "h0", 0 },
        { "i0", 0 }, { "j0", 7 }, { "j1", 0 }, { "j2", 0 }, { "j3", 0 }, { "j4", 0 }, { "k0", floatPointThree },
        { "k1", 0 }, { "k2", 0 }, { "k3", 0 }, { "k4", 0 }, { "s0", 0 }, { "l0", 0 }, { "l1", 0 }, { "l2", 0 },
        { "m0", 1 }, { "m1", 0 }, { "m2", 0 } },
      { "j1", "j2", "j3", "j4", "k1", "k2", "k3", "k4", "l1", "l2", "m1", "m2" } },
    { 17, "M_D1_",
      { { "a0", 1 }, { "z0", 0 }, { "0", 0 },  { "c0", 0.5 }, { "c1", 0 }, { "c2", 0 }, { "c3", 0 }, { "c4", 0 },
        { "d0", 0.5 }, { "d1", 0 }, { "d2", 0 }, { "d3", 0 }, { "d4", 0 } },
      { "c1", "c2", "c3", "c4", "d1", "d2", "d3", "d4" } },
    // A math preset restores sources, levels and operators: none of its keys is kept.
    { 53, "M_J1_",
      { { "a0", 1 }, { "z0", 0 }, { "0", 0 },  { "c0", 0 }, { "d0", 0 }, { "e0", 0 }, { "f0", 0 }, { "g0", 0 },
        { "h0", 0 }, { "i0", 1 }, { "j0", 1 }, { "k0", 1 }, { "l0", 1 } },
      {} },
};

struct WriteLog : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key) override { keys.add (key.toString()); }
    juce::StringArray keys;
};

class SourcePanelResetTest : public ModRackFixture
{
protected:
    /** Loads into each row's reset unit a preset holding every key of the row at its default +
        0.5, as `asRead` turns the written preset into what the loader reads; the unit takes
        all but Power, Minimize and the slots. */
    void expectEveryRowTakesItsPreset (const std::function<juce::ValueTree (const juce::ValueTree&)>& asRead)
    {
        for (const auto& row : resetRows)
        {
            load ("MOD:" + juce::String (row.unitIndex + 1) + "0");
            auto* unit = content.findUnit (row.unitIndex);
            ASSERT_NE (unit, nullptr) << row.prefix;
            auto tree = unit->unitTree;
            unit->resetToDefaults();

            juce::ValueTree preset ("Preset");
            for (const auto& [key, value] : row.resetOrder)
                preset.setProperty (key, value + 0.5, nullptr);
            unit->applyUnitPreset (asRead (preset));

            for (const auto& [key, value] : row.resetOrder)
            {
                const juce::String k (key);
                const bool kept = k == "a0" || k == "z0"
                                  || std::any_of (row.slotKeys.begin(), row.slotKeys.end(), [&k] (const char* s) { return k == s; });
                EXPECT_EQ (static_cast<double> (tree[row.prefix + k]), kept ? value : value + 0.5) << row.prefix << key;
            }
        }
    }
};
} // namespace

TEST_F (SourcePanelResetTest, ResetWritesEveryKeyInOrderAsOneUndoStep)
{
    for (const auto& row : resetRows)
    {
        load ("MOD:" + juce::String (row.unitIndex + 1) + "0");
        auto* unit = content.findUnit (row.unitIndex);
        ASSERT_NE (unit, nullptr) << row.prefix;
        auto tree = unit->unitTree;

        // Away from every default first, so that each write of the reset shows.
        for (const auto& [key, value] : row.resetOrder)
            tree.setProperty (row.prefix + juce::String (key), value + 0.25, nullptr);

        WriteLog log;
        tree.addListener (&log);
        undo.beginNewTransaction();
        unit->resetToDefaults();
        tree.removeListener (&log);

        juce::StringArray expected;
        for (const auto& [key, value] : row.resetOrder)
        {
            expected.add (row.prefix + juce::String (key));
            EXPECT_EQ (static_cast<double> (tree[row.prefix + juce::String (key)]), value) << row.prefix << key;
        }
        EXPECT_EQ (log.keys, expected) << row.prefix;

        undo.undo();
        for (const auto& [key, value] : row.resetOrder)
            EXPECT_EQ (static_cast<double> (tree[row.prefix + juce::String (key)]), value + 0.25) << row.prefix << key;
    }
}

TEST_F (SourcePanelResetTest, APresetWritesEverythingButPowerMinimiseAndTheSlots)
{
    expectEveryRowTakesItsPreset ([] (const juce::ValueTree& preset) { return preset; });
}

TEST_F (SourcePanelResetTest, APresetWrittenUnderADecimalCommaLoadsItsFractions)
{
    KW_SWITCH_TO_DECIMAL_COMMA (locale);

    // The file text the unit preset writer made under a decimal-comma C++ global locale, read back.
    expectEveryRowTakesItsPreset ([] (const juce::ValueTree& preset)
    {
        const auto written = preset.createXml();
        EXPECT_TRUE (written->getStringAttribute ("0").startsWith ("0,5")) << written->toString();
        return juce::ValueTree::fromXml (*written);
    });
}
