#pragma once

#include "base/ModulatedParam.h"

/** One control of a macro unit (keys "M_H0_".."M_H7_"): macro unit u uses records 4u..4u+3;
    the unit's lane and shown-control count live in record 4u. */
struct MacroControlRecord
{
    RelaxedAtomic<int> lane { 0 };             // "0"
    RelaxedAtomic<bool> controlPower { true }; // "c"
    RelaxedAtomic<bool> bipolar { false };     // "d"
    RelaxedAtomic<int> controlKind { 0 };      // "h": 0 knob, 1 button
    ModulatedParam knobValue { 0.0f };         // "e"
    ModulatedParam buttonValue { 0.0f };       // "f"
    RelaxedAtomic<int> shownControls { 0 };    // "y": number of controls shown minus 1
};
