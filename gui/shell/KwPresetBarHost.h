#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the preset bar asks of the window it sits in: the main menu, the preset browser and
    stepping, saving, undo and redo. The bar finds it among its parents at each click. */
class KwPresetBarHost
{
public:
    virtual ~KwPresetBarHost() = default;

    /** Shows the main menu or the preset browser under a button of the bar. */
    virtual void showMainMenuFor (juce::Component& button) = 0;
    virtual void showPresetBrowserFor (juce::Component& button) = 0;

    /** Loads the next (true) or previous preset of the browser. */
    virtual void stepPreset (bool forward) = 0;

    /** Saves over the current preset, or as a new one when saveAs is set. */
    virtual void savePreset (bool saveAs) = 0;

    /** The save menu's answer: 0 saves over the current preset, 1 saves as a new one. */
    virtual void presetSaveChoice (int choice) = 0;

    /** Redo when true, else undo. */
    virtual void undoRedo (bool redo) = 0;
};
