#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** One token of a rack's chain string: its code (the unit's index or type + 1; any other value
    is an empty place) and its minimise flag. */
struct RackChainToken
{
    int code = 0;
    bool minimised = false;

    /** The tokens of a chain string in order, empty tokens included, each code kept only at its
        first occurrence. The header ("MOD:" is four characters, "FX:" three) is skipped
        whatever it holds. */
    static std::vector<RackChainToken> readAll (const juce::String& chain, int headerLength);
};
