#include "dsp/modulation/DeferredHolds.h"
#include "dsp/modulation/KwRndEngine.h"
#include "tests/dsp/modulation/FullModRack.h"
#include "tests/dsp/modulation/ModRackRig.h"
#include "tests/dsp/modulation/reference/HoldFillReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace
{
using Channels = DeferredHolds::Channels;

/** A value no unit writes, in the samples of a channel that the hold overwrites: whatever
    reads one of them before its writer has written it, or a writer that leaves one, shows it. */
constexpr float poison = -3.0f;

/** Overwrites with poison the samples 0..extent-1 of the given channels that the old hold
    overwrote, all but the one it read. */
void poisonHeldSamples (const juce::dsp::AudioBlock<float>& bus, const HoldFillReference& hold, Channels channels)
{
    if (hold.held < 0)
        return;

    for (int channel = 0; channel < static_cast<int> (bus.getNumChannels()); ++channel)
        if ((channels & DeferredHolds::bitOf (channel)) != 0)
            for (int i = 0; i < hold.extent; ++i)
                if (i != hold.held)
                    bus.getChannelPointer (static_cast<size_t> (channel))[i] = poison;
}

/** Where two buses first differ in their bits ("" when they are the same). */
std::string firstDifference (const juce::dsp::AudioBlock<float>& made, const juce::dsp::AudioBlock<float>& expected)
{
    for (size_t channel = 0; channel < made.getNumChannels(); ++channel)
    {
        const auto* a = made.getChannelPointer (channel);
        const auto* b = expected.getChannelPointer (channel);

        for (size_t i = 0; i < made.getNumSamples(); ++i)
            if (std::memcmp (a + i, b + i, sizeof (float)) != 0)
                return "channel " + std::to_string (channel) + ", sample " + std::to_string (i) + ": "
                       + std::to_string (a[i]) + " instead of " + std::to_string (b[i]);
    }

    return {};
}

/** Takes the deferred fills from a rack host's engines: with the old hold made over its bus
    first, the host then runs as it did before its fills waited. */
void holdEverythingFirst (KwCorvel_ModEngineHandler& host)
{
    for (int i = 0; i < host.getNumEngines(); ++i)
        host.getEngine (i)->setDeferredHolds (nullptr);
}

/** The bus channels the engines of a rack host's newest list write. */
Channels writtenChannels (const KwCorvel_ModEngineHandler& host)
{
    Channels channels = 0;
    for (int i = 0; i < host.getNumEngines(); ++i)
        for (int c = 0; c < host.getEngine (i)->getNumChannels(); ++c)
            channels |= DeferredHolds::bitOf (host.getEngine (i)->getFirstChannel() + c);
    return channels;
}

/** Two racks with the same settings: one as it runs, its held samples poisoned before each
    block, and one whose bus gets the old hold's fill over every channel first and whose
    engines never ask for a fill, so that they read what they read before the fills waited.
    Their buses must keep the same bits. */
struct HoldPair
{
    explicit HoldPair (int maxBlock) : fast (48000.0, maxBlock), held (48000.0, maxBlock) {}

    /** One unit key on both, as the modulation tree would send it. */
    void set (const juce::String& key, float value)
    {
        juce::ValueTree tree ("modmain");
        tree.setProperty (key, value, nullptr);

        for (auto* rig : { &fast, &held })
            rig->modData.valueTreePropertyChanged (tree, key);
    }

    void setRack (std::initializer_list<int> units)
    {
        for (auto* rig : { &fast, &held })
            rig->setRack (units);
    }

    /** One block of n samples on both; returns where their buses differ afterwards. */
    std::string run (int n)
    {
        const auto bus = juce::dsp::AudioBlock<float> (fast.bus);
        hold.next (held.modData.previousBlockLength, n, static_cast<int> (bus.getNumSamples()));

        // Only a channel written in the block before may vary: one that stood still is held by
        // staying as it is.
        const auto writers = writtenChannels (fast.host);
        poisonHeldSamples (bus, hold, writers & lastWriters);
        lastWriters = writers;
        hold.fill (juce::dsp::AudioBlock<float> (held.bus));
        holdEverythingFirst (held.host);

        fast.run (n);
        held.run (n);
        return firstDifference (bus, juce::dsp::AudioBlock<float> (held.bus));
    }

    ModRackRig fast, held;
    HoldFillReference hold;
    Channels lastWriters = 0;
};

/** Block lengths that end short of the longest block so far, and one of a single sample. */
constexpr int blockLengths[] { 64, 17, 64, 1, 40, 64, 23 };

/** A case of the table below: a rack, and what changes before each of its blocks. */
struct HoldCase
{
    const char* name;
    int maxBlock;
    std::function<void (HoldPair&)> setUp;
    std::function<void (HoldPair&, int)> beforeBlock;
};

// Keys: an LFO's free rate "k", its phase "l", offset "m", level "o" (slots 1 and 2 as digits 1
// and 2); a math unit's sources "c", "d", "e" (bus channel + 1), operators "f", "g", levels
// "i", "j", "k"; a macro control's kind "h", knob "e", its unit's shown controls "y"; a 2-D
// LFO's figure "s".
void fastLfos (HoldPair& pair, std::initializer_list<int> lfos)
{
    for (int lfo : lfos)
        pair.set ("M_A" + juce::String (lfo) + "_k0", 0.6f + 0.05f * static_cast<float> (lfo));
}

const HoldCase holdCases[] {
    { "a math unit reads units that run before and after it, and its own channel", 512,
      [] (HoldPair& pair)
      {
          pair.setRack ({ 52, 4, 3, 53, 5 });
          fastLfos (pair, { 3, 4, 5 });
          pair.set ("M_J0_c0", 53.0f);    // itself, as it was held
          pair.set ("M_J0_d0", 5.0f);     // the LFO after it, added
          pair.set ("M_J0_f0", 0.0f);
          pair.set ("M_J0_e0", 54.0f);    // the math unit after it, multiplied
          pair.set ("M_J0_g0", 2.0f);
          pair.set ("M_J0_i0", 0.5f);     // levels that keep the sums short of the clip
          pair.set ("M_J0_j0", 0.4f);
          pair.set ("M_J0_h0", 0.3f);     // smoothed, so that it varies along the block
          pair.set ("M_J1_c0", 6.0f);
          pair.set ("M_J1_i0", 0.5f);
          pair.set ("M_J1_d0", 4.0f);     // an LFO already written, which nothing read before
          pair.set ("M_J1_j0", 0.3f);
          pair.set ("M_J1_e0", 53.0f);    // and the first math unit
      },
      {} },
    { "slots read units that run after them and their own channel", 512,
      [] (HoldPair& pair)
      {
          pair.setRack ({ 0, 1 });
          fastLfos (pair, { 0, 1 });
          pair.set ("M_A0_o1", 2.0f);    // LFO 0's level follows LFO 1, which runs after it
          pair.set ("M_A0_o2", -0.7f);
          pair.set ("M_A0_l1", 1.0f);    // and its phase itself
          pair.set ("M_A0_l2", 0.5f);
          pair.set ("M_A1_m1", 2.0f);    // LFO 1's offset follows itself
          pair.set ("M_A1_m2", 0.8f);
      },
      {} },
    { "slots, math sources and the rack order change between blocks", 512,
      [] (HoldPair& pair)
      {
          fastLfos (pair, { 0, 1, 2 });
          pair.set ("M_A0_o2", 0.6f);
      },
      [] (HoldPair& pair, int block)
      {
          const int step = block % 6;
          if (step == 0)
              pair.setRack ({ 52, 0, 1, 2 });
          else if (step == 3)
              pair.setRack ({ 1, 0, 2, 52 });

          const float sources[] { 2.0f, 3.0f, 53.0f, 1.0f, 0.0f, 3.0f };
          pair.set ("M_A0_o1", sources[step]);
          pair.set ("M_J0_c0", sources[(step + 2) % 6]);
          pair.set ("M_J0_d0", sources[(step + 4) % 6]);
      } },
    { "a macro unit leaves the controls it does not show and those of no kind unwritten", 512,
      [] (HoldPair& pair)
      {
          pair.setRack ({ 40, 52 });
          pair.set ("M_J0_c0", 43.0f);    // the third control, which the unit leaves at times
      },
      [] (HoldPair& pair, int block)
      {
          // The knobs move each block, so their channels glide.
          for (int control = 0; control < 4; ++control)
              pair.set ("M_H" + juce::String (control) + "_e0", static_cast<float> ((block * 3 + control) % 5) / 5.0f);

          const float shown[] { 3.0f, 1.0f, -1.0f, 3.0f, 0.0f };
          pair.set ("M_H0_y0", shown[block % 5]);
          pair.set ("M_H2_h0", block % 3 == 0 ? 2.0f : 0.0f);
      } },
    { "a 2-D LFO whose figure comes from a damaged state scales Y as it was held", 512,
      [] (HoldPair& pair)
      {
          pair.setRack ({ 32 });
          pair.set ("M_G0_k0", 0.7f);
      },
      [] (HoldPair& pair, int block) { pair.set ("M_G0_s0", block % 4 == 0 ? 2.0f : 9.0f); } },
    { "blocks longer than the engines were prepared for", 128,
      [] (HoldPair& pair)
      {
          // The envelope follower hears the same tone on both.
          for (auto* rig : { &pair.fast, &pair.held })
          {
              rig->host.prepare ({ 48000.0, 64, 2 });

              for (int i = 0; i < rig->audio.getNumSamples(); ++i)
                  for (int c = 0; c < 2; ++c)
                      rig->audio.setSample (c, i, 0.5f * std::sin (0.05f * static_cast<float> (i)));
          }

          pair.setRack ({ 52, 24, 4, 12 });
          fastLfos (pair, { 4 });
          pair.set ("M_J0_c0", 5.0f);
      },
      {} },
};
} // namespace

TEST (DeferredHolds, EveryEngineReadsWhatTheFullHoldLeftAndLeavesNoHeldSampleUnwritten)
{
    for (const auto& holdCase : holdCases)
    {
        SCOPED_TRACE (holdCase.name);
        HoldPair pair (holdCase.maxBlock);
        holdCase.setUp (pair);

        for (int block = 0; block < 60; ++block)
        {
            if (holdCase.beforeBlock)
                holdCase.beforeBlock (pair, block);

            const int n = holdCase.maxBlock == 128 ? 128 : blockLengths[static_cast<size_t> (block) % std::size (blockLengths)];
            const auto difference = pair.run (n);
            ASSERT_EQ (difference, "") << "block " << block << " of " << n;
        }
    }
}

TEST (DeferredHolds, AMathUnitReadsTheHeldValueOfAUnitThatRunsAfterIt)
{
    HoldPair pair (512);
    pair.setRack ({ 52, 4 });
    fastLfos (pair, { 4 });
    pair.set ("M_J0_c0", 5.0f);

    for (int block = 0; block < 20; ++block)
    {
        // The LFO's samples vary along each block; the unit before it sees them held.
        pair.run (64);
        const float held = pair.fast.channel (4)[63];
        ASSERT_NE (pair.fast.channel (4)[0], held);

        pair.run (64);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (pair.fast.channel (52)[i], held) << block << " " << i;
    }
}

TEST (DeferredHolds, TheWholeRackKeepsItsBitsInPiecesOfEveryLength)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    constexpr double rate = 48000.0;
    constexpr int maxBlock = 512;

    // One processor as it runs with its held samples poisoned, one with the old hold made
    // over its bus before each piece; each host block is one piece.
    std::array<std::unique_ptr<KWCorvelAudioProcessor>, 2> processors;
    std::array<FakePlayHead, 2> playHeads;

    for (size_t k = 0; k < processors.size(); ++k)
    {
        processors[k] = std::make_unique<KWCorvelAudioProcessor>();
        auto& processor = *processors[k];
        playHeads[k].setPlaying (true, 0.0, 128.0);
        processor.setPlayHead (&playHeads[k]);
        FullModRack::configure (processor);
        processor.setRateAndBufferSizeDetails (rate, maxBlock);
        processor.prepareToPlay (rate, maxBlock);

        for (int unit = 8; unit < 12; ++unit)
            if (auto* random = dynamic_cast<KwRndEngine*> (processor.getMainEngine().getModHost().findEngine (unit)))
                random->setSeed (unit);
    }

    auto& fast = *processors[0];
    auto& held = *processors[1];
    const auto bus = fast.getModulationBus();
    const auto heldBus = held.getModulationBus();
    HoldFillReference hold;

    // Lengths that stay within one piece of the grid, so each block is one piece.
    const int lengths[] { 64, 17, 47, 1, 63, 64, 30, 34 };
    std::array<juce::AudioBuffer<float>, 2> buffers { juce::AudioBuffer<float> (3, 64), juce::AudioBuffer<float> (3, 64) };
    juce::MidiBuffer midi;
    double phase = 0.0;

    for (int block = 0; block < 1200; ++block)
    {
        const int n = lengths[static_cast<size_t> (block) % std::size (lengths)];

        for (auto& buffer : buffers)
            buffer.setSize (3, n, false, false, true);

        for (int i = 0; i < n; ++i)
        {
            const auto tone = static_cast<float> (std::sin (phase));
            phase += juce::MathConstants<double>::twoPi * 220.0 / rate;

            for (auto& buffer : buffers)
            {
                buffer.setSample (0, i, 0.5f * tone);
                buffer.setSample (1, i, 0.4f * tone);
                buffer.setSample (2, i, (block / 40) % 2 == 0 ? 0.6f * tone : 0.02f * tone);
            }
        }

        hold.next (held.modData.previousBlockLength, n, static_cast<int> (bus.getNumSamples()));
        if (block > 0)
            poisonHeldSamples (bus, hold, writtenChannels (fast.getMainEngine().getModHost()));
        hold.fill (heldBus);
        holdEverythingFirst (held.getMainEngine().getModHost());

        for (size_t k = 0; k < processors.size(); ++k)
        {
            processors[k]->processBlock (buffers[k], midi);
            playHeads[k].advance (n, rate);
        }

        ASSERT_EQ (firstDifference (bus, heldBus), "") << "block " << block << " of " << n;

        for (int channel = 0; channel < 2; ++channel)
            ASSERT_EQ (std::memcmp (buffers[0].getReadPointer (channel), buffers[1].getReadPointer (channel),
                                    sizeof (float) * static_cast<size_t> (n)), 0)
                << "block " << block << ", output " << channel;
    }
}
