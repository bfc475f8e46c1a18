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

/** The range a control binds a field in: the field's, in its steps (0: continuous). */
inline juce::NormalisableRange<double> fxRangeOf (const FxField& f)
{
    return { static_cast<double> (f.minimum), static_cast<double> (f.maximum), static_cast<double> (f.step) };
}

/** Whether two types' fields are one setting for a panel: the same key, kind, start and range. */
constexpr bool fxSameSetting (const FxField& a, const FxField& b)
{
    return a.letter == b.letter && a.digit == b.digit && a.kind == b.kind && a.defaultValue == b.defaultValue
           && a.minimum == b.minimum && a.maximum == b.maximum && a.step == b.step
           && a.modulationSlots == b.modulationSlots;
}
