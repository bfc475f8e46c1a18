#include "base/StateXmlWriter.h"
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
        text << StateXmlWriter::fromTree (*tree)->toString() << "\n";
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

// Saved by a build that wrote numbers through JUCE, in a process whose C++ global locale was
// de_DE.UTF-8 (the C library's left at "C"): its fractions are written with a comma. It holds
// an LFO, a shaper with its curve, a macro unit whose label reads "2,5", a delay unit and the
// sequencer's settings, a probability row and a lane range.
TEST (SavedStateLoad, AChunkSavedUnderADecimalCommaLoadsToItsNumbers)
{
    juce::MemoryBlock chunk;
    ASSERT_TRUE (dataFile ("saved-under-decimal-comma.chunk").loadFileAsData (chunk));
    // The text after the chunk's eight-byte header.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, static_cast<int> (chunk.getSize()) - 8);
    ASSERT_TRUE (text.contains ("A0_c0=\"0,25"));

    KWCorvelAudioProcessor processor;
    processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    MessagePump::deliverPending();

    const std::pair<const char*, float> parameters[] { { "A0_c0", 0.25f }, { "A1_a0", 0.37f }, { "A1_b0", 0.61f },
                                                       { "A2_b0", 0.125f }, { "A0_d0", 0.0f } };
    for (const auto& [id, value] : parameters)
        EXPECT_FLOAT_EQ (processor.getParameterValue (processor.table.indexOf (id)), value) << id;

    const auto lfo = processor.modmain.getChildWithName ("M_A0_");
    const auto shaper = processor.modmain.getChildWithName ("M_F0_");
    const auto curve = shaper.getChildWithName ("editorvt");
    const auto macro = processor.modmain.getChildWithName ("M_H0_");
    const auto delay = processor.fxmain.getChildWithName ("F_B0_");
    const auto probabilities = processor.trigseq.getChildWithName ("probptrn").getChildWithName ("ptrn1");

    const std::tuple<juce::ValueTree, const char*, double> numbers[] {
        { processor.filtermain, "A2_k0", 0.4 },       { processor.filtermain, "A1_a2", -0.35 },
        { processor.filtermain, "A5_l0", 6.5 },       { processor.filtermain, "A4_q0", 0.000001 },
        { processor.modmain, "viewposfactorx", 0.4 }, { processor.fxmain, "viewposfactorx", 0.6 },
        { processor.trigseq, "A6_l0", 0.75 },         { lfo, "M_A0_k0", 0.35 },
        { lfo, "M_A0_l0", 0.45 },                     { lfo, "M_A0_m0", -0.2 },
        { lfo, "M_A0_o0", 0.8 },                      { shaper, "M_F0_k0", 0.7 },
        { curve, "M_F0_s_y1", 0.25 },                 { curve, "M_F0_s_c2", -0.75 },
        { macro, "M_H0_e0", 0.65 },                   { macro, "M_H1_e0", 0.15 },
        { delay, "F_B0_c0", 0.3 },                    { delay, "F_B0_k0", 0.35 },
        { delay, "F_B0_l0", 0.62 },                   { delay, "F_B0_m0", 0.45 },
        { processor.trigseq, "A6_e0", 0.35 },         { processor.trigseq, "A6_f0", 0.2 },
        { probabilities, "prob3", 0.4 },
    };
    for (const auto& [tree, key, value] : numbers)
        EXPECT_DOUBLE_EQ (static_cast<double> (tree[key]), value) << tree.getType().toString() << " " << key;

    // The engines read them too.
    EXPECT_FLOAT_EQ (processor.modData.lfoUnits[0].level.base, 0.8f);
    EXPECT_FLOAT_EQ (processor.fxData.simpleDelay.feedback.base, 0.62f);
    EXPECT_FLOAT_EQ (processor.gateData.swing, 0.2f);
    const std::vector<CurvePoint> points { { 0.5f, 0.25f, 0.0f }, { -0.75f, 1.0f, 0.625f } };
    EXPECT_EQ (processor.modData.shaperUnits[0].getPendingPoints(), points);

    // Names, labels and chain strings are text, whatever they look like.
    EXPECT_EQ (processor.filtermain["presetname"].toString(), "2,5");
    EXPECT_EQ (processor.trigseq["A6_j0"].toString(), "1,5");
    EXPECT_EQ (macro["M_H0_g0"].toString(), "2,5");
    EXPECT_EQ (macro["M_H1_g0"].toString(), "Macro");
    EXPECT_EQ (processor.modmain["M_Z0_b0"].toString(), "MOD:10 290 410");
    EXPECT_EQ (processor.fxmain["F_Z0_b0"].toString(), "FX:10 20");
    EXPECT_EQ (processor.trigseq.getChildWithName ("gridptrn1")["r0"].toString(), "2_4_8");
}
