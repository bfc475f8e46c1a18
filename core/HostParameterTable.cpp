#include "core/HostParameterTable.h"

#include "base/NumberText.h"

#include <cmath>

namespace
{
juce::String number (float v)
{
    return generalNumberText (static_cast<double> (v));
}

juce::String onOffText (float x, int)      { return x > 0.5f ? "ON" : "OFF"; }
juce::String hundredthsText (float x, int) { return number (std::floor (x * 100.0f)); }
juce::String prePostText (float x, int)    { return x > 0.5f ? "Post" : "Pre"; }
juce::String octavesText (float x, int)    { return number (x + 1.0f) + "Oct"; }
juce::String modeNumberText (float x, int) { return "Mode" + number (x + 1.0f); }

juce::String filterTypeText (float x, int)
{
    static const char* const typeNames[] { "SVF", "3BP", "Dual", "Xover", "Formant", "Resonator" };
    const int index = std::isfinite (x) ? static_cast<int> (juce::jlimit (0.0f, 5.0f, std::trunc (x))) : 0;
    return typeNames[index];
}

juce::String panText (float x, int)
{
    if (x == 0.5f)
        return "C";

    return juce::String (x > 0.5f ? "R: " : "L: ") + number (std::floor (std::abs (x * 200.0f - 100.0f)));
}

juce::String gainText (float x, int)
{
    return juce::String (x > 0.5f ? "+" : "") + number (std::floor (x * 240.0f - 120.0f) * 0.1f);
}

juce::String cutoffText (float x, int)
{
    const float lowLog = std::log (20.05f);
    const float f = std::exp (lowLog + (std::log (22001.0f) - lowLog) * x);

    if (f < 1000.0f)
        return number (std::floor (f * 10.0f) * 0.1f);

    return number (std::floor (f * 0.1f) * 0.01f) + "k";
}

juce::String signedTenthsText (float x, int)
{
    return juce::String (x > 0.5f ? "+" : "") + number (std::floor (x * 200.0f - 100.0f) * 0.1f);
}

struct Row
{
    const char* id;
    const char* name;
    const char* label;
    float end;
    bool stepped;
    float defaultValue;
    juce::String (*text) (float, int);
};

constexpr Row rows[HostParameterTable::numParameters] {
    { "A0_a0", "Filter Power",     "",   1.0f, true,  1.0f,  onOffText },
    { "A0_e0", "Filter Type",      "",   5.0f, true,  0.0f,  filterTypeText },
    { "A0_c0", "Filter Pan",       "",   1.0f, false, 0.5f,  panText },
    { "A0_d0", "Filter Level",     "",   1.0f, false, 1.0f,  hundredthsText },
    { "A0_f0", "Filter Mix",       "%",  1.0f, false, 1.0f,  hundredthsText },
    { "A0_h0", "Master In",        "dB", 1.0f, false, 0.5f,  gainText },
    { "A0_i0", "Master Out",       "dB", 1.0f, false, 0.5f,  gainText },
    { "A1_a0", "SVF Cutoff",       "Hz", 1.0f, false, 1.0f,  cutoffText },
    { "A1_b0", "SVF Reso",         "",   1.0f, false, 0.0f,  hundredthsText },
    { "A1_c0", "SVF Morph",        "",   1.0f, false, 0.0f,  hundredthsText },
    { "A1_d0", "SVF Drive",        "",   1.0f, false, 0.0f,  hundredthsText },
    { "A1_e0", "SVF Offset",       "%",  1.0f, false, 0.5f,  signedTenthsText },
    { "A1_f0", "SVF Smooth",       "%",  1.0f, false, 0.3f,  hundredthsText },
    { "A1_g0", "SVF Drive Pos",    "",   1.0f, true,  0.0f,  prePostText },
    { "A1_h0", "SVF Offset Range", "",   2.0f, true,  0.0f,  octavesText },
    { "A2_a0", "Reso Mode",        "",   2.0f, true,  0.0f,  modeNumberText },
    { "A2_b0", "Reso BP1",         "",   1.0f, false, 0.33f, hundredthsText },
    { "A2_c0", "Reso BP2",         "",   1.0f, false, 0.5f,  hundredthsText },
    { "A2_d0", "Reso BP3",         "",   1.0f, false, 0.66f, hundredthsText },
    { "A2_e0", "Reso Reso",        "",   1.0f, false, 0.0f,  hundredthsText },
    { "A2_f0", "Reso Drive",       "",   1.0f, false, 0.0f,  hundredthsText },
    { "A2_g0", "Reso Spread",      "%",  1.0f, false, 0.5f,  hundredthsText },
    { "A2_m0", "Reso Smooth",      "%",  1.0f, false, 0.3f,  hundredthsText },
    { "A2_n0", "Reso Drive Pos",   "",   1.0f, true,  0.0f,  prePostText },
    { "dummy", "Dummy",            "",   1.0f, true,  0.0f,  hundredthsText },
};
} // namespace

void HostParameterTable::fill()
{
    nonAutomatableIndexes.clearQuick();
    discreteIndexes.clearQuick();

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& row = rows[i];
        ids[(size_t) i] = row.id;
        names[(size_t) i] = row.name;
        labels[(size_t) i] = row.label;
        ranges[(size_t) i] = juce::NormalisableRange<float> (0.0f, row.end, row.stepped ? 1.0f : 0.0f, 1.0f, false);
        defaults[(size_t) i] = row.defaultValue;
        valueTexts[(size_t) i] = row.text;

        if (row.stepped)
            discreteIndexes.add (i);
    }
}

int HostParameterTable::indexOf (const juce::String& identifier) const noexcept
{
    for (int i = 0; i < numParameters; ++i)
        if (ids[(size_t) i] == identifier)
            return i;

    return -1;
}
