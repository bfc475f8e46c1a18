#pragma once

#include "dsp/effects/model/FxFields.h"

/** A control of an effect panel's table: its caption, the setting it binds (key stem, default),
    its tooltip and value text. */
struct FxSettingRow
{
    const char* caption;
    const FxField* setting;
    const char* tooltip;
    juce::String (*valueText) (double);
};
