#include "base/StateXmlReader.h"
#include "base/StateXmlWriter.h"
#include "dsp/modulation/ModChannelLayout.h"
#include "dsp/modulation/ModFields.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"
#include "gui/rack/KwRackPanelBase.h"
#include "gui/modulation/rack/Mod_CenterContent.h"
#include "gui/modulation/rack/Mod_MainPanel.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/GoldenRig.h"

// What the modulation rack's settings are, written down by the build before their definitions
// moved into one table per unit kind (tests/support/GoldenRig.h): states with every unit kind,
// the rack tree an editor leaves behind, and the unit presets.
namespace
{
using namespace GoldenRig;

// The unit indexes that have panels: LFO, random, envelope follower, XY, step sequencer,
// shaper, 2-D LFO, the two macro units, gate sequencer and math.
std::vector<int> unitsWithPanels()
{
    std::vector<int> units;
    for (const auto& range : { juce::Range<int> (0, 20), juce::Range<int> (24, 36), juce::Range<int> (40, 42),
                               juce::Range<int> (48, 56) })
        for (int unit = range.getStart(); unit < range.getEnd(); ++unit)
            units.push_back (unit);
    return units;
}

juce::String allUnitsChain()
{
    juce::StringArray tokens;
    for (int unit : unitsWithPanels())
        tokens.add (juce::String ((unit + 1) * 10));
    return "MOD:" + tokens.joinIntoString (" ");
}

/** The editor open on a processor, its modulation rack built from the state as after a load. */
struct OpenEditor
{
    explicit OpenEditor (KWCorvelAudioProcessor& p) : editor (p)
    {
        editor.setSize (955, 576);
        content().rebuildFromState();
        MessagePump::deliverPending();
    }

    Mod_CenterContent& content() { return editor.getMainPanel()->modRack.content; }

    EditorProbe editor;
};

// States saved by the build before the move: every unit with a panel in the rack, once with
// every setting the panels bind varied (slots set) and once as saved before the editor was
// ever opened (the chain string only).
const juce::String variedChunk = "golden/mod-all-units.chunk";
const juce::String bareChunk = "golden/mod-all-units-bare.chunk";

/** Every setting of the unit tree moved off its default, within what the unit reads: whole
    numbers 0 to 1, others one step down or kept, a value of 0 made 1 or drawn, fractions and step indexes drawn,
    slot sources a bus channel or none. */
void varySettings (juce::ValueTree tree, const Mod_UnitPanelBase& panel, juce::Random& random)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto suffix = name.toString().substring (panel.keyPrefix.length());
        const auto value = tree.getProperty (name);

        if (value.isString() || suffix == "a0" || suffix == "z0")
            continue;

        juce::var varied;
        const bool slotKey = panel.commonKeys.contains (suffix) && suffix != "z1" && suffix != "b0";
        const int digit = suffix.getLastCharacter() - '0';

        if (suffix == "0")
            varied = random.nextInt (17);
        else if (slotKey && (digit % 2) == 1)
            varied = random.nextInt (57);
        else if (slotKey)
            varied = random.nextDouble() * 2.0 - 1.0;
        else if (value.isInt() || value.isBool())
            varied = static_cast<int> (value) == 0 ? 1 : static_cast<int> (value) - random.nextInt (2);
        else if (static_cast<double> (value) == 0.0 && random.nextBool())
            varied = 1.0;
        else if (static_cast<double> (value) > 1.0)
            varied = static_cast<double> (random.nextInt (14));
        else
            varied = 0.05 + 0.9 * random.nextDouble();

        tree.setProperty (name, varied, nullptr);
    }

    for (auto child : tree)
        varySettings (child, panel, random);
}

std::unique_ptr<juce::XmlElement> stateOf (const juce::MemoryBlock& chunk)
{
    auto state = StateXmlReader::fromChunk (chunk.getData(), static_cast<int> (chunk.getSize()));
    return state != nullptr ? std::move (state) : std::make_unique<juce::XmlElement> ("none");
}

struct AddedAttribute
{
    juce::String element, key, value;
};

/** Takes out of `saved` every attribute that the element of `original` in the same place (the
    child of the same name) lacks, and returns them. */
std::vector<AddedAttribute> takeAddedAttributes (const juce::XmlElement& original, juce::XmlElement& saved)
{
    std::vector<AddedAttribute> added;
    for (int i = saved.getNumAttributes(); --i >= 0;)
    {
        const auto key = saved.getAttributeName (i);
        if (original.hasAttribute (key))
            continue;
        added.push_back ({ saved.getTagName(), key, saved.getAttributeValue (i) });
        saved.removeAttribute (key);
    }

    for (auto* child : saved.getChildIterator())
        if (const auto* before = original.getChildByName (child->getTagName()))
            for (auto& a : takeAddedAttributes (*before, *child))
                added.push_back (a);
    return added;
}

/** A saved state as text, without the rack's unit trees of the given kind letters. */
juce::String withoutUnitsOfKinds (const juce::MemoryBlock& chunk, const juce::String& kinds)
{
    auto state = stateOf (chunk);
    if (auto* rack = state->getChildByName ("modmain"))
        for (int i = rack->getNumChildElements(); --i >= 0;)
            if (const auto type = rack->getChildElement (i)->getTagName(); type.startsWith ("M_") && kinds.containsChar (type[2]))
                rack->removeChildElement (rack->getChildElement (i), true);
    return state->toString();
}

/** Generates the two chunks above into the test artefacts folder; run by hand
    (--gtest_also_run_disabled_tests) only where the files are to be written anew. */
TEST (ModSettingsGolden, DISABLED_WriteTodaysStates)
{
    {
        KWCorvelAudioProcessor processor;
        processor.modmain.setProperty ("M_Z0_b0", allUnitsChain(), nullptr);
        MessagePump::deliverPending();
        const auto chunk = savedChunk (processor);
        TestArtefacts::folder().getChildFile ("mod-all-units-bare.chunk").replaceWithData (chunk.getData(), chunk.getSize());
    }

    KWCorvelAudioProcessor processor;
    processor.modmain.setProperty ("M_Z0_b0", allUnitsChain(), nullptr);
    {
        OpenEditor open (processor);
        juce::Random random (0x63);
        for (int i = 0; i < open.content().getNumPlaces(); ++i)
            if (auto* panel = open.content().getUnitAt (i))
                varySettings (panel->unitTree, *panel, random);
        MessagePump::deliverPending();
    }
    const auto chunk = savedChunk (processor);
    TestArtefacts::folder().getChildFile ("mod-all-units.chunk").replaceWithData (chunk.getData(), chunk.getSize());
}
} // namespace

TEST (ModSettingsGolden, StatesWithEveryUnitKindLoadToTheSameStateAndSound)
{
    const std::pair<juce::String, juce::String> cases[] { { variedChunk, "mod-all-units" }, { bareChunk, "mod-all-units-bare" } };

    for (const auto& [chunkName, stem] : cases)
    {
        SCOPED_TRACE (chunkName);
        const auto chunk = loadChunk (chunkName);
        ASSERT_GT (chunk.getSize(), 8u);

        LoadedProcessor loaded (chunk);
        EXPECT_EQ (loaded.processor.modData.getRackOrderCopy(), unitsWithPanels());
        expectSameAsGolden (stem + "-modmain.txt", describe (loaded.processor.modmain));
        expectSameRender (stem + "-render.f32", loaded.render (8, true));
    }

    // The varied state holds every setting the panels bind: saved again, it is the state it came
    // from, with the defaults its units' tables hold and no panel binds (the synced rate's slots).
    LoadedProcessor loaded (loadChunk (variedChunk));
    auto saved = stateOf (savedChunk (loaded.processor));
    const auto added = takeAddedAttributes (*stateOf (loadChunk (variedChunk)), *saved);
    EXPECT_EQ (saved->toString(), stateOf (loadChunk (variedChunk))->toString());
    EXPECT_FALSE (added.empty());
    for (const auto& [unitType, key, value] : added)
    {
        EXPECT_TRUE (key.endsWith ("j1") || key.endsWith ("j2") || key.endsWith ("j3") || key.endsWith ("j4")) << key;
        const auto write = ModFields::defaultsWriterOf (static_cast<char> (unitType[2]));
        ASSERT_NE (write, nullptr) << key;
        juce::ValueTree defaults (unitType);
        write (defaults);
        EXPECT_EQ (StateXmlWriter::textOf (defaults[juce::Identifier (key)]), value) << key;
    }
}

TEST (ModSettingsGolden, OpeningAndClosingTheEditorAddsChangesAndRemovesNoSetting)
{
    // A fresh processor: the filter section, the control sequencer and the master section hold
    // their settings from creation.
    {
        KWCorvelAudioProcessor fresh;
        const auto before = savedChunk (fresh);
        {
            OpenEditor open (fresh);
        }
        MessagePump::deliverPending();
        EXPECT_TRUE (savedChunk (fresh) == before);
    }

    // The editor shows no effect rack: effect units in the state stay as they are.
    juce::MemoryBlock effects;
    {
        KWCorvelAudioProcessor made;
        made.fxmain.setProperty ("F_Z0_b0", "FX:10 20 80 320 410", nullptr);
        MessagePump::deliverPending();
        effects = savedChunk (made);
    }

    // Not the varied state: its generator drew amounts for slots without a source, which a slot
    // sets to 0 when it binds (a slot without a source holds no amount).
    const std::pair<juce::String, juce::MemoryBlock> cases[] {
        { "every unit, bare", loadChunk (bareChunk) },
        { "effect units", effects },
    };

    // Until every kind has its table, the units of the kinds without one get their settings
    // from their panels; those are left out of the comparison.
    juce::String kindsWithoutTables;
    for (char kind = 'A'; kind <= 'J'; ++kind)
        if (ModFields::defaultsWriterOf (kind) == nullptr)
            kindsWithoutTables << kind;

    for (const auto& [name, chunk] : cases)
    {
        SCOPED_TRACE (name);
        LoadedProcessor loaded (chunk);
        const auto afterLoad = savedChunk (loaded.processor);
        {
            OpenEditor open (loaded.processor);
            EXPECT_GT (open.content().getNumPlaces() + static_cast<int> (name == "effect units"), 0);
        }
        MessagePump::deliverPending();
        const auto afterEditor = savedChunk (loaded.processor);

        EXPECT_EQ (withoutUnitsOfKinds (afterEditor, kindsWithoutTables), withoutUnitsOfKinds (afterLoad, kindsWithoutTables));
        if (kindsWithoutTables.isEmpty())
        {
            EXPECT_TRUE (afterEditor == afterLoad);
        }
    }
}

TEST (ModSettingsGolden, AUnitFromTheAddMenuHoldsItsDefaultsAtOnceAndUndoTakesThemAway)
{
    for (int unit : unitsWithPanels())
    {
        const auto unitType = ModDataHandler::unitTreeName (unit);
        const auto write = ModFields::defaultsWriterOf (static_cast<char> (unitType[2]));
        if (write == nullptr || ModChannelLayout::instanceOf (unit) != 1)
            continue;
        SCOPED_TRACE (unitType);

        juce::ValueTree defaults (unitType);
        write (defaults);

        KWCorvelAudioProcessor processor;
        OpenEditor open (processor);
        processor.undoManager.clearUndoHistory();
        const auto before = savedChunk (processor);

        open.content().insertUnitFromSlot (unit, 0);
        EXPECT_EQ (describe (processor.modmain.getChildWithName (unitType)), describe (defaults));
        open.content().flushPendingWrite();
        MessagePump::deliverPending();
        const auto added = savedChunk (processor);

        // A host writing the same chain string gives the same state.
        {
            KWCorvelAudioProcessor host;
            host.modmain.setProperty ("M_Z0_b0", processor.modmain["M_Z0_b0"], nullptr);
            host.modmain.setProperty (KwRackPanelBase::viewPositionKey, processor.modmain[KwRackPanelBase::viewPositionKey], nullptr);
            EXPECT_EQ (stateOf (savedChunk (host))->toString(), stateOf (added)->toString());
        }

        processor.undo();
        MessagePump::deliverPending();
        EXPECT_FALSE (processor.modmain.getChildWithName (unitType).isValid());
        EXPECT_EQ (stateOf (savedChunk (processor))->toString(), stateOf (before)->toString());

        processor.redo();
        MessagePump::deliverPending();
        EXPECT_EQ (describe (processor.modmain.getChildWithName (unitType)), describe (defaults));
        EXPECT_TRUE (savedChunk (processor) == added);
    }
}

TEST (ModSettingsGolden, WhatOpeningAndClosingTheEditorLeavesInTheRackTree)
{
    LoadedProcessor loaded (loadChunk (bareChunk));
    {
        OpenEditor open (loaded.processor);
        EXPECT_EQ (open.content().getNumPlaces(), static_cast<int> (unitsWithPanels().size()));
    }

    expectSameAsGolden ("mod-all-units-bare-after-editor.txt", describe (loaded.processor.modmain));
}

TEST (ModSettingsGolden, UnitPresetsHoldAndGiveWhatTheyDid)
{
    juce::String written;
    std::vector<std::unique_ptr<juce::XmlElement>> presets;
    {
        LoadedProcessor loaded (loadChunk (variedChunk));
        OpenEditor open (loaded.processor);
        for (int i = 0; i < open.content().getNumPlaces(); ++i)
        {
            auto* panel = open.content().getUnitAt (i);
            ASSERT_NE (panel, nullptr);
            auto preset = std::make_unique<juce::XmlElement> (panel->createUnitPreset ("golden"));
            written << "unit " << panel->unitId << "\n" << preset->toString (juce::XmlElement::TextFormat().singleLine()) << "\n";
            presets.push_back (std::move (preset));
        }
    }
    expectSameAsGolden ("mod-unit-presets.txt", written);

    // Each read into the unit of a rack at its defaults.
    LoadedProcessor loaded (loadChunk (bareChunk));
    {
        OpenEditor open (loaded.processor);
        for (int i = 0; i < open.content().getNumPlaces(); ++i)
            if (presets[static_cast<size_t> (i)]->getTagName().isNotEmpty())
                open.content().getUnitAt (i)->applyUnitPreset (juce::ValueTree::fromXml (*presets[static_cast<size_t> (i)]));
        MessagePump::deliverPending();
    }
    expectSameAsGolden ("mod-unit-presets-applied.txt", describe (loaded.processor.modmain));
}
