/*
 * Decodes the modulation rack's value tree into per-unit records and keeps the rack order and
 * channel polarities that follow from them. A changed property is routed by its kind letter to a
 * setter; decodeUnitKey then finds the field in that kind's table, stores the value and applies
 * the field's rule. The chain string goes through parseRackString instead, which replaces the rack
 * order and fills the trees of the listed units before it reports the change. Polarity changes
 * just raise a flag, and updateSourcePolarity rebuilds the channel flags from the records later.
 * Another model's state is taken over in two halves, by copySettingsFrom and
 * adoptRackAndCurvesFrom.
 */
#include "dsp/modulation/ModDataHandler.h"

#include "dsp/modulation/ModChannelLayout.h"

#include <cmath>
#include <iterator>
#include <type_traits>

namespace
{
// Shortest unit key: "M_", kind letter, unit digit, "_", parameter letter ("M_C2_0").
constexpr int minUnitKeyLength = 6;
// The highest lane accepted, itself included; 0 is accepted too.
constexpr int maxLane = 16;

/** The record a unit key names: nullptr when the key is too short, its value is not finite
    or its unit digit is beyond the records. */
template <typename Record, size_t N>
Record* recordFor (std::array<Record, N>& records, const juce::String& key, float value) noexcept
{
    // The length test has to come before key[3] is read, and a NaN or infinity stops here, before
    // it can reach a record.
    if (key.length() < minUnitKeyLength || ! std::isfinite (value))
        return nullptr;

    // "M_C2_0" gives index 2, and a character below '0' gives a negative index that the range
    // check refuses. N counts the spare record, so with five records digit 4 is still accepted.
    const int index = static_cast<int> (key[3]) - '0';
    return juce::isPositiveAndBelow (index, static_cast<int> (N)) ? &records[static_cast<size_t> (index)] : nullptr;
}

/** Whether a unit key is a field's value or slot key in its kind's table. */
template <typename Field>
bool isTableKey (const FieldSection<Field>& table, const juce::String& key) noexcept
{
    // A letter of 0 marks a key that partsOf refused, so it is tested before the table is
    // searched.
    const auto parts = ModFields::partsOf (key);
    return parts.letter != 0 && table.findKey (parts.letter, parts.digit) != nullptr;
}

/** Whether a tree holds the setting a key names: the key, or for a key that ends with its
    letter (the lane, "M_A0_0") that key with a digit after it, which is read the same. */
bool holdsSetting (const juce::ValueTree& tree, const juce::Identifier& key)
{
    if (tree.hasProperty (key))
        return true;

    const auto name = key.toString();
    // A key of seven characters already carries its digit and has to match exactly, so the search
    // below is for six-character keys.
    if (name.length() != minUnitKeyLength)
        return false;

    // For "M_A0_0" this accepts "M_A0_00" to "M_A0_09".
    for (char digit = '0'; digit <= '9'; ++digit)
        if (tree.hasProperty (name + digit))
            return true;
    return false;
}

/** A point of a shaper's curve, in its "editorvt" tree: "s_x", "s_y" or "s_c" and the point's
    number after the unit prefix ("M_F1_s_x12"). */
bool isShaperCurveKey (const juce::String& key) noexcept
{
    const auto coordinate = key[7];
    // containsOnly is true for an empty string, so the length test is what refuses "M_F1_s_x",
    // which has no point number.
    return key.substring (5, 7) == "s_" && (coordinate == 'x' || coordinate == 'y' || coordinate == 'c')
           && key.length() > 8 && key.substring (8).containsOnly ("0123456789");
}

/** A lane past the sixteen lanes of the control sequencer (from a damaged state or preset)
    would index past its lane table: it is ignored. */
void setLane (RelaxedAtomic<int>& lane, float value) noexcept
{
    const int number = KwDataModelBase::truncatedInt (value);

    // Both ends are valid. A value such as -1 or 17 leaves the previous lane in place instead of
    // being clamped to an end.
    if (number >= 0 && number <= maxLane)
        lane = number;
}

/** A step sequencer's first and last step never cross: the one moved past the other drags it
    along. Other kinds have no step range. */
void keepStepRangeOrdered (StepSeqUnitRecord& unit, const FieldRef& moved) noexcept
{
    // Equal steps are in order: they make a range of one step.
    if (unit.lastStep >= unit.firstStep)
        return;

    // The reference points into the record, so its address tells which end was written. With steps
    // 2 to 5, moving the first to 9 gives 9 to 9; with steps 4 to 8, moving the last to 1 gives 1
    // to 1.
    if (moved.whole == &unit.firstStep)
        unit.lastStep = unit.firstStep.load();
    else
        unit.firstStep = unit.lastStep.load();
}

// Lets decodeUnitKey make the same call for any record type; for a StepSeqUnitRecord the compiler
// prefers the non-template overload above.
template <typename Record>
void keepStepRangeOrdered (Record&, const FieldRef&) noexcept {}

/** "0" lane and "a" power, which every unit kind but the macro control has. */
template <typename Unit>
bool setUnitField (Unit& unit, juce::juce_wchar letter, float value) noexcept
{
    switch (letter)
    {
        case '0': setLane (unit.lane, value); return true;
        case 'a': unit.power = KwDataModelBase::toFlag (value); return true;
        default: return false;
    }
}

/** The unit fields plus the clock of the phase-driven kinds: "h" tempo sync, "i" clock
    type, "j" synced rate index, "k" free rate. */
template <typename Unit>
bool setClockedUnitField (Unit& unit, const juce::String& key, float value) noexcept
{
    switch (key[5])
    {
        case 'h': unit.tempoSync = KwDataModelBase::toFlag (value); return true;
        case 'i': unit.clockType = KwDataModelBase::truncatedInt (value); return true;
        case 'j': unit.syncedRate.setFromIdSuffix (key, value); return true;
        case 'k': unit.freeRate.setFromIdSuffix (key, value); return true;
        default: return setUnitField (unit, key[5], value);
    }
}
} // namespace

// updateSourcePolarity does not touch channels 16-23, 32-39 and 52-55, so their bipolar flags have
// to be set here.
ModDataHandler::ModDataHandler (juce::UndoManager* sharedUndoManager)
    : KwDataModelBase (sharedUndoManager)
{
    // There are five records but four prefixes: the clamp gives indexes 3 and 4 the same "M_F3_"
    // and keeps the lookup inside the array.
    for (size_t i = 0; i < shaperUnits.size(); ++i)
        shaperUnits[i].setPrefix (shaperPrefixes[juce::jmin (i, size_t { 3 })]);

    // XY pads, 2-D LFOs and math units are always bipolar; the others start unipolar.
    for (auto range : { juce::Range<int> (16, 24), juce::Range<int> (32, 40), juce::Range<int> (52, 56) })
        for (int channel = range.getStart(); channel < range.getEnd(); ++channel)
            sourcePolarity[static_cast<size_t> (channel)] = true;
}

ModDataHandler::~ModDataHandler() = default;

void ModDataHandler::valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property)
{
    const auto key = property.toString();
    // The routing below reads key[2], so a shorter key cannot name a kind.
    if (key.length() < 3)
        return;

    // A removed property is reported here as well; it reads as void and so arrives as 0.
    const auto value = static_cast<float> (static_cast<double> (changedTree.getProperty (property)));

    // The tree's type plays no part in the routing: a unit key is decoded the same way on the rack
    // tree as in the unit's own tree.
    switch (key[2])
    {
        case 'A': setLfoParameter (key, value); break;
        case 'B': setRndParameter (key, value); break;
        case 'C': setEnvfParameter (key, value); break;
        case 'D': setXyParameter (key, value); break;
        case 'E': setStepSeqParameter (key, value); break;
        case 'F': setShaperParameter (key, value); break;
        case 'G': setTwodLfoParameter (key, value); break;
        case 'H': setMacroParameter (key, value); break;
        case 'I': setGateSeqParameter (key, value); break;
        case 'J': setMathParameter (key, value); break;
        case 'Z': setRackParameter (key, value); break;
        default: break;
    }
}

void ModDataHandler::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    // Direct children of the rack tree are units; a tree added deeper, such as a curve inside a
    // unit tree, is not handled here.
    if (parent != tree)
        return;

    // The defaults join with the tree: an undoable addition takes them back with it.
    if (! isReplayingHistory())
        fillUnitTree (tree, child);

    // Comes after the fill, so one pass carries the tree's own settings and the added defaults
    // into the records.
    resendTree (child);

    // A shaper's curve lives in a tree of its own inside the unit tree.
    for (size_t i = 0; i < std::size (shaperPrefixes); ++i)
        if (child.hasType (shaperPrefixes[i]))
            if (const auto curveTree = child.getChildWithName ("editorvt"); curveTree.isValid())
                shaperUnits[i].loadPoints (curveTree);
}

void ModDataHandler::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    if (parent != tree)
        return;

    // The name of the removed tree is enough to find the records; its contents are not read.
    resetUnitRecords (child.getType().toString());
}

void ModDataHandler::resetUnitRecords (const juce::String& unitType)
{
    // A unit tree is named "M_", its kind letter, its digit within the kind and "_".
    if (unitType.length() != 5 || ! unitType.startsWith ("M_") || unitType[4] != '_')
        return;

    // Admits any single digit; the limit of each kind is applied in the switch below.
    const int digit = static_cast<int> (unitType[3]) - '0';
    if (! juce::isPositiveAndBelow (digit, 10))
        return;

    // numUnits counts units, not records: for kind B digit 4 resets nothing, although rndUnits has
    // a fifth record.
    auto reset = [digit] (auto& records, int numUnits)
    {
        using Record = typename std::remove_reference_t<decltype (records)>::value_type;
        if (digit < numUnits)
            records[static_cast<size_t> (digit)] = Record {};
    };

    switch (unitType[2])
    {
        case 'A': reset (lfoUnits, 8); break;
        case 'B': reset (rndUnits, 4); break;
        case 'C': reset (envfUnits, 4); break;
        case 'D': reset (xyUnits, 4); break;
        case 'E': reset (stepSeqUnits, 4); break;
        case 'G': reset (twodLfoUnits, 4); break;
        case 'I': reset (gateSeqUnits, 4); break;
        case 'J': reset (mathUnits, 4); break;

        // Reset through its own method, because a newly made record would lack the prefix the
        // constructor gave this one.
        case 'F':
            if (digit < 4)
                shaperUnits[static_cast<size_t> (digit)].resetSettings();
            break;

        // The two macro units keep their four controls each in records 0-3 and 4-7.
        case 'H':
            // A macro unit's tree is named after its first control, so "M_H4_" resets controls 4
            // to 7, while "M_H2_" names a control inside a unit and resets none.
            if (digit == 0 || digit == 4)
            {
                for (int control = digit; control < digit + 4; ++control)
                    macroControls[static_cast<size_t> (control)] = MacroControlRecord {};
                rackLayoutChanged = true;
            }
            break;

        default: return;
    }

    // A reset can change a unit's bipolar setting, so the channel flags have to be rebuilt from
    // the records.
    markPolarityStale (true);
}

// Finds the record by the key's digit and the field by its letter, then writes through the
// reference that the field's locate function returns. The rule steps follow the write because they
// work on the stored value.
template <typename Record, size_t N>
void ModDataHandler::decodeUnitKey (std::array<Record, N>& records, const FieldSection<ModField<Record>>& table,
                                    const juce::String& key, float value) noexcept
{
    auto* unit = recordFor (records, key, value);
    const auto* field = unit != nullptr ? ModFields::fieldOfKey (table, key) : nullptr;
    // A table may list a field without a locate function: isNumberKey still recognises its key,
    // but there is no place in the record to write to.
    if (field == nullptr || field->locate == nullptr)
        return;

    const auto ref = field->locate (*unit);
    // Lanes bypass the general write so that a number out of range is ignored. A field with this
    // rule must have a locate function that sets whole, which is dereferenced here.
    if (field->rule == ModFieldRule::lane)
    {
        setLane (*ref.whole, value);
        return;
    }

    FieldTrees::write (field->kind, field->clampToRange, field->minimum, field->maximum, ref, key, value);

    if (field->rule == ModFieldRule::stepRange)
        keepStepRangeOrdered (*unit, ref);

    // Marked after the write, so the audio thread that takes the flag also sees the new value. The
    // polarityUnseen rule rebuilds the channel flags without telling the editor.
    if (field->rule == ModFieldRule::polarity || field->rule == ModFieldRule::polarityUnseen)
        markPolarityStale (field->rule == ModFieldRule::polarity);
    else if (field->rule == ModFieldRule::rackLayout)
        rackLayoutChanged = true;
}

void ModDataHandler::setLfoParameter (const juce::String& key, float value)
{
    decodeUnitKey (lfoUnits, ModFields::lfo::table, key, value);
}

void ModDataHandler::setRndParameter (const juce::String& key, float value)
{
    decodeUnitKey (rndUnits, ModFields::rnd::table, key, value);
}

void ModDataHandler::setEnvfParameter (const juce::String& key, float value)
{
    decodeUnitKey (envfUnits, ModFields::envf::table, key, value);
}

void ModDataHandler::setXyParameter (const juce::String& key, float value)
{
    decodeUnitKey (xyUnits, ModFields::xy::table, key, value);
}

void ModDataHandler::setStepSeqParameter (const juce::String& key, float value)
{
    decodeUnitKey (stepSeqUnits, ModFields::stepseq::table, key, value);
}

void ModDataHandler::setShaperParameter (const juce::String& key, float value)
{
    decodeUnitKey (shaperUnits, ModFields::shaper::table, key, value);
}

void ModDataHandler::setTwodLfoParameter (const juce::String& key, float value)
{
    decodeUnitKey (twodLfoUnits, ModFields::twodlfo::table, key, value);
}

// The digit counts controls here, not units: "M_H5_" keys go to macroControls[5], the second
// control of the second macro unit.
void ModDataHandler::setMacroParameter (const juce::String& key, float value)
{
    decodeUnitKey (macroControls, ModFields::macro::table, key, value);
}

void ModDataHandler::setGateSeqParameter (const juce::String& key, float value)
{
    decodeUnitKey (gateSeqUnits, ModFields::gateseq::table, key, value);
}

void ModDataHandler::setMathParameter (const juce::String& key, float value)
{
    decodeUnitKey (mathUnits, ModFields::math::table, key, value);
}

void ModDataHandler::setRackParameter (const juce::String& key, float value)
{
    // A true result means that rackString was read anew and the order has to be decoded from it.
    if (decodeRackKey (key, value, rackPower, rackString))
        parseRackString();
}

// "MOD:10 251 10" gives 0 and 24: 10 / 10 - 1 is 0, 251 / 10 - 1 is 24, and the second 10 is
// dropped as a repeat.
std::vector<int> ModDataHandler::rackOrderOf (const juce::String& chain)
{
    std::vector<int> order;

    // The first four characters are skipped without being compared; a chain with nothing after
    // them gives an empty order.
    if (chain.length() > 4)
    {
        juce::StringArray tokens;
        tokens.addTokens (chain.substring (4), " \n\r\t", "");
        std::array<bool, numRackUnits> taken {};

        // Token = (unit index + 1) * 10 + minimised flag.
        for (const auto& token : tokens)
        {
            // The division drops the flag digit. Text reads as 0 and becomes -1, and 570 becomes
            // 56; both fail the range check below.
            const int index = token.getIntValue() / 10 - 1;

            // An index in range that has no unit, such as 20, stays in the order; fillUnitTrees
            // passes over it by its empty name.
            if (! juce::isPositiveAndBelow (index, numRackUnits) || taken[static_cast<size_t> (index)])
                continue;

            taken[static_cast<size_t> (index)] = true;
            order.push_back (index);
        }
    }

    return order;
}

void ModDataHandler::parseRackString()
{
    // Decoded before the lock is taken, so the lock is held just for the move.
    auto order = rackOrderOf (rackString);

    {
        const juce::ScopedLock lock (rackOrderLock);
        rackOrder = std::move (order);
    }

    rackLayoutChanged = true;

    // fillUnitTrees reads the chain string from the tree again, not from rackString, so it needs a
    // bound tree.
    if (tree.isValid() && ! isReplayingHistory())
        fillUnitTrees (tree);

    // Comes last and outside the lock: the callback can call getRackOrderCopy and finds the new
    // order and the filled trees.
    if (onRackOrderChanged)
        onRackOrderChanged();
}

juce::String ModDataHandler::unitTreeName (int unitIndex)
{
    const auto kind = ModChannelLayout::kindOf (unitIndex);
    if (kind == ModUnitKind::none)
        return {};

    const int instance = ModChannelLayout::instanceOf (unitIndex);
    // The second macro unit is instance 1 and gets digit 4, the number of its first control.
    const int digit = kind == ModUnitKind::macro ? 4 * instance : instance;
    // The letter follows from the enum's order, lfo being 'A' and macro 'H', so reordering
    // ModUnitKind would rename the trees. Unit index 25, the second step sequencer, gives "M_E1_".
    const auto letter = static_cast<char> ('A' + static_cast<int> (kind));
    return "M_" + FieldTrees::stemOf (letter) + juce::String (digit) + "_";
}

bool ModDataHandler::fillUnitTrees (juce::ValueTree rackTree)
{
    bool wrote = false;

    for (int unitIndex : rackOrderOf (rackTree.getProperty (chainStringKey).toString()))
    {
        const auto name = unitTreeName (unitIndex);
        // The empty name is tested first, since name[2] needs a full name.
        if (name.isEmpty() || ModFields::defaultsWriterOf (static_cast<char> (name[2])) == nullptr)
            continue;

        if (auto unitTree = rackTree.getChildWithName (name); unitTree.isValid())
        {
            // The call stands before "|| wrote" on purpose: the other way round, the first write
            // would short-circuit the filling of the units after it.
            wrote = fillUnitTree (rackTree, unitTree) || wrote;
            continue;
        }

        // Filled before it joins, so the rack's listeners hear it once, whole.
        juce::ValueTree unitTree (name);
        fillUnitTree (rackTree, unitTree);
        rackTree.appendChild (unitTree, nullptr);
        // A joined tree counts as a write whatever the fill returned, because the rack tree has
        // gained a child.
        wrote = true;
    }

    return wrote;
}

bool ModDataHandler::fillUnitTree (const juce::ValueTree& rackTree, juce::ValueTree unitTree)
{
    const auto name = unitTree.getType().toString();
    const auto write = name.length() == 5 ? ModFields::defaultsWriterOf (static_cast<char> (name[2])) : nullptr;

    bool isUnitTree = false;
    // The name is compared with those of the actual units: "M_H1_" or "M_A9_" has a letter with
    // defaults but names no unit tree, and is refused.
    for (int unitIndex = 0; unitIndex < numRackUnits && ! isUnitTree; ++unitIndex)
        isUnitTree = unitTreeName (unitIndex) == name;

    if (write == nullptr || ! isUnitTree)
        return false;

    // The defaults go to a scratch tree first, so that settings already present can be compared
    // with them and kept.
    juce::ValueTree defaults (unitTree.getType());
    write (defaults);

    // A unit key on the rack tree itself is read as the unit's setting too; a default in the
    // unit tree, read after it, would replace it.
    bool wrote = false;
    for (int i = 0; i < defaults.getNumProperties(); ++i)
    {
        const auto key = defaults.getPropertyName (i);
        if (holdsSetting (unitTree, key) || holdsSetting (rackTree, key))
            continue;

        unitTree.setProperty (key, defaults.getProperty (key), nullptr);
        wrote = true;
    }

    for (const auto& child : defaults)
    {
        // A child of the same type is kept as it is; missing properties inside it are not filled
        // in.
        if (unitTree.getChildWithName (child.getType()).isValid())
            continue;

        // A tree has one parent at a time, so the default child is copied rather than moved out of
        // the tree this loop walks.
        unitTree.appendChild (child.createCopy(), nullptr);
        wrote = true;
    }

    return wrote;
}

bool ModDataHandler::isReplayingHistory() const noexcept
{
    return undoManager != nullptr && undoManager->isPerformingUndoRedo();
}

bool ModDataHandler::isNumberKey (const juce::String& key) noexcept
{
    // The length test protects the character reads after it. The chain string has the shape of a
    // rack key, so it is excluded by name.
    if (key.length() < minUnitKeyLength || ! key.startsWith ("M_") || key[4] != '_' || isChainStringKey (key))
        return false;

    const auto kind = key[2];
    if (kind == 'A')
        return isTableKey (ModFields::lfo::table, key);
    if (kind == 'B')
        return isTableKey (ModFields::rnd::table, key);
    if (kind == 'E')
        return isTableKey (ModFields::stepseq::table, key);
    if (kind == 'I')
        return isTableKey (ModFields::gateseq::table, key);
    if (kind == 'J')
        return isTableKey (ModFields::math::table, key);
    if (kind == 'C')
        return isTableKey (ModFields::envf::table, key);
    if (kind == 'D')
        return isTableKey (ModFields::xy::table, key);
    if (kind == 'G')
        return isTableKey (ModFields::twodlfo::table, key);
    // Curve points are not in the shaper table, as partsOf refuses keys of their length, so they
    // have a test of their own.
    if (kind == 'F')
        return isTableKey (ModFields::shaper::table, key) || isShaperCurveKey (key);
    if (kind == 'H')
    {
        const auto parts = ModFields::partsOf (key);
        const auto* field = parts.letter != 0 ? ModFields::macro::table.findKey (parts.letter, parts.digit) : nullptr;
        // A macro label is found in the table like any other field; its text rule is what keeps it
        // from counting as a number.
        return field != nullptr && field->rule != ModFieldRule::text;
    }

    // Rack keys count without a table lookup: "M_Z0_a0" is a number key, while a kind letter K is
    // not.
    return (kind >= 'A' && kind <= 'J') || kind == 'Z';
}

std::vector<int> ModDataHandler::getRackOrderCopy() const
{
    const juce::ScopedLock lock (rackOrderLock);
    // The copy is made while the lock is held, so the caller can walk it even if parseRackString
    // replaces the order meanwhile.
    return rackOrder;
}

// Calls the handler directly instead of setting properties, so other listeners of the tree hear
// nothing. A tree's own properties go before its children's, so a setting in a unit tree wins over
// the same key on the rack tree.
void ModDataHandler::resendTree (juce::ValueTree treeToReplay)
{
    for (int i = 0; i < treeToReplay.getNumProperties(); ++i)
        valueTreePropertyChanged (treeToReplay, treeToReplay.getPropertyName (i));

    for (auto child : treeToReplay)
        resendTree (child);
}

void ModDataHandler::restoreEditorViews (juce::ValueTree loadedTree)
{
    for (size_t i = 0; i < 4; ++i)
    {
        const auto unitTree = loadedTree.getChildWithName (shaperPrefixes[i]);
        // A unit absent from the loaded tree keeps its present curve, whereas one that is there
        // without a curve tree has its points reset below.
        if (! unitTree.isValid())
            continue;

        const auto curveTree = unitTree.getChildWithName ("editorvt");
        if (curveTree.isValid())
            shaperUnits[i].loadPoints (curveTree);
        else
            shaperUnits[i].resetPoints();
    }
}

void ModDataHandler::copySettingsFrom (const ModDataHandler& other) noexcept
{
    rackPower = other.rackPower;

    // The loops run over whole arrays, so the spare records are copied along with the units.
    for (size_t i = 0; i < lfoUnits.size(); ++i)
        ModFields::copyFields (ModFields::lfo::table, lfoUnits[i], other.lfoUnits[i]);

    for (size_t i = 0; i < twodLfoUnits.size(); ++i)
        ModFields::copyFields (ModFields::twodlfo::table, twodLfoUnits[i], other.twodLfoUnits[i]);
    for (size_t i = 0; i < rndUnits.size(); ++i)
        ModFields::copyFields (ModFields::rnd::table, rndUnits[i], other.rndUnits[i]);
    for (size_t i = 0; i < envfUnits.size(); ++i)
        ModFields::copyFields (ModFields::envf::table, envfUnits[i], other.envfUnits[i]);
    for (size_t i = 0; i < xyUnits.size(); ++i)
        ModFields::copyFields (ModFields::xy::table, xyUnits[i], other.xyUnits[i]);
    for (size_t i = 0; i < stepSeqUnits.size(); ++i)
        ModFields::copyFields (ModFields::stepseq::table, stepSeqUnits[i], other.stepSeqUnits[i]);
    for (size_t i = 0; i < macroControls.size(); ++i)
        ModFields::copyFields (ModFields::macro::table, macroControls[i], other.macroControls[i]);
    for (size_t i = 0; i < gateSeqUnits.size(); ++i)
        ModFields::copyFields (ModFields::gateseq::table, gateSeqUnits[i], other.gateSeqUnits[i]);
    for (size_t i = 0; i < mathUnits.size(); ++i)
        ModFields::copyFields (ModFields::math::table, mathUnits[i], other.mathUnits[i]);

    // Shaper records hold a curve besides their settings, so they copy through their own method.
    for (size_t i = 0; i < shaperUnits.size(); ++i)
        shaperUnits[i].copySettingsFrom (other.shaperUnits[i]);

    // sourcePolarity itself is not copied: the next updateSourcePolarity call rebuilds it from the
    // records just written.
    markPolarityStale (true);
}

void ModDataHandler::adoptRackAndCurvesFrom (const ModDataHandler& other)
{
    rackString = other.rackString;

    {
        // The other model's lock is released before this one is taken. The two are never held
        // together here, so two models copying from each other cannot deadlock.
        auto order = other.getRackOrderCopy();
        const juce::ScopedLock lock (rackOrderLock);
        rackOrder = std::move (order);
    }

    // Raises the flag without calling onRackOrderChanged.
    rackLayoutChanged = true;

    for (size_t i = 0; i < shaperUnits.size(); ++i)
        shaperUnits[i].adoptCurveFrom (other.shaperUnits[i]);
}

void ModDataHandler::followLoads (const LoadSerials* serials) noexcept
{
    KwDataModelBase::followLoads (serials);

    for (auto& unit : shaperUnits)
        unit.followLoads (serials);
}

bool ModDataHandler::updateSourcePolarity() noexcept
{
    // The flag is cleared before the records are read: a change that arrives during the rebuild
    // sets it again and causes another one. Cleared afterwards, that change could be lost.
    if (! polarityStale.exchange (false, std::memory_order_acquire))
        return false;

    // Unit i of a kind goes to the kind's first channel plus i, so rndUnits[2] sets channel 10.
    // The count leaves out the spare record.
    auto setRange = [this] (int firstChannel, const auto& records, int count)
    {
        for (int i = 0; i < count; ++i)
            sourcePolarity[static_cast<size_t> (firstChannel + i)] = records[static_cast<size_t> (i)].bipolar.load();
    };

    setRange (0, lfoUnits, 8);
    setRange (8, rndUnits, 4);
    setRange (24, stepSeqUnits, 4);
    setRange (28, shaperUnits, 4);
    // The two macro units write four channels each, so control c belongs to channel 40 + c, up to
    // 47.
    setRange (40, macroControls, 8);
    return true;
}

void ModDataHandler::setPolarity (RelaxedAtomic<bool>& field, float value) noexcept
{
    field = toFlag (value);
    markPolarityStale (true);
}

void ModDataHandler::markPolarityStale (bool notifyEditor) noexcept
{
    polarityStale.store (true, std::memory_order_release);

    // A second flag is needed because there are two readers: the audio thread clears polarityStale
    // and the timer clears polarityChanged, each without hiding the change from the other.
    if (notifyEditor)
        polarityChanged = true;
}

bool isSourceBipolar (const ModDataHandler& model, int sourceRow) noexcept
{
    // Row 0 passes the range test but means no source, and would give index -1 below; row 56 is
    // valid and names channel 55.
    if (! juce::isPositiveAndNotGreaterThan (sourceRow, ModDataHandler::numModChannels) || sourceRow == 0)
        return false;

    return model.sourcePolarity[static_cast<size_t> (sourceRow - 1)];
}
