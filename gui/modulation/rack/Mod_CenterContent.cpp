/*
 * Owns the unit panels of the modulation rack as the ordered list places and keeps that list in
 * step with a chain string stored in rackTree. User edits go from the list to the string:
 * beginRackEdit opens an undo step, the list and the insert slots change, the owner lays out again
 * and the string is stored at once or shortly after. rebuildFromState and resyncFromState go the
 * other way, the first making all panels anew, the second reusing those still named. A place may
 * be null, standing for a token without a panel.
 */
#include "gui/modulation/rack/Mod_CenterContent.h"

#include "gui/controls/StateBinder.h"
#include "gui/rack/AddComp.h"
#include "gui/rack/RackChainToken.h"
#include "gui/modulation/rack/ModUnitPanelFactory.h"
#include "gui/rack/RackRowLayout.h"
#include "gui/modulation/rack/Mod_MainPanel.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"

#include <algorithm>

namespace
{
// Indices run from 0 to 55, the last one in ModUnitPanelFactory's table; a range added there
// beyond 55 is not created until this grows too.
constexpr int numUnitIndices = 56;
} // namespace

Mod_CenterContent::Mod_CenterContent (Mod_MainPanel* owningPanel, juce::ValueTree tree, ModDataHandler* data,
                                      StateBinder* stateBinder)
    : binder (stateBinder),
      rackTree (tree),
      engineData (data),
      owner (owningPanel)
{
    // Each list holds sixteen keys, looked up by step number: step 0 has "l0", step 9 "l9" and
    // step 10 "m0".
    stepValueKeys.addTokens ("l0 l1 l2 l3 l4 l5 l6 l7 l8 l9 m0 m1 m2 m3 m4 m5", false);
    stepConnectKeys.addTokens ("q0 q1 q2 q3 q4 q5 q6 q7 q8 q9 r0 r1 r2 r3 r4 r5", false);
    stepShapeKeys.addTokens ("s0 s1 s2 s3 s4 s5 s6 s7 s8 s9 t0 t1 t2 t3 t4 t5", false);

    // The first build waits 500 ms unless rebuildFromState is called sooner, which cancels this
    // one.
    firstBuild.start (500, [this] { rebuildFromState(); });
}

Mod_CenterContent::~Mod_CenterContent()
{
    stopTimer (writeTimerId);
    removeAllChildren();
    places.clear();
    insertSlots.clear();
}

int Mod_CenterContent::layoutUnits (juce::Rectangle<int> area)
{
    std::vector<RackRowLayout::Place> shown;
    for (const auto& place : places)
    {
        const bool full = place != nullptr && ! place->minimiseButton.getToggleState();
        // A null place has no width of its own and is laid out as narrow as a minimised unit.
        shown.push_back ({ place.get(), full ? place->getWidthFactor() : minimisedWidthFactor });
    }

    return RackRowLayout::layOut (area, 0.010494685f, minimisedWidthFactor, shown, insertSlots, layoutRectangles,
                                  insertSlotWidth);
}

void Mod_CenterContent::addUnit (int unitIndex, int position, bool reset)
{
    std::unique_ptr<Mod_UnitPanelBase> panel;

    // An index without a unit leaves the panel null, and the null is still inserted below. Each
    // call thus adds exactly one place, which rebuildFromState needs to match places with tokens.
    if (juce::isPositiveAndBelow (unitIndex, numUnitIndices))
        panel = ModUnitPanelFactory::create (unitIndex, engineData);

    if (panel != nullptr)
    {
        addAndMakeVisible (*panel);
        // Bound to the state before the reset, so that the defaults are applied to a panel already
        // attached to rackTree.
        panel->attachToState (rackTree, binder);

        if (reset)
            panel->resetToDefaults();
    }

    // Any position outside the list, such as -1 or the number of places, appends.
    const bool inRange = position >= 0 && position < getNumPlaces();
    places.insert (inRange ? places.begin() + position : places.end(), std::move (panel));
}

void Mod_CenterContent::insertUnitFromSlot (int unitIndex, int slotIndex)
{
    beginRackEdit();

    // Slot i lies before place i, so its index is also the insert position; with three places,
    // slot 3 appends. A unit already in the rack is not added twice, only scrolled to.
    if (findUnit (unitIndex) == nullptr)
        addUnit (unitIndex, slotIndex, true);

    updateInsertSlots();
    layoutOwner (true);

    if (owner != nullptr)
        owner->scrollToUnit (unitIndex);

    storeRackStringSoon (10);
}

void Mod_CenterContent::removeUnit (int unitIndex, bool writeSoon)
{
    beginRackEdit();

    for (size_t i = 0; i < places.size(); ++i)
    {
        auto* panel = places[i].get();
        if (panel == nullptr || panel->unitId != unitIndex)
            continue;

        panel->resetToDefaults();
        panel->prepareForRemoval();

        // Removed through the undo manager, so that undoing brings the unit's settings back. This
        // has to precede deletePlace, which destroys the panel that unitTree is read from.
        if (panel->unitTree.isValid())
            rackTree.removeChild (panel->unitTree, getUndoManager());

        deletePlace (i);
        updateInsertSlots();
        layoutOwner (true);
        break;
    }

    // With writeSoon false the chain string is left as it is, and storing it is up to the caller.
    if (writeSoon)
        storeRackStringSoon (10);
}

void Mod_CenterContent::removeAllUnits()
{
    beginRackEdit();

    for (auto& place : places)
    {
        if (place == nullptr)
            continue;

        place->resetToDefaults();
        place->prepareForRemoval();

        if (place->unitTree.isValid())
            rackTree.removeChild (place->unitTree, getUndoManager());
    }

    // Taken from the back, so no remaining place has to shift.
    while (! places.empty())
        deletePlace (places.size() - 1);

    // The string has to be emptied before the rebuild, which would otherwise read the old one and
    // create the removed units again.
    if (rackTree.isValid())
        rackTree.setProperty (chainKey, juce::String(), getUndoManager());

    rebuildFromState();
    layoutOwner (true);
}

void Mod_CenterContent::moveUnit (int draggedUnitIndex, int targetUnitIndex)
{
    beginRackEdit();

    if (places.size() > 1)
    {
        // A unit that left the rack while it was dragged (a load, an undo) moves nothing.
        auto positionOf = [this] (int unitIndex)
        {
            for (size_t i = 0; i < places.size(); ++i)
                if (places[i] != nullptr && places[i]->unitId == unitIndex)
                    return i;
            // One past the last place stands for a unit that was not found.
            return places.size();
        };

        if (RackRowLayout::movePlace (places, positionOf (draggedUnitIndex), positionOf (targetUnitIndex)))
            layoutOwner (true);
    }

    storeRackString();
}

void Mod_CenterContent::setAllMinimised (bool minimised)
{
    beginRackEdit();

    for (auto& place : places)
        if (place != nullptr)
            place->minimiseButton.setToggleState (minimised, juce::dontSendNotification);

    layoutOwner (true);
    storeRackString();
}

juce::String Mod_CenterContent::writeRackString() const
{
    // An empty rack gives an empty string without the "MOD:" prefix, and rebuildFromState takes an
    // empty string to mean no units.
    if (places.empty())
        return {};

    juce::StringArray tokens;
    for (const auto& place : places)
    {
        if (place == nullptr)
            tokens.add ({});
        else
            tokens.add (juce::String ((place->unitId + 1) * 10 + (place->minimiseButton.getToggleState() ? 1 : 0)));
    }

    return "MOD:" + tokens.joinIntoString (" ");
}

void Mod_CenterContent::storeRackString()
{
    if (! rackTree.isValid())
        return;

    const auto text = writeRackString();
    // A missing property reads as an empty string, so storing an empty rack neither adds the
    // property nor leaves an undo record.
    if (text != rackTree.getProperty (chainKey).toString())
        rackTree.setProperty (chainKey, text, getUndoManager());
}

void Mod_CenterContent::storeRackStringSoon (int milliseconds)
{
    // Calling this again restarts the same timer, so several edits close together end in one
    // write.
    startTimer (writeTimerId, juce::jmax (1, milliseconds));
}

void Mod_CenterContent::rebuildFromState()
{
    firstBuild.cancel();

    const auto text = rackTree.getProperty (chainKey).toString();

    removeAllChildren();
    places.clear();

    if (text.isNotEmpty())
    {
        // The old slots stay until updateInsertSlots replaces them, so the add menu's shared
        // look, the default look while the rack has slots, lives on through the rebuild.
        const auto tokens = RackChainToken::readAll (text, 4);
        for (const auto& token : tokens)
            addUnit (token.code - 1, -1, false);

        // places was cleared above and each token added one place, null or not, so the same index
        // fits both lists.
        for (size_t j = 0; j < tokens.size(); ++j)
            if (places[j] != nullptr)
                places[j]->minimiseButton.setToggleState (tokens[j].minimised, juce::dontSendNotification);

        // Differing counts are the sign that some child tree may belong to no unit in the rack;
        // with equal counts the sweep is skipped.
        if (static_cast<int> (tokens.size()) != rackTree.getNumChildren())
            removeStaleUnitTrees();

        updateInsertSlots();
        layoutOwner (false);
    }
    else
    {
        updateInsertSlots();
        layoutOwner (true);
    }

    // Writes the string back in the form this class produces; a token whose index has no unit, for
    // example, comes out empty.
    storeRackString();
    layoutOwner (true);
}

void Mod_CenterContent::resyncFromState()
{
    const auto tokens = RackChainToken::readAll (rackTree.getProperty (chainKey).toString(), 4);

    // The existing panels are set aside and picked out again by unit index. With units 0 and 52 in
    // the rack and a string naming 52 and 8, the panel of 52 is reused, 8 is created and 0 is
    // dropped.
    std::vector<std::unique_ptr<Mod_UnitPanelBase>> kept;
    for (auto& place : places)
        if (place != nullptr)
            kept.push_back (std::move (place));
    places.clear();

    std::vector<std::unique_ptr<Mod_UnitPanelBase>> ordered;
    for (const auto& token : tokens)
    {
        const int unitIndex = token.code - 1;
        // A panel that was reused leaves a null pointer behind in kept, hence the null test before
        // unitId is read.
        auto found = std::find_if (kept.begin(), kept.end(), [unitIndex] (auto& p) { return p != nullptr && p->unitId == unitIndex; });

        if (found != kept.end())
        {
            ordered.push_back (std::move (*found));
            continue;
        }

        std::unique_ptr<Mod_UnitPanelBase> panel;
        if (juce::isPositiveAndBelow (unitIndex, numUnitIndices))
            panel = ModUnitPanelFactory::create (unitIndex, engineData);

        if (panel != nullptr)
        {
            // Undo restored the unit's tree with the chain string; should it be missing, the
            // panel still gets one without a record, so following the state never writes history.
            if (rackTree.isValid() && ! rackTree.getChildWithName (panel->keyPrefix).isValid())
                rackTree.appendChild (juce::ValueTree (panel->keyPrefix), nullptr);

            addAndMakeVisible (*panel);
            panel->attachToState (rackTree, binder);
        }

        ordered.push_back (std::move (panel));
    }

    // What is still in kept is no longer named by the string, so it is detached here and then
    // destroyed.
    for (auto& panel : kept)
        if (panel != nullptr)
            removeChildComponent (panel.get());
    kept.clear();

    places = std::move (ordered);

    // The slots are replaced first because applyRackPower sets the visibility of the new ones. The
    // chain string is not stored afterwards: it is the source here, and writing it could add to
    // the undo history.
    updateInsertSlots();
    applyRackPower();
    layoutOwner (false);
}

void Mod_CenterContent::applyRackPower()
{
    const bool powered = isRackPowered();

    for (auto& place : places)
        if (place != nullptr)
            place->setEnabled (powered);

    // With the power off the insert slots are hidden as well, which also closes the way to add
    // units through them.
    for (auto& slot : insertSlots)
        slot->setVisible (powered);
}

void Mod_CenterContent::updateInsertSlots()
{
    // One slot before each place and one after the last, so an empty rack still offers one. Needed
    // after every change in the number of places and before the next layout.
    RackRowLayout::replaceInsertSlots (*this, insertSlots, getNumPlaces() + 1);
}

void Mod_CenterContent::applyPresetToUnit (int unitIndex, juce::ValueTree preset)
{
    if (! preset.isValid())
        return;

    if (auto* panel = findUnit (unitIndex))
        panel->applyUnitPreset (preset);
}

void Mod_CenterContent::writeUnitSteps (int mode, int unitIndex)
{
    jassert (unitIndex >= 0 && unitIndex < FxPrefixTable::numModPrefixes);
    if (! juce::isPositiveAndBelow (unitIndex, FxPrefixTable::numModPrefixes) || (mode != 0 && mode != 1))
        return;

    const auto prefix = prefixTable->modPrefix (unitIndex);
    auto unitTree = rackTree.getChildWithName (prefix);
    if (! unitTree.isValid())
        return;

    // Opened only once the arguments and the tree have been checked, so a refused call leaves no
    // transaction. All 47 writes below then undo as one step.
    beginRackEdit();

    auto* undoManager = getUndoManager();
    auto set = [&] (const juce::String& key, const juce::var& value) { unitTree.setProperty (prefix + key, value, undoManager); };

    for (int i = 0; i < 16; ++i)
    {
        if (mode == 0)
        {
            // Mode 0 draws a value from 0 up to but not including 1, a whole shape number from 0
            // to 6, and a connect flag that is 1 in about three cases out of ten. Mode 1 sets all
            // of them to 0.
            set (stepValueKeys[i], static_cast<double> (random.nextFloat()));
            set (stepShapeKeys[i], static_cast<double> (random.nextInt (7)));
            // Only the first fifteen connect keys are written; "r5" keeps whatever it holds.
            if (i < 15)
                set (stepConnectKeys[i], random.nextFloat() > 0.7f ? 1 : 0);
        }
        else
        {
            set (stepValueKeys[i], 0.0);
            set (stepShapeKeys[i], 0.0);
            if (i < 15)
                set (stepConnectKeys[i], 0);
        }
    }
}

void Mod_CenterContent::flushPendingWrite()
{
    if (! isTimerRunning (writeTimerId))
        return;

    stopTimer (writeTimerId);
    storeRackString();
}

void Mod_CenterContent::beginRackEdit()
{
    // A delayed write belongs to the edit that asked for it. Storing it before the new transaction
    // opens keeps the chain string in the same undo step as that edit, even when the next one
    // follows within the 10 ms.
    flushPendingWrite();

    if (auto* undoManager = getUndoManager())
        undoManager->beginNewTransaction();
}

void Mod_CenterContent::timerCallback (int timerId)
{
    // JUCE timers repeat until stopped, and the delayed write is meant to happen once.
    stopTimer (timerId);

    if (timerId == writeTimerId)
        storeRackString();
}

void Mod_CenterContent::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

Mod_UnitPanelBase* Mod_CenterContent::findUnit (int unitIndex) const
{
    for (const auto& place : places)
        if (place != nullptr && place->unitId == unitIndex)
            return place.get();

    return nullptr;
}

Mod_UnitPanelBase* Mod_CenterContent::getUnitAt (int position) const
{
    // Null means either a position outside the rack or a place without a panel.
    return juce::isPositiveAndBelow (position, getNumPlaces()) ? places[static_cast<size_t> (position)].get() : nullptr;
}

std::vector<int> Mod_CenterContent::getUnitOrder() const
{
    std::vector<int> order;
    // Null places are left out, so an index in this list can differ from the position that
    // getUnitAt expects.
    for (const auto& place : places)
        if (place != nullptr)
            order.push_back (place->unitId);
    return order;
}

std::array<bool, 56> Mod_CenterContent::getAvailableUnits() const
{
    std::array<bool, 56> available;
    // True says only that the unit is not in the rack. Indices without a unit, such as 20, stay
    // true as well; ModUnitPanelFactory::hasUnit tells those apart.
    available.fill (true);

    for (const auto& place : places)
        if (place != nullptr && juce::isPositiveAndBelow (place->unitId, numUnitIndices))
            available[static_cast<size_t> (place->unitId)] = false;

    return available;
}

AddComp* Mod_CenterContent::getInsertSlot (int index) const
{
    return juce::isPositiveAndBelow (index, getNumInsertSlots()) ? insertSlots[static_cast<size_t> (index)].get() : nullptr;
}

bool Mod_CenterContent::isRackPowered() const
{
    return owner == nullptr || owner->isRackPowered();
}

void Mod_CenterContent::layoutOwner (bool storeViewFirst)
{
    if (owner == nullptr)
        return;

    // The view position has to be stored before resized() lays the rack out anew. That is called
    // directly because setting an unchanged size would not trigger it.
    if (storeViewFirst)
        owner->storeViewPosition();

    owner->resized();
}

void Mod_CenterContent::deletePlace (size_t position)
{
    if (position >= places.size())
        return;

    // The panel is detached while it still exists; the erase below destroys it, so pointers to it
    // end here.
    if (auto* panel = places[position].get())
        removeChildComponent (panel);

    places.erase (places.begin() + static_cast<std::ptrdiff_t> (position));
}

void Mod_CenterContent::removeStaleUnitTrees()
{
    if (! rackTree.isValid())
        return;

    // A child stays when it is the tree of a unit in the rack (whatever its name: macro 2 keeps
    // its settings in "M_H4_") or when it is no unit tree at all.
    for (int i = rackTree.getNumChildren(); --i >= 0;)
    {
        const auto child = rackTree.getChild (i);
        if (prefixTable->findModPrefix (child.getType().toString()) < 0)
            continue;

        // ValueTree comparison asks whether both refer to the same underlying node, so a separate
        // tree with equal content does not count as in use.
        const bool inRack = std::any_of (places.begin(), places.end(), [&child] (const auto& place)
                                         { return place != nullptr && place->unitTree == child; });
        if (! inRack)
            rackTree.removeChild (i, getUndoManager());
    }
}

juce::UndoManager* Mod_CenterContent::getUndoManager() const noexcept
{
    // Null without a binder; ValueTree accepts that and makes the change without an undo record.
    return binder != nullptr ? binder->undoManager : nullptr;
}
