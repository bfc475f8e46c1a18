#pragma once

#include "core/KWCorvelAudioProcessor.h"
#include "gui/controls/StateBinder.h"

/** A binder as the editor makes one for its processor, for panels and controls built without
    an editor, or beside one: every binding writes through the processor's undo manager. */
inline StateBinder makeStateBinder (KWCorvelAudioProcessor& processor)
{
    return { 64, &processor.undoManager };
}
