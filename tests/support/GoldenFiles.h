#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

/** Files written down by an earlier build that today's must still make the same
    (tests/core/data/golden). Where one differs, what this build made lands in the test
    artefacts folder under the same name, so a reviewer can see what changed. */
namespace GoldenFiles
{
juce::File file (const juce::String& name);

/** Fails, naming the first line that differs, unless the golden text is made. */
void expectSameText (const juce::String& name, const juce::String& made);

/** Fails unless every sample equals the golden render's, bit for bit. */
void expectSameSamples (const juce::String& name, const std::vector<float>& made);

/** The golden file's bytes, empty when it is missing. */
juce::MemoryBlock load (const juce::String& name);

/** Every property of the tree in order with its type and exact value, children below their
    parent. */
juce::String describe (const juce::ValueTree& tree);

/** A value's type as a tree holds it: bool, int, double, string or other. */
juce::String kindOf (const juce::var& v);

/** A value's exact text: a double with 17 digits. */
juce::String valueText (const juce::var& v);

/** The number with this many digits after a point, whatever the process locale: juce::String's
    own decimals follow the C++ global locale, and a golden file must read the same in any. */
juce::String decimalsText (double value, int decimals);
} // namespace GoldenFiles
