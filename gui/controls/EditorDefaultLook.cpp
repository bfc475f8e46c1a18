#include "gui/controls/EditorDefaultLook.h"

namespace
{
// The editor makes the shared look the process-wide default. A host may open several editors
// and close them in any order, so the default that was there before the first one is put back
// when the last one closes; a default left pointing at a deleted look would break the host.
int editorsUsingSharedLook = 0;
juce::WeakReference<juce::LookAndFeel> lookBeforeEditors;
juce::WeakReference<juce::LookAndFeel> lookWeInstalled;

void switchDefaultLook (juce::LookAndFeel& look)
{
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &look)
        return;

    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    lookWeInstalled = &look;

    // Faces resolved through the previous default must not stay cached under our font names.
    juce::Typeface::clearTypefaceCache();
}
} // namespace

void EditorDefaultLook::install (juce::LookAndFeel& look)
{
    auto& current = juce::LookAndFeel::getDefaultLookAndFeel();

    // Only the first editor notes the host's default; later ones find one of ours.
    if (editorsUsingSharedLook == 0 && &current != &look)
        lookBeforeEditors = &current;

    switchDefaultLook (look);
    ++editorsUsingSharedLook;
}

void EditorDefaultLook::release()
{
    if (--editorsUsingSharedLook > 0)
        return;

    // The default is still ours when it is the look we installed last, or when that look is
    // gone (the framework then falls back to a look of its own): the earlier default returns.
    auto& current = juce::LookAndFeel::getDefaultLookAndFeel();
    if (lookWeInstalled == nullptr || &current == lookWeInstalled.get())
    {
        juce::LookAndFeel::setDefaultLookAndFeel (lookBeforeEditors.get());
        juce::Typeface::clearTypefaceCache();
    }

    lookBeforeEditors = nullptr;
    lookWeInstalled = nullptr;
}

void EditorDefaultLook::use (juce::LookAndFeel& look)
{
    if (editorsUsingSharedLook > 0)
        switchDefaultLook (look);
}
