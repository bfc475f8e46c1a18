/*
 * Pins down the saved-state chunk and what loading one does: four magic bytes, a little-endian
 * length, the XML as UTF-8 and a closing zero byte. Chunks, whether good, damaged or random, go in
 * through setStateInformation and presets through applyStateXml; results are read back from
 * parameters, trees or a fresh save. When setStateInformation returns, the parameters hold the new
 * state whichever thread called it, while the trees change on the message thread. A test that
 * loads from another thread therefore has to pump messages before it looks at a tree.
 */
#include "core/KWCorvelAudioProcessor.h"
#include "base/NumberText.h"
#include "base/StateXmlReader.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/MessagePump.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace
{
// Builds a chunk by hand so that its length field can disagree with the text; without
// declaredLength the true UTF-8 byte count is written.
juce::MemoryBlock chunkOf (const juce::String& text, std::optional<juce::uint32> declaredLength = {})
{
    juce::MemoryBlock block;
    block.append ("VC2!", 4);
    const auto utf8 = text.toStdString();
    // Keeps the length field little-endian on any machine, as the layout test expects it.
    const auto length = juce::ByteOrder::swapIfBigEndian (declaredLength.value_or (static_cast<juce::uint32> (utf8.size())));
    block.append (&length, 4);
    block.append (utf8.data(), utf8.size());
    // The empty literal still has its terminator, and that one byte is the chunk's closing zero.
    block.append ("", 1);
    return block;
}

juce::String stateText (KWCorvelAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    // Nine bytes are not text, the 8 of the header and the closing zero: a block of 109 bytes
    // gives 100 bytes of text.
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
}
} // namespace

class StateChunk : public testing::Test
{
protected:
    void load (const juce::MemoryBlock& block) { processor.setStateInformation (block.getData(), (int) block.getSize()); }

    // Converts the normalised value back to the parameter's own range, so tests compare the same
    // numbers the XML holds. The id has to exist, because the lookup's result is dereferenced at
    // once.
    float parameter (const char* id) { return processor.state.getParameter (id)->convertFrom0to1 (processor.state.getParameter (id)->getValue()); }

    KWCorvelAudioProcessor processor;
};

TEST_F (StateChunk, LayoutAndOrder)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    const auto* bytes = static_cast<const char*> (block.getData());

    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (std::string (bytes, 4), "VC2!");
    const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
    EXPECT_EQ (block.getSize(), 8u + length + 1u);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 (bytes + 8, (int) length);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <KWCORVELFREE "));
    EXPECT_FALSE (text.containsChar ('\n'));

    auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getAttributeName (0), "pluginVersion");
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute ("pluginVersion"), 1.11);
    EXPECT_EQ (xml->getAttributeName (1), "presetName");
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "");
    // The two leading attributes plus 25 host parameters, which follow in the order of
    // parameterIds.
    ASSERT_EQ (xml->getNumAttributes(), 27);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ (xml->getAttributeName (i + 2), processor.parameterIds[i]);
    // Parameters are floats, so the attribute carries 0.33f widened to double. The double 0.33
    // differs from it by far more than this comparison tolerates.
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute ("A2_b0"), static_cast<double> (0.33f));

    const char* children[] { "maintree", "filtermain", "modmain", "fxmain", "trigseq" };
    ASSERT_EQ (xml->getNumChildElements(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (xml->getChildElement (i)->getTagName(), children[i]);
    EXPECT_EQ (xml->getChildByName ("filtermain")->getAttributeName (0), "presetname");
}

TEST_F (StateChunk, DefaultStateSurvivesARoundTripByteForByte)
{
    const auto first = stateText (processor);

    KWCorvelAudioProcessor other;
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    other.setStateInformation (block.getData(), (int) block.getSize());
    // No messages are pumped before this: a load on the message thread reaches the trees before it
    // returns.
    EXPECT_EQ (stateText (other), first);
    EXPECT_EQ (stateText (processor), first);
}

TEST_F (StateChunk, FractionsSurviveARoundTripUnderADecimalComma)
{
    // Switched before the first number is written, so the saves and the load all run under the
    // comma.
    KW_SWITCH_TO_DECIMAL_COMMA (locale);

    // Filter Pan, SVF Cutoff and SVF Reso, whose defaults (0.5, 1, 0) a misread number would give.
    const std::pair<const char*, float> settings[] { { "A0_c0", 0.25f }, { "A1_a0", 0.37f }, { "A1_b0", 0.61f } };
    for (const auto& [id, value] : settings)
        processor.setParameterValue (processor.table.indexOf (id), value);
    // A key of the test's own survives in modmain because a load replaces that tree whole;
    // filtermain would drop it, as it takes known keys only.
    processor.modmain.setProperty ("localeProbe", 0.125, nullptr);

    juce::MemoryBlock block;
    processor.getStateInformation (block);
    // The text must keep the decimal point whatever the locale, or a chunk could not move between
    // machines.
    EXPECT_TRUE (stateText (processor).contains ("A0_c0=\"0.25\""));

    KWCorvelAudioProcessor other;
    other.setStateInformation (block.getData(), (int) block.getSize());
    for (const auto& [id, value] : settings)
        EXPECT_FLOAT_EQ (other.getParameterValue (other.table.indexOf (id)), value) << id;
    EXPECT_EQ (static_cast<double> (other.modmain["localeProbe"]), 0.125);
    EXPECT_EQ (stateText (other), stateText (processor));
}

TEST_F (StateChunk, ChunksThatAreNotAStateChangeNothing)
{
    const auto before = stateText (processor);
    // Loaded intact, this would move A1_a0 from its default 1.0 to 0.25, so a bad chunk that
    // slipped through would show in the saved text.
    const auto element = "<KWCORVELFREE A1_a0=\"0.25\"/>";

    juce::MemoryBlock wrongMagic = chunkOf (element);
    juce::MemoryBlock badUtf8 = chunkOf (element);
    // Byte 30 is the 8 header bytes plus text index 22, the decimal point inside the attribute's
    // value. 0xff occurs nowhere in valid UTF-8.
    static_cast<char*> (badUtf8.getData())[30] = static_cast<char> (0xff);
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    // The first case is a bare header that promises one byte of text. With the top bit set the
    // length is negative when read as a signed int. The truncated XML loses its closing quote,
    // slash and bracket. The nested case is well-formed, but its 100000 levels could exhaust the
    // stack of a parser that recurses once per level.
    const std::pair<const char*, juce::MemoryBlock> cases[] {
        { "too short", juce::MemoryBlock ("VC2!\x01\0\0\0", 8) },
        { "wrong magic", wrongMagic },
        { "length 0", chunkOf (element, 0) },
        { "top bit set", chunkOf (element, 0x80000010u) },
        { "not XML", chunkOf ("just text") },
        { "not UTF-8", badUtf8 },
        { "truncated XML", chunkOf (juce::String (element).dropLastCharacters (3)) },
        { "deeply nested", chunkOf ("<KWCORVELFREE>" + juce::String::repeatedString ("<a>", 100000)
                                    + juce::String::repeatedString ("</a>", 100000) + "</KWCORVELFREE>") },
    };

    for (const auto& [what, block] : cases)
    {
        load (block);
        // Comparing the whole saved text catches a change in any parameter or tree, not just in
        // the attribute the chunk names.
        EXPECT_EQ (stateText (processor), before) << what;
    }
    processor.setStateInformation (nullptr, 0);
    EXPECT_EQ (stateText (processor), before);
}

TEST_F (StateChunk, LengthBeyondTheBytesPresentReadsWhatIsThere)
{
    // The header claims 5000 bytes where 28 bytes of text and the zero follow; the load has to
    // stop at the end of the block.
    load (chunkOf ("<KWCORVELFREE A1_a0=\"0.25\"/>", 5000));
    EXPECT_FLOAT_EQ (parameter ("A1_a0"), 0.25f);
}

TEST_F (StateChunk, ParametersTakeTheirDefaultWhenMissingOrNotANumber)
{
    // Indices 7 to 10 are A1_a0 to A1_d0. At 0.2 they differ from both their defaults and the
    // loaded 0.75, so a value left untouched by the load would fail below.
    processor.setParameterValue (7, 0.2f);
    processor.setParameterValue (8, 0.2f);
    processor.setParameterValue (9, 0.2f);
    processor.setParameterValue (10, 0.2f);
    load (chunkOf ("<KWCORVELFREE A1_b0=\"abc\" A1_c0=\"nan\" A1_d0=\"0.75\" A1_e0=\"1e999\"/>"));

    EXPECT_FLOAT_EQ (parameter ("A1_a0"), 1.0f);   // missing
    EXPECT_FLOAT_EQ (parameter ("A1_b0"), 0.0f);   // not a number
    EXPECT_FLOAT_EQ (parameter ("A1_c0"), 0.0f);   // not finite
    EXPECT_FLOAT_EQ (parameter ("A1_d0"), 0.75f);
    EXPECT_FLOAT_EQ (parameter ("A1_e0"), 0.5f);   // overflows
    EXPECT_FLOAT_EQ (processor.filterData.masterIn.load(), 0.5f);
}

TEST_F (StateChunk, LockKeepsTheMasterGainsAndSurvivesEveryLoad)
{
    // Indices 5 and 6 are the master gains A0_h0 and A0_i0.
    processor.setParameterValue (5, 0.9f);
    processor.setParameterValue (6, 0.1f);

    auto preset = processor.createPresetText ({});
    preset.setAttribute ("A0_h0", exactNumberText (0.25));
    preset.setAttribute ("A0_i0", exactNumberText (0.75));
    preset.getChildByName ("maintree")->setAttribute ("lock", exactNumberText (1.0));

    // Lock clear: the preset's gains apply, and its lock does not.
    processor.applyStateXml (&preset, {});
    EXPECT_FLOAT_EQ (parameter ("A0_h0"), 0.25f);
    EXPECT_FLOAT_EQ (parameter ("A0_i0"), 0.75f);
    EXPECT_EQ (static_cast<double> (processor.maintree["lock"]), 0.0);

    // Lock set: gains stay, lock stays.
    processor.maintree.setProperty ("lock", 1.0, nullptr);
    // Preset and processor now disagree twice, 0.0 against a gain of 0.25 and 0.0 against a lock
    // of 1.0, so whatever came through would show.
    preset.setAttribute ("A0_h0", exactNumberText (0.0));
    preset.getChildByName ("maintree")->setAttribute ("lock", exactNumberText (0.0));
    processor.applyStateXml (&preset, {});
    EXPECT_FLOAT_EQ (parameter ("A0_h0"), 0.25f);
    EXPECT_EQ (static_cast<double> (processor.maintree["lock"]), 1.0);
}

TEST_F (StateChunk, LoadMergesTheFilterTreeAndReplacesTheOthers)
{
    auto preset = processor.createPresetText ({});
    preset.getChildByName ("filtermain")->setAttribute ("A1_a2", exactNumberText (0.5));
    preset.getChildByName ("filtermain")->setAttribute ("unknownkey", exactNumberText (3.0));
    preset.getChildByName ("fxmain")->setAttribute ("F_Z0_b0", "FX:10");
    preset.getChildByName ("fxmain")->setAttribute ("extra", exactNumberText (2.0));
    // A child the preset does not have: it must be gone after the load, which shows that fxmain is
    // replaced and not merged.
    processor.fxmain.appendChild (juce::ValueTree ("stale"), nullptr);

    // The second argument ends up as the filter tree's presetname.
    processor.applyStateXml (&preset, "Bass");
    EXPECT_EQ (static_cast<double> (processor.filtermain["A1_a2"]), 0.5);
    EXPECT_FALSE (processor.filtermain.hasProperty ("unknownkey"));
    EXPECT_EQ (processor.filtermain["presetname"].toString(), "Bass");
    EXPECT_TRUE (processor.fxmain.hasProperty ("extra"));
    EXPECT_EQ (processor.fxmain.getNumChildren(), 0);

    // A wrong tag changes nothing in the trees.
    juce::XmlElement other ("SOMETHINGELSE");
    // 0.0 differs from the current 1.0, so the check below would notice if the wrong element were
    // read.
    other.setAttribute ("A1_a0", exactNumberText (0.0));
    processor.applyStateXml (&other, "X");
    EXPECT_FLOAT_EQ (parameter ("A1_a0"), 1.0f);
    EXPECT_EQ (processor.filtermain["presetname"].toString(), "Bass");
}

// Every road to the trees mends the numbers an older build wrote with a decimal comma, and
// only those: a lane name that reads "3,5" stays as it is.
TEST_F (StateChunk, EveryLoadReadsCommaNumbersAndKeepsCommaNames)
{
    // Kept apart from the preset because each pass of the loop loads it again to start from the
    // same state.
    const auto defaults = processor.createPresetText ({});
    auto preset = defaults;
    preset.setAttribute ("A0_h0", "0,25");
    preset.getChildByName ("filtermain")->setAttribute ("A1_a2", "0,5");
    preset.getChildByName ("trigseq")->setAttribute ("A6_l0", "0,75");
    preset.getChildByName ("trigseq")->setAttribute ("A6_j0", "3,5");

    // The same preset goes in three ways: straight as XML, and as a chunk on each kind of thread.
    // The lambdas write the chunk when they are called, not here.
    const std::pair<const char*, std::function<void()>> roads[] {
        { "applyStateXml", [&] { processor.applyStateXml (&preset, {}); } },
        { "chunk on the message thread", [&] { load (chunkOf (preset.toString())); } },
        { "chunk on another thread", [&] { std::thread ([&] { load (chunkOf (preset.toString())); }).join(); } },
    };

    for (const auto& [road, loadPreset] : roads)
    {
        // Without this reset the values of the previous road would still be in place, and a road
        // that loads nothing would pass. The assertion after it proves that the reset worked.
        processor.applyStateXml (&defaults, {});
        ASSERT_NE (static_cast<double> (processor.trigseq["A6_l0"]), 0.75);
        loadPreset();
        // Needed for the road through another thread, whose trees change when the message loop
        // runs.
        MessagePump::deliverPending();

        EXPECT_FLOAT_EQ (parameter ("A0_h0"), 0.25f) << road;
        EXPECT_EQ (static_cast<double> (processor.filtermain["A1_a2"]), 0.5) << road;
        EXPECT_EQ (static_cast<double> (processor.trigseq["A6_l0"]), 0.75) << road;
        EXPECT_EQ (processor.trigseq["A6_j0"].toString(), "3,5") << road;
    }
}

TEST_F (StateChunk, UndoHistoryIsEmptyAfterALoadAndAgainHalfASecondLater)
{
    processor.undoManager.beginNewTransaction();
    processor.filtermain.setProperty ("A1_a2", 0.5, &processor.undoManager);

    auto preset = processor.createPresetText ({});
    processor.applyStateXml (&preset, {});
    EXPECT_FALSE (processor.undoManager.canUndo());
    // The flag the editor can watch is cleared by the load itself, without waiting for the timer
    // that refreshes it.
    EXPECT_EQ (static_cast<int> (processor.canUndo.getValue()), 0);

    processor.undoManager.beginNewTransaction();
    processor.filtermain.setProperty ("A1_a2", 0.25, &processor.undoManager); // a late reaction to the load
    // Nothing here calls undo or clear, so the history can empty only through the processor's own
    // delayed second clearing. The 800 ms limit leaves room beyond the half second.
    EXPECT_TRUE (MessagePump::runUntil ([&] { return ! processor.undoManager.canUndo(); }, 800));
}

TEST_F (StateChunk, LoadsFromAnotherThreadReachTheTreesOnTheMessageThread)
{
    auto preset = processor.createPresetText ({});
    preset.setAttribute ("A1_a0", exactNumberText (0.125));
    preset.getChildByName ("filtermain")->setAttribute ("A1_a2", exactNumberText (0.75));
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (preset, block);

    juce::String seenBeforeApplied;
    // The thread only collects what it saw; the comparison waits until it has been joined.
    std::thread host ([&]
    {
        processor.setStateInformation (block.getData(), (int) block.getSize());
        juce::MemoryBlock saved;
        processor.getStateInformation (saved); // the host reads back what it set
        seenBeforeApplied = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize())
                                ->getChildByName ("filtermain")->getStringAttribute ("A1_a2");
    });
    // Joining blocks the message thread, so no message can be delivered before the next checks.
    // That makes the "not yet" below certain and not a matter of timing.
    host.join();

    // A save on the loading thread must return the state just set, although the trees still hold
    // the old one.
    EXPECT_EQ (seenBeforeApplied, "0.75");
    EXPECT_EQ (static_cast<double> (processor.filtermain["A1_a2"]), 0.0); // not yet: message thread only
    EXPECT_TRUE (MessagePump::runUntil ([&] { return static_cast<double> (processor.filtermain["A1_a2"]) == 0.75; }, 1000));
    EXPECT_FLOAT_EQ (parameter ("A1_a0"), 0.125f);

    // A save from another thread after the load reads the trees' copies.
    MessagePump::run (50);
    juce::String savedOffThread;
    std::thread saver ([&] { savedOffThread = stateText (processor); });
    saver.join();
    EXPECT_EQ (savedOffThread, stateText (processor));
}

namespace
{
// Loads a chunk the way a host does, on the message thread or on a thread of its own.
void loadOn (bool otherThread, KWCorvelAudioProcessor& processor, const juce::MemoryBlock& block)
{
    // Both branches return after the load has finished. On the other-thread branch the message
    // loop does not run meanwhile, so the tree update is still pending when the caller goes on.
    if (! otherThread)
    {
        processor.setStateInformation (block.getData(), (int) block.getSize());
        return;
    }

    std::thread host ([&] { processor.setStateInformation (block.getData(), (int) block.getSize()); });
    host.join();
}

// Uses JUCE's own writer, unlike the overload above, which lays out the bytes itself so that they
// can be wrong.
juce::MemoryBlock chunkOf (const juce::XmlElement& element)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (element, block);
    return block;
}

void setEveryParameterAtRandom (KWCorvelAudioProcessor& processor, juce::Random& random)
{
    // Draws a normalised value and maps it through the parameter's range, so every parameter gets
    // a value it can hold.
    for (int i = 0; i < processor.parameterIds.size(); ++i)
        processor.setParameterValue (i, processor.getParameterRange (i).convertFrom0to1 (random.nextFloat()));
}
} // namespace

// Hosts and validators read the parameters (and save) straight after a load, from whatever
// thread they loaded on; the trees follow on the message thread.
class StateRestore : public StateChunk, public testing::WithParamInterface<bool>
{
protected:
    bool otherThread() const { return GetParam(); }

    // What a parameter reads after loading the element: its attribute, or its default.
    float expected (const juce::XmlElement& element, int index)
    {
        // The second argument is returned when the attribute is absent, which is what a load has
        // to do for a missing parameter.
        return static_cast<float> (element.getDoubleAttribute (processor.parameterIds[index], processor.getParameterDefault (index)));
    }
};

// Each TEST_P runs twice, and the names tell which thread did the loading when one fails.
INSTANTIATE_TEST_SUITE_P (Threads, StateRestore, testing::Values (false, true),
                          [] (const auto& instance) { return instance.param ? std::string ("OtherThread") : std::string ("MessageThread"); });

TEST_P (StateRestore, EveryParameterHoldsTheStateWhenTheLoadReturns)
{
    // A fixed seed, so that a failure comes back with the same values.
    juce::Random random (16);
    setEveryParameterAtRandom (processor, random);
    auto earlier = processor.createPresetText ({});
    earlier.getChildByName ("filtermain")->setAttribute ("A1_a2", exactNumberText (0.75));

    // The same state without two parameters, which must then read their defaults.
    auto lacking = earlier;
    lacking.removeAttribute ("A1_b0");
    lacking.removeAttribute ("A2_c0");

    for (const auto* state : { &earlier, &lacking })
    {
        // Scrambled again before each load, so values left from the state or the previous pass
        // cannot pass for loaded ones.
        setEveryParameterAtRandom (processor, random);
        loadOn (otherThread(), processor, chunkOf (*state));

        // Read without pumping messages: the parameters have to be right as soon as the load
        // returns.
        for (int i = 0; i < processor.parameterIds.size(); ++i)
            EXPECT_NEAR (processor.getParameterValue (i), expected (*state, i), 1.0e-6) << processor.parameterIds[i];

        // A save straight after the load, on the same thread, gives the state back.
        juce::MemoryBlock saved;
        if (otherThread())
            std::thread ([&] { processor.getStateInformation (saved); }).join();
        else
            processor.getStateInformation (saved);

        const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        ASSERT_NE (xml, nullptr);
        // The two parameters the lacking state leaves out must be written by the save, with their
        // defaults.
        for (int i = 0; i < processor.parameterIds.size(); ++i)
            EXPECT_NEAR (xml->getDoubleAttribute (processor.parameterIds[i]), expected (*state, i), 1.0e-6) << processor.parameterIds[i];
        EXPECT_EQ (xml->getChildByName ("filtermain")->getStringAttribute ("A1_a2"), "0.75");
    }

    EXPECT_TRUE (MessagePump::runUntil ([&] { return static_cast<double> (processor.filtermain["A1_a2"]) == 0.75; }, 1000));
    EXPECT_NEAR (processor.getParameterValue (8), processor.getParameterDefault (8), 1.0e-6); // A1_b0 lacking

    // Locked master gains stay whatever the load says.
    processor.maintree.setProperty ("lock", 1.0, nullptr);
    // The state to be loaded holds random gains, so these two values remain only if the lock is
    // respected.
    processor.setParameterValue (5, 0.125f);
    processor.setParameterValue (6, 0.875f);
    loadOn (otherThread(), processor, chunkOf (earlier));
    EXPECT_FLOAT_EQ (processor.getParameterValue (5), 0.125f);
    EXPECT_FLOAT_EQ (processor.getParameterValue (6), 0.875f);
}

TEST_F (StateChunk, TheLaterOfTwoLoadsFromTwoThreadsWinsAndTheHostKeepsWhatItSetSince)
{
    auto first = processor.createPresetText ({});
    first.setAttribute ("A1_a0", exactNumberText (0.1));
    first.getChildByName ("filtermain")->setAttribute ("A1_a2", exactNumberText (0.25));
    first.getChildByName ("fxmain")->setAttribute ("viewposfactorx", exactNumberText (0.25));

    auto second = processor.createPresetText ({});
    second.setAttribute ("A1_a0", exactNumberText (0.9));
    // The second state keeps the default viewposfactorx, so a 0.25 found later could have come
    // only from the first.
    second.getChildByName ("filtermain")->setAttribute ("A1_a2", exactNumberText (0.5));

    // Each call joins its thread, so the order of the two loads is fixed while the tree updates of
    // both are still waiting.
    loadOn (true, processor, chunkOf (first));
    loadOn (true, processor, chunkOf (second));
    EXPECT_FLOAT_EQ (parameter ("A1_a0"), 0.9f);

    // The host moves a parameter before the message thread has reached the trees.
    processor.setParameterValue (8, 0.66f);

    MessagePump::run (100);
    EXPECT_FLOAT_EQ (parameter ("A1_a0"), 0.9f);
    // The delayed tree update must not set the parameters again: the loaded state has 0.0 here and
    // would undo the host's 0.66.
    EXPECT_FLOAT_EQ (parameter ("A1_b0"), 0.66f);
    EXPECT_EQ (static_cast<double> (processor.filtermain["A1_a2"]), 0.5);
    EXPECT_EQ (static_cast<double> (processor.fxmain["viewposfactorx"]), 0.0);

    // A load on the message thread supersedes one still on its way.
    loadOn (true, processor, chunkOf (first));
    // If the older load were not dropped, pumping would bring back its 0.25 in the filter tree
    // over the 0.5 applied here.
    processor.applyStateXml (&second, {});
    MessagePump::run (100);
    EXPECT_FLOAT_EQ (parameter ("A1_a0"), 0.9f);
    EXPECT_EQ (static_cast<double> (processor.filtermain["A1_a2"]), 0.5);
}

TEST (StateFuzz, RandomAndMutatedChunksNeverCrashOrBreakTheAudio)
{
    KWCorvelAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    juce::MemoryBlock valid;
    processor.getStateInformation (valid);

    juce::Random random (20261216);
    juce::AudioBuffer<float> buffer (3, 256);
    juce::MidiBuffer midi;

    // Four kinds of damage take turns, 750 rounds each. The processor lives through all of them,
    // so trouble left by one load can surface in a later round.
    for (int round = 0; round < 3000; ++round)
    {
        juce::MemoryBlock chunk (valid);
        auto* bytes = static_cast<char*> (chunk.getData());
        const int size = (int) chunk.getSize();

        switch (round % 4)
        {
            case 0: // flip bytes of the XML
                // The limit is drawn anew on every pass, so the number of flips varies, with at
                // least one. The header stays intact; the closing zero may be hit.
                for (int i = 0; i < 1 + random.nextInt (20); ++i)
                    bytes[8 + random.nextInt (size - 8)] = static_cast<char> (random.nextInt (256));
                break;
            case 1: // truncate anywhere
                // The new size is below the old one, so at least one byte goes, and the header may
                // be cut or nothing may remain.
                chunk.setSize ((size_t) random.nextInt (size), false);
                break;
            case 2: // pure noise with a valid header
                // Gives 9 to 2008 bytes. The length field still comes from the valid chunk, so it
                // seldom fits the new size.
                chunk.setSize ((size_t) (9 + random.nextInt (2000)), false);
                bytes = static_cast<char*> (chunk.getData()); // growing may have moved the data
                for (size_t i = 8; i < chunk.getSize(); ++i)
                    bytes[i] = static_cast<char> (random.nextInt (256));
                break;
            default: // numbers turned into extreme or odd values
            {
                auto text = juce::String::fromUTF8 (bytes + 8, size - 9);
                const char* replacements[] { "\"1e38\"", "\"-1e38\"", "\"nan\"", "\"-7\"", "\"99999\"", "\"x\"", "\"\"" };
                // Each call replaces every match with one drawn value. The quotes stay balanced,
                // so the XML still parses and the odd numbers get past the parser to the code that
                // uses them.
                text = text.replace ("\"0.0\"", replacements[random.nextInt (7)])
                           .replace ("\"1.0\"", replacements[random.nextInt (7)])
                           .replace ("\"0\"", replacements[random.nextInt (7)])
                           .replace ("FX:10", "FX:" + juce::String (random.nextInt (1000)) + " " + juce::String (random.nextInt (100)));
                // Writes the header again with a length that fits the edited text.
                juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (text), chunk);
                break;
            }
        }

        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());

        // Noise between -0.5 and 0.5 keeps the input finite, so a bad output sample must come from
        // the state or the processing.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (c, i, random.nextFloat() - 0.5f);
        processor.processBlock (buffer, midi);

        // Looks at 16 samples per channel, from 0 to 255 in steps of 17, which keeps 3000 rounds
        // quick.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; i += 17)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i))) << "round " << round;
    }
}
