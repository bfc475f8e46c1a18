#pragma once

#include "gui/rack/KwRackHost.h"

/** The modulation rack as its units and the unit editors reach it: a rack host that also
    writes a unit's steps and hands presets to its units. Units find it above themselves; the
    main panel hands it to the unit editors it shows beside the rack. */
class KwModRackHost : public KwRackHost
{
public:
    /** Writes the sixteen steps of a unit as one undo step: mode 0 random values, shapes 0..6
        and connections (each a chance of 0.3), mode 1 zeros. Other modes, and a unit without a
        tree, write nothing. */
    virtual void writeUnitSteps (int mode, int unitIndex) = 0;

    /** Hands a unit preset tree to the unit of that index; nothing without one. */
    virtual void applyPresetToUnit (int unitIndex, juce::ValueTree preset) = 0;
};
