/*
 * Holds what a test made against a stored golden file, and turns value trees into text fit for
 * that comparison. Both comparisons stay silent on a match; otherwise they fail the running test
 * and put what was made into the artefacts folder under the golden file's name. The tree text
 * comes from a recursive walk that writes each property's name, kind and value.
 */
#include "tests/support/GoldenFiles.h"

#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace GoldenFiles
{
juce::File file (const juce::String& name)
{
    return juce::File (KW_GOLDEN_DIR).getChildFile (name);
}

juce::MemoryBlock load (const juce::String& name)
{
    juce::MemoryBlock data;
    file (name).loadFileAsData (data);
    return data;
}

void expectSameText (const juce::String& name, const juce::String& made)
{
    // Only the golden side has its line endings normalised, so the made text must use bare \n.
    const auto golden = file (name).loadFileAsString().replace ("\r\n", "\n");
    if (golden == made)
        return;

    // Written before the assertion, which returns from the function when the golden file is
    // missing or empty.
    const auto artefact = TestArtefacts::folder().getChildFile (name);
    artefact.replaceWithText (made);
    ASSERT_TRUE (golden.isNotEmpty()) << name << " is missing (this build's in " << artefact.getFullPathName() << ")";

    // The first line that differs.
    juce::StringArray goldenLines, madeLines;
    goldenLines.addLines (golden);
    madeLines.addLines (made);
    int line = 0;
    while (line < goldenLines.size() && line < madeLines.size() && goldenLines[line] == madeLines[line])
        ++line;
    ADD_FAILURE() << name << " differs from line " << line + 1 << ":\n  golden: " << goldenLines[line]
                  << "\n  made:   " << madeLines[line] << "\n(all of it in " << artefact.getFullPathName() << ")";
}

void expectSameSamples (const juce::String& name, const std::vector<float>& made)
{
    const auto golden = load (name);
    const auto artefact = TestArtefacts::folder().getChildFile (name);
    // The copy below relies on equal sizes: 512 samples need exactly 2048 bytes.
    if (golden.getSize() != made.size() * sizeof (float))
    {
        artefact.replaceWithData (made.data(), made.size() * sizeof (float));
        ADD_FAILURE() << name << " holds " << golden.getSize() << " bytes (this build's in " << artefact.getFullPathName() << ")";
        return;
    }

    std::vector<float> expected (made.size());
    std::memcpy (expected.data(), golden.getData(), golden.getSize());

    size_t differing = 0;
    float largest = 0.0f;
    for (size_t i = 0; i < made.size(); ++i)
        if (made[i] != expected[i])
        {
            ++differing;
            largest = juce::jmax (largest, std::abs (made[i] - expected[i]));
        }

    // EXPECT rather than ASSERT, so that the artefact below still gets written.
    EXPECT_EQ (differing, 0u) << name << ": largest difference " << largest;
    if (differing != 0)
        artefact.replaceWithData (made.data(), made.size() * sizeof (float));
}

juce::String kindOf (const juce::var& v)
{
    if (v.isBool())
        return "bool";
    if (v.isInt() || v.isInt64())
        return "int";
    if (v.isDouble())
        return "double";
    if (v.isString())
        return "string";
    return "other";
}

juce::String decimalsText (double value, int decimals)
{
    // The largest double has 309 digits before the point, so sign, point and 17 decimals take 328
    // characters at most. to_chars adds no terminator, hence the explicit length.
    char text[400];
    const auto result = std::to_chars (text, text + sizeof (text), value, std::chars_format::fixed, decimals);
    return juce::String (text, static_cast<size_t> (result.ptr - text));
}

juce::String valueText (const juce::var& v)
{
    if (v.isDouble())
        return decimalsText (static_cast<double> (v), 17);
    return v.toString();
}

namespace
{
// Properties keep their stored order, so equal values set in another order give different text.
void describeInto (const juce::ValueTree& tree, juce::String& out, int depth)
{
    const juce::String indent (juce::String::repeatedString ("  ", depth));
    out << indent << "<" << tree.getType().toString() << ">\n";
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        out << indent << "  " << name.toString() << " " << kindOf (tree[name]) << " " << valueText (tree[name]) << "\n";
    }
    for (const auto& child : tree)
        describeInto (child, out, depth + 1);
}
} // namespace

juce::String describe (const juce::ValueTree& tree)
{
    juce::String out;
    describeInto (tree, out, 0);
    return out;
}
} // namespace GoldenFiles
