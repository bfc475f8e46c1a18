#pragma once

namespace juce { class UndoManager; }

/** What the editor's controls need to bind to state-tree properties: the number of
    selectable modulation sources and the one undo manager every binding writes through.
    Owned by the processor for its whole life and handed to the editor. */
struct StateBinder
{
    int sourceCount = 64;
    juce::UndoManager* undoManager = nullptr;
};
