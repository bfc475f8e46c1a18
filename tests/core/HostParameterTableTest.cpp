#include "core/KWCorvelAudioProcessor.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct ParameterRow
{
    const char* id;
    const char* name;
    const char* label;
    float end;
    bool discrete;
    float defaultValue;
};

// The host's view of every parameter, in table order.
const ParameterRow expectedRows[] {
    { "A0_a0", "Filter Power", "", 1, true, 1 },         { "A0_e0", "Filter Type", "", 5, true, 0 },
    { "A0_c0", "Filter Pan", "", 1, false, 0.5f },       { "A0_d0", "Filter Level", "", 1, false, 1 },
    { "A0_f0", "Filter Mix", "%", 1, false, 1 },         { "A0_h0", "Master In", "dB", 1, false, 0.5f },
    { "A0_i0", "Master Out", "dB", 1, false, 0.5f },     { "A1_a0", "SVF Cutoff", "Hz", 1, false, 1 },
    { "A1_b0", "SVF Reso", "", 1, false, 0 },            { "A1_c0", "SVF Morph", "", 1, false, 0 },
    { "A1_d0", "SVF Drive", "", 1, false, 0 },           { "A1_e0", "SVF Offset", "%", 1, false, 0.5f },
    { "A1_f0", "SVF Smooth", "%", 1, false, 0.3f },      { "A1_g0", "SVF Drive Pos", "", 1, true, 0 },
    { "A1_h0", "SVF Offset Range", "", 2, true, 0 },     { "A2_a0", "Reso Mode", "", 2, true, 0 },
    { "A2_b0", "Reso BP1", "", 1, false, 0.33f },        { "A2_c0", "Reso BP2", "", 1, false, 0.5f },
    { "A2_d0", "Reso BP3", "", 1, false, 0.66f },        { "A2_e0", "Reso Reso", "", 1, false, 0 },
    { "A2_f0", "Reso Drive", "", 1, false, 0 },          { "A2_g0", "Reso Spread", "%", 1, false, 0.5f },
    { "A2_m0", "Reso Smooth", "%", 1, false, 0.3f },     { "A2_n0", "Reso Drive Pos", "", 1, true, 0 },
    { "dummy", "Dummy", "", 1, true, 0 },
};

struct TextCase
{
    const char* id;
    float value;
    const char* text;
};

const TextCase textCases[] {
    { "A0_a0", 1.0f, "ON" },      { "A0_a0", 0.5f, "OFF" },
    { "A0_e0", 5.9f, "Resonator" }, { "A0_e0", 2.0f, "Dual" }, { "A0_e0", -0.5f, "SVF" }, { "A0_e0", 1.0f, "3BP" },
    { "A0_e0", 3.0f, "Xover" },   { "A0_e0", 4.0f, "Formant" },
    { "A0_c0", 0.5f, "C" },       { "A0_c0", 0.0f, "L: 100" }, { "A0_c0", 0.25f, "L: 50" },
    { "A0_c0", 0.505f, "R: 1" },  { "A0_c0", 1.0f, "R: 100" },
    { "A0_d0", 0.337f, "33" },    { "A0_f0", 1.0f, "100" },
    { "A0_h0", 0.0f, "-12" },     { "A0_h0", 0.25f, "-6" },    { "A0_h0", 0.5f, "0" },
    { "A0_h0", 0.51f, "+0.2" },   { "A0_i0", 0.75f, "+6" },    { "A0_i0", 1.0f, "+12" },
    { "A1_a0", 0.0f, "20" },      { "A1_a0", 0.25f, "115.3" }, { "A1_a0", 0.5f, "664.1" },
    { "A1_a0", 0.6f, "1.33k" },   { "A1_a0", 0.75f, "3.82k" }, { "A1_a0", 1.0f, "22k" },
    { "A1_e0", 0.0f, "-10" },     { "A1_e0", 0.5f, "0" },      { "A1_e0", 0.5001f, "+0" }, { "A1_e0", 1.0f, "+10" },
    { "A1_g0", 0.0f, "Pre" },     { "A1_g0", 1.0f, "Post" },   { "A2_n0", 1.0f, "Post" },
    { "A1_h0", 0.0f, "1Oct" },    { "A1_h0", 1.0f, "2Oct" },   { "A1_h0", 2.0f, "3Oct" },
    { "A2_a0", 0.0f, "Mode1" },   { "A2_a0", 1.0f, "Mode2" },  { "A2_a0", 2.0f, "Mode3" },
    { "dummy", 1.0f, "100" },
};
} // namespace

class HostParameterTest : public testing::Test
{
protected:
    KWCorvelAudioProcessor processor;
};

TEST_F (HostParameterTest, HostSeesTheTableInOrderInOneGlobalGroup)
{
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 25);

    const auto& groups = processor.getParameterTree().getSubgroups (false);
    ASSERT_EQ (groups.size(), 1);
    EXPECT_EQ (groups[0]->getID(), "global");
    EXPECT_EQ (groups[0]->getName(), "Global");
    EXPECT_EQ (groups[0]->getParameters (false).size(), 25);

    for (int i = 0; i < 25; ++i)
    {
        const auto& row = expectedRows[i];
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        SCOPED_TRACE (row.id);

        EXPECT_EQ (parameter->getParameterID(), row.id);
        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->getLabel(), row.label);
        EXPECT_EQ (parameter->getNormalisableRange().start, 0.0f);
        EXPECT_EQ (parameter->getNormalisableRange().end, row.end);
        EXPECT_EQ (parameter->getNormalisableRange().interval, row.discrete ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), row.defaultValue);
        EXPECT_EQ (parameter->isDiscrete(), row.discrete);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_EQ (processor.getParameterId (i), row.id);
        EXPECT_EQ (processor.parameterIds[i], row.id);
    }
}

TEST_F (HostParameterTest, ValueTexts)
{
    for (const auto& c : textCases)
    {
        const int index = processor.table.indexOf (c.id);
        ASSERT_GE (index, 0);
        EXPECT_EQ (processor.table.valueTexts[(size_t) index] (c.value, 100), juce::String (c.text))
            << c.id << " at " << c.value;
    }

    // The host reads the same texts through the parameters.
    auto* cutoff = processor.state.getParameter ("A1_a0");
    EXPECT_EQ (cutoff->getText (0.25f, 100), "115.3");
}

TEST_F (HostParameterTest, ValueTextsKeepTheirPointUnderADecimalComma)
{
    KW_SWITCH_TO_DECIMAL_COMMA (locale);

    for (const auto& c : textCases)
        EXPECT_EQ (processor.table.valueTexts[(size_t) processor.table.indexOf (c.id)] (c.value, 100), juce::String (c.text))
            << c.id << " at " << c.value;
}

TEST_F (HostParameterTest, SetParameterValueNormalisesClampsAndReachesTheFilterRecord)
{
    processor.setParameterValue (7, 1.7f);
    EXPECT_FLOAT_EQ (processor.state.getParameter ("A1_a0")->getValue(), 1.0f);

    processor.setParameterValue (1, 3.0f);
    EXPECT_FLOAT_EQ (processor.state.getParameter ("A0_e0")->getValue(), 0.6f);
    EXPECT_FLOAT_EQ (processor.getParameterValue (1), 3.0f);
    EXPECT_EQ (processor.filterData.filterType.load(), 3);
}

TEST_F (HostParameterTest, RoutingByFirstLetter)
{
    processor.setParameterValue (5, 0.8f);
    EXPECT_FLOAT_EQ (processor.filterData.masterIn.load(), 0.8f);
}

// What both module wrappers rely on: a parameter reads a typed text as the inverse of its value
// text, and a text that names no value of it as no number (which the wrappers refuse).
TEST_F (HostParameterTest, TypedTextsReadAsTheirValueOrAsNoNumber)
{
    struct Case { const char* id; const char* typed; float normalised; };
    const Case cases[] { { "A0_e0", "3BP", 0.2f }, { "A1_g0", "post", 1.0f }, { "A0_h0", "-6 dB", 0.25f },
                         { "A0_d0", "50%", 0.5f }, { "A1_h0", "2Oct", 0.5f } };
    for (const auto& c : cases)
        EXPECT_NEAR (processor.state.getParameter (c.id)->getValueForText (c.typed), c.normalised, 1.0e-4f) << c.id << " " << c.typed;

    for (int i = 0; i < HostParameterTable::numParameters; ++i)
        EXPECT_TRUE (std::isnan (processor.getParameters()[i]->getValueForText ("abc"))) << i;
}
