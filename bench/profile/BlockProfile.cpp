// Runs one processor configuration block by block for a profiler to count: "default" (the
// default state), "type N" (the default state with filter type N, 0..5) or "full" (the full
// modulation rack with the host playing round a loop),
// at 48 kHz with 512-sample stereo blocks of noise. The first blocks settle the ramps and
// glides; only the blocks inside measuredBlocks are meant to be counted, so with callgrind
//   valgrind --tool=callgrind --toggle-collect='*measuredBlocks*' kwcorvel_block_profile full 200
// gives the instructions of 200 steady blocks.

#include "core/KWCorvelAudioProcessor.h"
#include "dsp/modulation/KwRndEngine.h"
#include "tests/dsp/modulation/FullModRack.h"
#include "tests/support/FakePlayHead.h"

#include <cstdio>
#include <cstring>
#include <juce_events/juce_events.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int settlingBlocks = 64;

struct Run
{
    KWCorvelAudioProcessor& processor;
    FakePlayHead* playHead;
    juce::AudioBuffer<float>& buffer;
    const juce::AudioBuffer<float>& noise;
    int next = 0;

    void block()
    {
        juce::MidiBuffer midi;
        const int numNoiseBlocks = noise.getNumSamples() / blockSize;
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, noise, channel, next * blockSize, blockSize);

        next = (next + 1) % numNoiseBlocks;
        processor.processBlock (buffer, midi);

        if (playHead != nullptr)
            playHead->advance (blockSize, sampleRate);
    }
};

__attribute__ ((noinline)) void measuredBlocks (Run& run, int count)
{
    for (int i = 0; i < count; ++i)
        run.block();
}
} // namespace

int main (int argc, char** argv)
{
    const bool typed = argc > 2 && std::strcmp (argv[1], "type") == 0;
    if (argc < 2 || (std::strcmp (argv[1], "default") != 0 && std::strcmp (argv[1], "full") != 0 && ! typed))
    {
        std::fprintf (stderr, "usage: %s default|full|type 0..5 [blocks]\n", argv[0]);
        return 2;
    }

    const bool full = std::strcmp (argv[1], "full") == 0;
    const int filterType = typed ? juce::jlimit (0, 5, std::atoi (argv[2])) : 0;
    const int countArg = typed ? 3 : 2;
    const int count = argc > countArg ? juce::jmax (1, std::atoi (argv[countArg])) : 100;

    // The instance never touches the real settings file.
    const auto sandbox = juce::File::createTempFile ("kwcorvel-profile");
    PluginSettingState::overrideLocations (sandbox.getChildFile ("settings.ini"), sandbox.getChildFile ("Documents"));

    {
        juce::ScopedJuceInitialiser_GUI juceRuntime;
        KWCorvelAudioProcessor processor;
        FakePlayHead playHead;

        if (full)
        {
            FullModRack::playRoundALoop (processor, playHead);
            FullModRack::configure (processor);
        }

        if (typed)
            if (auto* type = processor.state.getParameter ("A0_e0"))
                type->setValueNotifyingHost (type->convertTo0to1 (static_cast<float> (filterType)));

        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        // The random units draw from fixed seeds, so that two runs of one build count the same.
        if (full)
            for (int unit = 8; unit < 12; ++unit)
                if (auto* randomUnit = dynamic_cast<KwRndEngine*> (processor.getMainEngine().getModHost().findEngine (unit)))
                    randomUnit->setSeed (unit);

        juce::AudioBuffer<float> buffer (3, blockSize);
        juce::AudioBuffer<float> noise (2, 16 * blockSize);
        juce::Random random (1);

        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (2, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < noise.getNumSamples(); ++i)
                noise.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

        Run run { processor, full ? &playHead : nullptr, buffer, noise };

        for (int i = 0; i < settlingBlocks; ++i)
            run.block();

        measuredBlocks (run, count);
        std::printf ("%s%s: %d blocks of %d samples after %d settling blocks\n", argv[1],
                     typed ? (" " + juce::String (filterType)).toRawUTF8() : "", count, blockSize,
                     settlingBlocks);
    }

    sandbox.deleteRecursively();
    return 0;
}
