#pragma once

#include <juce_core/juce_core.h>

/** A number in general format with six significant digits and no trailing zeros or point,
    as printf's "%g" writes it in the C locale: "0.5", "12", "1e-05". The process locale never
    changes it, so a host that sets a decimal comma gets the same text. */
juce::String generalNumberText (double value);

/** The shortest text that reads back as exactly this double, with a point whatever the process
    locale: "0.25", "1.0", "-0.35", "0.33000001311302185", "1e-06". What stored files hold. */
juce::String exactNumberText (double value);
