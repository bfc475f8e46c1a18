// Peak resident memory of one processor instance, editor closed, prepared at 48 and 192 kHz
// with 512- and 4096-sample blocks, in the default state and with the full modulation rack.
// Each configuration runs in a process of its own, so one peak never hides another: without
// arguments the program starts itself once per configuration and prints a table; with a
// sample rate, a block size and "default" or "full" it measures that one. Exits with 1 when
// an instance's peak exceeds the 64 MB limit.

#include "core/KWCorvelAudioProcessor.h"
#include "tests/dsp/modulation/FullModRack.h"

#include <cstdio>
#include <juce_events/juce_events.h>

#if JUCE_LINUX
 #include <sys/resource.h>
#endif

namespace
{
constexpr double limitMegabytes = 64.0;

/** The process's peak resident set so far ("VmHWM"), in MB; 0 where it cannot be read. */
double peakResidentMegabytes()
{
   #if JUCE_LINUX
    const auto status = juce::File ("/proc/self/status").loadFileAsString();
    for (const auto& line : juce::StringArray::fromLines (status))
        if (line.startsWith ("VmHWM:"))
            return line.fromFirstOccurrenceOf (":", false, false).trim().getDoubleValue() / 1024.0;

    rusage usage {};
    if (getrusage (RUSAGE_SELF, &usage) == 0)
        return static_cast<double> (usage.ru_maxrss) / 1024.0;
   #endif
    return 0.0;
}

/** Builds, prepares and runs one instance for two seconds of noise; prints the process's
    peak before the instance and with it, and the difference, the instance's share. */
int measure (double sampleRate, int blockSize, bool fullRack)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    const double before = peakResidentMegabytes();
    double peak = 0.0;

    {
        KWCorvelAudioProcessor processor;
        if (fullRack)
            FullModRack::configure (processor);

        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (3, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (1);

        for (int done = 0; done < static_cast<int> (2.0 * sampleRate); done += blockSize)
        {
            for (int channel = 0; channel < 3; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, random.nextFloat() - 0.5f);

            processor.processBlock (buffer, midi);
        }

        peak = peakResidentMegabytes();
    }

    std::printf ("%-8s %8.0f Hz %6d samples  process peak %7.2f MB  before the instance %7.2f MB  instance %7.2f MB\n",
                 fullRack ? "full" : "default", sampleRate, blockSize, peak, before, peak - before);
    return peak - before <= limitMegabytes ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    // The instance never touches the real settings file.
    const auto sandbox = juce::File::createTempFile ("kwcorvel-memory");
    PluginSettingState::overrideLocations (sandbox.getChildFile ("settings.ini"), sandbox.getChildFile ("Documents"));

    int result = 0;

    if (argc == 4)
    {
        result = measure (juce::String (argv[1]).getDoubleValue(), juce::String (argv[2]).getIntValue(),
                          juce::String (argv[3]) == "full");
    }
    else
    {
        const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();

        for (const char* state : { "default", "full" })
            for (const char* rate : { "48000", "192000" })
                for (const char* block : { "512", "4096" })
                {
                    juce::ChildProcess child;
                    if (! child.start (juce::StringArray { self, rate, block, state }))
                        return 2;

                    std::printf ("%s", child.readAllProcessOutput().toRawUTF8());
                    result = juce::jmax (result, static_cast<int> (child.getExitCode()));
                }

        std::printf ("limit per instance: %.0f MB\n", limitMegabytes);
    }

    sandbox.deleteRecursively();
    return result;
}
