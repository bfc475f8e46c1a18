#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Which look is the process-wide default while editors are open. Each editor installs the
    shared look when it opens and releases it when it closes; components that make a look of
    their own the default while an editor is open do so through use. */
struct EditorDefaultLook
{
    /** An editor opens: look becomes the default; the first editor notes the default it found. */
    static void install (juce::LookAndFeel& look);

    /** An editor closes: when it was the last one, the default found by the first returns,
        whichever of our looks was made the default last. */
    static void release();

    /** While an editor is open, makes look the default; without an open editor nothing changes. */
    static void use (juce::LookAndFeel& look);
};
