/*
 * Lays out the window's sections and keeps at most one modulation unit's editor open over the
 * upper area. The open state lives in the modulation tree, under a key made of the unit's prefix
 * and "w0". A live edit of that key arrives through valueTreePropertyChanged, while a rebuild or
 * refresh of the rack compares tree and rack in syncUnitEditor; both end in openUnitEditor and
 * closeUnitEditor. Delayed calls hold back the first sync until the rack is built, and the
 * deletion of a closed editor until the current call has returned.
 */
#include "gui/shell/Plugin_MainPanel.h"

#include "gui/controls/StateBinder.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"
#include "gui/modulation/shaper/Shaper_AdvancedPanel.h"
#include "gui/modulation/stepseq/StepSeq_AdvancedPanel.h"

namespace
{
int truncated (float value) noexcept
{
    return static_cast<int> (value);
}

// Each side moves in by the amount, and the size stops at zero: 10 wide shrunk by 3 gives 4, 5
// wide gives 0, not -1.
juce::Rectangle<float> shrunk (juce::Rectangle<float> r, float amount) noexcept
{
    return { r.getX() + amount, r.getY() + amount, juce::jmax (0.0f, r.getWidth() - 2.0f * amount),
             juce::jmax (0.0f, r.getHeight() - 2.0f * amount) };
}

juce::Path roundedRectangle (juce::Rectangle<float> r, float corner)
{
    juce::Path path;
    path.addRoundedRectangle (r, corner);
    return path;
}
} // namespace

Plugin_MainPanel::Plugin_MainPanel (juce::AudioProcessorValueTreeState& parameterState,
                                    juce::ValueTree filterState, juce::ValueTree modState,
                                    juce::ValueTree /*fxTree*/, juce::ValueTree /*seqTree*/,
                                    juce::ValueTree mainTree, FilterEngineData* filterData,
                                    ModDataHandler* modData, GateCtrlSeqData* /*seqData*/,
                                    juce::Value canUndo, juce::Value canRedo, StateBinder* stateBinder)
    : parameters (parameterState),
      filterTree (filterState),
      binder (stateBinder),
      background (palette->colours[0]),
      filterSection (parameterState, filterState, stateBinder, filterData),
      modRack (modState, modData, stateBinder),
      master (parameterState, mainTree, stateBinder),
      presetBar (filterState, canUndo, canRedo, stateBinder),
      modTree (modState),
      modEngineData (modData)
{
    for (auto& piece : backgroundPieces)
        backgroundHolder.addAndMakeVisible (piece);

    addAndMakeVisible (backgroundHolder);
    addAndMakeVisible (background);
    addAndMakeVisible (filterSection);
    addAndMakeVisible (modRack);
    addAndMakeVisible (master);
    addAndMakeVisible (tooltipStrip);
    tooltipStrip.setCallOutParent (this);
    addAndMakeVisible (presetBar);
    background.toBack();
    modTree.addListener (this);
    firstEditorSync.start (500, [this] { syncAfterFirstBuild(); });
}

Plugin_MainPanel::~Plugin_MainPanel()
{
    // The listener and both delayed calls go first, since they act on the members taken down
    // below. The editors follow while modRack still exists, because a step sequencer editor was
    // given a pointer to it.
    modTree.removeListener (this);
    firstEditorSync.cancel();
    editorDisposal.cancel();
    unitEditor.reset();
    closedUnitEditor.reset();
    removeAllChildren();

    // The holder deletes whatever children it still has; the pieces are members.
    backgroundHolder.removeAllChildren();
}

void Plugin_MainPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    background.setBounds (0, 0, w, h);

    auto area = juce::Rectangle<int> (1, 1, juce::jmax (0, w - 2), juce::jmax (0, h - 2));

    // Each strip is cut from area in turn, so a percentage applies to what is left, not to the
    // whole height. With h = 1000, the top takes 54 of 998, the bottom strip 38 of the remaining
    // 944, the gap below the top 7 of 906, and the upper part 569 of 899.
    const int topHeight = truncated (static_cast<float> (h - 2) * 0.055f);
    area.removeFromTop (topHeight);
    const int margin = truncated (static_cast<float> (w - 6) * 0.05f);
    presetBar.setBounds (3 + margin, 2, (w - 6) - 2 * margin, topHeight - 1);

    const int bottomHeight = truncated (static_cast<float> (area.getHeight()) * 0.041f);
    const auto bottom = area.removeFromBottom (bottomHeight);
    tooltipStrip.setBounds (1, bottom.getY(), w - 2, bottomHeight);

    area.removeFromTop (juce::jmax (1, truncated (static_cast<float> (area.getHeight()) * 0.008f)));

    const int upperHeight = truncated (static_cast<float> (area.getHeight()) * 0.634f);
    const auto upper = area.removeFromTop (upperHeight);
    // Kept as a member so that openUnitEditor can place a new editor between two resizes.
    upperArea = upper.toFloat();
    area.removeFromTop (juce::jlimit (1, 8, truncated (static_cast<float> (area.getHeight()) * 0.01f)));

    // From here on area is the part left for the modulation rack. Its height sets the corner and
    // edge sizes, which the two upper frames use as well.
    const float corner = juce::jlimit (2.0f, 10.0f, static_cast<float> (area.getHeight()) * 0.02f);
    const int edge = juce::jlimit (2, 12, truncated (static_cast<float> (area.getHeight()) * 0.02f));
    frameInset = corner;

    const int gap = juce::jlimit (1, 8, truncated (static_cast<float> (upperHeight - 2) * 0.009f));
    // With an upper height of 569 and an edge of 6, the gap is 5 and the frame height 567 - 5 - 1
    // - 6 = 555.
    const int frameHeight = (upperHeight - 2) - juce::jmin (upperHeight - 2, gap) - 1 - edge;
    const auto frameTop = static_cast<float> (upper.getY() + 2);
    const int masterSpan = truncated (static_cast<float> (w - 4) * 0.10004f);

    // With w = 1004 and an edge of 6, the master column spans 100 pixels. The filter frame then
    // ends at 899 - corner and the master frame starts at 902 + corner, so they stay 3 + 2 *
    // corner apart.
    masterFrame = { static_cast<float> ((w - 4) - masterSpan + 2) + corner, frameTop,
                    static_cast<float> (masterSpan) - 2.0f * corner, static_cast<float> (frameHeight) };
    filterFrame = { 2.0f + corner, frameTop,
                    static_cast<float> ((w - 4) - masterSpan - edge / 2) - 2.0f * corner,
                    static_cast<float> (frameHeight) };
    modFrame = { 1.0f + corner, static_cast<float> (area.getY() + 1), static_cast<float> (w - 2) - 2.0f * corner,
                 static_cast<float> ((area.getHeight() - 1) - edge) };

    master.setBounds (masterFrame.toNearestInt().reduced (1));
    filterSection.setBounds (filterFrame.toNearestInt().reduced (1));
    modRack.setBounds (modFrame.toNearestInt().reduced (2));
    if (unitEditor != nullptr)
        unitEditor->setBounds (upperArea.toNearestInt());

    // Comes last because the pieces are drawn from the frames computed above.
    updateBackgroundPieces();
}

void Plugin_MainPanel::resetToDefaults()
{
    // A rack chain string still on its way belongs to the edit before this reset.
    modRack.content.flushPendingWrite();

    auto* undoManager = binder != nullptr ? binder->undoManager : nullptr;
    // Without a new transaction the reset would join the user's previous edit, and one undo would
    // take back both.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    modRack.content.removeAllUnits();

    // Only the gains are set here; the master section's lock button is not touched.
    for (auto& knob : master.gainKnobs)
        knob.setValue (0.5, juce::sendNotificationSync);

    filterSection.resetToDefaults();

    // Host-parameter changes reach the parameter tree, and so the undo history, on the
    // parameter state's timer; taking them now keeps the whole reset in this one transaction.
    parameters.copyState();
}

// The editor goes before the rebuild because it works on the subtree of one unit. The final sync
// opens one again from the keys now in the tree and switches any surplus ones off.
void Plugin_MainPanel::rebuildModRack()
{
    closeUnitEditor();
    modRack.content.rebuildFromState();
    modRack.content.applyRackPower();
    syncUnitEditor (true);
}

// Unlike rebuildModRack, this keeps the open editor as long as its unit is in the rack and its key
// is on. Surplus open keys stay as they are in the tree.
void Plugin_MainPanel::refreshModRack()
{
    auto& content = modRack.content;
    content.resyncFromState();

    for (int i = 0; i < content.getNumPlaces(); ++i)
        if (auto* unit = content.getUnitAt (i))
            unit->refreshFromState();

    syncUnitEditor (false);
}

// A piece's index is also its place in the drawing order, because the constructor added the pieces
// in that order: face 6 covers frame 5, and dividers 9 lie over both. The order of the setPiece
// calls does not matter. Master and filter share one rim thickness, taken from the filter frame:
// 555 high gives about 3.9 pixels.
void Plugin_MainPanel::updateBackgroundPieces()
{
    const auto& colours = palette->colours;
    const float thickness = filterFrame.getHeight() * 0.007f;

    const auto innerMaster = shrunk (masterFrame, thickness);
    const auto innerFilter = shrunk (filterFrame, thickness);

    auto setPiece = [this] (int index, const juce::Path& path, juce::Colour fill)
    {
        backgroundPieces[index].setPath (path);
        backgroundPieces[index].setFill (fill);
    };

    setPiece (11, roundedRectangle (masterFrame, 4.0f), colours[1]);
    setPiece (12, roundedRectangle (innerMaster, 4.0f), colours[5]);

    juce::Path masterHead;
    // The flags round only the two top corners, so the head's lower edge runs straight across the
    // face.
    masterHead.addRoundedRectangle (innerMaster.getX(), innerMaster.getY(), innerMaster.getWidth(),
                                    innerMaster.getHeight() * 0.09f, 4.0f, 4.0f, true, true, false, false);
    setPiece (14, masterHead, colours[5].brighter (0.2f));

    setPiece (5, roundedRectangle (filterFrame, 4.0f), colours[1]);
    setPiece (6, roundedRectangle (innerFilter, 4.0f), colours[5]);

    juce::Path dividers;
    const float lineY = innerFilter.getY() + innerFilter.getHeight() * 0.135f;
    const float lineX = innerFilter.getX() + innerFilter.getWidth() * 0.885f;
    dividers.addRectangle (innerFilter.getX(), lineY, innerFilter.getWidth(), 1.0f);
    dividers.addRectangle (lineX, lineY, 1.0f, innerFilter.getBottom() - lineY);
    setPiece (9, dividers, juce::Colour (0x8c121212));

    setPiece (1, roundedRectangle (modFrame, 1.0f), colours[1]);

    auto& modOutline = backgroundPieces[2];
    modOutline.setPath (roundedRectangle (modFrame, 1.0f));
    // The transparent fill leaves just the thin stroke visible over piece 1, which has the same
    // shape.
    modOutline.setFill (juce::FillType (juce::Colours::transparentBlack));
    modOutline.setStrokeFill (juce::FillType (juce::Colour (0xff121212)));
    modOutline.setStrokeType (juce::PathStrokeType (0.5f));
}

bool Plugin_MainPanel::hasUnitEditor (int unitIndex) noexcept
{
    return (unitIndex >= StepSeq_AdvancedPanel::firstUnit && unitIndex < StepSeq_AdvancedPanel::firstUnit + 4)
           || (unitIndex >= Shaper_AdvancedPanel::firstUnit && unitIndex < Shaper_AdvancedPanel::firstUnit + 4);
}

// Accepts only direct children of the modulation tree, and only units that have an editor;
// anything else gives -1.
int Plugin_MainPanel::unitIndexOfTree (const juce::ValueTree& tree) const
{
    if (tree.getParent() != modTree)
        return -1;

    const auto type = tree.getType().toString();
    for (int i = 0; i < FxPrefixTable::numModPrefixes; ++i)
        if (hasUnitEditor (i) && prefixTable->modPrefix (i) == type)
            return i;

    return -1;
}

// A missing subtree or key counts as closed: an invalid ValueTree returns the default, false.
bool Plugin_MainPanel::isOpenOn (int unitIndex) const
{
    const auto prefix = prefixTable->modPrefix (unitIndex);
    return static_cast<bool> (modTree.getChildWithName (prefix).getProperty (prefix + "w0", false));
}

// Changing the value calls valueTreePropertyChanged before this returns. A null undo manager means
// the write leaves no undo step.
void Plugin_MainPanel::setOpen (int unitIndex, bool on, juce::UndoManager* undoManager)
{
    const auto prefix = prefixTable->modPrefix (unitIndex);
    auto unitTree = modTree.getChildWithName (prefix);
    if (unitTree.isValid())
        unitTree.setProperty (prefix + "w0", on, undoManager);
}

void Plugin_MainPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Every edit of the modulation tree passes here: the key's end is the cheap test.
    if (! property.toString().endsWith ("w0"))
        return;

    // The ending alone also lets longer keys through, so the whole key has to equal the subtree's
    // type plus "w0".
    const int unitIndex = unitIndexOfTree (tree);
    if (unitIndex < 0 || property.toString() != tree.getType().toString() + "w0")
        return;

    if (! isOpenOn (unitIndex))
    {
        // Switching off a unit that is not on display needs no action here.
        if (unitIndex == unitEditorIndex)
            closeUnitEditor();
        return;
    }

    // A unit missing from the rack gets no editor even with its key on; syncUnitEditor opens it if
    // the unit is there at a later rebuild or refresh.
    if (unitIndex == unitEditorIndex || modRack.content.findUnit (unitIndex) == nullptr)
        return;

    // One editor at a time: the other units' Open goes off in the same edit. Undo and redo
    // restore every Open key themselves, and may not be written into.
    auto* undoManager = binder != nullptr ? binder->undoManager : nullptr;
    const bool replaying = undoManager != nullptr && undoManager->isPerformingUndoRedo();
    closeUnitEditor();
    // Each of these writes re-enters this listener. The old editor is already closed by then, so
    // the nested call finds a closed key that is not on display and returns.
    if (! replaying)
        for (int other = 0; other < FxPrefixTable::numModPrefixes; ++other)
            if (other != unitIndex && hasUnitEditor (other) && isOpenOn (other))
                setOpen (other, false, undoManager);

    openUnitEditor (unitIndex);
}

// Removing the displayed unit's subtree closes its editor, which would otherwise go on working on
// a detached tree.
void Plugin_MainPanel::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    if (parent == modTree && unitEditorIndex >= 0 && child.getType().toString() == prefixTable->modPrefix (unitEditorIndex))
        closeUnitEditor();
}

// First drops an editor whose unit or open key is gone, then walks the rack in its order. An
// editor that survives keeps its place; otherwise the first unit with its key on gets one. If two
// units are on and none is displayed, the first opens and the second is switched off only when
// switchOthersOff is set, without an undo step.
void Plugin_MainPanel::syncUnitEditor (bool switchOthersOff)
{
    auto& content = modRack.content;
    if (unitEditorIndex >= 0 && (content.findUnit (unitEditorIndex) == nullptr || ! isOpenOn (unitEditorIndex)))
        closeUnitEditor();

    for (int unitIndex : content.getUnitOrder())
    {
        if (! hasUnitEditor (unitIndex) || unitIndex == unitEditorIndex || ! isOpenOn (unitIndex))
            continue;

        if (unitEditorIndex < 0)
            openUnitEditor (unitIndex);
        else if (switchOthersOff)
            setOpen (unitIndex, false, nullptr);
    }
}

// Asks again after a shorter delay until the rack has built its units, since syncUnitEditor opens
// editors only for units it finds there.
void Plugin_MainPanel::syncAfterFirstBuild()
{
    if (modRack.content.isFirstBuildPending())
        firstEditorSync.start (100, [this] { syncAfterFirstBuild(); });
    else
        syncUnitEditor (true);
}

void Plugin_MainPanel::openUnitEditor (int unitIndex)
{
    closeUnitEditor();

    auto unitTree = modTree.getChildWithName (prefixTable->modPrefix (unitIndex));
    if (! unitTree.isValid() || ! hasUnitEditor (unitIndex))
        return;

    // hasUnitEditor has already limited the index to two groups of four, so one comparison tells
    // them apart. This relies on the shaper units being numbered after the step sequencer units.
    if (unitIndex >= Shaper_AdvancedPanel::firstUnit)
        unitEditor = std::make_unique<Shaper_AdvancedPanel> (unitIndex, modEngineData, unitTree);
    else
        unitEditor = std::make_unique<StepSeq_AdvancedPanel> (unitIndex, modEngineData, unitTree, binder, &modRack);
    unitEditorIndex = unitIndex;
    addAndMakeVisible (*unitEditor);
    unitEditor->setBounds (upperArea.toNearestInt());
    // Passing false brings the editor to the front without taking the keyboard focus.
    unitEditor->toFront (false);
}

// A close can be set off by the editor's own controls, through the tree listener, so deleting it
// here could destroy an object whose code is still running. It is taken off the panel and parked
// in closedUnitEditor, the index goes back to -1 so another editor can open at once, and the
// delayed call deletes it.
void Plugin_MainPanel::closeUnitEditor()
{
    if (unitEditor == nullptr)
        return;

    removeChildComponent (unitEditor.get());
    unitEditor->setVisible (false);
    closedUnitEditor = std::move (unitEditor);
    unitEditorIndex = -1;
    editorDisposal.start (0, [this] { closedUnitEditor.reset(); });
}
