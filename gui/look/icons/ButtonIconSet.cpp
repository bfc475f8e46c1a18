/*
 * Turns embedded path streams into icons. An icon's number picks a name, and the name is searched
 * for among the stream entries. The first call to get or fitted parses all icons into one static
 * array, which later calls just index, while stream goes back to the raw entry each time.
 */
#include "gui/look/icons/ButtonIconSet.h"

#include "gui/look/KnobPathHelper.h"
#include "resources/icons/ButtonIconStreams.h"

#include <array>

namespace
{
// Names as the drawings file gives them, in the order of the Icon enumeration.
const char* const iconNames[] = { "power", "triangleDown", "triangleRight", "menu", "chevronLeft", "chevronRight",
                                  "modArrow", "show", "metronome", "thinChevronLeft", "padlock", "pause",
                                  "reverse", "repeat", "caret", "dice", "undo", "redo", "phase", "square",
                                  "saturate", "plugJoined", "plugApart", "wave", "plugCable", "open", "close",
                                  "connect", "trash", "add", "crossFeed", "invert", "pingPong", "duck" };

// This catches a missing or extra name, but not a wrong order: two names swapped here would
// compile and swap their icons.
static_assert (std::size (iconNames) == ButtonIconSet::numIcons);

const ButtonIconStreams::Entry& entryFor (ButtonIconSet::Icon icon)
{
    for (const auto& entry : ButtonIconStreams::entries)
        if (std::strcmp (entry.name, iconNames[icon]) == 0)
            return entry;

    jassertfalse; // every icon is drawn in the drawings file
    // Where assertions are off, an unmatched name yields the first entry, so the returned
    // reference stays valid.
    return ButtonIconStreams::entries[0];
}

// Parsed once; the streams are constant, so every later parse would give the same path.
const std::array<juce::Path, ButtonIconSet::numIcons>& parsedIcons()
{
    // A function-local static is initialised once, even if several threads make the first call
    // together.
    static const auto paths = []
    {
        std::array<juce::Path, ButtonIconSet::numIcons> parsed;
        for (int i = 0; i < ButtonIconSet::numIcons; ++i)
        {
            const auto& entry = entryFor (static_cast<ButtonIconSet::Icon> (i));
            parsed[static_cast<size_t> (i)].loadPathFromData (entry.data, static_cast<size_t> (entry.size));
        }
        return parsed;
    }();

    return paths;
}
} // namespace

const juce::Path& ButtonIconSet::get (Icon icon)
{
    // The reference stays valid until the statics are destroyed. numIcons is a count, not an icon,
    // and must not be passed.
    return parsedIcons()[static_cast<size_t> (icon)];
}

juce::Path ButtonIconSet::fitted (Icon icon, juce::Rectangle<float> box)
{
    return KnobLook::fittedCopy (get (icon), box, true);
}

juce::MemoryBlock ButtonIconSet::stream (Icon icon)
{
    const auto& entry = entryFor (icon);
    return { entry.data, static_cast<size_t> (entry.size) };
}
