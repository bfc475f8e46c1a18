#include "core/KWCorvelAudioProcessor.h"

#include <gtest/gtest.h>

TEST (FilterPresetTree, WritesTheSectionThenSixEngineChildren)
{
    KWCorvelAudioProcessor processor;
    processor.writeFilterPresetTree ({}); // an invalid tree is ignored

    juce::ValueTree preset ("Preset");
    processor.writeFilterPresetTree (preset);

    ASSERT_EQ (preset.getNumProperties(), 4);
    EXPECT_TRUE (preset["A0_e0"].isInt());
    EXPECT_EQ (static_cast<int> (preset["A0_e0"]), 0);
    EXPECT_EQ (preset.getPropertyName (1).toString(), "A0_c0");
    EXPECT_FALSE (preset.hasProperty ("A0_a0"));

    const std::pair<const char*, int> children[] { { "svf", 8 }, { "bp3", 22 }, { "dual", 18 },
                                                   { "xover", 26 }, { "formant", 41 }, { "reso", 31 } };
    ASSERT_EQ (preset.getNumChildren(), 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (preset.getChild (i).getType().toString(), children[i].first);
        EXPECT_EQ (preset.getChild (i).getNumProperties(), children[i].second) << children[i].first;
    }

    const auto svf = preset.getChildWithName ("svf");
    EXPECT_TRUE (svf["A1_a0"].isDouble());
    EXPECT_EQ (static_cast<double> (svf["A1_a0"]), 1.0);
    EXPECT_TRUE (svf["A1_h0"].isInt());
    const auto bp3 = preset.getChildWithName ("bp3");
    EXPECT_EQ (static_cast<double> (bp3["A2_b0"]), static_cast<double> (0.33f));
    EXPECT_EQ (static_cast<double> (bp3["A2_j0"]), 11.0);
    EXPECT_TRUE (bp3["A2_h0"].isBool());
    EXPECT_EQ (bp3.getPropertyName (21).toString(), "A2_x0");
    EXPECT_EQ (preset.getChildWithName ("xover").getPropertyName (25).toString(), "A4_t2");
    EXPECT_EQ (preset.getChildWithName ("formant").getPropertyName (40).toString(), "A5_x0");
    EXPECT_EQ (static_cast<double> (preset.getChildWithName ("reso")["A6_b0"]), 36.0);
    EXPECT_FALSE (svf.hasProperty ("A1_a1")); // no modulation slots

    processor.writeFilterPresetTree (preset);
    EXPECT_EQ (preset.getNumChildren(), 12);
    EXPECT_EQ (preset.getChild (6).getType().toString(), "svf");
}
