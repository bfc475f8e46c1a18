// processBlock (and the host's bypass) on a real audio thread of its own while the message
// thread does what users and hosts do, so that a thread sanitizer build sees every road
// between the two.

#include "base/NumberText.h"
#include "core/KWCorvelAudioProcessor.h"
#include "tests/support/FakePlayHead.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace
{
// States that switch the filter type, the modulation rack and the slots of the cutoff.
std::vector<juce::MemoryBlock> makeStates (KWCorvelAudioProcessor& processor)
{
    const char* chains[] { "", "MOD:10", "MOD:10 90 130", "MOD:10 170 410 250 490", "MOD:331 10" };
    std::vector<juce::MemoryBlock> states;

    for (int i = 0; i < 6; ++i)
    {
        auto element = processor.createPresetText ({});
        element.setAttribute ("A0_e0", i);
        element.setAttribute ("A1_a0", exactNumberText (0.2 + 0.1 * i));
        element.getChildByName ("modmain")->setAttribute ("M_Z0_b0", chains[i % 5]);
        element.getChildByName ("filtermain")->setAttribute ("A1_a1", i % 2 == 0 ? 1 : 0);
        element.getChildByName ("filtermain")->setAttribute ("A1_a2", exactNumberText (0.5));

        states.emplace_back();
        juce::AudioProcessor::copyXmlToBinary (element, states.back());
    }

    return states;
}
} // namespace

TEST (AudioThreadStress, ProcessBlockRunsOnItsOwnThreadWhileTheMessageThreadChangesEverything)
{
    constexpr int blockSize = 256;
    KWCorvelAudioProcessor processor;
    FakePlayHead playHead;
    playHead.setPlaying (true, 0.0, 120.0);
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);

    const auto states = makeStates (processor);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (3, blockSize);
        juce::MidiBuffer midi;
        juce::Random noise (1);
        const auto& parameters = processor.getParameters();

        while (running.load())
        {
            // Many hosts automate from the audio thread, between blocks; the plug-in wrappers
            // set the value and then tell the parameter's listeners on that same thread.
            for (int i = 0; i < 3; ++i)
            {
                auto* parameter = parameters[noise.nextInt (parameters.size())];
                const auto value = noise.nextFloat();
                parameter->setValue (value);
                parameter->sendValueChangedMessageToListeners (value);
            }

            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, noise.nextFloat() - 0.5f);

            // The host's bypass, eight blocks on and eight off.
            if ((blocks.load() / 8) % 2 == 1)
                processor.processBlockBypassed (buffer, midi);
            else
                processor.processBlock (buffer, midi);
            playHead.advance (blockSize, 48000.0);

            for (int i = 0; i < blockSize; i += 31)
                if (! std::isfinite (buffer.getSample (0, i)) || ! std::isfinite (buffer.getSample (1, i)))
                    finite = false;

            ++blocks;
            std::this_thread::yield();
        }
    });

    juce::Random random (20261216);
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    const auto end = juce::Time::getMillisecondCounterHiRes() + 3000.0;

    for (int step = 0; juce::Time::getMillisecondCounterHiRes() < end; ++step)
    {
        const auto& state = states[(size_t) random.nextInt ((int) states.size())];

        switch (step % 6)
        {
            case 0: // a host loading on the message thread
                processor.setStateInformation (state.getData(), (int) state.getSize());
                break;

            case 1: // a host loading and saving on a thread of its own
                std::thread ([&]
                {
                    processor.setStateInformation (state.getData(), (int) state.getSize());
                    juce::MemoryBlock saved;
                    processor.getStateInformation (saved);
                }).join();
                break;

            case 2: // the user editing trees through the undo history
                processor.undoManager.beginNewTransaction();
                processor.filtermain.setProperty ("A1_a2", random.nextDouble() * 2.0 - 1.0, &processor.undoManager);
                processor.modmain.setProperty ("M_Z0_b0", random.nextBool() ? "MOD:10 90" : "MOD:130 250", &processor.undoManager);
                processor.fxmain.setProperty ("F_Z0_a0", random.nextBool() ? 1.0 : 0.0, &processor.undoManager);
                // The rack's latency comes and goes, and with it the host's (the bypass's delay).
                processor.fxmain.setProperty ("F_Z0_b0", random.nextBool() ? "FX:10" : "FX:", &processor.undoManager);
                break;

            case 3: // host automation from the message thread, and undo
                for (int i = 0; i < processor.parameterIds.size(); ++i)
                    processor.setParameterValue (i, processor.getParameterRange (i).convertFrom0to1 (random.nextFloat()));
                processor.undo();
                break;

            case 4: // the editor opens and closes
                if (editor == nullptr)
                    editor.reset (processor.createEditorIfNeeded());
                else
                    editor.reset();
                break;

            default:
                processor.redo();
                break;
        }

        MessagePump::run (5);
    }

    running = false;
    audio.join();
    editor.reset();

    EXPECT_GT (blocks.load(), 50);
    EXPECT_TRUE (finite.load());
}
