#pragma once

#include "gui/modulation/Mod_UnitPanelBase.h"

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
