#include "gui/effects/rack/FxUnitPanelFactory.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/GoldenFiles.h"

/** What every effect panel writes into its unit tree, written down before the effect settings
    moved into tables: the keys and values attaching adds, what Initialize writes over edited
    values, the unit preset it saves, and the tree after loading a preset that changes every
    key. */

namespace
{
using EffectPanelGoldenTest = FxRackFixture;

/** Every value key of the tree moved off its value: a number by a step its kind shows, a flag
    flipped. */
void editEveryKey (juce::ValueTree tree)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto key = tree.getPropertyName (i);
        const auto value = tree[key];
        if (value.isBool())
            tree.setProperty (key, ! static_cast<bool> (value), nullptr);
        else
            tree.setProperty (key, static_cast<double> (value) == 0.0 ? 1.0 : static_cast<double> (value) * 0.5, nullptr);
    }
}

juce::String presetText (const juce::XmlElement& preset)
{
    return preset.toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()) + "\n";
}
} // namespace

TEST_F (EffectPanelGoldenTest, EveryPanelWritesWhatItWrote)
{
    juce::String out;

    for (const auto& entry : FxUnitPanelFactory::entries())
    {
        // The main filter binds host parameters and has no presets of its own; the scope is made
        // only inside an editor.
        if (entry.type == 0 || entry.type == 37)
            continue;

        fxTree.removeAllChildren (nullptr);
        fxTree.removeAllProperties (nullptr);
        auto panel = attachAlone (entry.type);
        ASSERT_NE (panel, nullptr) << entry.type;
        out << "type " << entry.type << " attached\n" << GoldenFiles::describe (fxTree);

        editEveryKey (panel->unitTree);
        panel->resetToDefaults();
        out << "reset\n" << GoldenFiles::describe (panel->unitTree);
        out << "preset\n" << presetText (panel->createUnitPreset ("golden"));

        juce::ValueTree preset ("Preset");
        for (int i = 0; i < panel->unitTree.getNumProperties(); ++i)
        {
            const auto key = panel->unitTree.getPropertyName (i).toString();
            preset.setProperty (key.substring (panel->keyPrefix.length()), 0.25 + 0.01 * i, nullptr);
        }
        panel->applyUnitPreset (preset);
        out << "preset applied\n" << GoldenFiles::describe (panel->unitTree);
    }

    GoldenFiles::expectSameText ("fx-unit-panels.txt", out);
}
