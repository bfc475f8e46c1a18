#include "core/KWCorvelAudioProcessor.h"
#include "tests/support/GoldenRender.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

// What the settings of the filter section and the host parameters are, written down by the
// build before their definitions moved into one table: each file here is compared as a whole.
// Where one differs, what this build made lands in the test artefacts folder under the same
// name, so a reviewer can see what changed.
namespace
{
juce::File goldenFile (const juce::String& name)
{
    return juce::File (KW_TEST_DATA_DIR).getChildFile ("golden").getChildFile (name);
}

void expectSameAsGolden (const juce::String& name, const juce::String& made)
{
    const auto golden = goldenFile (name).loadFileAsString().replace ("\r\n", "\n");
    if (golden == made)
        return;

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

juce::String valueText (const juce::var& v)
{
    if (v.isDouble())
        return juce::String (static_cast<double> (v), 17);
    return v.toString();
}

/** Every property in order with its type and exact value, children below their parent. */
void describe (const juce::ValueTree& tree, juce::String& out, int depth = 0)
{
    const juce::String indent (juce::String::repeatedString ("  ", depth));
    out << indent << "<" << tree.getType().toString() << ">\n";
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        out << indent << "  " << name.toString() << " " << kindOf (tree[name]) << " " << valueText (tree[name]) << "\n";
    }
    for (const auto& child : tree)
        describe (child, out, depth + 1);
}

juce::String describe (const juce::ValueTree& tree)
{
    juce::String out;
    describe (tree, out);
    return out;
}

juce::MemoryBlock loadChunk (const juce::String& name)
{
    juce::MemoryBlock chunk;
    juce::File (KW_TEST_DATA_DIR).getChildFile (name).loadFileAsData (chunk);
    return chunk;
}

// Chunks saved by the build before the move: the earlier build's saved-state.chunk loaded and
// saved again, once for each filter type.
juce::String todaysChunkName (int filterType)
{
    return "golden/saved-type" + juce::String (filterType) + ".chunk";
}

/** A prepared processor at 48 kHz, playing at 120 BPM, with a state loaded. */
struct LoadedProcessor
{
    explicit LoadedProcessor (const juce::MemoryBlock& chunk)
    {
        processor.setRateAndBufferSizeDetails (48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);
        processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        MessagePump::deliverPending();
    }

    /** Blocks of a sine sweep and seeded noise on the main input, another sine on the side
        chain; the outputs one after the other, channel by channel within each block. */
    std::vector<float> render (int numBlocks)
    {
        juce::AudioBuffer<float> buffer (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()),
                                         blockSize);
        juce::MidiBuffer midi;
        juce::Random noise (0x5eed);
        std::vector<float> out;
        double phase = 0.0, sidePhase = 0.0;
        int64_t sample = 0;

        for (int block = 0; block < numBlocks; ++block)
        {
            juce::AudioPlayHead::PositionInfo info;
            info.setIsPlaying (true);
            info.setBpm (120.0);
            info.setTimeInSamples (sample);
            info.setPpqPosition (static_cast<double> (sample) / 48000.0 * 2.0);
            playHead.info = info;

            for (int i = 0; i < blockSize; ++i)
            {
                const double t = static_cast<double> (sample + i) / 48000.0;
                phase += juce::MathConstants<double>::twoPi * (60.0 + 4000.0 * t) / 48000.0;
                sidePhase += juce::MathConstants<double>::twoPi * 3.0 / 48000.0;
                const float n = noise.nextFloat() * 0.2f - 0.1f;
                buffer.setSample (0, i, 0.5f * static_cast<float> (std::sin (phase)) + n);
                buffer.setSample (1, i, 0.4f * static_cast<float> (std::cos (phase)) - n);
                for (int c = 2; c < buffer.getNumChannels(); ++c)
                    buffer.setSample (c, i, 0.8f * static_cast<float> (std::sin (sidePhase)));
            }

            processor.processBlock (buffer, midi);
            sample += blockSize;

            for (int c = 0; c < processor.getTotalNumOutputChannels(); ++c)
                out.insert (out.end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + blockSize);
        }
        return out;
    }

    struct PlayHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return info; }
        PositionInfo info;
    };

    static constexpr int blockSize = 256;
    KWCorvelAudioProcessor processor;
    PlayHead playHead;
    bool attached = (processor.setPlayHead (&playHead), true);
};

constexpr int renderBlocks = 8;
} // namespace

TEST (SettingsGolden, HostParametersShowWhatTheyShowed)
{
    KWCorvelAudioProcessor processor;
    juce::String out;

    for (auto* p : processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);
        ASSERT_NE (parameter, nullptr);
        const auto& range = parameter->getNormalisableRange();
        out << parameter->getParameterID() << " | " << parameter->getName (100) << " | " << parameter->getLabel()
            << " | " << range.start << ".." << range.end << " step " << range.interval << " skew " << range.skew
            << " | default " << juce::String (parameter->getDefaultValue(), 9) << " = "
            << juce::String (parameter->convertFrom0to1 (parameter->getDefaultValue()), 9) << " | steps "
            << parameter->getNumSteps() << (parameter->isDiscrete() ? " discrete" : "")
            << (parameter->isAutomatable() ? " automatable" : "") << "\n";

        // What the host shows at 201 normalised values and a few beside the middle and the ends.
        std::vector<float> points;
        for (int i = 0; i <= 200; ++i)
            points.push_back (static_cast<float> (i) / 200.0f);
        for (float x : { 0.0001f, 0.4999f, 0.5001f, 0.505f, 0.9999f })
            points.push_back (x);

        for (float x : points)
            out << "  " << juce::String (x, 4) << ": " << parameter->getText (x, 1024) << "\n";
    }

    expectSameAsGolden ("host-parameters.txt", out);
}

TEST (SettingsGolden, DefaultStateHoldsWhatItHeld)
{
    KWCorvelAudioProcessor processor;
    expectSameAsGolden ("default-state.txt", describe (processor.createDefaultState()));

    // The tree as the processor built it, which the editor then binds to.
    expectSameAsGolden ("default-filtermain.txt", describe (processor.filtermain));
}

TEST (SettingsGolden, FilterPresetsHoldWhatTheyHeld)
{
    {
        KWCorvelAudioProcessor processor;
        juce::ValueTree preset ("Preset");
        processor.writeFilterPresetTree (preset);
        expectSameAsGolden ("filter-preset-default.txt", describe (preset));
    }

    for (int type = 0; type < 6; ++type)
    {
        LoadedProcessor loaded (loadChunk (todaysChunkName (type)));
        juce::ValueTree preset ("Preset");
        loaded.processor.writeFilterPresetTree (preset);
        expectSameAsGolden ("filter-preset-type" + juce::String (type) + ".txt", describe (preset));
    }
}

TEST (SettingsGolden, SavedStatesLoadToTheSameStateAndSound)
{
    for (int type = 0; type < 6; ++type)
    {
        SCOPED_TRACE ("filter type " + std::to_string (type));
        const auto chunk = loadChunk (todaysChunkName (type));
        ASSERT_GT (chunk.getSize(), 8u);

        LoadedProcessor loaded (chunk);
        EXPECT_EQ (loaded.processor.getParameterValue (1), static_cast<float> (type));

        // Saved again, it is the chunk it came from.
        juce::MemoryBlock saved;
        loaded.processor.getStateInformation (saved);
        EXPECT_TRUE (saved == chunk);

        const auto made = loaded.render (renderBlocks);
        double energy = 0.0;
        for (float s : made)
            energy += static_cast<double> (s) * s;
        EXPECT_GT (energy / static_cast<double> (made.size()), 1.0e-4) << "the render must carry sound";

        const auto name = "render-type" + juce::String (type) + ".f32";
        juce::MemoryBlock golden;
        goldenFile (name).loadFileAsData (golden);
        if (golden.getSize() != made.size() * sizeof (float))
        {
            TestArtefacts::folder().getChildFile (name).replaceWithData (made.data(), made.size() * sizeof (float));
            ADD_FAILURE() << name << " holds " << golden.getSize() << " bytes";
            continue;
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

        // The fast state-variable filter kernels round differently from the build that saved
        // the renders (about -110 dB); a setting that loads wrong is heard far above the bound.
        EXPECT_LT (GoldenRender::errorDb (expected, made), -100.0)
            << differing << " samples differ, the largest by " << largest;
        EXPECT_LT (largest, 1.0e-5f);
        if (differing != 0)
            TestArtefacts::folder().getChildFile (name).replaceWithData (made.data(), made.size() * sizeof (float));
    }
}
