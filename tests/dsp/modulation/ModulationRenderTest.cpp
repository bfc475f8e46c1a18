// Renders of the whole plug-in with every modulation kind moving the filter and each other,
// synced and free, held to renders kept from before the modulation kernels were made fast
// (tests/dsp/modulation/data). With KW_WRITE_MODULATION_RENDERS set to a folder the test
// writes the renders there instead of comparing them.

#include "dsp/modulation/KwRndEngine.h"
#include "tests/dsp/modulation/FullModRack.h"
#include "tests/support/FakePlayHead.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
constexpr int blockSize = 512;
constexpr int numBlocks = 32;
constexpr int keptEvery = 8;   // the renders keep every eighth frame, to stay small

struct Render
{
    const char* name;
    double sampleRate;
    int sync;   // -1 as the full rack has it (mixed), 0 every clocked unit free, 1 every one synced
};

/** The kinds whose units run on a clock, by key letter; "h" is their tempo sync. */
constexpr const char* clockedKinds[] { "A", "B", "E", "F", "G", "I" };

/** The rendered frames kept: left then right, as float. */
std::vector<float> render (const Render& setting)
{
    KWCorvelAudioProcessor processor;
    FakePlayHead playHead;
    FullModRack::playRoundALoop (processor, playHead);
    FullModRack::configure (processor);

    if (setting.sync >= 0)
        for (const char* kind : clockedKinds)
            for (int unit = 0; unit < (juce::String (kind) == "A" ? 8 : 4); ++unit)
                processor.modmain.setProperty ("M_" + juce::String (kind) + juce::String (unit) + "_h0", setting.sync, nullptr);

    processor.setRateAndBufferSizeDetails (setting.sampleRate, blockSize);
    processor.prepareToPlay (setting.sampleRate, blockSize);

    for (int unit = 8; unit < 12; ++unit)
        if (auto* random = dynamic_cast<KwRndEngine*> (processor.getMainEngine().getModHost().findEngine (unit)))
            random->setSeed (unit);

    juce::AudioBuffer<float> buffer (3, blockSize);
    juce::MidiBuffer midi;
    juce::Random noise (7);
    double phase = 0.0;
    std::vector<float> left, right;

    for (int block = 0; block < numBlocks; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const auto tone = static_cast<float> (std::sin (phase));
            phase += juce::MathConstants<double>::twoPi * 220.0 / setting.sampleRate;
            buffer.setSample (0, i, 0.5f * tone + 0.1f * (noise.nextFloat() - 0.5f));
            buffer.setSample (1, i, 0.4f * tone + 0.1f * (noise.nextFloat() - 0.5f));
            buffer.setSample (2, i, (block / 4) % 2 == 0 ? 0.6f * tone : 0.02f * tone);
        }

        processor.processBlock (buffer, midi);
        playHead.advance (blockSize, setting.sampleRate);

        for (int i = 0; i < blockSize; i += keptEvery)
        {
            left.push_back (buffer.getSample (0, i));
            right.push_back (buffer.getSample (1, i));
        }
    }

    left.insert (left.end(), right.begin(), right.end());
    return left;
}

juce::File dataFile (const char* name)
{
    return juce::File (KW_MODULATION_RENDER_DIR).getChildFile (juce::String (name) + ".f32");
}

std::vector<float> readFloats (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return {};

    std::vector<float> values (data.getSize() / sizeof (float));
    for (size_t i = 0; i < values.size(); ++i)
    {
        const auto bits = juce::ByteOrder::littleEndianInt (static_cast<const char*> (data.getData()) + i * sizeof (float));
        std::memcpy (&values[i], &bits, sizeof (float));
    }
    return values;
}

void writeFloats (const juce::File& file, const std::vector<float>& values)
{
    juce::MemoryOutputStream out;
    for (float v : values)
        out.writeFloat (v);   // little-endian
    file.replaceWithData (out.getData(), out.getDataSize());
}

double errorDb (const std::vector<float>& reference, const std::vector<float>& rendered)
{
    double signal = 0.0, error = 0.0;
    for (size_t i = 0; i < reference.size(); ++i)
    {
        signal += static_cast<double> (reference[i]) * reference[i];
        const double d = static_cast<double> (rendered[i]) - reference[i];
        error += d * d;
    }

    return error == 0.0 ? -300.0 : 10.0 * std::log10 (error / juce::jmax (signal, 1.0e-30));
}
} // namespace

TEST (ModulationRender, TheWholeRackSoundsAsBeforeItsKernelsWereMadeFast)
{
    const Render renders[] {
        { "rack-mixed-48k", 48000.0, -1 }, { "rack-synced-48k", 48000.0, 1 }, { "rack-free-48k", 48000.0, 0 },
        { "rack-mixed-44k", 44100.0, -1 }, { "rack-mixed-96k", 96000.0, -1 },
    };

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    const auto writeTo = juce::SystemStats::getEnvironmentVariable ("KW_WRITE_MODULATION_RENDERS", {});

    for (const auto& setting : renders)
    {
        SCOPED_TRACE (setting.name);
        const auto rendered = render (setting);

        if (writeTo.isNotEmpty())
        {
            writeFloats (juce::File (writeTo).getChildFile (juce::String (setting.name) + ".f32"), rendered);
            continue;
        }

        const auto reference = readFloats (dataFile (setting.name));
        ASSERT_EQ (reference.size(), rendered.size());

        double level = 0.0;
        for (float v : reference)
            level += static_cast<double> (v) * v;
        ASSERT_GT (level / static_cast<double> (reference.size()), 1.0e-4); // the render holds sound

        EXPECT_LT (errorDb (reference, rendered), -90.0);
    }
}
