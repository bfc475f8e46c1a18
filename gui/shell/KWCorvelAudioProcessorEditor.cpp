#include "gui/shell/KWCorvelAudioProcessorEditor.h"

#include "core/AtomicFileWriter.h"
#include "core/KWCorvelAudioProcessor.h"
#include "gui/controls/EditorDefaultLook.h"
#include "base/StateXmlReader.h"
#include "gui/shell/KwNativeDesktopServices.h"

namespace
{
// A position is published as a number; "none" as the text "-1", which reads as -1 too.
juce::var publishedPosition (const juce::StringArray& names, const juce::String& name, bool entered)
{
    const int position = entered ? names.indexOf (name) : -1;
    return position >= 0 ? juce::var (position) : juce::var ("-1");
}

// Whether a host's answer only rounded the size asked for. The editor keeps its aspect through
// the side of the answer that leaves less room and follows with the other, so of an answer
// within the rounding on both sides, one side of the size taken stays within it.
bool roundsTo (juce::Rectangle<int> taken, juce::Rectangle<int> asked, int pixels)
{
    return std::abs (taken.getWidth() - asked.getWidth()) <= pixels || std::abs (taken.getHeight() - asked.getHeight()) <= pixels;
}
} // namespace

KWCorvelAudioProcessorEditor::KWCorvelAudioProcessorEditor (
    KWCorvelAudioProcessor& owner, FilterEngineData* filterData, ModDataHandler* modData, FxDataHandler*,
    GateCtrlSeqData* gateData, ScopeSampleFifo* scopeSamples, juce::Value modDataChangedValue,
    juce::Value highlightedSourceValue, juce::Value rackUnitListChangedValue, juce::Value highlightedLaneValue,
    juce::Value canUndo, juce::Value canRedo, juce::ValueTree mainTree)
    : juce::AudioProcessorEditor (owner),
      binder { 64, &owner.undoManager },
      processor (&owner),
      scopeFifo (scopeSamples),
      desktop (std::make_unique<KwNativeDesktopServices>())
{
    addAndMakeVisible (background);

    modDataChanged.referTo (modDataChangedValue);
    highlightedSource.referTo (highlightedSourceValue);
    rackUnitListChanged.referTo (rackUnitListChangedValue);
    highlightedLane.referTo (highlightedLaneValue);

    EditorDefaultLook::install (*sharedLook);
    sharedLook->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xffffffff));
    sharedLook->setColour (juce::PopupMenu::textColourId, juce::Colour (0xffc5c5c5));
    sharedLook->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff101010));
    sharedLook->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffa5a5a5));

    for (int lane = 1; lane <= ModSourceNameTable::numLanes; ++lane)
        laneDragNames.add ("tsq" + juce::String (lane));

    mainPanel = std::make_unique<Plugin_MainPanel> (owner.state, owner.filtermain, owner.modmain, owner.fxmain,
                                                    owner.trigseq, mainTree, filterData, modData, gateData,
                                                    canUndo, canRedo, &binder);
    mainPanel->tooltipStrip.attachCtrlSeq (owner.trigseq, gateData, &binder);
    addAndMakeVisible (*mainPanel);
    addMouseListener (this, true);

    // The editor has no window yet: the display it opens on is the one under it at the desktop's
    // origin, where it stands until a host places it. The size it fits itself to is not stored.
    userSize = openingSize (owner.windowScale, std::nullopt);
    constrainer.onCornerDrag = [this] (bool dragging) { cornerDragging = dragging; };
    setConstrainer (&constrainer);
    constrainer.followDisplay();
    takeOwnSize (constrainer.nearestTo (userSize));

    // FL Studio cannot resize plug-in windows reliably; the corner resizer works everywhere.
    setResizable (! juce::PluginHostType().isFruityLoops(), true);

    background.toBack();
}

KWCorvelAudioProcessorEditor::~KWCorvelAudioProcessorEditor()
{
    stopTimer (refreshTimerId);

    // At the user's size, that size is stored as it closes (a file whose three numbers told
    // different sizes gets one again); a size the display or the host's scale or rounding made
    // is not the user's.
    auto& settings = *processor;
    if (getLocalBounds() == userSize)
    {
        settings.setWindowSize (getWidth(), getHeight());

        const int width = getWidth() < 2 ? 1 : getWidth();
        const int base = baseWidth < 2 ? 1 : baseWidth;
        settings.setWindowScaleFactor (static_cast<float> (width) / static_cast<float> (base));
    }
    settings.saveSettings();

    desktop.reset();
    messageWindow.reset();
    mainPanel.reset();

    removeMouseListener (this);
    EditorDefaultLook::release();
}

void KWCorvelAudioProcessorEditor::resized()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    const float scale = static_cast<float> (juce::jmax (getWidth(), 50)) / static_cast<float> (baseWidth);
    const auto size = getLocalBounds();

    // The user's sizes are stored at once, also during a drag, so the next editor opens at
    // this size: width, height and scale together. A size of the editor's own making is not,
    // nor a host's answer that only rounds the size asked for; any other size from a host is
    // its window frame in the user's hand.
    if (sizingItself && ! cornerDragging)
        askedSize = size;
    else if (cornerDragging || ! roundsTo (size, askedSize, hostRoundingPixels))
    {
        userSize = askedSize = size;
        processor->setWindowSizeAndScale (getWidth(), getHeight(), scale);
    }

    constrainer.followDisplay();

    const auto transform = juce::AffineTransform::scale (scale);
    background.setBounds (0, 0, baseWidth, baseHeight);
    background.setTransform (transform);

    if (mainPanel != nullptr)
    {
        mainPanel->setBounds (0, 0, baseWidth, baseHeight);
        mainPanel->setTransform (transform);
    }
}

void KWCorvelAudioProcessorEditor::timerCallback (int timerId)
{
    if (timerId != refreshTimerId)
        return;

    stopTimer (refreshTimerId);

    if (mainPanel != nullptr)
        refreshModRack();
}

void KWCorvelAudioProcessorEditor::handleCommandMessage (int commandId)
{
    // The processor posts 1000 after every state or preset load; other ids carry nothing for us.
    if (commandId == 1000 && mainPanel != nullptr)
        rebuildModRack();
}

void KWCorvelAudioProcessorEditor::rebuildModRack()
{
    mainPanel->rebuildModRack();
}

void KWCorvelAudioProcessorEditor::refreshModRack()
{
    mainPanel->refreshModRack();
}

void KWCorvelAudioProcessorEditor::mouseDown (const juce::MouseEvent&)
{
    // The rack's chain string may still be on its way: it belongs to the edit before this press.
    if (mainPanel != nullptr)
        mainPanel->modRack.content.flushPendingWrite();

    binder.undoManager->beginNewTransaction();
}

bool KWCorvelAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray&)
{
    return true;
}

void KWCorvelAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty())
        return;

    // Only the first file counts; anything but a preset is ignored without a word.
    const juce::File file (files[0]);
    if (file.getFileExtension() != presetExtension)
        return;

    if (! loadPresetFile (file))
        showPresetNotLoaded();
}

bool KWCorvelAudioProcessorEditor::loadPresetFile (const juce::File& file)
{
    juce::FileInputStream input (file);
    if (! input.openedOk() || input.getTotalLength() > maxPresetFileBytes)
        return false;

    // Read at most one byte past the limit, so a file that grows meanwhile is still refused.
    juce::MemoryBlock data;
    input.readIntoMemoryBlock (data, static_cast<ssize_t> (maxPresetFileBytes + 1));
    if (static_cast<juce::int64> (data.getSize()) > maxPresetFileBytes)
        return false;

    // The same reader as the host chunk: nesting and size limits before anything is parsed.
    const auto element = StateXmlReader::parse (data.toString());
    if (element == nullptr || ! element->hasTagName (KwParamBase::stateTypeName))
        return false;

    processor->applyStateXml (element.get(), file.getFileNameWithoutExtension());

    // Only an accepted file becomes the current preset, so a later Save never writes over a
    // file that was not ours.
    processor->setPresetPath (file.getFullPathName());
    processor->setCurrentPresetPath (file.getParentDirectory().getFullPathName());
    return true;
}

void KWCorvelAudioProcessorEditor::loadPresetByMenuId (int id)
{
    const auto file = findPresetFile (id, processor->getPresetPath(), processor->presetLocation.toString());

    // A file deleted since the browser was built loads nothing; one that cannot be read says so.
    if (file.existsAsFile() && ! loadPresetFile (file))
        showPresetNotLoaded();
}

void KWCorvelAudioProcessorEditor::stepPreset (bool forward)
{
    const auto current = processor->getPresetPath();
    const auto folder = processor->presetLocation.toString();

    const int id = nextPresetId (forward, current, folder);
    if (id >= 1 && id <= presetFiles.size())
        menuItemChosen (id);
}

void KWCorvelAudioProcessorEditor::presetSaveChoice (int choice)
{
    if (choice == 0 || choice == 1)
        savePreset (choice == 1);
}

void KWCorvelAudioProcessorEditor::savePreset (bool saveAs)
{
    const auto path = processor->getPresetPath();

    if (saveAs || path.isEmpty())
    {
        auto start = processor->getCurrentPresetPath();
        if (start.isEmpty())
            start = processor->presetLocation.toString();

        juce::Component::SafePointer<KWCorvelAudioProcessorEditor> alive (this);
        desktop->chooseFileToSave ("Save preset as...", folderFromSetting (start), "*", this,
                                   [alive] (const juce::File& chosen)
                                   {
                                       if (alive != nullptr)
                                           alive->presetFileChosen (chosen);
                                   });
        return;
    }

    const auto file = folderFromSetting (path).withFileExtension (saveExtension);

    if (file == juce::File() || file.isDirectory() || ! file.getParentDirectory().isDirectory()
        || ! desktop->canWriteInto (file.getParentDirectory()))
    {
        showPresetFolderNotFound();
        return;
    }

    if (! writePreset (file, file.getFileNameWithoutExtension()))
        showPresetNotSaved();
}

void KWCorvelAudioProcessorEditor::presetFileChosen (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;

    // The folder is taken as the dialog gave it; only the name is made legal, and only a
    // trailing preset extension, in any case, is replaced by ours.
    const auto folder = chosen.getParentDirectory();

    if (! desktop->canWriteInto (folder))
    {
        showFolderPermissionDenied();
        return;
    }

    auto name = chosen.getFileName();
    if (name.endsWithIgnoreCase (saveExtension))
        name = name.dropLastCharacters (saveExtension.length());

    name = juce::File::createLegalFileName (name).trim();

    if (name.isEmpty() || name.containsOnly ("."))
    {
        showPresetNotSaved();
        return;
    }

    if (! writePreset (folder.getChildFile (name + saveExtension), name))
        showPresetNotSaved();
}

bool KWCorvelAudioProcessorEditor::writePreset (const juce::File& file, const juce::String& name)
{
    auto element = processor->createPresetText ({});

    // The name travels inside the file; the running state takes it only once the file is written.
    if (auto* filterTree = element.getChildByName ("filtermain"))
        filterTree->setAttribute ("presetname", name);

    juce::MemoryOutputStream text;
    element.writeTo (text, juce::XmlElement::TextFormat());

    if (! AtomicFileWriter::write (file, text))
        return false;

    processor->setPresetPath (file.getFullPathName());
    processor->setCurrentPresetPath (file.getParentDirectory().getFullPathName());
    processor->setPresetName (name);
    return true;
}

void KWCorvelAudioProcessorEditor::choosePresetFolder()
{
    const auto start = folderFromSetting (processor->presetLocation.toString()).getParentDirectory();

    auto* owner = processor;
    desktop->chooseFolder ("Select Preset Folder of KW-Corvel free", start, [owner] (const juce::File& folder)
    {
        if (folder != juce::File())
            owner->setPresetLocation (folder.getFullPathName());
    });
}

void KWCorvelAudioProcessorEditor::openPresetFolder()
{
    const auto folder = folderFromSetting (processor->presetLocation.toString());

    if (! folder.isDirectory() || ! desktop->openFolder (folder))
        showPresetFolderNotFound();
}

void KWCorvelAudioProcessorEditor::setDesktopServices (std::unique_ptr<KwDesktopServices> services)
{
    jassert (services != nullptr);
    if (services != nullptr)
        desktop = std::move (services);
}

void KWCorvelAudioProcessorEditor::menuItemChosen (int id)
{
    if (id >= firstResizeMenuId && id <= lastResizeMenuId)
    {
        const float scale = static_cast<float> (id - firstResizeMenuId) * 0.1f + 0.5f;
        takeUsersSize ({ static_cast<int> (static_cast<float> (baseWidth) * scale),
                         static_cast<int> (static_cast<float> (baseHeight) * scale) },
                       scale);
        return;
    }

    switch (id)
    {
        case saveMenuId: savePreset (false); break;
        case saveAsMenuId: savePreset (true); break;

        case initialiseMenuId:
            if (mainPanel != nullptr)
                mainPanel->resetToDefaults();
            processor->setPresetName ("Preset");
            break;

        case choosePresetFolderMenuId: choosePresetFolder(); break;
        case openPresetFolderMenuId: openPresetFolder(); break;

        case visitMakerMenuId:
        case manualMenuId:
        case bugReportMenuId:
            desktop->openWebPage (webLinks[id - visitMakerMenuId].getURL());
            break;

        case aboutMenuId:
            showMessageWindow (std::make_unique<KwMessageWindow> (
                "KW-Corvel free " JucePlugin_VersionString " by KW-Plugins\n "
                "\nVST is a registered trademark of Steinberg Media Technologies GmbH"
                "\nAudio Units is a trademark of Apple Inc.",
                juce::String(), 0.15f, juce::Colour (0xff505050), juce::Colour (0xffdddddd),
                juce::Colour (0xff000000), juce::Colour (0xff000000), juce::Colour (0xff000000),
                juce::Colour (0xff000000)));
            break;

        case resetWindowSizeMenuId: resetWindowSize(); break;

        default:
            if (id >= 0)
                loadPresetByMenuId (id);
            break;
    }
}

void KWCorvelAudioProcessorEditor::showMainMenuFor (juce::Component& button)
{
    showMainMenu (getBounds(), &button, this);
}

void KWCorvelAudioProcessorEditor::showPresetBrowserFor (juce::Component& button)
{
    showPresetMenu (getBounds(), &button, processor->presetLocation.toString(), processor->getPresetPath(), this);
}

void KWCorvelAudioProcessorEditor::undoRedo (bool redo)
{
    // An edit whose chain string is still on its way is undone whole, never in halves.
    if (mainPanel != nullptr)
        mainPanel->modRack.content.flushPendingWrite();

    if (redo)
        processor->redo();
    else
        processor->undo();

    startTimer (refreshTimerId, 20);
}

void KWCorvelAudioProcessorEditor::resetWindowSize()
{
    takeUsersSize ({ baseWidth, baseHeight }, 1.0f);
}

void KWCorvelAudioProcessorEditor::takeOwnSize (juce::Rectangle<int> size)
{
    const juce::ScopedValueSetter<bool> own (sizingItself, true);
    setSize (size.getWidth(), size.getHeight());
}

void KWCorvelAudioProcessorEditor::takeUsersSize (juce::Rectangle<int> size, float scale)
{
    userSize = size;
    processor->setWindowSizeAndScale (size.getWidth(), size.getHeight(), scale);

    // As large as the display allows; a size below the smallest is asked for as it is.
    constrainer.followDisplay();
    const auto shown = constrainer.nearestTo (size);
    takeOwnSize (shown.getWidth() < size.getWidth() ? shown : size);
}

void KWCorvelAudioProcessorEditor::setScaleFactor (float newScale)
{
    juce::AudioProcessorEditor::setScaleFactor (newScale);

    constrainer.followDisplay();
    takeOwnSize (constrainer.nearestTo (userSize));
}

void KWCorvelAudioProcessorEditor::parentHierarchyChanged()
{
    // Placed in a host's window: the limits follow the display that window is on.
    constrainer.followDisplay();
}

juce::Rectangle<int> KWCorvelAudioProcessorEditor::openingSize (float storedScale, std::optional<juce::Rectangle<int>> userArea)
{
    const float scale = juce::jmax (storedScale, PluginSettingState::minScale);
    int width = static_cast<int> (static_cast<float> (baseWidth) * scale);
    int height = static_cast<int> (static_cast<float> (baseHeight) * scale);

    if (userArea.has_value() && (width > userArea->getWidth() || height > userArea->getHeight()))
        return EditorSizeConstrainer::largestWithin (userArea, sizeLimits);

    return { juce::jlimit (minWidth, maxWidth, width), juce::jlimit (minHeight, maxHeight, height) };
}

void KWCorvelAudioProcessorEditor::showMessageWindow (std::unique_ptr<KwMessageWindow> window)
{
    jassert (window != nullptr);
    messageWindow = std::move (window);

    // Over everything, in window pixels rather than inside the scaled main panel; the bounds
    // are set once, so a later resize leaves the notice as it is.
    addAndMakeVisible (*messageWindow);
    messageWindow->toFront (false);
    messageWindow->setBounds (0, 0, getWidth(), getHeight());
}

void KWCorvelAudioProcessorEditor::showFolderPermissionDenied()
{
    showMessageWindow (std::make_unique<KwMessageWindow> (
        "Folder permission denied.", "Please check the folder permissions.", 0.21f, juce::Colour (0xff505050),
        juce::Colour (0xffdddddd), juce::Colour (0xff000000), juce::Colour (0xff000000), juce::Colour (0xff000000),
        juce::Colour (0xff000000)));
}

void KWCorvelAudioProcessorEditor::showPresetFolderNotFound()
{
    showMessageWindow (std::make_unique<KwMessageWindow> (
        "Preset folder not found", juce::String(), 0.21f, juce::Colour (0xff505050), juce::Colour (0xffdddddd),
        juce::Colour (0xff000000), juce::Colour (0xff000000), juce::Colour (0xff000000), juce::Colour (0xff000000)));
}

void KWCorvelAudioProcessorEditor::showPresetNotLoaded (const juce::String& detail)
{
    showMessageWindow (std::make_unique<KwMessageWindow> (
        "Preset could not be loaded", detail, 0.21f,
        juce::Colour (0xff505050), juce::Colour (0xffdddddd), juce::Colour (0xff000000), juce::Colour (0xff000000),
        juce::Colour (0xff000000), juce::Colour (0xff000000)));
}

void KWCorvelAudioProcessorEditor::showPresetNotSaved()
{
    showMessageWindow (std::make_unique<KwMessageWindow> (
        "Preset could not be saved", "The previous file, if any, is unchanged.", 0.21f, juce::Colour (0xff505050),
        juce::Colour (0xffdddddd), juce::Colour (0xff000000), juce::Colour (0xff000000), juce::Colour (0xff000000),
        juce::Colour (0xff000000)));
}

void KWCorvelAudioProcessorEditor::closePopupWindow()
{
    if (messageWindow == nullptr)
        return;

    removeChildComponent (messageWindow.get());
    messageWindow->setVisible (false);
    messageWindow->setEnabled (false);
    messageWindow->toBack();
    messageWindow.reset();
}

void KWCorvelAudioProcessorEditor::setHoveredModSource (const juce::String& sourceName, bool entered)
{
    highlightedSource = publishedPosition (sourceNames->sourceNames, sourceName, entered);
}

void KWCorvelAudioProcessorEditor::setHoveredLane (const juce::String& laneName, bool entered)
{
    highlightedLane = publishedPosition (laneDragNames, laneName, entered);
}

bool KWCorvelAudioProcessorEditor::isSourceBipolar (int channel) const
{
    jassert (channel >= 0);
    const auto& model = processor->modData;
    const auto flag = [] (const auto& records, int index) { return records[static_cast<size_t> (index)].bipolar.load(); };

    switch (ModSourceNameTable::kindOfSource (channel + 1))
    {
        case ModSourceNameTable::lfo:     return flag (model.lfoUnits, channel);
        case ModSourceNameTable::random:  return flag (model.rndUnits, channel - 8);
        case ModSourceNameTable::stepSeq: return flag (model.stepSeqUnits, channel - 24);
        case ModSourceNameTable::shaper:  return flag (model.shaperUnits, channel - 28);
        case ModSourceNameTable::macro:   return flag (model.macroControls, channel - 40);
        case ModSourceNameTable::xy:
        case ModSourceNameTable::twodLfo:
        case ModSourceNameTable::math:    return true;
        case ModSourceNameTable::envFollower:
        case ModSourceNameTable::gateSeq:
        case ModSourceNameTable::none:
        default:                          return false;
    }
}

juce::PopupMenu KWCorvelAudioProcessorEditor::createModSourceMenu() const
{
    // Built from the same unit list that clears slots whose unit left the rack, so the menu never
    // offers an output that would be cleared again at once.
    return ::createModSourceMenu (*sourceNames, [this] (int channel) { return processor->hasUnitForSource (channel); });
}

bool KWCorvelAudioProcessorEditor::hasUnitForSource (int channel) const
{
    return processor->hasUnitForSource (channel);
}

juce::AudioProcessorValueTreeState& KWCorvelAudioProcessorEditor::getHostParameters() noexcept
{
    return processor->state;
}

void KWCorvelAudioProcessorEditor::copyTrigPattern (int sourcePattern, int destinationPattern)
{
    processor->copyTrigPattern (sourcePattern, destinationPattern);
}

void KWCorvelAudioProcessorEditor::writeFilterPresetTree (juce::ValueTree preset)
{
    processor->writeFilterPresetTree (preset);
}

void KWCorvelAudioProcessorEditor::loadFilterPreset (juce::ValueTree preset)
{
    if (mainPanel != nullptr)
        mainPanel->filterSection.loadFromState (preset);
}

juce::String KWCorvelAudioProcessorEditor::getUnitPresetFolder() const
{
    return processor->modPresetLocation;
}

void KWCorvelAudioProcessorEditor::setUnitPresetFolder (const juce::String& folder)
{
    processor->modPresetLocation = folder;
    processor->saveSettings();
}
