#pragma once

#include "gui/modulation/rack/Mod_CenterContent.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"

#include <gtest/gtest.h>

#include <vector>

/** The key suffixes a unit's reset writes, in its order, with their defaults. */
using ResetOrder = std::vector<std::pair<juce::String, double>>;

/** Moves every key away from its default, resets the unit, and expects exactly these writes in
    this order with these values, undone together by one undo. */
inline void expectResetWritesInOrder (Mod_UnitPanelBase& unit, juce::UndoManager& undo, const ResetOrder& order)
{
    struct WriteLog : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key) override { keys.add (key.toString()); }
        juce::StringArray keys;
    };

    auto tree = unit.unitTree;
    for (const auto& [key, value] : order)
        tree.setProperty (unit.keyPrefix + key, value + 0.25, nullptr);

    WriteLog log;
    tree.addListener (&log);
    undo.beginNewTransaction();
    unit.resetToDefaults();
    tree.removeListener (&log);

    juce::StringArray expected;
    for (const auto& [key, value] : order)
    {
        expected.add (unit.keyPrefix + key);
        EXPECT_EQ (static_cast<double> (tree[unit.keyPrefix + key]), value) << key;
    }
    EXPECT_EQ (log.keys, expected);

    undo.undo();
    for (const auto& [key, value] : order)
        EXPECT_EQ (static_cast<double> (tree[unit.keyPrefix + key]), value + 0.25) << key << " after undo";
}

/** Applies a unit preset that sets every key of the unit to 0.75 and expects exactly the kept
    suffixes and the lane ("0") to stay as they were. */
inline void expectPresetKeepsOnly (Mod_CenterContent& content, Mod_UnitPanelBase& unit, const juce::StringArray& kept)
{
    auto tree = unit.unitTree;
    juce::ValueTree preset ("Preset");
    for (int i = 0; i < tree.getNumProperties(); ++i)
        preset.setProperty (tree.getPropertyName (i).toString().getLastCharacters (2), 0.75, nullptr); // the lane gives "_0"

    const auto before = tree.createCopy();
    content.applyPresetToUnit (unit.unitId, preset);

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto key = tree.getPropertyName (i).toString();
        const auto suffix = key.substring (unit.keyPrefix.length());
        if (kept.contains (suffix) || suffix == "0")
        {
            EXPECT_EQ (tree[key], before[key]) << suffix;
        }
        else
        {
            EXPECT_EQ (static_cast<double> (tree[key]), 0.75) << suffix;
        }
    }
}
