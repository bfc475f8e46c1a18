#pragma once

#include <juce_core/juce_core.h>

/** A new, empty folder under the system's temporary folder, deleted with everything in it
    when the object goes. Each test process gets its own, so tests may run side by side. */
struct TempFolder
{
    explicit TempFolder (const juce::String& purpose)
        : root (juce::File::createTempFile (purpose))
    {
        root.createDirectory();
    }

    ~TempFolder() { root.deleteRecursively(); }

    const juce::File root;

    JUCE_DECLARE_NON_COPYABLE (TempFolder)
};
