#include "core/KWCorvelAudioProcessor.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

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

// The chunk was saved by an earlier build with one unit of each modulation kind in the rack,
// every unit setting and every host parameter moved off its default, and sources routed into
// the filter; the trees file is what that build held after loading it. Moving code around must
// not change what a saved session becomes.
TEST (SavedStateLoad, AChunkFromAnEarlierBuildLoadsToTheSameTreesAndParameters)
{
    juce::MemoryBlock chunk;
    ASSERT_TRUE (dataFile ("saved-state.chunk").loadFileAsData (chunk));
    const auto expected = dataFile ("saved-state-trees.xml").loadFileAsString().replace ("\r\n", "\n");
    ASSERT_TRUE (expected.contains ("<modmain"));

    // What that build's host parameters held, each off its default.
    const std::pair<const char*, float> parameters[] {
        { "A0_a0", 0.0f },     { "A0_e0", 3.0f },     { "A0_c0", 0.25f },    { "A0_d0", 0.625f },
        { "A0_f0", 0.75f },    { "A0_h0", 0.375f },   { "A0_i0", 0.5625f },  { "A1_a0", 0.4375f },
        { "A1_b0", 0.1875f },  { "A1_c0", 0.6875f },  { "A1_d0", 0.3125f },  { "A1_e0", 0.8125f },
        { "A1_f0", 0.9375f },  { "A1_g0", 1.0f },     { "A1_h0", 2.0f },     { "A2_a0", 1.0f },
        { "A2_b0", 0.125f },   { "A2_c0", 0.875f },   { "A2_d0", 0.5f },     { "A2_e0", 0.0625f },
        { "A2_f0", 0.28125f }, { "A2_g0", 0.71875f }, { "A2_m0", 0.46875f }, { "A2_n0", 1.0f },
        { "dummy", 1.0f },
    };

    KWCorvelAudioProcessor processor;
    ASSERT_EQ (processor.parameterIds.size(), static_cast<int> (std::size (parameters)));
    processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    MessagePump::deliverPending();

    EXPECT_EQ (treesOf (processor), expected);

    for (const auto& [id, value] : parameters)
    {
        const int index = processor.parameterIds.indexOf (id);
        ASSERT_GE (index, 0) << id;
        EXPECT_NE (value, processor.getParameterDefault (index)) << id << ": the fixture must move it";
        EXPECT_EQ (processor.getParameterValue (index), value) << id;
    }
}
