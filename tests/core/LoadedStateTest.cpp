// A loaded state is heard whole from the next block, on whichever thread the host loaded it:
// the processor's own racks, records, curves and patterns, not only the host parameters. A
// block never runs part of one state and part of another.

#include "base/NumberText.h"
#include "core/KWCorvelAudioProcessor.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FakePlayHead.h"
#include "tests/support/LoadSwitchSearch.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace
{
constexpr int blockSize = 256;
constexpr double sampleRate = 48000.0;

juce::MemoryBlock chunkOf (const juce::XmlElement& element)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (element, block);
    return block;
}

/** A state that reaches every part the engines read: the band-pass engine with settings of its
    tree, an LFO and a shaper with a drawn curve on its bands, the control sequencer gating the
    LFO, host parameters and the effect rack as it was. */
juce::MemoryBlock everyPartState()
{
    KWCorvelAudioProcessor source;
    auto state = source.createPresetText ({});
    state.setAttribute ("A0_e0", 1);
    state.setAttribute ("A0_i0", exactNumberText (0.625));

    auto* filter = state.getChildByName ("filtermain");
    for (const auto& [key, value] : { std::pair { "A2_h0", 1.0 }, { "A2_j0", 5.0 }, { "A2_p0", 1.0 }, { "A2_b1", 1.0 },
                                      { "A2_b2", 0.5 }, { "A2_e1", 29.0 }, { "A2_e2", 0.75 } })
        filter->setAttribute (key, exactNumberText (value));

    auto* mod = state.getChildByName ("modmain");
    mod->setAttribute ("M_Z0_b0", "MOD:10 290");
    for (const auto& [key, value] : { std::pair { "M_A0_h0", 1.0 }, { "M_A0_j0", 9.0 }, { "M_A0_g0", 2.0 }, { "M_A0_0", 1.0 } })
        mod->setAttribute (key, exactNumberText (value));

    auto* shaper = mod->createNewChildElement ("M_F0_");
    shaper->setAttribute ("M_F0_h0", 1);
    shaper->setAttribute ("M_F0_j0", 10);
    auto* curve = shaper->createNewChildElement ("editorvt");
    const double points[][3] { { 0.0, 0.1, 0.0 }, { 0.3, 1.0, 0.5 }, { 0.7, 0.0, -0.5 } };
    for (int k = 0; k < 3; ++k)
    {
        curve->setAttribute ("M_F0_s_x" + juce::String (k + 1), exactNumberText (points[k][0]));
        curve->setAttribute ("M_F0_s_y" + juce::String (k + 1), exactNumberText (points[k][1]));
        curve->setAttribute ("M_F0_s_c" + juce::String (k + 1), exactNumberText (points[k][2]));
    }

    auto* sequencer = state.getChildByName ("trigseq");
    sequencer->setAttribute ("A6_g0", 1);
    auto* grid = sequencer->createNewChildElement ("gridptrn1");
    grid->setAttribute ("r0", "0_0_2");
    grid->setAttribute ("r1", "0_5_3");
    grid->setAttribute ("r2", "0_11_1");
    return chunkOf (state);
}

juce::MemoryBlock defaultState()
{
    KWCorvelAudioProcessor source;
    juce::MemoryBlock block;
    source.getStateInformation (block);
    return block;
}

/** A host with one processor: playing at 120 BPM from the start, noise of its own per block. */
struct Host
{
    Host()
    {
        head.setPlaying (true, 0.0, 120.0);
        processor.setPlayHead (&head);
    }

    void prepare()
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    /** A load from a thread of the host's own. */
    void loadOnAnotherThread (const juce::MemoryBlock& chunk)
    {
        std::thread ([&] { processor.setStateInformation (chunk.getData(), (int) chunk.getSize()); }).join();
    }

    void load (const juce::MemoryBlock& chunk, bool otherThread)
    {
        if (otherThread)
            loadOnAnotherThread (chunk);
        else
            processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    }

    /** Plays the next block and appends its output. */
    void play (loadswitch::Output& output)
    {
        juce::Random noise (1000 + played);
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (channel, i, 0.3f * (noise.nextFloat() - 0.5f));

        {
            const AllocationCounter allocations;
            processor.processBlock (buffer, midi);
            lastBlockAllocations = allocations.count();
        }
        head.advance (blockSize, sampleRate);
        ++played;

        output.resize (2);
        for (int channel = 0; channel < 2; ++channel)
            output[(size_t) channel].insert (output[(size_t) channel].end(), buffer.getReadPointer (channel),
                                             buffer.getReadPointer (channel) + blockSize);
    }

    loadswitch::Output play (int blocks)
    {
        loadswitch::Output output;
        for (int b = 0; b < blocks; ++b)
            play (output);
        return output;
    }

    KWCorvelAudioProcessor processor;
    FakePlayHead head;
    juce::AudioBuffer<float> buffer { 3, blockSize };
    juce::MidiBuffer midi;
    int played = 0;
    size_t lastBlockAllocations = 0;
};

constexpr int renderBlocks = 40;

/** Runs the message thread until it has written the state into the trees and run the timers a
    load starts there (the control sequencer's patterns are read again 200 ms after it). */
bool letTheMessageThreadFollow (KWCorvelAudioProcessor& processor)
{
    return MessagePump::runUntil ([&]
    {
        return static_cast<int> (processor.filtermain["A2_h0"]) == 1 && ! processor.gateData.isTimerRunning (1);
    }, 5000);
}

/** A new processor loads the state, is prepared and plays at once. */
loadswitch::Output playAtOnce (const juce::MemoryBlock& state, bool otherThread)
{
    Host host;
    host.load (state, otherThread);
    host.prepare();
    return host.play (renderBlocks);
}
} // namespace

class LoadedState : public testing::TestWithParam<bool>
{
};

INSTANTIATE_TEST_SUITE_P (Threads, LoadedState, testing::Values (true, false),
                          [] (const auto& instance) { return instance.param ? std::string ("OtherThread") : std::string ("MessageThread"); });

TEST_P (LoadedState, IsHeardWholeFromTheFirstBlockAsOnceTheMessageThreadHasRun)
{
    const auto state = everyPartState();
    const auto atOnce = playAtOnce (state, GetParam());
    EXPECT_TRUE (loadswitch::sameUpTo (atOnce, playAtOnce (state, GetParam()), renderBlocks, blockSize))
        << "a second run plays the same";

    // The reference: the message thread has followed the load before the first block.
    Host settled;
    settled.load (state, GetParam());
    EXPECT_TRUE (letTheMessageThreadFollow (settled.processor));
    settled.prepare();
    const auto reference = settled.play (renderBlocks);

    for (int block = 0; block < renderBlocks; ++block)
        if (! loadswitch::sameUpTo (atOnce, reference, block + 1, blockSize))
        {
            ADD_FAILURE() << "block " << block << " differs from the same block once the message thread has run";
            break;
        }

    // The state is heard: without it the same blocks sound otherwise from the first on.
    EXPECT_FALSE (loadswitch::sameUpTo (atOnce, playAtOnce (defaultState(), GetParam()), 1, blockSize));
}

TEST (LoadedStateWhilePlaying, ANewerLoadReplacesOneStillWaitingAndTheBlockThatTakesItAllocatesNothing)
{
    const auto state = everyPartState();
    auto other = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    other->setAttribute ("A0_e0", 4);
    other->getChildByName ("modmain")->setAttribute ("M_Z0_b0", "MOD:90");

    Host host;
    host.prepare();
    auto heard = host.play (4);
    host.loadOnAnotherThread (chunkOf (*other));
    host.loadOnAnotherThread (state);
    host.play (heard);
    EXPECT_EQ (host.lastBlockAllocations, 0u) << "the block that takes the load";
    for (int block = 5; block < renderBlocks; ++block)
        host.play (heard);

    // The reference: the load alone, and the message thread has followed it before block 4.
    Host reference;
    reference.prepare();
    auto expected = reference.play (4);
    reference.loadOnAnotherThread (state);
    EXPECT_TRUE (letTheMessageThreadFollow (reference.processor));
    for (int block = 4; block < renderBlocks; ++block)
        reference.play (expected);

    EXPECT_TRUE (loadswitch::sameUpTo (heard, expected, renderBlocks, blockSize));
}

TEST (LoadedStateWhilePlaying, EachBlockIsWhollyOneStateOrTheOther)
{
    // The audio thread plays on while a host thread loads two states in turn and the message
    // thread runs; a replay with each load at a block boundary of its window must give the same.
    const auto states = std::vector<juce::MemoryBlock> { everyPartState(), defaultState() };
    constexpr int numLoads = 6;
    constexpr int numBlocks = 100;

    Host live;
    live.prepare();
    loadswitch::Output heard;
    std::atomic<int> begun { 0 };
    std::atomic<bool> allocated { false };

    std::thread audio ([&]
    {
        for (int block = 0; block < numBlocks; ++block)
        {
            begun.store (block + 1);
            live.play (heard);
            allocated = allocated || (block > 0 && live.lastBlockAllocations > 0);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    std::vector<loadswitch::Window> windows;
    std::atomic<bool> loading { true };
    std::thread loader ([&]
    {
        for (int load = 0; load < numLoads; ++load)
        {
            while (begun.load() < 10 + 14 * load)
                std::this_thread::yield();

            const auto& chunk = states[(size_t) load % 2];
            const int earliest = begun.load();
            live.processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
            windows.push_back ({ earliest, begun.load() });
        }
        loading = false;
    });

    while (loading.load())
        MessagePump::run (2);

    loader.join();
    audio.join();
    EXPECT_FALSE (allocated.load()) << "a block after the first allocated";

    const auto render = [&] (const std::vector<int>& switches)
    {
        Host replay;
        replay.prepare();
        loadswitch::Output output;
        for (int block = 0; block < numBlocks; ++block)
        {
            for (size_t load = 0; load < switches.size(); ++load)
                if (switches[load] == block)
                    replay.loadOnAnotherThread (states[load % 2]);
            replay.play (output);
        }
        return output;
    };

    std::string report;
    const auto found = loadswitch::findSwitches (heard, windows, numBlocks, blockSize, render, report);
    EXPECT_TRUE (found.has_value()) << report;
}

namespace
{
/** The state with one change: a host parameter or a property of one of its trees. */
juce::MemoryBlock withChange (const juce::MemoryBlock& chunk, const char* tag, const char* key, double value)
{
    auto element = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    auto* target = element->hasTagName (tag) ? element.get() : element->getChildByName (tag);
    target->setAttribute (key, exactNumberText (value));
    return chunkOf (*element);
}

/** A new processor that plays the state once the message thread has followed it. */
loadswitch::Output playSettled (const juce::MemoryBlock& state)
{
    Host host;
    host.loadOnAnotherThread (state);
    EXPECT_TRUE (letTheMessageThreadFollow (host.processor));
    host.prepare();
    return host.play (renderBlocks);
}
} // namespace

TEST (LoadedStateWaiting, WhatTheHostOrTheUserSetsBeforeTheFirstBlockIsHeardWithIt)
{
    // A load waits for the audio thread (no block has come yet) and the message thread has
    // followed it; then the host sets a parameter from its thread, or the user edits a tree:
    // where the audio thread takes the load, it must not undo either.
    struct Row
    {
        const char* what;
        std::function<void (KWCorvelAudioProcessor&)> change;
        const char* tag;
        const char* key;
        double value;
    };
    const Row rows[] {
        { "a host parameter", [] (KWCorvelAudioProcessor& p)
          { std::thread ([&] { p.setParameterValue (p.parameterIds.indexOf ("A2_e0"), 0.7f); }).join(); },
          "KWCORVELFREE", "A2_e0", 0.7 },
        { "a tree", [] (KWCorvelAudioProcessor& p) { p.filtermain.setProperty ("A2_j0", 7.0, &p.undoManager); },
          "filtermain", "A2_j0", 7.0 },
    };

    const auto state = everyPartState();
    const auto unchanged = playSettled (state);

    for (const auto& row : rows)
    {
        Host host;
        host.loadOnAnotherThread (state);
        EXPECT_TRUE (letTheMessageThreadFollow (host.processor));
        row.change (host.processor);
        MessagePump::deliverPending();
        EXPECT_TRUE (MessagePump::runUntil ([&] { return ! host.processor.isTimerRunning (KWCorvelAudioProcessor::editedLoadTimerId); }, 1000));
        host.prepare();

        const auto expected = playSettled (withChange (state, row.tag, row.key, row.value));
        EXPECT_TRUE (loadswitch::sameUpTo (host.play (renderBlocks), expected, renderBlocks, blockSize)) << row.what;
        EXPECT_FALSE (loadswitch::sameUpTo (unchanged, expected, renderBlocks, blockSize)) << row.what << ": the change is heard";
    }
}

TEST (LoadedStateTrees, TakeWhatTheFilterReadsOfThem)
{
    // Two crossover bands soloed (a damaged state): the second one read turns the first one's
    // solo off, in the records and in the trees alike.
    KWCorvelAudioProcessor source;
    auto state = source.createPresetText ({});
    state.getChildByName ("filtermain")->setAttribute ("A4_r1", 1);
    state.getChildByName ("filtermain")->setAttribute ("A4_s1", 1);

    Host host;
    host.loadOnAnotherThread (chunkOf (state));
    EXPECT_TRUE (MessagePump::runUntil ([&] { return static_cast<int> (host.processor.filtermain["A4_s1"]) == 1; }, 5000));
    EXPECT_EQ (static_cast<int> (host.processor.filtermain["A4_r1"]), 0);
    EXPECT_FALSE (host.processor.filterData.xover.bands[0].solo);
    EXPECT_TRUE (host.processor.filterData.xover.bands[1].solo);
}
