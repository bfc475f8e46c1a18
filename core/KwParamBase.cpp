/*
 * Builds the host parameters and the default state trees, repairs and merges loaded states, and
 * steps through the undo history. One table, filled during construction, supplies the parameter
 * layout, the defaults and the ids. The live trees and the parameter listeners come later, in
 * buildStateTrees, which also fills the id list that value access by index relies on. The same
 * default-tree builders serve createDefaultState, from which mendDecimalCommas learns which loaded
 * entries are numbers.
 */
#include "core/KwParamBase.h"

#include "base/StateXmlReader.h"
#include "dsp/common/CtrlSeqFields.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/filter/FilterFields.h"
#include "dsp/modulation/ModDataHandler.h"

namespace
{
juce::Identifier key (const juce::String& text) { return juce::Identifier (text); }

// Stores a double and bypasses the undo manager, so writing defaults never adds an undo step.
void setDouble (juce::ValueTree& tree, const char* name, double value)
{
    tree.setProperty (key (name), value, nullptr);
}
} // namespace

// The comma expression fills the table before createParameterLayout reads it. The table must also
// be declared ahead of state in the class, because members are initialised in declaration order.
KwParamBase::KwParamBase (juce::AudioProcessor& processor)
    : state (processor, &undoManager, stateTypeName, (buildHostParameterTable(), createParameterLayout()))
{
    undoManager.clearUndoHistory();
}

KwParamBase::~KwParamBase() = default;

void KwParamBase::buildHostParameterTable()
{
    table.fill();
}

juce::AudioProcessorValueTreeState::ParameterLayout KwParamBase::createParameterLayout() const
{
    auto group = std::make_unique<juce::AudioProcessorParameterGroup> ("global", "Global", " | ");

    for (int i = 0; i < HostParameterTable::numParameters; ++i)
    {
        const auto index = static_cast<size_t> (i);
        // The table lists exceptions: a parameter found in neither index set is continuous and can
        // be automated.
        auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                              .withStringFromValueFunction (table.valueTexts[index])
                              .withValueFromStringFunction (table.textValues[index])
                              .withDiscrete (table.discreteIndexes.contains (i))
                              .withAutomatable (! table.nonAutomatableIndexes.contains (i))
                              .withLabel (table.labels[index]);

        group->addChild (std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (
            juce::ParameterID (table.ids[index], 1), table.names[index], table.ranges[index],
            table.defaults[index], attributes));
    }

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::move (group));
    return layout;
}

// These getters do not check the index, which must lie in 0 to numParameters - 1; the cast would
// turn a negative one into a huge position.
float KwParamBase::getParameterDefault (int index) const             { return table.defaults[(size_t) index]; }
juce::NormalisableRange<float> KwParamBase::getParameterRange (int index) const { return table.ranges[(size_t) index]; }
juce::String KwParamBase::getParameterLabel (int index) const        { return table.labels[(size_t) index]; }
juce::String KwParamBase::getParameterName (int index) const         { return table.names[(size_t) index]; }
juce::String KwParamBase::getParameterId (int index) const           { return table.ids[(size_t) index]; }

void KwParamBase::buildStateTrees()
{
    // Emptied first so that a second call rebuilds the list instead of doubling it.
    parameterIds.clearQuick();

    for (int i = 0; i < HostParameterTable::numParameters; ++i)
    {
        const auto& id = table.ids[(size_t) i];
        if (state.getParameter (id) != nullptr)
        {
            state.removeParameterListener (id, this); // never listen twice
            state.addParameterListener (id, this);
        }

        // Added even when state has no such parameter, so that positions here keep matching the
        // table's indexes.
        parameterIds.add (id);
        // Registering a listener reports no value, so the table's default, not the parameter's
        // current value, is sent by hand through the callback that later changes use.
        parameterChanged (id, table.defaults[(size_t) i]);
    }

    maintree = defaultMainTree();
    maintree.addListener (this);
    // The lock was written before the listener was added, so its first value has to be fetched
    // here.
    followLock();

    filtermain = defaultFilterTree();
    modmain = defaultModTree();
    fxmain = defaultFxTree();
    trigseq = defaultTrigSeqTree();
}

juce::ValueTree KwParamBase::defaultMainTree()
{
    juce::ValueTree t ("maintree");
    setDouble (t, "lock", 0.0);
    return t;
}

juce::ValueTree KwParamBase::defaultModTree()
{
    juce::ValueTree t ("modmain");
    setDouble (t, "viewposfactorx", 0.0);
    setDouble (t, "M_Z0_a0", 1.0);
    return t;
}

juce::ValueTree KwParamBase::defaultFxTree()
{
    juce::ValueTree t ("fxmain");
    setDouble (t, "viewposfactorx", 0.0);
    t.setProperty ("F_Z0_b0", "FX:10", nullptr);
    setDouble (t, "F_Z0_a0", 1.0);
    return t;
}

// Builds fresh trees on each call, with the parameters as numeric properties of the root and the
// five trees as its children; the live trees are neither read nor changed.
juce::ValueTree KwParamBase::createDefaultState() const
{
    juce::ValueTree defaults (stateTypeName);
    for (int i = 0; i < HostParameterTable::numParameters; ++i)
        setDouble (defaults, table.ids[(size_t) i].toRawUTF8(), static_cast<double> (table.defaults[(size_t) i]));

    for (const auto& tree : { defaultMainTree(), defaultFilterTree(), defaultModTree(), defaultFxTree(), defaultTrigSeqTree() })
        defaults.appendChild (tree, nullptr);

    return defaults;
}

// Edits the element in place. The passes by key below skip a tree that the element lacks.
void KwParamBase::mendDecimalCommas (juce::XmlElement& loaded) const
{
    // Only known numbers: what the defaults hold as numbers, and in the racks' and the
    // sequencer's trees what their readers read as numbers. Names, labels, chain strings,
    // lane ranges and keys nobody reads keep their text.
    StateXmlReader::mendDecimalCommas (loaded, createDefaultState());

    // The editor's bindings add filter keys the defaults lack.
    if (auto* filter = loaded.getChildByName ("filtermain"))
        StateXmlReader::mendDecimalCommas (*filter, &FilterFields::isNumberKey);

    if (auto* rack = loaded.getChildByName ("modmain"))
        StateXmlReader::mendDecimalCommas (*rack, &ModDataHandler::isNumberKey);

    if (auto* rack = loaded.getChildByName ("fxmain"))
        StateXmlReader::mendDecimalCommas (*rack, &FxDataHandler::isNumberKey);

    if (auto* sequencer = loaded.getChildByName ("trigseq"))
        StateXmlReader::mendDecimalCommas (*sequencer, &GateCtrlSeqData::isNumberKey);
}

juce::ValueTree KwParamBase::defaultFilterTree()
{
    juce::ValueTree t ("filtermain");
    t.setProperty ("presetname", "Preset", nullptr);
    FilterFields::writeTreeDefaults (t);
    return t;
}

juce::ValueTree KwParamBase::defaultTrigSeqTree()
{
    juce::ValueTree trigseq ("trigseq");
    trigseq.setProperty ("pattern", 0, nullptr);
    trigseq.setProperty ("A6_a0", 0, nullptr);

    // One-digit keys: lanes 11 to 16 move on to the next letter.
    auto laneKey = [] (const char* firstLetters, int laneIndex)
    {
        // For example, lane index 9 with letters "jk" gives A6_j9, and index 10 gives A6_k0.
        return key (juce::String ("A6_") + firstLetters[laneIndex < 10 ? 0 : 1]
                    + juce::String (laneIndex < 10 ? laneIndex : laneIndex - 10));
    };

    for (int lane = 0; lane < 16; ++lane)
        trigseq.setProperty (laneKey ("jk", lane), "Track" + juce::String (lane + 1), nullptr);

    for (int lane = 0; lane < 16; ++lane)
        trigseq.setProperty (laneKey ("lm", lane), 1.0, nullptr);

    CtrlSeqFields::writeTreeDefaults (trigseq);
    trigseq.appendChild (juce::ValueTree ("probptrn"), nullptr);
    return trigseq;
}

void KwParamBase::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // ValueTree equality means the same underlying tree, not equal content, so a "lock" property
    // in another tree is ignored.
    if (tree == maintree && property == juce::Identifier ("lock"))
        followLock();
}

void KwParamBase::followLock()
{
    // A missing property reads as 0.
    lockValue = static_cast<double> (maintree["lock"]);
}

void KwParamBase::undo()
{
    if (! undoManager.canUndo())
        return;

    undoManager.undo();
    updateUndoRedoState();
}

void KwParamBase::redo()
{
    if (! undoManager.canRedo())
        return;

    undoManager.redo();
    updateUndoRedoState();
}

// canUndo and canRedo are copies taken here, so they go stale after any other change to the
// history until this runs again.
void KwParamBase::updateUndoRedoState()
{
    canUndo = undoManager.canUndo();
    canRedo = undoManager.canRedo();
}

// Copies only what the destination already has: merging a=1, b=2 into a tree holding a=0 leaves
// just a=1. The destination is passed by value, but a ValueTree is a handle to shared data, so the
// caller's tree changes, without an undo step.
void KwParamBase::mergeTreeProperties (const juce::ValueTree& source, juce::ValueTree destination)
{
    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto name = source.getPropertyName (i);
        if (destination.hasProperty (name))
            destination.setProperty (name, source.getProperty (name), nullptr);
    }

    for (const auto& child : source)
    {
        // Children are matched by type alone and the first match is taken, so several source
        // children of one type all merge into the same counterpart, the last one winning.
        auto counterpart = destination.getChildWithName (child.getType());
        if (counterpart.isValid())
            mergeTreeProperties (child, counterpart);
    }
}

// Turns a dotted version into one number: "1.2.5" gives 1 + 0.2 + 0.05 = 1.25.
double KwParamBase::parseVersionString (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text, ".", "\"");

    auto fraction = [] (const juce::String& token)
    {
        // Divides by ten to the power of the digit count plus one, so "5" becomes 0.05 and "12"
        // becomes 0.012. An empty token counts as one digit and yields 0.
        return token.getDoubleValue() / std::pow (10.0, juce::jmax (token.length(), 1) + 1);
    };

    if (tokens.size() == 3)
        return tokens[0].getDoubleValue() + tokens[1].getDoubleValue() * 0.1 + fraction (tokens[2]);

    if (tokens.size() == 2)
        return tokens[0].getDoubleValue() + fraction (tokens[1]);

    // Any other number of parts, an empty text included, counts as version 1.0.
    return 1.0;
}

void KwParamBase::setParameterValue (int index, float plainValue)
{
    jassert (juce::isPositiveAndBelow (index, parameterIds.size()));
    // The host side works with normalised values, hence the conversion from the plain one. An id
    // without a parameter is passed over silently.
    if (auto* parameter = state.getParameter (parameterIds[index]))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

float KwParamBase::getParameterValue (int index) const
{
    jassert (juce::isPositiveAndBelow (index, parameterIds.size()));
    // The raw value is already in plain units, so it needs no conversion back.
    if (auto* value = state.getRawParameterValue (parameterIds[index]))
        return value->load();

    // An unknown id also reads as 0, which a caller cannot tell from a real 0.
    return 0.0f;
}
