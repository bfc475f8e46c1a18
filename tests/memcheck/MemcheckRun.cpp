// One short life of the processor, for valgrind's memcheck: settings in a temporary folder,
// loaded and saved; prepare; blocks through every filter type with a few modulation units;
// the state saved, changed and restored from the message thread and from another thread;
// a second processor that reads the settings the first one wrote; destruction.
// Exits with 1 when something it checks on the way is wrong; memcheck adds its own errors.

#include "core/KWCorvelAudioProcessor.h"
#include "tests/support/MessagePump.h"

#include <cmath>
#include <cstdio>
#include <thread>

namespace
{
int failures = 0;

void check (bool condition, const char* what)
{
    if (! condition)
    {
        std::fprintf (stderr, "FAIL: %s\n", what);
        ++failures;
    }
}

void runBlocks (KWCorvelAudioProcessor& processor, int count)
{
    juce::AudioBuffer<float> buffer (3, 256);
    juce::MidiBuffer midi;

    for (int block = 0; block < count; ++block)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto sample = 0.5f * std::sin (0.03f * static_cast<float> (block * 256 + i));
            for (int channel = 0; channel < 3; ++channel)
                buffer.setSample (channel, i, sample);
        }

        processor.processBlock (buffer, midi);
        check (std::isfinite (buffer.getSample (0, 100)) && std::isfinite (buffer.getSample (1, 200)), "finite output");
    }
}

void setParameter (KWCorvelAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.state.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;

    const auto sandbox = juce::File::createTempFile ("kwcorvel-memcheck");
    sandbox.createDirectory();
    PluginSettingState::overrideLocations (sandbox.getChildFile ("config/KW-Plugins/KW-Corvel free.ini"),
                                           sandbox.getChildFile ("Documents"));
    {
        auto processor = std::make_unique<KWCorvelAudioProcessor>();
        processor->loadSettings();
        processor->setWindowScaleFactor (1.5f);
        processor->setWindowSize (1300, 700);
        processor->saveSettings();

        processor->prepareToPlay (48000.0, 256);
        processor->modmain.setProperty ("M_Z0_b0", "MOD:10 90 130 250", nullptr);
        MessagePump::run (20);

        for (int type = 0; type <= 5; ++type)
        {
            setParameter (*processor, "A0_e0", static_cast<float> (type));
            runBlocks (*processor, 4);
        }

        juce::MemoryBlock saved;
        processor->getStateInformation (saved);

        setParameter (*processor, "A1_a0", 0.2f);
        processor->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        check (std::abs (processor->getParameterValue (7) - 1.0f) < 1.0e-6f, "restored on the message thread");

        setParameter (*processor, "A1_a0", 0.2f);
        std::thread host ([&] { processor->setStateInformation (saved.getData(), static_cast<int> (saved.getSize())); });
        host.join();
        check (std::abs (processor->getParameterValue (7) - 1.0f) < 1.0e-6f, "restored from another thread");
        MessagePump::run (50);
        runBlocks (*processor, 4);

        processor->prepareToPlay (44100.0, 128);
        runBlocks (*processor, 4);
    }
    {
        KWCorvelAudioProcessor second;
        check (std::abs (second.windowScale - 1.5f) < 1.0e-6f, "the second processor reads the saved scale");
        check (second.getWindowSize().width == 1300, "the second processor reads the saved width");
    }

    sandbox.deleteRecursively();
    return failures == 0 ? 0 : 1;
}
