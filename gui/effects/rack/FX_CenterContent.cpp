/*
 * Keeps the row of effect unit panels in step with a chain string held in the rack's value tree. A
 * rebuild turns the string into tokens, gives each token one place, and fills the place with a
 * panel if the factory returns one. Edits run the other way: they change the places first, then
 * have the string written from them. Layout goes through the owning panel, whose resized calls
 * back into layoutUnits, so a changed row shows only after layoutOwner has run.
 */
#include "gui/effects/rack/FX_CenterContent.h"

#include "gui/controls/KwEditorContext.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/rack/FX_MainPanel.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/rack/FxUnitPanelFactory.h"
#include "gui/rack/AddComp.h"
#include "gui/rack/RackRowLayout.h"

#include <algorithm>

namespace
{
// Accepts 0 to 40. A code of 0 in the chain arrives here as type -1 and is turned away, as is 41.
bool isEffectType (int type) noexcept
{
    return juce::isPositiveAndBelow (type, FX_CenterContent::numTypes);
}
} // namespace

bool FX_CenterContent::Place::isMinimised() const
{
    // With a panel its button is the truth and the field may be out of date; the field counts only
    // for an empty place.
    return panel != nullptr ? panel->minimiseButton.getToggleState() : minimised;
}

FX_CenterContent::FX_CenterContent (FX_MainPanel* owningPanel, juce::ValueTree tree, FxDataHandler* data,
                                    StateBinder* stateBinder)
    : binder (stateBinder),
      rackTree (tree),
      engineData (data),
      owner (owningPanel)
{
    // The row can't be built right here: a rebuild calls back into the owner, whose sidePanel is
    // declared after this object and so isn't constructed yet. This component also has no parent
    // at this point, so addUnit would find no editor context.
    firstBuild.start (500, [this] { rebuildFromState(); });
}

FX_CenterContent::~FX_CenterContent()
{
    stopTimer (writeTimerId);
    // Panels and slots are detached while they still exist; the two clear calls then delete them.
    removeAllChildren();
    places.clear();
    insertSlots.clear();
}

std::vector<FX_CenterContent::ChainToken> FX_CenterContent::readChainTokens (const juce::String& chain)
{
    auto tokens = RackChainToken::readAll (chain.isEmpty() ? juce::String ("FX:10") : chain, 3);

    // The main filter always runs: a chain without it gets it in front.
    if (std::none_of (tokens.begin(), tokens.end(), [] (const ChainToken& t) { return t.code == 1; }))
        tokens.insert (tokens.begin(), ChainToken { 1, false });

    return tokens;
}

int FX_CenterContent::layoutUnits (juce::Rectangle<int> area)
{
    std::vector<RackRowLayout::Place> shown;
    for (const auto& place : places)
    {
        // An empty place goes into the layout as a null panel with the minimised factor, so it
        // still takes up width in the row.
        const bool full = place.panel != nullptr && ! place.isMinimised();
        shown.push_back ({ place.panel.get(), full ? place.panel->getWidthFactor() : minimisedWidthFactor });
    }

    return RackRowLayout::layOut (area, 0.0086022f, minimisedWidthFactor, shown, insertSlots, layoutRectangles,
                                  insertSlotWidth);
}

void FX_CenterContent::addUnit (int type, int position)
{
    Place place;
    // A type outside the range still gets a place, marked -1, so that places and tokens keep
    // matching by index during a rebuild.
    place.type = isEffectType (type) ? type : -1;

    if (place.type >= 0)
    {
        // The scope shows the stream of the editor that holds the rack; outside one it has no panel.
        auto* context = findParentComponentOfClass<KwEditorContext>();
        place.panel = FxUnitPanelFactory::create (type, engineData, context != nullptr ? context->getScopeFifo() : nullptr);
    }

    if (place.panel != nullptr)
    {
        addAndMakeVisible (*place.panel);
        place.panel->attachToState (rackTree, binder);
        // Set without notification, so listeners don't take it for a click. A rebuild puts the
        // stored flag back afterwards.
        place.panel->minimiseButton.setToggleState (false, juce::dontSendNotification);
    }

    // Slot i lies before place i, so its index serves directly as the position. With three places
    // the last slot is 3, which is out of range and therefore appends.
    const bool inRange = position >= 0 && position < getNumPlaces();
    places.insert (inRange ? places.begin() + position : places.end(), std::move (place));
}

void FX_CenterContent::insertUnitFromSlot (int type, int slotIndex)
{
    // If the type is already in the rack, nothing is added, but the steps below still run and the
    // view scrolls to the unit that is there.
    if (! hasPlaceOfType (type))
        addUnit (type, slotIndex);

    updateInsertSlots();
    // A new panel has to take over the rack's power state. Layout comes next, because scrolling to
    // the unit needs its final bounds.
    applyRackPower();
    layoutOwner (true);

    if (owner != nullptr)
        owner->scrollToUnit (type);

    storeRackString();
}

void FX_CenterContent::removeUnit (int type)
{
    for (size_t i = 0; i < places.size(); ++i)
    {
        auto* panel = places[i].panel.get();
        if (panel == nullptr || panel->unitId != type)
            continue;

        // The unit must be released before its place is deleted, as deletePlace destroys the panel
        // this reference points to. The loop ends there, so the shifted indices are not used
        // again.
        releaseUnit (*panel);
        deletePlace (i);
        updateInsertSlots();
        layoutOwner (true);
        break;
    }

    storeRackString();
}

void FX_CenterContent::removeAllUnits()
{
    for (auto& place : places)
        if (place.panel != nullptr)
            releaseUnit (*place.panel);

    while (! places.empty())
        deletePlace (places.size() - 1);

    // The rebuild below reads this property, so it must hold the new chain by then, or the old
    // units would come back. An invalid tree needs no write: its property reads as empty text,
    // which also stands for "FX:10".
    if (rackTree.isValid())
        rackTree.setProperty (chainKey, "FX:10", nullptr);

    rebuildFromState();
    layoutOwner (true);
}

void FX_CenterContent::moveUnit (int draggedType, int targetType)
{
    if (places.size() > 1)
    {
        // A unit that left the rack while it was dragged (a load) moves nothing.
        auto positionOf = [this] (int type)
        {
            for (size_t i = 0; i < places.size(); ++i)
                if (places[i].panel != nullptr && places[i].panel->unitId == type)
                    return i;
            return places.size();
        };

        if (RackRowLayout::movePlace (places, positionOf (draggedType), positionOf (targetType)))
            layoutOwner (true);
    }

    storeRackString();
}

void FX_CenterContent::setAllMinimised (bool minimised)
{
    for (auto& place : places)
    {
        // The field is set as well as the button, because an empty place has no button and would
        // otherwise write its old flag.
        place.minimised = minimised;
        if (place.panel != nullptr)
            place.panel->minimiseButton.setToggleState (minimised, juce::dontSendNotification);
    }

    layoutOwner (true);
    storeRackString();
}

juce::String FX_CenterContent::writeRackString() const
{
    if (places.empty())
        return "FX:10";

    juce::StringArray tokens;
    for (const auto& place : places)
    {
        // Type 4 shown in full gives (4 + 1) * 10 = 50, and 51 when minimised. A place of type -1
        // adds an empty string, so no number is written for it.
        if (place.type < 0)
            tokens.add ({});
        else
            tokens.add (juce::String ((place.type + 1) * 10 + (place.isMinimised() ? 1 : 0)));
    }

    return "FX:" + tokens.joinIntoString (" ");
}

void FX_CenterContent::storeRackString()
{
    if (! rackTree.isValid())
        return;

    // The rack's order is no edit of its own: it stays out of the undo history.
    const auto text = writeRackString();
    if (text != rackTree.getProperty (chainKey).toString())
        rackTree.setProperty (chainKey, text, nullptr);
}

void FX_CenterContent::storeRackStringSoon (int milliseconds)
{
    // Starting a running timer again restarts its interval, so several clicks within the delay end
    // in one write. A delay of zero or less becomes 1 ms.
    startTimer (writeTimerId, juce::jmax (1, milliseconds));
}

void FX_CenterContent::rebuildFromState()
{
    // A load may come before the delayed first build; cancelling that build keeps the row from
    // being built a second time.
    firstBuild.cancel();

    const auto tokens = readChainTokens (rackTree.getProperty (chainKey).toString());

    removeAllChildren();
    places.clear();

    // The old slots stay until updateInsertSlots replaces them.
    for (const auto& token : tokens)
        addUnit (token.code - 1, -1);

    // Places were cleared and each addUnit call appended exactly one, so place j belongs to token
    // j. The flags follow in a second pass because addUnit shows each panel in full.
    for (size_t j = 0; j < tokens.size(); ++j)
    {
        places[j].minimised = tokens[j].minimised;
        if (places[j].panel != nullptr)
            places[j].panel->minimiseButton.setToggleState (tokens[j].minimised, juce::dontSendNotification);
    }

    if (static_cast<int> (tokens.size()) != rackTree.getNumChildren())
        removeStaleUnitTrees();

    updateInsertSlots();
    applyRackPower();
    // The first layout leaves the stored scroll position alone, since the view doesn't yet match
    // the new row. Only the second one, after the row has its size, stores it.
    layoutOwner (false);

    storeRackString();
    layoutOwner (true);
}

void FX_CenterContent::applyRackPower()
{
    const bool powered = isRackPowered();

    for (auto& place : places)
        if (place.panel != nullptr)
            place.panel->setEnabled (powered);
}

void FX_CenterContent::updateInsertSlots()
{
    RackRowLayout::replaceInsertSlots (*this, insertSlots, getNumPlaces() + 1);
}

void FX_CenterContent::timerCallback (int timerId)
{
    if (timerId != writeTimerId)
        return;

    // A MultiTimer keeps firing until stopped, so this makes the delayed write happen once.
    stopTimer (timerId);
    storeRackString();
}

void FX_CenterContent::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

FX_UnitPanelBase* FX_CenterContent::findUnit (int type) const
{
    for (const auto& place : places)
        if (place.panel != nullptr && place.panel->unitId == type)
            return place.panel.get();

    return nullptr;
}

FX_UnitPanelBase* FX_CenterContent::getUnitAt (int position) const
{
    return juce::isPositiveAndBelow (position, getNumPlaces()) ? places[static_cast<size_t> (position)].panel.get()
                                                               : nullptr;
}

int FX_CenterContent::getTypeAt (int position) const
{
    return juce::isPositiveAndBelow (position, getNumPlaces()) ? places[static_cast<size_t> (position)].type : -1;
}

AddComp* FX_CenterContent::getInsertSlot (int index) const
{
    return juce::isPositiveAndBelow (index, getNumInsertSlots()) ? insertSlots[static_cast<size_t> (index)].get()
                                                                 : nullptr;
}

bool FX_CenterContent::isRackPowered() const
{
    return owner == nullptr || owner->isRackPowered();
}

void FX_CenterContent::layoutOwner (bool storeViewFirst)
{
    if (owner == nullptr)
        return;

    // The scroll position is stored while the row still has its old layout; after resized it would
    // be measured against the new one.
    if (storeViewFirst)
        owner->storeViewPosition();

    owner->resized();
}

void FX_CenterContent::releaseUnit (FX_UnitPanelBase& panel)
{
    // A unit leaves the rack at its defaults, powered and shown in full, so that adding it
    // again starts afresh; its tree goes without an undo step, as every rack write does.
    panel.resetToDefaults();
    // Sent synchronously, so listeners have handled the change before the unit's tree is taken out
    // below.
    panel.powerButton.setToggleState (true, juce::sendNotificationSync);
    panel.minimiseButton.setToggleState (false, juce::dontSendNotification);

    if (rackTree.isValid() && panel.unitTree.isValid())
        rackTree.removeChild (panel.unitTree, nullptr);
}

void FX_CenterContent::deletePlace (size_t position)
{
    if (position >= places.size())
        return;

    // The panel leaves the component hierarchy before erase destroys it through its unique_ptr.
    if (auto* panel = places[position].panel.get())
        removeChildComponent (panel);

    places.erase (places.begin() + static_cast<std::ptrdiff_t> (position));
}

bool FX_CenterContent::hasPlaceOfType (int type) const
{
    return std::any_of (places.begin(), places.end(), [type] (const Place& place) { return place.type == type; });
}

void FX_CenterContent::removeStaleUnitTrees()
{
    if (! rackTree.isValid())
        return;

    // A child stays when it is no effect unit tree, or when its type has a place in the rack:
    // a unit whose panel is not built still runs, with the settings its tree holds.
    for (int i = rackTree.getNumChildren(); --i >= 0;)
    {
        const int type = prefixTable->findFxPrefix (rackTree.getChild (i).getType().toString());
        if (! isEffectType (type) || hasPlaceOfType (type))
            continue;

        rackTree.removeChild (i, nullptr);
    }
}
