/*
 * Plays one fixed input through a fresh effect unit in blocks of several lengths and compares each
 * result with a run in 512-sample blocks. The table of settings feeds both tests: the
 * parameterised one takes an entry at a time, and the plain one checks that no type with a unit is
 * left out. Each run builds its own rig, writes the entry's settings into its data, then creates,
 * connects and drives the unit. As no state passes between runs, a difference can come only from
 * the way the input was cut and the block size the unit was prepared for.
 */
#include "dsp/effects/model/FxFields.h"
#include "dsp/effects/units/createEffectUnit.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{
// One unit with constant, non-default settings: record letters and their values.
struct BlockSizeCase
{
    // Also becomes part of the test's name through caseName, so it must be unique in the table and
    // hold only letters, digits or underscores, as GoogleTest requires.
    const char* name;
    int type;
    // A letter has meaning only together with the type: 'c' names a different field in different
    // records. Fields not listed keep the rig's defaults.
    std::vector<std::pair<char, float>> fields;
    // Largest difference allowed after the start, against the run in 512-sample blocks.
    float tolerance = 1.0e-4f;
};

constexpr double rate = 48000.0;
constexpr int referenceBlock = 512;
// One second at the rate above. Even 4096-sample blocks give several full blocks: eleven, then a
// last one of 2944 samples.
constexpr int length = 48000;
// Start-up ramps (switching, dry/wet, smoothed settings) are over well before this.
constexpr int settled = 2400;

// A type may have several entries to reach different modes, as type 20 does with three values of
// 'i'. An entry that leaves out the third value gets the default tolerance of 1.0e-4.
std::vector<BlockSizeCase> blockSizeCases()
{
    return {
        { "SimpleDelayFeedback", 1, { { 'h', 0.0f }, { 'k', 0.3f }, { 'l', 0.8f }, { 'f', 0.2f }, { 'g', 0.7f }, { 'm', 0.6f } } },
        { "SimpleDelayPingPongReverseDucked", 1, { { 'd', 1.0f }, { 'A', 1.0f }, { 'j', 2.0f }, { 'l', 0.7f }, { 'w', 0.8f }, { 'x', 0.2f } } },
        { "GrainDelayInLoopRandom", 2, { { 'y', 1.0f }, { 'p', 0.75f }, { 's', 0.6f }, { 'r', 0.3f }, { 'h', 0.0f }, { 'k', 0.25f }, { 'l', 0.6f } } },
        { "GrainDelayOnOutput", 2, { { 'p', 0.3f }, { 'q', 0.7f }, { 'h', 0.0f }, { 'k', 0.2f }, { 'l', 0.5f }, { 'm', 0.7f } } },
        { "ResoDelay", 3, { { 'p', 48.0f }, { 'r', 0.7f }, { 's', 0.4f }, { 'h', 0.0f }, { 'k', 0.2f }, { 'l', 0.6f } } },
        { "ModDelayFastRate", 4, { { 'p', 0.95f }, { 'q', 0.8f }, { 'r', 0.9f }, { 'h', 0.0f }, { 'k', 0.25f }, { 'l', 0.7f }, { 'm', 0.5f } } },
        { "MultiTapDelay", 5, { { 'p', 0.5f }, { 'h', 0.0f }, { 'k', 0.3f }, { 'l', 0.6f }, { 'n', 1.0f }, { 'm', 0.5f } } },
        { "FilterDelay", 6, { { 'p', 0.3f }, { 'q', 0.2f }, { 'r', 0.7f }, { 'h', 0.0f }, { 'k', 0.2f }, { 'l', 0.7f } } },
        { "ChorusFastRate", 7, { { 'c', 0.95f }, { 'd', 0.3f }, { 'e', 0.8f }, { 'f', 0.6f }, { 'k', 1.0f } } },
        { "TriChorusFastRate", 8, { { 'f', 0.95f }, { 'c', 0.9f }, { 'd', 0.2f }, { 'e', 0.7f }, { 'g', 0.6f } } },
        { "VibratoFastRate", 9, { { 'c', 0.95f }, { 'd', 0.8f }, { 'e', 0.5f }, { 'f', 0.6f } } },
        { "FlangerFastRate", 10, { { 'i', 1.0f }, { 'c', 0.9f }, { 'd', 0.4f }, { 'e', 0.8f }, { 'f', 0.8f }, { 'g', 0.5f } } },
        { "BarberPoleFlangerFastRate", 11, { { 'i', 1.0f }, { 'c', 0.9f }, { 'd', 0.8f }, { 'e', 0.8f }, { 'f', 0.5f } } },
        { "DualCombCrossFeedback", 13, { { 'k', 1.0f }, { 'c', 0.5f }, { 'd', 0.2f }, { 'e', 0.8f }, { 'f', 0.3f }, { 'h', 0.7f } } },
        { "TremoloPanFastRate", 14, { { 'i', 0.0f }, { 'h', 1.0f }, { 'c', 0.9f }, { 'g', 0.5f }, { 'f', 0.25f }, { 'e', 0.3f } } },
        { "TremoloPanSynced", 14, { { 'k', 8.0f }, { 'g', 0.9f }, { 'f', 0.5f } } },
        { "Biquad", 15, { { 'f', 2.0f }, { 'c', 0.4f }, { 'd', 0.6f }, { 'e', 0.8f } } },
        { "FormantMorph", 18, { { 'g', 1.0f }, { 'h', 1.0f }, { 'l', 0.6f }, { 'c', 0.6f }, { 'd', 0.3f } } },
        { "LofiLowHoldRate", 20, { { 'i', 1.0f }, { 'c', 0.2f }, { 'd', 0.3f }, { 'e', 0.5f }, { 'f', 0.8f }, { 'h', 0.7f } } },
        { "LofiDithered", 20, { { 'i', 0.0f }, { 'c', 0.35f }, { 'd', 0.5f }, { 'g', 0.2f } } },
        { "LofiStep", 20, { { 'i', 2.0f }, { 'c', 0.6f }, { 'e', 0.3f } } },
        { "Clipper", 21, { { 'h', 2.0f }, { 'c', 0.8f }, { 'f', 0.2f }, { 'g', 0.8f }, { 'e', 0.7f } } },
        { "Drive", 22, { { 'f', 1.0f }, { 'c', 0.7f }, { 'j', 0.8f }, { 'k', 0.3f }, { 'l', 0.7f } } },
        { "Wavefolder", 23, { { 'c', 0.7f }, { 'f', 0.1f }, { 'g', 0.8f } } },
        { "PulseMod", 24, { { 'i', 1.0f }, { 'c', 0.3f }, { 'd', 0.7f }, { 'e', 0.9f } } },
        { "PitchShifter", 25, { { 'c', 0.75f }, { 'd', 0.6f }, { 'e', 0.3f }, { 'f', 0.8f } } },
        // Shift read per block: blocks under its 0.3 ms start-up glide leave the oscillator a lasting ~0.01-cycle phase offset.
        { "FreqShifter", 26, { { 'c', 0.7f }, { 'd', 0.3f }, { 'e', 0.7f }, { 'g', 0.0f }, { 'f', 0.8f } }, 0.06f },
        { "CompressorInReduction", 27, { { 'i', 1.0f }, { 'c', 0.4f }, { 'd', 0.8f }, { 'g', 0.05f }, { 'h', 0.2f } } },
        { "GateClosing", 28, { { 'c', 0.85f }, { 'd', 1.0f }, { 'e', 0.01f }, { 'f', 0.1f } } },
        { "EnvShaper", 29, { { 'c', 0.9f }, { 'd', 0.2f }, { 'e', 0.8f } } },
        { "LimiterInReduction", 30, { { 'c', 0.3f }, { 'd', 0.8f }, { 'e', 0.1f } } },
        { "Reverb", 31, { { 'c', 0.3f }, { 'd', 0.4f }, { 'i', 0.8f }, { 'h', 0.5f }, { 'k', 0.6f } } },
        { "ModVerbFastRate", 32, { { 'm', 1.0f }, { 'n', 0.8f }, { 'o', 0.9f }, { 'i', 0.7f }, { 'h', 0.6f } } },
        { "TremVerbFastRate", 33, { { 'm', 1.0f }, { 'n', 0.8f }, { 'o', 0.9f }, { 'i', 0.6f }, { 'h', 0.6f } } },
        { "Utility", 34, { { 'c', 0.7f }, { 'd', 0.3f }, { 'e', 0.8f } } },
    };
}

// Noise plus a tone, loud and quiet in turns (every 3001 samples), so that dynamics move and
// delays and reverbs hear onsets; the same samples for every run.
juce::AudioBuffer<float> testInput()
{
    juce::AudioBuffer<float> input (2, length);
    // The fixed seed makes each call return the same samples. Each channel draws its own noise
    // while the tone is common to both, so the channels differ.
    juce::Random random (1234);
    for (int i = 0; i < length; ++i)
    {
        // Integer division gives the turns: samples 0 to 3000 are loud, 3001 to 6001 a tenth of
        // that. Since 3001 is no multiple of 7, 64, 333, 512 or 4096, the first level change falls
        // inside a block in those runs, not on its edge.
        const float level = (i / 3001) % 2 == 0 ? 1.0f : 0.1f;
        const float tone = 0.4f * std::sin (juce::MathConstants<float>::twoPi * 440.0f * (float) i / (float) rate);
        for (int ch = 0; ch < 2; ++ch)
            input.setSample (ch, i, level * (tone + 0.3f * (random.nextFloat() * 2.0f - 1.0f)));
    }
    return input;
}

// Runs the whole input through a fresh unit in blocks of the given lengths in turn, the unit
// prepared for the longest of them.
juce::AudioBuffer<float> runInBlocks (const BlockSizeCase& c, const juce::AudioBuffer<float>& input,
                                      const std::vector<int>& blockLengths)
{
    // The list must not be empty: the maximum is dereferenced here, and the loop below takes a
    // remainder by the list's size.
    EngineRig rig (rate, *std::max_element (blockLengths.begin(), blockLengths.end()));
    for (const auto& [letter, value] : c.fields)
    {
        const auto* f = FxFields::fieldOfLetter (c.type, static_cast<juce::juce_wchar> (letter));
        if (f == nullptr)
        {
            // ADD_FAILURE marks the test as failed and goes on. An ASSERT macro cannot be used
            // here, because it returns without a value and this function returns a buffer.
            ADD_FAILURE() << "type " << c.type << " has no field " << letter;
            continue;
        }
        FieldTrees::write (f->kind, f->clampToRange, f->minimum, f->maximum, f->locate (rig.fxData),
                           FxFields::valueKeyOf (*f), value);
    }

    // Created after the settings are written, so that the unit starts from them. It is given
    // pointers into the rig, which is declared earlier and therefore outlives it.
    auto unit = createEffectUnit (c.type, &rig.fxData, &rig.modData, &rig.gateData);
    // A copy of the input, because the unit processes in place and the caller reuses the input for
    // every run.
    juce::AudioBuffer<float> output (input);
    if (unit == nullptr)
    {
        ADD_FAILURE() << "no unit for type " << c.type;
        return output;
    }

    rig.connect (*unit);
    for (int done = 0, round = 0; done < length; ++round)
    {
        // The lengths repeat in a cycle and the last block is cut to what remains. With 333 alone,
        // 144 full blocks cover 47952 samples and the last has 48; the mixed list advances 4501
        // samples a round.
        const int n = juce::jmin (blockLengths[(size_t) round % blockLengths.size()], length - done);
        juce::dsp::AudioBlock<float> block (output.getArrayOfWritePointers(), 2, (size_t) done, (size_t) n);
        unit->process (juce::dsp::ProcessContextReplacing<float> (block));
        done += n;
    }
    return output;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BlockSizeCase. Failures then show the name instead of the raw bytes.
void PrintTo (const BlockSizeCase& c, std::ostream* os) { *os << c.name; }

std::string caseName (const testing::TestParamInfo<BlockSizeCase>& info) { return info.param.name; }

// Used by TEST_P only. The plain TEST further down has the same suite name but derives from
// testing::Test, so it has no parameter.
class EffectUnitBlockSize : public testing::TestWithParam<BlockSizeCase> {};
} // namespace

TEST_P (EffectUnitBlockSize, SoundsTheSameInAnyBlockLength)
{
    const auto& c = GetParam();
    const auto input = testInput();
    const auto reference = runInBlocks (c, input, { referenceBlock });
    // Stops the test here, since no comparison with a reference that holds NaN or infinity would
    // mean anything.
    ASSERT_TRUE (SignalTools::allFinite (reference));
    // Two silent outputs would agree at every block length, so the reference must be audible after
    // the start-up.
    EXPECT_GT (SignalTools::rms (reference, 0, settled), 1.0e-3f) << "the settings leave nothing to compare";

    // Each length on its own, then all of them in turn as a host that varies its blocks.
    const std::vector<std::vector<int>> runs { { 1 }, { 7 }, { 64 }, { 333 }, { 4096 }, { 1, 333, 64, 4096, 7 } };
    for (const auto& blockLengths : runs)
    {
        // The unit is prepared for the longest block of its own list, so the first run also covers
        // a unit prepared for a maximum of one sample.
        const auto output = runInBlocks (c, input, blockLengths);
        float largest = 0.0f;
        int where = settled;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = settled; i < length; ++i)
            {
                const float difference = std::abs (output.getSample (ch, i) - reference.getSample (ch, i));
                if (! (difference <= largest))
                {
                    largest = difference;
                    where = i;
                }
            }

        // A non-fatal check, so that one failing length does not hide the results of the others.
        EXPECT_LE (largest, c.tolerance) << "blocks of " << blockLengths.front() << (blockLengths.size() > 1 ? " and others" : "")
                                         << ", largest difference at sample " << where;
    }
}

INSTANTIATE_TEST_SUITE_P (EveryUnit, EffectUnitBlockSize, testing::ValuesIn (blockSizeCases()), caseName);

TEST (EffectUnitBlockSize, TheTableHoldsEveryTypeThatHasAUnit)
{
    EngineRig rig;
    const auto cases = blockSizeCases();
    // Goes past 34, the highest type in the table, so that a new unit numbered up to 40 fails here
    // until it gets an entry.
    for (int type = 1; type <= 40; ++type)
    {
        if (createEffectUnit (type, &rig.fxData, &rig.modData, &rig.gateData) != nullptr)
        {
            // Asks for one entry per type, not for every mode. The opposite mistake, an entry
            // whose type has no unit, fails in runInBlocks.
            EXPECT_TRUE (std::any_of (cases.begin(), cases.end(), [type] (const auto& c) { return c.type == type; }))
                << "type " << type;
        }
    }
}
