/*
 * Runs a strip of preset buttons for an editor that it reaches only through applyPreset,
 * createPreset and curveAction. The menu and the step buttons both re-read the folder into
 * presetFiles through fillPresetMenu and end in loadPresetByIndex, which makes a file current only
 * after applyPreset has accepted it. Saving starts from currentPresetPath: with a path the
 * overwrite question comes first and its answer returns through overwriteChoiceMade, without one a
 * new file is asked for. The preset folder and the notices come from the enclosing
 * KwEditorContext, so without one there is nothing to browse.
 */
#include "gui/modulation/parts/ShaperEditCtrlPanel.h"

#include "gui/rack/KwRackUnitPanelBase.h"
#include "gui/controls/KwDesktopServices.h"
#include "gui/controls/KwEditorContext.h"

namespace
{
// Settings and lists hold absolute paths; anything else names no file.
juce::File fileFromPath (const juce::String& path)
{
    // juce::File expects an absolute path, so an empty or relative one becomes the empty File,
    // which callers detect by comparing with juce::File() or by isDirectory() and existsAsFile()
    // failing.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

// The cast drops the fraction, so 8.8 gives 8; the layout relies on sizes being cut, not rounded
// up past the space there is.
int truncated (float value) noexcept
{
    return static_cast<int> (value);
}
} // namespace

ShaperEditCtrlPanel::ShaperEditCtrlPanel (const juce::String& presetExtension, int unit)
    : extension (presetExtension), unitIndex (unit)
{
    const std::pair<juce::TextButton*, const char*> captions[] {
        { &saveButton, "Save" }, { &previousButton, "<" }, { &presetButton, "" },
        { &nextButton, ">" },    { &randomButton, "Rnd" }, { &initButton, "Init" },
    };

    for (const auto& [button, caption] : captions)
    {
        addAndMakeVisible (button);
        button->setButtonText (caption);
        // The button keeps a plain pointer to the shared look, which the destructor has to take
        // away again.
        button->setLookAndFeel (&*buttonLook);
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff303030));
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffe0e0e0));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (0xffc0c0c0));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
    }

    saveButton.onClick = [this] { saveClicked(); };
    previousButton.onClick = [this] { stepPreset (false); };
    nextButton.onClick = [this] { stepPreset (true); };
    presetButton.onClick = [this] { showPresetMenu(); };
    randomButton.onClick = [this] { requestCurveAction (0); };
    initButton.onClick = [this] { requestCurveAction (1); };

    saveButton.setTooltip ("Save the editor preset");
    previousButton.setTooltip ("Previous preset");
    nextButton.setTooltip ("Next preset");
    randomButton.setTooltip ("Randomize");
    initButton.setTooltip ("Initialize");
}

ShaperEditCtrlPanel::~ShaperEditCtrlPanel()
{
    stopTimer (0);
    // buttonLook is declared after the buttons and so is released before them; a button still
    // pointing at it would be left with a look that may already be deleted.
    for (auto* button : { &saveButton, &previousButton, &presetButton, &nextButton, &randomButton, &initButton })
        button->setLookAndFeel (nullptr);
}

KwEditorContext* ShaperEditCtrlPanel::findContext() const
{
    // Searched afresh on each call, because the panel can be built before it has a parent; null
    // means that no ancestor is a KwEditorContext.
    return findParentComponentOfClass<KwEditorContext>();
}

void ShaperEditCtrlPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[7]);
}

void ShaperEditCtrlPanel::resized()
{
    // One pixel is kept free on every side. For a panel of 202 x 102, a is 200, e is 100, a row is
    // r = 11 high, and the Save button is inset by 20 on both sides, giving x 21 and width 160.
    const int a = juce::jmax (getWidth() - 2, 0);
    const int e = juce::jmax (getHeight() - 2, 0);
    const int r = juce::jmin (e, truncated (static_cast<float> (e) * 0.11f));
    const int inset = truncated (static_cast<float> (a) * 0.1f);

    saveButton.setBounds (1 + inset, 1, a - 2 * inset, r);

    // Row 2 sits 0.6 of a row below row 1; each row takes what height is left, at most r.
    int top = r + juce::jmin (truncated (static_cast<float> (r) * 0.6f), juce::jmax (e - r, 0)) + 1;
    // Continuing the example, top is 11 + 6 + 1 = 18 and the row is 11 high. When the panel is too
    // low the remaining height shrinks to 0 instead of going negative.
    int rowHeight = juce::jmin (juce::jmax (e + 1 - top, 0), r);
    // The arrow buttons are 0.8 of the row height wide, here 8. In a narrow panel the left one
    // takes its width first and the right one gets what is left.
    const int s = juce::jmin (truncated (static_cast<float> (rowHeight) * 0.8f), a);
    const int rightWidth = juce::jmin (a - s, s);

    previousButton.setBounds (1, top, s, rowHeight);
    nextButton.setBounds (a + 1 - rightWidth, top, rightWidth, rowHeight);
    // The name button fills the space between the arrows less one pixel on each side: x 10 and
    // width 200 - 8 - 8 - 2 = 182, with the right arrow starting at 193.
    presetButton.setBounds (s + 2, top, juce::jmax (a - s - rightWidth - 2, 0), rowHeight);

    // The third row follows after one pixel, if there is one left: 18 + 11 + 1 = 30.
    top += rowHeight + juce::jmin (1, juce::jmax (e + 1 - (top + rowHeight), 0));
    rowHeight = juce::jmin (juce::jmax (e + 1 - top, 0), r);
    // Each button takes 0.495 of the width, 99 of 200, so the second starts at 102 and the
    // remaining two pixels form the gap between them.
    const int leftWidth = juce::jmin (truncated (static_cast<float> (a) * 0.495f), a);
    const int rightWidth3 = juce::jmin (a - leftWidth, leftWidth);

    randomButton.setBounds (1, top, leftWidth, rowHeight);
    initButton.setBounds (a + 1 - rightWidth3, top, rightWidth3, rowHeight);
}

//==============================================================================
void ShaperEditCtrlPanel::refreshPresetFolder()
{
    // Without a context the folder becomes empty, and fillPresetMenu then yields an empty list, so
    // presets of an earlier folder cannot be picked.
    auto* context = findContext();
    presetFolder = context != nullptr ? context->getUnitPresetFolder() : juce::String();
}

void ShaperEditCtrlPanel::fillPresetMenu (juce::PopupMenu& menu, const juce::String& folder,
                                          const juce::String& currentPath)
{
    // Emptied before the folder check, so a missing folder leaves no old paths behind that an item
    // id or a step could still reach.
    presetFiles.clearQuick();

    const auto root = fileFromPath (folder);
    if (! root.isDirectory())
        return;

    // Any letter case: on a case-sensitive system "Lead.MSHPR" is still this editor's preset.
    PresetFolderScan scan (scanLimits);
    scan.enter (root);
    // Numbering starts at 1 because a popup menu reports 0 when it is dismissed without a choice.
    PresetFolderScan::MenuItems items { presetFiles, 1, currentPath };
    menu = scan.menuOf (root, 0, "*" + extension, true, items);
    // Set after the assignment above, which replaces the whole menu object, its look included.
    menu.setLookAndFeel (&*menuLook);
}

int ShaperEditCtrlPanel::findNeighbourPreset (bool forward, const juce::String& currentPath)
{
    // Only the list is wanted here. Building it through the menu code keeps the stepping order the
    // same as the order of the menu items.
    juce::PopupMenu scratch;
    fillPresetMenu (scratch, presetFolder, currentPath);
    return PresetFolderScan::neighbourPosition (presetFiles, currentPath, forward);
}

void ShaperEditCtrlPanel::stepPreset (bool forward)
{
    refreshPresetFolder();
    // Refusals take precedence over the current preset as the starting point. With files A, B, C,
    // current A and B refused, the next forward step starts from B and reaches C, while A stays
    // current.
    const int position = findNeighbourPreset (forward, refusedStepPath.isNotEmpty() ? refusedStepPath : currentPresetPath);

    if (position <= 0 || position > presetFiles.size())
        return;

    // A refused file does not become current, yet the next step goes on past it instead of
    // trying it again.
    const auto target = presetFiles[position - 1];
    // Any false result counts as a refusal. On success setCurrentPresetPath has already cleared
    // the path, and the empty string here keeps it so.
    refusedStepPath = loadPresetByIndex (position - 1) ? juce::String() : target;
}

bool ShaperEditCtrlPanel::loadPresetByIndex (int index)
{
    if (! juce::isPositiveAndBelow (index, presetFiles.size()))
        return false;

    // Gone since the list was read, or a folder: there is nothing to load and nothing to say.
    const auto file = fileFromPath (presetFiles[index]);
    if (! file.existsAsFile())
        return false;

    // Read and applied before the path is changed, so the name on the button always follows
    // content the editor has accepted.
    const auto root = KwRackUnitPanelBase::readUnitPresetFile (file, extension);

    // A file that is no preset of this editor changes nothing and does not become current, so
    // a later Save cannot write over it.
    if (root == nullptr || applyPreset == nullptr || ! applyPreset (*root))
    {
        if (auto* context = findContext())
            context->showPresetNotLoaded ("The file is not a readable preset of this unit.");
        return false;
    }

    setCurrentPresetPath (file.getFullPathName());
    return true;
}

void ShaperEditCtrlPanel::setCurrentPresetPath (const juce::String& path)
{
    currentPresetPath = path;
    // A new current preset ends the skipping: the next step starts from it and not from a file
    // refused earlier.
    refusedStepPath.clear();
    updatePresetButton();
}

void ShaperEditCtrlPanel::updatePresetButton()
{
    const auto file = fileFromPath (currentPresetPath);
    // The caption comes from the file name, not from the file's content; with no current preset
    // the button is blank.
    presetButton.setButtonText (file == juce::File() ? juce::String() : KwRackUnitPanelBase::presetNameOf (file));
}

void ShaperEditCtrlPanel::showPresetMenu()
{
    refreshPresetFolder();
    auto* context = findContext();
    if (context == nullptr)
        return;

    juce::PopupMenu menu;
    // Filled right before showing, so the item ids match the presetFiles that the callback will
    // index.
    fillPresetMenu (menu, presetFolder, currentPresetPath);

    // The item height follows the window: 900 pixels high gives 29 per item. Having the window
    // component as parent places the menu inside it and not in a desktop window of its own.
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth (presetButton.getWidth())
                             .withStandardItemHeight (static_cast<int> (static_cast<float> (context->getWindowComponent().getHeight()) * 0.033f))
                             .withMaximumNumColumns (8)
                             .withTargetComponent (&presetButton)
                             .withParentComponent (&context->getWindowComponent());

    // The menu is answered later, when the panel may already be deleted; the safe pointer then
    // reads as null and the answer is dropped.
    juce::Component::SafePointer<ShaperEditCtrlPanel> alive (this);
    menu.showMenuAsync (options, [alive] (int id)
    {
        if (alive != nullptr && id > 0)
            alive->loadPresetByIndex (id - 1);
    });
}

void ShaperEditCtrlPanel::requestCurveAction (int action)
{
    if ((action == 0 || action == 1) && curveAction != nullptr)
        curveAction (action);
}

//==============================================================================
void ShaperEditCtrlPanel::saveClicked()
{
    // Without a current preset there is no file to ask about, so the save dialog opens directly.
    if (currentPresetPath.isEmpty())
        saveAsNewPreset();
    else
        KwRackUnitPanelBase::askOverwritePreset (this, &saveButton, findContext());
}

void ShaperEditCtrlPanel::overwriteChoiceMade (int choice)
{
    // Posting lets the question's callback return before the file is written, and JUCE drops the
    // message if the panel is deleted in between. Choices other than 0 and 1 cancel.
    if (choice == 0)
        postCommandMessage (overwriteCommand);
    else if (choice == 1)
        saveAsNewPreset();
}

void ShaperEditCtrlPanel::handleCommandMessage (int commandId)
{
    // The path is tested again because the command arrives after the question was answered.
    if (commandId == overwriteCommand && currentPresetPath.isNotEmpty())
        overwriteCurrentPreset();
    else
        saveAsNewPreset();
}

bool ShaperEditCtrlPanel::writePreset (const juce::File& file)
{
    if (createPreset == nullptr)
        return false;

    // The preset is named after its target file, so writing over a file keeps the name shown for
    // it and saving under a new name renames the preset.
    const auto element = createPreset (KwRackUnitPanelBase::presetNameOf (file));
    return element != nullptr && KwRackUnitPanelBase::writeUnitPresetElement (file, *element);
}

void ShaperEditCtrlPanel::overwriteCurrentPreset()
{
    refreshPresetFolder();
    auto* context = findContext();
    const auto file = fileFromPath (currentPresetPath);
    if (context == nullptr || file == juce::File())
        return;

    // Permission is checked before the editor's content is collected, so a folder that cannot be
    // written gets its own notice and not the general one.
    if (! context->getDesktopServices().canWriteInto (file.getParentDirectory()))
        context->showFolderPermissionDenied();
    else if (! writePreset (file))
        context->showPresetNotSaved();
}

void ShaperEditCtrlPanel::saveAsNewPreset()
{
    refreshPresetFolder();
    auto* context = findContext();
    const auto folder = fileFromPath (presetFolder);
    // A dialog needs an existing folder to open in; without one the request ends here without a
    // notice.
    if (context == nullptr || ! folder.isDirectory())
        return;

    KwRackUnitPanelBase::choosePresetFileToSave (*this, *context, folder, extension,
                                                 [this] (const juce::File& chosen) { presetFileChosen (chosen); });
}

void ShaperEditCtrlPanel::presetFileChosen (const juce::File& chosen)
{
    // writePreset is handed over as a function, since savePresetAs settles the target file. The
    // current preset moves only when a file comes back; an empty File leaves the path and the
    // button as they were.
    const auto file = KwRackUnitPanelBase::savePresetAs (findContext(), chosen, extension,
                                                         [this] (const juce::File& target) { return writePreset (target); });
    if (file != juce::File())
        setCurrentPresetPath (file.getFullPathName());
}
