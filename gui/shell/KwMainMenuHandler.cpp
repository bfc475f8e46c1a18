/*
 * Builds the main menu and the preset browser, shows them asynchronously and hands the chosen id
 * to menuItemChosen. A browser id is a position in presetFiles plus one, so building the browser
 * and refilling that list are one step, done in buildBrowser. Showing the browser, looking up an
 * id and stepping to a neighbour share the list, and the latest build decides which file an id
 * means.
 */
#include "gui/shell/KwMainMenuHandler.h"

namespace
{
const char* const webAddresses[] = {
    "https://kw-plugins.example/",
    "https://kw-plugins.example/kw-corvel-free/manual",
    "https://kw-plugins.example/contact",
};
} // namespace

KwMainMenuHandler::KwMainMenuHandler()
{
    presetFiles.ensureStorageAllocated (1000);

    for (int i = 0; i < 3; ++i)
        webLinks[i].setURL (juce::URL (webAddresses[i]));
}

KwMainMenuHandler::~KwMainMenuHandler() = default;

// juce::File expects an absolute path, so relative or empty text is turned into the empty File
// before it reaches that constructor.
juce::File KwMainMenuHandler::folderFromSetting (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

juce::PopupMenu KwMainMenuHandler::createMainMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (initialiseMenuId, "Initialize All Param Values");
    menu.addSeparator();
    menu.addItem (choosePresetFolderMenuId, "Set Preset Folder Location");
    menu.addItem (openPresetFolderMenuId, "Open Preset Folder");
    menu.addSeparator();

    juce::PopupMenu sizes;
    // The percentage follows from the id's distance to the first: the first id gives 50 + 10 * 0 =
    // 50%, the last, 15 ids on, 50 + 10 * 15 = 200%.
    for (int id = firstResizeMenuId; id <= lastResizeMenuId; ++id)
        sizes.addItem (id, juce::String (50 + 10 * (id - firstResizeMenuId)) + "%");

    menu.addSubMenu ("Resize", sizes);
    menu.addSeparator();
    menu.addItem (resetWindowSizeMenuId, "Reset Window Size");
    menu.addSeparator();
    menu.addItem (visitMakerMenuId, "Visit KW-Plugins");
    menu.addItem (manualMenuId, "Go to Manual Page");
    menu.addItem (bugReportMenuId, "Bug Report");
    menu.addSeparator();
    menu.addItem (aboutMenuId, "About");

    menu.setLookAndFeel (&*menuLook);
    return menu;
}

void KwMainMenuHandler::showMainMenu (juce::Rectangle<int> editorBounds, juce::Component* button,
                                      juce::Component* editor)
{
    if (button != nullptr && editor != nullptr)
        showAsync (createMainMenu(), editorBounds, 0.23f, 16, *button, *editor);
}

void KwMainMenuHandler::showPresetMenu (juce::Rectangle<int> editorBounds, juce::Component* button,
                                        const juce::String& folder, const juce::String& currentPresetPath,
                                        juce::Component* editor)
{
    if (button != nullptr && editor != nullptr && folder.isNotEmpty())
        showAsync (buildPresetMenu (folder, currentPresetPath), editorBounds, 0.17f, 8, *button, *editor);
}

void KwMainMenuHandler::showAsync (juce::PopupMenu menu, juce::Rectangle<int> editorBounds, float widthFactor,
                                   int maxColumns, juce::Component& button, juce::Component& editor)
{
    // Both menus open at the pressed button's top-left corner, sized from the editor's window.
    const auto corner = button.getScreenPosition();
    // For an editor 1000 wide and 600 high, a width factor of 0.23 gives a minimum width of 230
    // and items 21 high. The target is a single pixel just above the button's corner, held at y =
    // 0 or below the screen's top.
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth (static_cast<int> (static_cast<float> (editorBounds.getWidth()) * widthFactor))
                             .withStandardItemHeight (static_cast<int> (static_cast<float> (editorBounds.getHeight()) * 0.035f))
                             .withMaximumNumColumns (maxColumns)
                             .withTargetComponent (&button)
                             .withTargetScreenArea ({ corner.x, juce::jmax (corner.y - 1, 0), 1, 1 })
                             .withParentComponent (&editor);

    // The result comes later: by then the editor, and this handler with it, may be gone.
    juce::Component::SafePointer<juce::Component> alive (&editor);

    menu.showMenuAsync (options, [this, alive] (int result)
    {
        // The handler is captured as a plain pointer, so the editor's pointer has to be tested
        // before any member is used. A result of 0 means the menu was dismissed without a choice.
        if (alive != nullptr && result > 0)
            menuItemChosen (result);
    });
}

juce::PopupMenu KwMainMenuHandler::buildPresetMenu (const juce::String& folder, const juce::String& currentPresetPath)
{
    return buildBrowser (folder, currentPresetPath, false);
}

juce::PopupMenu KwMainMenuHandler::buildBrowser (const juce::String& folder, const juce::String& currentPresetPath,
                                                 bool withRootFiles)
{
    // Emptied before the folder is checked, so a missing folder gives an empty menu and no ids
    // left from an earlier build. clearQuick keeps the storage reserved in the constructor.
    presetFiles.clearQuick();

    juce::PopupMenu menu;
    const auto root = folderFromSetting (folder);

    if (root.isDirectory())
    {
        PresetFolderScan scan (scanLimits);
        scan.enter (root);

        // Preset names match as the system compares file names.
        PresetFolderScan::MenuItems items { presetFiles, 1, currentPresetPath };
        menu = scan.menuOf (root, 0, presetWildcard, ! juce::File::areFileNamesCaseSensitive(), items, withRootFiles);
    }

    menu.setLookAndFeel (&*menuLook);
    return menu;
}

juce::File KwMainMenuHandler::findPresetFile (int id, const juce::String& currentPresetPath, const juce::String& folder)
{
    // Ids start at 1 and the list at 0, so id 5 reads presetFiles[4]. An id outside the list, or
    // one whose path is now a directory, gives the empty File.
    auto fileOf = [this] (int browserId)
    {
        if (browserId >= 1 && browserId <= presetFiles.size())
        {
            const auto file = folderFromSetting (presetFiles[browserId - 1]);
            if (file != juce::File() && ! file.isDirectory())
                return file;
        }

        return juce::File();
    };

    if (const auto file = fileOf (id); file != juce::File())
        return file;

    // With a filled list, a failed lookup is final, because a rebuild could give the same id to
    // another file. Only an empty list is built on demand, with withRootFiles set, unlike the
    // browser that is shown.
    if (! presetFiles.isEmpty())
        return {};

    buildBrowser (folder, currentPresetPath, true);
    return fileOf (id);
}

int KwMainMenuHandler::nextPresetId (bool forward, const juce::String& currentPresetPath, const juce::String& folder)
{
    // The menu itself is dropped; only the refilled presetFiles matters. The returned id belongs
    // to this fresh list, so it has to be looked up before the next build.
    buildPresetMenu (folder, currentPresetPath);
    return PresetFolderScan::neighbourPosition (presetFiles, currentPresetPath, forward);
}
