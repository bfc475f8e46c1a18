#include "core/KWCorvelAudioProcessor.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
juce::File dataFile (const char* name)
{
    return juce::File (KW_TEST_DATA_DIR).getChildFile (name);
}

juce::String treesOf (KWCorvelAudioProcessor& processor)
{
    juce::String text;
    for (auto* tree : { &processor.maintree, &processor.filtermain, &processor.modmain, &processor.fxmain, &processor.trigseq })
        text << tree->toXmlString() << "\n";
    return text.replace ("\r\n", "\n");
}
} // namespace

// The chunk was saved by an earlier build with units of every modulation kind routed into
// the filter and every number moved off its default; the trees file is what that build
// held after loading it. Moving code around must not change what a saved session becomes.
TEST (SavedStateLoad, AChunkFromAnEarlierBuildLoadsToTheSameTrees)
{
    juce::MemoryBlock chunk;
    ASSERT_TRUE (dataFile ("saved-state.chunk").loadFileAsData (chunk));
    const auto expected = dataFile ("saved-state-trees.xml").loadFileAsString().replace ("\r\n", "\n");
    ASSERT_TRUE (expected.contains ("<modmain"));

    KWCorvelAudioProcessor processor;
    processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    MessagePump::deliverPending();

    EXPECT_EQ (treesOf (processor), expected);
}
