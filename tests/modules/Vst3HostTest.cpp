// Loads the built VST3 bundle through JUCE's own VST3 hosting and checks what a host sees.

#include "../support/HostHomeFolder.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace
{
// Each test calls this for an instance of its own, so no parameter value or processing state
// carries over between tests. Null means that the bundle did not describe exactly one plug-in or
// that the instance could not be created, hence the ASSERT_NE before each first use.
std::unique_ptr<juce::AudioPluginInstance> loadBundle()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, KW_VST3_BUNDLE);

    if (descriptions.size() != 1)
        return {};

    // The message stays here: a failed creation reaches the caller only as a null pointer.
    juce::String error;
    return format.createInstanceFromDescription (*descriptions[0], 48000.0, 512, error);
}
} // namespace

TEST (Vst3Module, HostSeesNameBusesAndParameters)
{
    auto plugin = loadBundle();
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "KW-Corvel free");
    EXPECT_EQ (plugin->getPluginDescription().manufacturerName, "KW-Plugins");
    EXPECT_EQ (plugin->getPluginDescription().version, "1.1.1");
    EXPECT_FALSE (plugin->getPluginDescription().isInstrument);

    // The bus counts are asserted, not just expected, because the lines below dereference getBus,
    // which gives null for an index without a bus.
    ASSERT_EQ (plugin->getBusCount (true), 2);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin->getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (plugin->getBus (true, 1)->getCurrentLayout(), juce::AudioChannelSet::mono());
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());

    // The wrapper adds a bypass parameter of its own to the 25 of the plug-in.
    int ours = 0;
    for (auto* parameter : plugin->getParameters())
        if (parameter != plugin->getBypassParameter())
            ++ours;
    EXPECT_EQ (ours, 25);
    // The index counts in the host's own list, from zero, so this also pins the order in which the
    // host sees the parameters.
    EXPECT_EQ (plugin->getParameters()[7]->getName (100), "SVF Cutoff");
}

TEST (Vst3Module, ProcessesAudio)
{
    auto plugin = loadBundle();
    ASSERT_NE (plugin, nullptr);

    plugin->prepareToPlay (48000.0, 512);
    // One buffer carries both directions: channels 0 and 1 are the main input and then hold the
    // output, channel 2 is the side chain.
    juce::AudioBuffer<float> buffer (3, 512);
    juce::MidiBuffer midi;
    float peak = 0.0f;

    for (int block = 0; block < 8; ++block)
    {
        // The previous call left its output in the buffer, so the input is built anew for each
        // block; the right channel and the side chain stay silent.
        buffer.clear();
        for (int i = 0; i < 512; ++i)
            buffer.setSample (0, i, 0.5f * std::sin (0.05f * static_cast<float> (i)));

        plugin->processBlock (buffer, midi);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 512; ++i)
            {
                // Checked before the peak is taken, because std::max (peak, NaN) returns peak and
                // would hide the bad sample.
                ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));
                peak = std::max (peak, std::abs (buffer.getSample (channel, i)));
            }
    }

    plugin->releaseResources();
    // The sine's amplitude is 0.5, so a fiftieth of it is enough to tell sound from silence.
    EXPECT_GT (peak, 0.01f);
}

TEST (Vst3Module, TheOneProgramIsNamed)
{
    auto plugin = loadBundle();
    ASSERT_NE (plugin, nullptr);

    // JUCE's host lists programs only for a program-change parameter, which one program lacks:
    // ask the unit interface, as validators and hosts' program lists do.
    struct ComponentOf : juce::ExtensionsVisitor
    {
        // Runs during getExtensions, and only if the instance offers a VST3 client; otherwise the
        // pointer stays null and the assertion below stops the test.
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;
    plugin->getExtensions (visitor);
    auto* component = visitor.component;
    ASSERT_NE (component, nullptr);
    Steinberg::Vst::IUnitInfo* units = nullptr;
    ASSERT_EQ (component->queryInterface (Steinberg::Vst::IUnitInfo::iid, reinterpret_cast<void**> (&units)), Steinberg::kResultOk);

    ASSERT_EQ (units->getProgramListCount(), 1);
    Steinberg::Vst::ProgramListInfo list {};
    // getProgramName takes the list's id, not its index, so the id has to be read from this call
    // first.
    ASSERT_EQ (units->getProgramListInfo (0, list), Steinberg::kResultOk);
    EXPECT_EQ (list.programCount, 1);
    Steinberg::Vst::String128 name {};
    ASSERT_EQ (units->getProgramName (list.id, 0, name), Steinberg::kResultOk);
    EXPECT_EQ (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))), "Default");
    // Balances the reference that queryInterface added; the component pointer was only borrowed
    // from the client and is not released here.
    units->release();
}

// Saves one random set of values, overwrites it with a second, loads the first back and compares
// at once. No message loop runs between the load and the comparison, so a value that arrived
// through a later message would fail.
TEST (Vst3Module, ParametersHoldARestoredStateWhenTheLoadReturns)
{
    auto plugin = loadBundle();
    ASSERT_NE (plugin, nullptr);

    // The fixed seed gives the same values in each run, so a failure can be repeated.
    juce::Random random (16);
    juce::Array<juce::AudioProcessorParameter*> parameters;
    for (auto* parameter : plugin->getParameters())
        if (parameter != plugin->getBypassParameter()) // the wrapper's own
            parameters.add (parameter);
    ASSERT_EQ (parameters.size(), 25);

    // Values a stepped parameter can hold, so that the host's cache matches the plug-in's.
    auto setAtRandom = [&random] (juce::AudioProcessorParameter& parameter)
    {
        // Snaps to the nearest step: with 5 steps, 0.4 * 4 = 1.6 rounds to 2 and gives 0.5. The
        // steps > 1 test also keeps the division away from zero, and a parameter reporting the
        // default step count counts as continuous and keeps its raw value.
        auto value = random.nextFloat();
        if (const int steps = parameter.getNumSteps(); steps > 1 && steps < juce::AudioProcessor::getDefaultNumParameterSteps())
            value = std::round (value * static_cast<float> (steps - 1)) / static_cast<float> (steps - 1);
        parameter.setValueNotifyingHost (value);
    };

    for (auto* parameter : parameters)
        setAtRandom (*parameter);

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    std::vector<float> expected;
    for (auto* parameter : parameters)
        expected.push_back (parameter->getValue());

    // The generator runs on, so these values differ from the saved ones; without them, a load that
    // did nothing would pass.
    for (auto* parameter : parameters)
        setAtRandom (*parameter);
    plugin->setStateInformation (saved.getData(), (int) saved.getSize());

    for (int i = 0; i < parameters.size(); ++i)
        EXPECT_NEAR (parameters[i]->getValue(), expected[(size_t) i], 1.0e-6) << parameters[i]->getName (100);
}

namespace
{
/** The host's noise on both main channels (each its own) and the side chain. */
juce::AudioBuffer<float> noise (int numSamples)
{
    juce::AudioBuffer<float> input (3, numSamples);
    // One generator runs on through all three channels, which makes them differ, while the fixed
    // seed repeats the signal in each run. Samples lie from -0.4 up to 0.4.
    juce::Random random (3);
    for (int channel = 0; channel < 3; ++channel)
        for (int i = 0; i < numSamples; ++i)
            input.setSample (channel, i, 0.4f * (random.nextFloat() * 2.0f - 1.0f));
    return input;
}
} // namespace

TEST (Vst3Module, BypassedTheImpulseComesOutWholeAtTheReportedLatency)
{
    auto plugin = loadBundle();
    ASSERT_NE (plugin, nullptr);
    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr);

    plugin->prepareToPlay (48000.0, 512);
    const int latency = plugin->getLatencySamples();
    ASSERT_GT (latency, 0);

    // The host's bypass reaches the plug-in with the next block's parameter changes.
    bypass->setValueNotifyingHost (1.0f);
    juce::AudioBuffer<float> buffer (3, 512);
    // A new AudioBuffer's samples are not initialised, and the comparison below needs exact zeros
    // around the impulse.
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    buffer.setSample (1, 0, 1.0f);
    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);

    // Compared exactly, without a tolerance: bypass has to be a pure delay, with no gain,
    // filtering or residue on any other sample.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (buffer.getSample (channel, i), i == latency ? 1.0f : 0.0f) << "channel " << channel << ", sample " << i;

    plugin->releaseResources();
}

TEST (Vst3Module, BypassSwitchedMidStreamDropsAndRepeatsNothing)
{
    // Bypassed blocks give the input delayed by the latency from their first sample on; the
    // others give what a twin that was never bypassed gives for the same input.
    auto plugin = loadBundle();
    auto twin = loadBundle();
    ASSERT_NE (plugin, nullptr);
    ASSERT_NE (twin, nullptr);
    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    twin->prepareToPlay (48000.0, 512);
    const int latency = plugin->getLatencySamples();
    ASSERT_GT (latency, 0);

    // The lengths add up to 2755, the length of the noise below; change both together, or copyFrom
    // reads outside the input. Blocks 2 to 6 are bypassed, samples 612 to 1523, so the bypass goes
    // on at a block of one sample and off at one of seven.
    const int lengths[] { 512, 100, 1, 333, 2, 64, 512, 7, 200, 512, 512 };
    const auto input = noise (2755);
    juce::AudioBuffer<float> buffer, twinBuffer;
    juce::MidiBuffer midi;
    // Mismatches are counted over the whole run, so a failure shows how many samples were wrong
    // and in which mode.
    int wrongBypassed = 0, wrongProcessed = 0, start = 0;
    float effect = 0.0f;

    for (int block = 0; block < static_cast<int> (std::size (lengths)); ++block)
    {
        const int n = lengths[block];
        const bool bypassed = block >= 2 && block < 7;
        // The parameter is set only at the two edges; in between, the plug-in has to hold the
        // state itself.
        if (block == 2 || block == 7)
            bypass->setValueNotifyingHost (bypassed ? 1.0f : 0.0f);

        // The last argument keeps memory already allocated when a block is shorter. Old contents
        // need no clearing, since the copies below fill each channel completely.
        buffer.setSize (3, n, false, false, true);
        twinBuffer.setSize (3, n, false, false, true);
        for (int channel = 0; channel < 3; ++channel)
        {
            // processBlock overwrites its buffer, so both instances work on copies and the input
            // stays intact for the delayed comparison.
            buffer.copyFrom (channel, 0, input, channel, start, n);
            twinBuffer.copyFrom (channel, 0, input, channel, start, n);
        }
        plugin->processBlock (buffer, midi);
        twin->processBlock (twinBuffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < n; ++i)
            {
                // The position in the whole stream, so the delay reaches back across block
                // borders: with a latency of 3, the first bypassed sample, 612, must equal input
                // sample 609, which was sent in the block before.
                const int t = start + i;
                const float delayed = t >= latency ? input.getSample (channel, t - latency) : 0.0f;
                // Measured on the twin in all blocks. If processing were itself just a delay, both
                // counts could be zero even with a bypass that did nothing; this maximum rules
                // that out.
                effect = std::max (effect, std::abs (twinBuffer.getSample (channel, i) - delayed));
                if (bypassed)
                    wrongBypassed += buffer.getSample (channel, i) != delayed ? 1 : 0;
                else
                    wrongProcessed += buffer.getSample (channel, i) != twinBuffer.getSample (channel, i) ? 1 : 0;
            }
        start += n;
    }

    EXPECT_EQ (wrongBypassed, 0);
    EXPECT_EQ (wrongProcessed, 0);
    EXPECT_GT (effect, 1.0e-3f) << "the processed sound must differ from the delayed input";
    plugin->releaseResources();
    twin->releaseResources();
}

int main (int argc, char** argv)
{
    // The module keeps its settings in the user's folder: this run has a home of its own.
    const HostHomeFolder home;
    // Takes GoogleTest's own options, such as a test filter, out of the arguments before the tests
    // run.
    testing::InitGoogleTest (&argc, argv);
    // JUCE's message manager has to exist before a test loads the plug-in and outlive the last
    // instance. Being declared after home, it is shut down before home is destroyed.
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    return RUN_ALL_TESTS();
}
