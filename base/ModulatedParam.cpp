/*
 * Routes one incoming value to the base, a source or an amount by its identifier's last digit,
 * then refreshes the flag derived from both slots.
 */
#include "base/ModulatedParam.h"

#include <cmath>

namespace
{
int sourceFromValue (float value) noexcept
{
    // Checked before the cast, as converting an out-of-range float to int is undefined: 56.9
    // becomes 56, 57 becomes 0.
    if (! (value >= 0.0f && value < static_cast<float> (ModulatedParam::maxSource + 1)))
        return 0;

    return static_cast<int> (value);
}
} // namespace

void ModulatedParam::setFromIdSuffix (const juce::String& identifier, float value) noexcept
{
    if (! std::isfinite (value))
        return;

    const auto last = identifier.isEmpty() ? juce::juce_wchar ('0') : identifier.getLastCharacter();
    const int digit = (last >= '0' && last <= '9') ? static_cast<int> (last - '0') : 0;

    switch (digit)
    {
        // The base plays no part in `active`, so nothing is recomputed.
        case 0: base = value; return;
        case 1: source1 = sourceFromValue (value); break;
        case 2: amount1 = value; break;
        case 3: source2 = sourceFromValue (value); break;
        case 4: amount2 = value; break;
        default: return;
    }

    updateActive();
}

void ModulatedParam::updateActive() noexcept
{
    active = (source1 > 0 && amount1 != 0.0f) || (source2 > 0 && amount2 != 0.0f);
}
