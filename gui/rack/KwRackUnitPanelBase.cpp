/*
 * Gives a rack unit's panel its title strip, drag and drop, context menu and preset files. Layout
 * derives the strip and body shapes from the panel's size and minimised state, and the mouse code
 * uses that same strip to decide where a unit drag may begin. The menu scan fills a list of preset
 * paths whose positions become menu ids, so a chosen id leads back to a file. Saving turns the
 * unit's state tree into XML with the unit's key prefix cut off; loading puts the prefix back.
 * Folders, dialogs and messages come from the editor context above the panel, so those paths need
 * the panel to be inside an editor.
 */
#include "gui/rack/KwRackUnitPanelBase.h"

#include "base/StateXmlWriter.h"
#include "core/AtomicFileWriter.h"
#include "gui/controls/StateBinder.h"
#include "base/StateXmlReader.h"
#include "gui/controls/KwDesktopServices.h"
#include "gui/controls/KwEditorContext.h"
#include "gui/controls/KwOverWritePresetWndw.h"

namespace
{
// Marks a drag as a unit panel: startUnitDrag appends it to the id text and
// unitIdOfDragDescription refuses any text without it.
const juce::String panelDragSuffix ("_panel");

// Settings and menus hold absolute paths; anything else names no file.
juce::File fileFromPath (const juce::String& path)
{
    // The empty File fails the isDirectory, existsAsFile and File() tests the callers make, so a
    // relative or missing path ends there.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

// Rounds the two left corners, the two right corners, or both. The strip and the body thus meet at
// a square edge while the outer corners of the panel stay round.
juce::Path roundedRect (juce::Rectangle<float> r, bool left, bool right)
{
    juce::Path p;
    p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), 4.0f, 4.0f, left, right, left, right);
    return p;
}

// Turns a line into an outline that can be filled, so the drop highlight needs only a fill colour
// like the other shapes.
juce::Path stroked (const juce::Path& outline, float thickness)
{
    juce::Path result;
    juce::PathStrokeType (thickness).createStrokedPath (result, outline);
    return result;
}
} // namespace

KwRackUnitPanelBase::KwRackUnitPanelBase (int id)
    : dragHandle ({}, juce::Colour (0xffb0b0b0), palette->colours[6]), unitId (id)
{
    // The menu look is shared by every unit, so each writes the same four colours.
    popupMenuLook->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff252525));
    popupMenuLook->setColour (juce::PopupMenu::textColourId, juce::Colour (0xffc5c5c5));
    popupMenuLook->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff101010));
    popupMenuLook->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffa5a5a5));

    pathGroup.setVisible (true);
    addAndMakeVisible (pathGroup);
    // The shapes are a background: at the back they cannot cover the lane slot, the handle or the
    // buttons.
    pathGroup.toBack();

    bodyColour = palette->colours[5];
    unitColour = palette->colours[6];

    addAndMakeVisible (ctrlSeqTarget);
    ctrlSeqTarget.onLaneChangedHere = [this] { ctrlSeqAssignmentChanged(); };
    addAndMakeVisible (dragHandle);
    updateDropHighlight();
}

KwRackUnitPanelBase::~KwRackUnitPanelBase()
{
    // The paths are members; the group must not hold them when it goes.
    pathGroup.removeAllChildren();
}

// Searches upwards through the parents, so the result is null until the panel sits inside an
// editor. It is looked up for each use and not kept, and callers test it.
KwEditorContext* KwRackUnitPanelBase::findContext() const
{
    return findParentComponentOfClass<KwEditorContext>();
}

void KwRackUnitPanelBase::setupUnitButtons()
{
    const auto& c = palette->colours;

    setupPowerButton (powerButton, "Power", c[9], c[10], c[11], c[12]);
    powerButton.onClick = [this] { applyPowerState(); };

    setupMinimiseButton (minimiseButton, "Minimize", c[9], c[10], c[11], c[12]);
    minimiseButton.onClick = [this] { minimiseClicked(); };

    // Key suffixes that applyUnitPreset leaves alone. "a0" is the power key bound in bindPowerKey,
    // so loading a preset does not switch the unit on or off. This list must be filled before a
    // preset is applied.
    commonKeys = { "a0", "b0", "z0", "z1" };
}

// A child of the same type already in the rack wins and newTree is then dropped, so a restored
// state is not replaced by defaults. Only an added tree goes through the undo manager. Callers
// must go on with the returned tree, not with the one they passed in.
juce::ValueTree KwRackUnitPanelBase::adoptOrAddUnitTree (juce::ValueTree rackTree, juce::ValueTree newTree)
{
    if (auto existing = rackTree.getChildWithName (newTree.getType()); existing.isValid())
        return existing;

    rackTree.appendChild (newTree, undoManager);
    return newTree;
}

void KwRackUnitPanelBase::bindPowerKey (const StateBinder& binder)
{
    // unitTree and keyPrefix must be set before this, as they name the property the button
    // follows.
    binder.bindToggle (unitTree, keyPrefix + "a0", true, &powerButton);

    // Undo, redo and state changes reach the button as a toggle change without a click.
    // Binding itself may switch the button; attaching's deferred update applies that.
    appliedPower = powerButton.getToggleState();
    // Installed after the binding and after appliedPower is read, so a switch made by the binding
    // itself does not run updatePowerState from here.
    powerButton.onStateChange = [this] { powerButtonStateChanged(); };
}

void KwRackUnitPanelBase::applyPowerState()
{
    // Recorded before the update runs, so a state callback that arrives during or after it with
    // the same toggle value finds nothing left to do.
    appliedPower = powerButton.getToggleState();
    updatePowerState();
}

void KwRackUnitPanelBase::powerButtonStateChanged()
{
    // JUCE calls onStateChange for hovering and pressing too. Comparing with the last applied
    // toggle lets only a real on/off change through, and keeps a click, already handled by
    // onClick, from being applied twice.
    if (powerButton.getToggleState() != appliedPower)
        applyPowerState();
}

void KwRackUnitPanelBase::postDeferredUpdatePowerState()
{
    powerUpdate.start (100, [this] { deferredUpdatePowerState(); });
}

//==============================================================================
void KwRackUnitPanelBase::mouseDown (const juce::MouseEvent& e)
{
    // The title label lets mouse events through, so a right press on the title arrives here as
    // well.
    if (e.mods.isRightButtonDown())
        showUnitMenu (&titleLabel, e);
}

void KwRackUnitPanelBase::mouseDrag (const juce::MouseEvent& e)
{
    // First of two area checks: nothing below the title starts a drag, which leaves out the lane
    // slot and the drag handle. canStartUnitDrag then checks the time, the strip's sides and the
    // container.
    if (e.y < titleLabel.getBottom())
        startUnitDrag (e);
}

bool KwRackUnitPanelBase::canStartUnitDrag (const juce::MouseEvent& e) const
{
    // A short press is a click, not a drag.
    if ((e.eventTime - e.mouseDownTime).inMilliseconds() < 41)
        return false;

    // The strip's bottom square holds the modulator handle, whose drags are its own.
    const auto px = static_cast<float> (e.x), py = static_cast<float> (e.y);
    // A strip 30 wide and 300 high can be dragged by its top 270 pixels. The limit at 0 covers a
    // strip wider than it is high, where no drag can start.
    const auto activeHeight = juce::jmax (titleStrip.getHeight() - titleStrip.getWidth(), 0.0f);

    if (px < titleStrip.getX() || px >= titleStrip.getRight() || py < titleStrip.getY()
        || py >= titleStrip.getY() + activeHeight)
        return false;

    // The const_cast is needed only because JUCE's lookup takes a non-const component. mouseDrag
    // keeps arriving during one gesture, so the active check stops a second drag from being
    // started on top of the first.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (const_cast<KwRackUnitPanelBase*> (this));
    return container != nullptr && ! container->isDragAndDropActive();
}

void KwRackUnitPanelBase::startUnitDrag (const juce::MouseEvent& e)
{
    if (! canStartUnitDrag (e))
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    const int w = getWidth(), h = getHeight();

    // The drag image is the panel as it looks now, shrunk to 80 % and made translucent. A 200 by
    // 300 panel gives a 160 by 240 image.
    auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f);
    const int iw = static_cast<int> (static_cast<float> (w) * 0.8f), ih = static_cast<int> (static_cast<float> (h) * 0.8f);

    // A panel one pixel wide or high would scale to 0, and an image cannot be rescaled to an empty
    // size.
    if (image.isValid() && iw > 0 && ih > 0)
    {
        image = image.rescaled (iw, ih);
        image.multiplyAllAlphas (0.68f);
    }

    // Taken from the full panel size, not the shrunk image. For a 200 by 300 panel it is (-40,
    // -150), which puts the pointer 40 pixels in from the image's left edge and 150 down from its
    // top.
    const juce::Point<int> offset (-static_cast<int> (static_cast<float> (w) * 0.2f),
                                   -static_cast<int> (static_cast<float> (h) * 0.5f));
    container->startDragging (getUnitIdText() + panelDragSuffix, this, juce::ScaledImage (image, 1.0), false, &offset,
                              &e.source);
}

//==============================================================================
void KwRackUnitPanelBase::overwriteChoiceMade (int choice)
{
    // 0 writes over the current preset and 1 asks for a new file name. Any other value saves
    // nothing.
    if (choice == 0)
        saveUnitPreset (saveMenuId);
    else if (choice == 1)
        saveUnitPreset (saveAsMenuId);
}

// Copies values only for keys the target already has: nothing is added, and target keys missing
// from the source keep their values. The changes go through the undo manager.
void KwRackUnitPanelBase::copyMatchingProperties (juce::ValueTree source, juce::ValueTree target)
{
    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto name = source.getPropertyName (i);
        if (target.hasProperty (name))
            target.setProperty (name, source.getProperty (name), undoManager);
    }
}

//==============================================================================
bool KwRackUnitPanelBase::isInterestedInDragSource (const SourceDetails& details)
{
    return isInterestedInUnitDrag (details);
}

bool KwRackUnitPanelBase::isInterestedInUnitDrag (const SourceDetails& details)
{
    // The description gives -1 when the drag is not a unit panel. A unit also refuses itself, and
    // every id outside acceptedUnitIds.
    const int id = unitIdOfDragDescription (details);
    return id >= 0 && id != unitId && acceptedUnitIds.contains (id);
}

void KwRackUnitPanelBase::itemDragEnter (const SourceDetails&)
{
    isDragOver = true;
    updateDropHighlight();
}

void KwRackUnitPanelBase::itemDragExit (const SourceDetails&)
{
    isDragOver = false;
    updateDropHighlight();
}

void KwRackUnitPanelBase::itemDropped (const SourceDetails& details)
{
    // JUCE sends no itemDragExit after a drop, so the highlight is cleared here, before
    // unitDropped acts on the rack.
    isDragOver = false;
    updateDropHighlight();
    unitDropped (details);
}

int KwRackUnitPanelBase::unitIdOfDragDescription (const SourceDetails& details)
{
    const auto text = details.description.toString();

    if (! text.endsWith (panelDragSuffix))
        return -1;

    // Reads the id back from the front of the text: "12_panel" gives 12.
    return text.initialSectionContainingOnly ("0123456789").getIntValue();
}

//==============================================================================
void KwRackUnitPanelBase::layoutTitleBar()
{
    const float w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    // The group covers the whole panel, so the paths below can be given in panel coordinates.
    pathGroup.setBounds (getLocalBounds());

    stripShape.setFill (unitColour);
    bodyShape.setFill (bodyColour);
    stripSeparator.setFill (juce::Colour (0xff101010));
    stripAccent.setFill (unitColour.brighter (0.3f));

    if (minimiseButton.getToggleState())
    {
        // Minimised, the strip is the whole panel with all four corners round, and the highlight
        // follows its outline. The empty paths below remove the body left from the open state.
        // bodyArea is not touched and keeps its last open value.
        titleStrip = { 0.0f, 0.0f, w, h };
        const auto outline = roundedRect (titleStrip, true, true);
        stripShape.setPath (outline);
        dropHighlight.setPath (stroked (outline, 1.0f));
        bodyShape.setPath ({});
        stripSeparator.setPath ({});
        stripAccent.setPath ({});
    }
    else
    {
        // The width follows the height and is cut to whole pixels, so 26.7 becomes 26. It cannot
        // exceed the panel's width, which keeps the body from getting a negative width.
        const float s = juce::jmin (w, static_cast<float> (static_cast<int> (h * stripWidthFactor)));
        titleStrip = { 0.0f, 0.0f, s, h };
        stripShape.setPath (roundedRect (titleStrip, true, false));

        juce::Path separator;
        separator.addRectangle (s, 0.0f, 0.5f, h);
        stripSeparator.setPath (separator);
        // Open, the highlight is a bar along the separator, 11 % of the strip's width thick but
        // held between 1 and 4 pixels: a strip of 26 gives 2.86, one of 40 gives 4.
        dropHighlight.setPath (stroked (separator, juce::jlimit (1.0f, 4.0f, s * 0.11f)));

        bodyShape.setPath (roundedRect ({ s, 0.0f, w - s, h }, false, true));
        bodyArea = { juce::roundToInt (s), 0, juce::roundToInt (w - s), juce::roundToInt (h) };
    }

    const int S = juce::roundToInt (titleStrip.getWidth());
    const int X = juce::roundToInt (titleStrip.getX());
    const int H = getHeight();
    const float Hf = static_cast<float> (H);

    // A side margin of one pixel at most: strips under 10 pixels wide get none, so tiny buttons
    // lose no room.
    const int m = juce::jmin (1, static_cast<int> (static_cast<float> (S) * 0.1f));
    const int x0 = X + m;
    // Every control in the strip is a square with this side. With a strip 30 wide and a panel 300
    // high, the margin is 1, the side 28, the end space 6 and the gap 10.
    const int b = juce::jmax (0, S - 2 * m);
    const int t = static_cast<int> (Hf * 0.023f);
    const int g = juce::jmax (2, static_cast<int> (Hf * 0.035f));

    // In that 30 by 300 example the power button spans y 6 to 34, the minimise button 44 to 72,
    // the lane slot 228 to 256 and the drag handle 266 to 294.
    powerButton.setBounds (x0, t, b, b);
    minimiseButton.setBounds (x0, t + b + g, b, b);
    dragHandle.setBounds (x0, H - b - t, b, b);
    // The lane slot sits one gap above the drag handle; the title ends above the slot.
    const int slotY = H - 2 * b - t - g;
    ctrlSeqTarget.setBounds (x0, slotY, b, b);

    // The title gets what is left between the minimise button and the lane slot, less a fifth of a
    // button at each end. In the example that is y 77 to 223. On a low panel the two ends cross;
    // the label then has height 0 and starts at the upper of the two values.
    const int e = static_cast<int> (static_cast<float> (b) * 0.2f);
    const int upper = (t + b + g) + b + e;
    const int lower = slotY - e;
    titleLabel.setBounds (x0, juce::jmin (upper, lower), b, juce::jmax (0, lower - upper));

    updateDropHighlight();
}

void KwRackUnitPanelBase::updateDropHighlight()
{
    // Children paint in the order they are added, so taking them all out and adding them again
    // fixes the stacking: the highlight lies over the strip, and the body over the part of the
    // highlight that reaches past it.
    pathGroup.removeAllChildren();
    // The highlight stays a visible child and is hidden by an alpha of 0, so the order of the
    // shapes is the same with and without a drag.
    dropHighlight.setFill (juce::Colour (0xffe5e5e5).withAlpha (static_cast<juce::uint8> (isDragOver ? 0xff : 0x00)));

    for (auto* path : { &stripShape, &dropHighlight, &bodyShape, &stripSeparator, &stripAccent })
    {
        path->setVisible (true);
        pathGroup.addAndMakeVisible (path);
    }
}

void KwRackUnitPanelBase::setupTitleLabel (juce::Label& label, const juce::String& text, juce::Colour background,
                                           juce::Colour textColour, float fontSize)
{
    addAndMakeVisible (label);
    label.setLookAndFeel (&*verticalLabelLook);
    label.setText (text, juce::dontSendNotification);
    label.getProperties().set ("fontsize", static_cast<double> (fontSize));
    label.setJustificationType (juce::Justification::centred);
    // The background is held twice, as a property string and as a label colour. updateTitleColour
    // changes both, and any other recolouring must do the same.
    label.getProperties().set ("bgcolor", background.toString());
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textColourId, textColour);
    // Presses and drags on the title must reach the panel, which opens the menu and starts unit
    // drags from them.
    label.setInterceptsMouseClicks (false, false);
}

void KwRackUnitPanelBase::setupPowerButton (juce::TextButton& button, const juce::String& text, juce::Colour on,
                                            juce::Colour off, juce::Colour textOn, juce::Colour textOff)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    button.getProperties().set ("svgname", "power");
    button.getProperties().set ("scale", static_cast<double> (0.85f));
    button.setLookAndFeel (&*svgButtonLook);
    // The toggle has already flipped when onClick runs, so the handlers read the new state.
    button.setClickingTogglesState (true);
    button.setTooltip ("Unit on/off");
    button.setColour (juce::TextButton::buttonOnColourId, on);
    button.setColour (juce::TextButton::buttonColourId, off);
    button.setColour (juce::TextButton::textColourOffId, textOff);
    button.setColour (juce::TextButton::textColourOnId, textOn);
}

void KwRackUnitPanelBase::setupMinimiseButton (juce::TextButton& button, const juce::String& text, juce::Colour on,
                                               juce::Colour off, juce::Colour textOn, juce::Colour textOff)
{
    // Takes over the whole power button setup, then replaces the icon, scale and tooltip. The
    // replacements must come after this call or it would overwrite them.
    setupPowerButton (button, text, on, off, textOn, textOff);
    button.getProperties().set ("svgname", "minimize");
    button.getProperties().set ("scale", static_cast<double> (0.9f));
    button.setTooltip ("Minimize this panel");
}

// Brings the title, the buttons and the handle in line with a changed unitColour. Both buttons get
// the same colour for on and off, so their background no longer tells the state. The strip shape
// is not refilled here; layoutTitleBar does that.
void KwRackUnitPanelBase::updateTitleColour()
{
    titleLabel.getProperties().set ("bgcolor", unitColour.toString());
    titleLabel.setColour (juce::Label::backgroundColourId, unitColour);

    for (auto* button : { &powerButton, &minimiseButton })
    {
        button->setColour (juce::TextButton::buttonOnColourId, unitColour);
        button->setColour (juce::TextButton::buttonColourId, unitColour);
    }

    dragHandle.setSecondColour (unitColour);
    dragHandle.repaint();
}

void KwRackUnitPanelBase::attachCtrlSeqTarget (StateBinder* binder)
{
    // Without a binder or a valid unit tree the lane slot stays unbound. The tree must therefore
    // be adopted first.
    if (binder != nullptr && unitTree.isValid())
        ctrlSeqTarget.bindToState (unitTree, *binder, keyPrefix + "0");
}

//==============================================================================
void KwRackUnitPanelBase::showUnitMenu (juce::Component* target, const juce::MouseEvent& e)
{
    auto* context = findContext();
    if (context == nullptr || target == nullptr)
        return;

    auto& window = context->getWindowComponent();
    // The menu's sizes are shares of the window, so a window without a size would give a menu
    // without one.
    if (window.getWidth() <= 0 || window.getHeight() <= 0)
        return;

    const auto pointer = e.getScreenPosition();
    // A 1000 by 600 window gives a minimum width of 60 and items 19 high. The target component
    // also sets a target area in JUCE, so the one-pixel area at the pointer has to be set after it
    // to win.
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth (static_cast<int> (static_cast<float> (window.getWidth()) * 0.06f))
                             .withStandardItemHeight (static_cast<int> (static_cast<float> (window.getHeight()) * 0.033f))
                             .withMaximumNumColumns (16)
                             .withTargetComponent (target)
                             .withTargetScreenArea ({ pointer.x, juce::jmax (pointer.y - 1, 0), 1, 1 })
                             .withParentComponent (&window);

    // The menu answers later, when the panel may already have been deleted with its unit. The
    // callback therefore holds a safe pointer instead of this.
    juce::Component::SafePointer<KwRackUnitPanelBase> alive (this);
    createUnitMenu().showMenuAsync (options, [alive] (int result)
    {
        if (alive != nullptr)
            alive->handleUnitMenuResult (result);
    });
}

juce::PopupMenu KwRackUnitPanelBase::fillUnitMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&*popupMenuLook);

    if (presetsEnabled)
    {
        juce::PopupMenu presets;
        presets.setLookAndFeel (&*popupMenuLook);
        // The folder is scanned each time the menu is built. This also refills unitPresetFiles, on
        // which the preset ids of this menu depend.
        fillUnitPresetMenu (presets);
        menu.addSubMenu ("Preset", presets, true);
        menu.addSeparator();
        menu.addItem (saveMenuId, "Save");
        menu.addItem (saveAsMenuId, "Save as");
        menu.addSeparator();
        menu.addItem (openFolderMenuId, "Open Preset Folder");
        menu.addItem (setFolderMenuId, "Set Preset Folder");
    }

    menu.addSeparator();
    menu.addItem (initialiseMenuId, "Initialize");

    // A permanent unit gets no delete item, so the menu offers no way to remove it.
    if (! isPermanent)
    {
        menu.addSeparator();
        menu.addItem (deleteMenuId, "Delete This Module");
    }

    return menu;
}

juce::String KwRackUnitPanelBase::presetNameOf (const juce::File& file)
{
    const auto name = file.getFileName();
    const int dot = name.lastIndexOfChar ('.');
    // Cuts at the last dot only: "Bass.v2.mlfo" gives "Bass.v2". A name whose only dot comes
    // first, or that has none, stays whole.
    return dot > 0 ? name.substring (0, dot) : name;
}

void KwRackUnitPanelBase::fillUnitPresetMenu (juce::PopupMenu& menu)
{
    unitPresetFolder = getUnitPresetFolder();
    // Cleared before the folder is checked, so an unreadable folder leaves an empty list and no id
    // can lead to a file from an earlier menu.
    unitPresetFiles.clear();

    const auto root = fileFromPath (unitPresetFolder);
    if (! root.isDirectory())
        return;

    // Any letter case: on a case-sensitive system "Bass.MLFO" is still this kind's preset.
    const auto wildcard = "*" + unitPresetExtension;
    PresetFolderScan scan (presetScanLimits);
    scan.enter (root);
    const auto rootListing = scan.list (root, wildcard, true);

    struct Folder
    {
        juce::File folder;
        juce::Array<juce::File> presets;
    };
    std::vector<Folder> folders;

    // A std::function, because the lambda calls itself. Subfolders of the root have depth 1: with
    // a maxDepth of 2, A and A/B are listed but A/B/C is not. leave is called only for a folder
    // that enter accepted, so the two stay paired.
    std::function<void (const juce::Array<juce::File>&, int)> collect = [&] (const juce::Array<juce::File>& subfolders, int depth)
    {
        for (const auto& subfolder : subfolders)
        {
            if (depth > scan.limits.maxDepth || ! scan.enter (subfolder))
                continue;

            auto listing = scan.list (subfolder, wildcard, true);
            folders.push_back ({ subfolder, listing.presets });
            collect (listing.folders, depth + 1);
            scan.leave();
        }
    };
    collect (rootListing.folders, 1);

    // Every folder is a submenu of its own, side by side, in path order.
    std::sort (folders.begin(), folders.end(),
               [] (const Folder& a, const Folder& b) { return PresetFolderScan::comesBefore (a.folder, b.folder); });

    // The item's id is taken before its path is stored: with three paths in the list the next item
    // gets firstPresetMenuId + 3 and its path lands at index 3. The file limit counts the whole
    // list, so all submenus and the root share it.
    auto addItems = [this, &scan] (juce::PopupMenu& target, const juce::Array<juce::File>& files)
    {
        for (const auto& file : files)
        {
            if (unitPresetFiles.size() >= scan.limits.maxPresetFiles)
                return;

            const auto path = file.getFullPathName();
            target.addItem (firstPresetMenuId + unitPresetFiles.size(), presetNameOf (file), true,
                            path.equalsIgnoreCase (currentUnitPresetFile));
            unitPresetFiles.add (path);
        }
    };

    for (const auto& entry : folders)
    {
        juce::PopupMenu submenu;
        submenu.setLookAndFeel (&*popupMenuLook);
        addItems (submenu, entry.presets);
        menu.addSubMenu (entry.folder.getFileName(), submenu, true);
    }

    // Files lying directly in the root come last, below the submenus, and so get the highest ids.
    addItems (menu, rootListing.presets);
}

void KwRackUnitPanelBase::handleUnitMenuResult (int id)
{
    switch (id)
    {
        case saveMenuId:
            // Save offers to overwrite only when the current preset was found by the last scan.
            // With no current preset, or one outside the listed files, it asks for a name instead.
            if (unitPresetFiles.contains (currentUnitPresetFile))
                askOverwriteUnitPreset (&titleLabel);
            else
                saveUnitPreset (saveAsMenuId);
            return;
        case saveAsMenuId:     saveUnitPreset (saveAsMenuId); return;
        case openFolderMenuId: openUnitPresetFolder(); return;
        case setFolderMenuId:  chooseUnitPresetFolder(); return;
        case initialiseMenuId: resetToDefaults(); return;
        case deleteMenuId:     removeFromRack(); return;
        default:               break;
    }

    // Turns the id back into the list position used in fillUnitPresetMenu. Ids outside the list
    // are ignored.
    const int index = id - firstPresetMenuId;
    if (index >= 0 && index < unitPresetFiles.size())
    {
        loadUnitPresetByIndex (index);
        unitPresetLoaded();
    }
}

void KwRackUnitPanelBase::askOverwriteUnitPreset (juce::Component* anchor)
{
    askOverwritePreset (this, anchor, findContext());
}

void KwRackUnitPanelBase::askOverwritePreset (KwGuiBase* owner, juce::Component* anchor,
                                              KwEditorContext* context)
{
    auto window = std::make_unique<KwOverWritePresetWndw> (
        owner, "Overwrite existing file?", juce::Colour (0xff303030), juce::Colour (0xffdddddd), juce::Colour (0xff303030),
        juce::Colour (0xffdddddd), juce::Colour (0xffdddddd), juce::Colour (0xff303030));

    // Returning here also destroys the window, which is still owned by the unique_ptr. Past this
    // point the call-out box takes it over.
    if (context == nullptr || anchor == nullptr)
        return;

    auto& parent = context->getWindowComponent();
    window->setSize (static_cast<int> (static_cast<float> (parent.getWidth()) * 0.19f),
                     static_cast<int> (static_cast<float> (parent.getHeight()) * 0.16f));

    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window),
                                                        parent.getLocalArea (anchor, anchor->getLocalBounds()), &parent);
    box.setColour (0x1000af0, juce::Colour (0xff303030));
    box.setColour (0x1000af1, juce::Colour (0xffaaaaaa));
}

bool KwRackUnitPanelBase::writeUnitPresetFile (const juce::File& file, const juce::String& presetName)
{
    return writeUnitPresetElement (file, createUnitPreset (presetName));
}

bool KwRackUnitPanelBase::writeUnitPresetElement (const juce::File& file, const juce::XmlElement& element)
{
    // createUnitPreset returns an element without a tag name when the unit has no tree. Refusing
    // it here leaves the file on disk untouched.
    if (element.getTagName().isEmpty())
        return false;

    juce::MemoryOutputStream text;
    element.writeTo (text, juce::XmlElement::TextFormat());
    return AtomicFileWriter::write (file, text);
}

// Gives null for a missing file, a wrong extension, one that is too large or cannot be opened, and
// text that does not parse. Callers need only the one null check.
std::unique_ptr<juce::XmlElement> KwRackUnitPanelBase::readUnitPresetFile (const juce::File& file,
                                                                           const juce::String& extension)
{
    if (! file.existsAsFile() || ! file.getFileName().endsWithIgnoreCase (extension))
        return {};

    juce::FileInputStream input (file);
    if (! input.openedOk() || input.getTotalLength() > maxUnitPresetBytes)
        return {};

    // At most one byte past the limit, so a file that grows meanwhile is still refused.
    juce::MemoryBlock data;
    input.readIntoMemoryBlock (data, static_cast<ssize_t> (maxUnitPresetBytes + 1));
    if (static_cast<juce::int64> (data.getSize()) > maxUnitPresetBytes)
        return {};

    // The stream reads data in place without a copy, which works because data lives until the
    // function returns.
    return StateXmlReader::parse (juce::MemoryInputStream (data, false).readEntireStreamAsString());
}

juce::File KwRackUnitPanelBase::unitPresetFileFor (const juce::File& chosen, const juce::String& extension)
{
    // Only the name is made legal; an extension typed in any letter case stays as typed.
    auto name = chosen.getFileName();
    auto ending = extension;

    if (name.endsWithIgnoreCase (extension))
    {
        ending = name.getLastCharacters (extension.length());
        // With the extension ".mlfo", "Bass" becomes "Bass.mlfo", while "Bass?.MLFO" loses only
        // the question mark and becomes "Bass.MLFO".
        name = name.dropLastCharacters (extension.length());
    }

    name = juce::File::createLegalFileName (name).trim();

    // A name of nothing but the extension, or of dots only, leaves nothing to call the file, so
    // the empty File is returned.
    if (chosen == juce::File() || name.isEmpty() || name.containsOnly ("."))
        return {};

    return chosen.getParentDirectory().getChildFile (name + ending);
}

void KwRackUnitPanelBase::showUnitPresetNotSaved()
{
    if (auto* context = findContext())
        context->showPresetNotSaved();
}

void KwRackUnitPanelBase::showUnitPresetNotLoaded()
{
    if (auto* context = findContext())
        context->showPresetNotLoaded ("The file is not a readable preset of this unit.");
}

void KwRackUnitPanelBase::saveUnitPreset (int mode)
{
    // Read afresh from the editor, as another panel or an earlier choice may have changed it since
    // the last menu.
    unitPresetFolder = getUnitPresetFolder();
    auto* context = findContext();
    if (context == nullptr)
        return;

    // Save without a current preset falls through to the file chooser, the same way as "Save as".
    if (mode == saveMenuId && currentUnitPresetFile.isNotEmpty())
    {
        // Written over in one step, so a failed save leaves the previous preset whole.
        const auto file = fileFromPath (currentUnitPresetFile);

        // A preset that has disappeared and a folder that cannot be written to both end in the
        // permission message.
        if (! file.existsAsFile() || ! context->getDesktopServices().canWriteInto (file.getParentDirectory()))
            context->showFolderPermissionDenied();
        else if (! writeUnitPresetFile (file, presetNameOf (file)))
            showUnitPresetNotSaved();

        return;
    }

    // A new user's folder may not exist yet; it is made here, as for the plug-in presets.
    const auto folder = fileFromPath (unitPresetFolder);
    // createDirectory also succeeds for a folder that already exists, so this stops only when
    // there is no usable path or the folder cannot be made.
    if (folder == juce::File() || ! folder.createDirectory().wasOk() || ! folder.isDirectory())
    {
        showUnitPresetNotSaved();
        return;
    }

    // The callback may capture this because the panel is also the owner, and
    // choosePresetFileToSave drops the answer once its owner is gone.
    choosePresetFileToSave (*this, *context, folder, unitPresetExtension,
                            [this] (const juce::File& chosen) { unitPresetFileChosen (chosen); });
}

void KwRackUnitPanelBase::choosePresetFileToSave (juce::Component& owner, KwEditorContext& context,
                                                  const juce::File& folder, const juce::String& extension,
                                                  std::function<void (const juce::File&)> onChosen)
{
    juce::Component::SafePointer<juce::Component> alive (&owner);
    auto* parent = &context.getWindowComponent();
    context.getDesktopServices().chooseFileToSave ("save preset as...", folder, "*" + extension, parent,
                                                   [alive, onChosen = std::move (onChosen)] (const juce::File& chosen)
    {
        if (alive != nullptr)
            onChosen (chosen);
    });
}

// Returns the file actually written, or the empty File when nothing was saved. A cancelled choice
// ends without a message; a folder without write access, an unusable name and a failed write are
// each reported here, so callers must not report them again.
juce::File KwRackUnitPanelBase::savePresetAs (KwEditorContext* context, const juce::File& chosen,
                                              const juce::String& extension,
                                              const std::function<bool (const juce::File&)>& write)
{
    if (chosen == juce::File() || context == nullptr)
        return {};

    if (! context->getDesktopServices().canWriteInto (chosen.getParentDirectory()))
    {
        context->showFolderPermissionDenied();
        return {};
    }

    // The name is made legal only now, so the file written may differ from the one chosen.
    const auto file = unitPresetFileFor (chosen, extension);

    if (file == juce::File() || ! write (file))
    {
        context->showPresetNotSaved();
        return {};
    }

    return file;
}

void KwRackUnitPanelBase::unitPresetFileChosen (const juce::File& chosen)
{
    savePresetAs (findContext(), chosen, unitPresetExtension,
                  [this] (const juce::File& file) { return writeUnitPresetFile (file, presetNameOf (file)); });
}

bool KwRackUnitPanelBase::loadUnitPresetByIndex (int index)
{
    if (! juce::isPositiveAndBelow (index, unitPresetFiles.size()))
        return false;

    // Only a listed file of this kind, of sane size and nesting, whose root is a unit preset.
    const auto file = fileFromPath (unitPresetFiles[index]);
    const auto root = readUnitPresetFile (file, unitPresetExtension);

    const auto preset = root != nullptr && isUnitPresetRoot (*root) ? juce::ValueTree::fromXml (*root)
                                                                    : juce::ValueTree();
    if (! preset.isValid())
    {
        showUnitPresetNotLoaded();
        return false;
    }

    // Set only once the file has proved readable. After a failed load the previous preset stays
    // current, and Save still refers to it.
    currentUnitPresetFile = file.getFullPathName();
    applyUnitPreset (preset);
    return true;
}

//==============================================================================
juce::XmlElement KwRackUnitPanelBase::createUnitPreset (const juce::String& presetName)
{
    if (! unitTree.isValid())
        return juce::XmlElement (juce::String());

    juce::ValueTree preset ("Preset");

    // One attribute per key suffix; a later property with the same suffix wins.
    for (int i = 0; i < unitTree.getNumProperties(); ++i)
    {
        const auto name = unitTree.getPropertyName (i);
        // Keys are stored without the unit's prefix, so a preset fits any unit of the same kind:
        // with a prefix "p", "pa0" is saved as "a0". This relies on suffixes being exactly two
        // characters long.
        preset.setProperty (name.toString().getLastCharacters (2), unitTree.getProperty (name), nullptr);
    }

    auto xml = StateXmlWriter::fromTree (preset);
    // Added to the XML only, not to the unit's state. On loading it comes back as a property that
    // applyUnitPreset skips, unless the unit has a key of that name.
    xml->setAttribute ("presetname", presetName);
    return *xml;
}

void KwRackUnitPanelBase::applyUnitPreset (juce::ValueTree preset)
{
    for (int i = 0; i < preset.getNumProperties(); ++i)
    {
        const auto suffix = preset.getPropertyName (i).toString();
        const juce::Identifier key (keyPrefix + suffix);

        // Only keys the unit already has are written, so a preset cannot add properties. Keys the
        // preset lacks keep their present values.
        if (! unitTree.hasProperty (key) || commonKeys.contains (suffix))
            continue;

        auto value = preset.getProperty (preset.getPropertyName (i));
        // Values read from XML attributes arrive as strings, so those of number keys are passed
        // through the reader's decimal point handling before they are stored.
        if (value.isString() && isNumberKey (key.toString()))
            value = StateXmlReader::withDecimalPoint (value.toString());

        // Written without the undo manager, so undo does not take back a loaded preset.
        unitTree.setProperty (key, value, nullptr);
    }
}

juce::String KwRackUnitPanelBase::getUnitPresetFolder()
{
    if (auto* context = findContext())
        return context->getUnitPresetFolder();

    return {};
}

void KwRackUnitPanelBase::openUnitPresetFolder()
{
    const auto folder = fileFromPath (getUnitPresetFolder());
    auto* context = findContext();

    if (context != nullptr && folder.isDirectory())
        context->getDesktopServices().openFolder (folder);
}

void KwRackUnitPanelBase::chooseUnitPresetFolder()
{
    auto* context = findContext();
    if (context == nullptr)
        return;

    // The dialog opens one level up, so the present folder is itself among those that can be
    // picked.
    const auto start = fileFromPath (getUnitPresetFolder()).getParentDirectory();
    juce::Component::SafePointer<KwRackUnitPanelBase> alive (this);

    context->getDesktopServices().chooseFolder ("Select Preset Folder", start, [alive] (const juce::File& chosen)
    {
        // A cancelled choice keeps the folder; a panel gone by now changes nothing.
        if (alive == nullptr || chosen == juce::File())
            return;

        alive->unitPresetFolder = chosen.getFullPathName();

        // The editor's setting is what getUnitPresetFolder reads, so the choice has to go there to
        // last. The context is looked up again because the dialog answers later, when the panel
        // may no longer be inside an editor.
        if (auto* owner = alive->findContext())
            owner->setUnitPresetFolder (chosen.getFullPathName());
    });
}
