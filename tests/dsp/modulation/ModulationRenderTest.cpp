// Renders of the whole plug-in with every modulation kind moving the filter and each other,
// synced and free, held to renders kept from before the modulation kernels were made fast
// (tests/dsp/modulation/data). With KW_WRITE_MODULATION_RENDERS set to a folder the test
// writes the renders there instead of comparing them.

#include "dsp/modulation/KwRndEngine.h"
#include "tests/dsp/modulation/FullModRack.h"
#include "tests/support/FakePlayHead.h"
#include "tests/support/GoldenRender.h"

#include <cmath>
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
    GoldenRender::KeptFrames kept;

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

        kept.keep (buffer, keptEvery);
    }

    return kept.joined();
}

juce::File dataFile (const char* name)
{
    return juce::File (KW_MODULATION_RENDER_DIR).getChildFile (juce::String (name) + ".f32");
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
            GoldenRender::write (juce::File (writeTo).getChildFile (juce::String (setting.name) + ".f32"), rendered);
            continue;
        }

        const auto reference = GoldenRender::read (dataFile (setting.name));
        ASSERT_EQ (reference.size(), rendered.size());

        ASSERT_GT (GoldenRender::power (reference), 1.0e-4); // the render holds sound

        EXPECT_LT (GoldenRender::errorDb (reference, rendered), -90.0);
    }
}
