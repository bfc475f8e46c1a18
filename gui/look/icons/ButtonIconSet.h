#pragma once

#include <juce_graphics/juce_graphics.h>

/** The icons of the button looks: single filled paths (non-zero winding) stored as path streams,
    each in a design box that is its own bounds. Parsed once on first use; looks only copy them. */
class ButtonIconSet
{
public:
    enum Icon
    {
        power,
        triangleDown,
        triangleRight,
        menu,
        chevronLeft,
        chevronRight,
        modArrow,
        show,
        metronome,
        thinChevronLeft,
        padlock,
        pause,
        reverse,
        repeat,
        caret,
        dice,
        undo,
        redo,
        phase,
        square,
        saturate,
        plugJoined,
        plugApart,
        wave,
        plugCable,
        open,
        close,
        connect,
        trash,
        add,
        crossFeed,
        invert,
        pingPong,
        duck,
        numIcons
    };

    /** The stored path, in its design box. */
    static const juce::Path& get (Icon icon);

    /** A copy as large as the box allows with its proportions kept, centred in the box. */
    static juce::Path fitted (Icon icon, juce::Rectangle<float> box);

    /** The stored stream of an icon, as embedded. */
    static juce::MemoryBlock stream (Icon icon);
};
