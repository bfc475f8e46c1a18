// Loads a VST3 module binary through its own entry points, the way a host does, with nothing but
// the VST3 interface headers: module entry, factory and class info, the audio component, its
// buses, processing setup and one processed block.
// With "states", it loads states whose private trailer is damaged; with "long-blocks", it sends
// blocks longer than it set up; with "latency", it changes the latency through states and
// listens for the notices; with "call-orders", it sends blocks before the module is set up and
// active, blocks whose buffers do not match their counts or the sample size, and bus
// arrangements it cannot read; with "info-calls", it asks for classes, parameters, units,
// programs and buses the module does not have and hands null pointers where a call writes; with
// "editor", it opens the editor in a window of its own and sizes it; with "transport-faults", the
// host reports a tempo that is no tempo, or an extreme one, for a few blocks while synced clocks
// play; with "editor-fit", it opens the editor over a settings file that stores a size larger than
// the display and hands that size back; with "editor-scale", it sets a content scale over that
// file; with "editor-drag", the user drags the editor's resize corner past the display; with
// "typed-values", values a user types into the parameters, read back as what they say; with
// "state-loads", it loads states from its own thread and plays at once, or while a thread of its
// own plays. A row number after the group runs that row of its tables alone.
// Usage: vst3_smoke <module binary> [states|long-blocks|latency|call-orders|info-calls|editor|transport-faults [row]|editor-fit|editor-scale|editor-drag|typed-values|state-loads [row]]
//        (the binary inside the bundle: Contents/<arch>/<name>)

#define INIT_CLASS_IID // this file defines the interface IDs it uses
#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/gui/iplugviewcontentscalesupport.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>
#include <pluginterfaces/vst/ivstunits.h>
#include <pluginterfaces/vst/vstspeaker.h>

#include "EditorSizeSettingsFile.h"
#include "HostEditorWindow.h"
#include "../support/HostHomeFolder.h"
#include "HostMessageLoop.h"
#include "LoaderNoise.h"
#include "StateChunkText.h"
#include "StateLoadTable.h"
#include "TransportFaultTable.h"
#include "TypedValueTable.h"

#if KW_COUNT_ALLOCATIONS
 #include "tests/support/AllocationCounter.h"
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(_WIN32)
 #include <windows.h>
#else
 #include <dlfcn.h>
 #include <poll.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
// GCC 12's LeakSanitizer sizes a loaded library's thread-local block from the bytes in front of
// it as glibc 2.19 laid them out; the module's block is an ordinary heap chunk, and where its
// address happens to fit that layout, the check at exit scans a bogus range and crashes. The
// block stays reachable through glibc's own pointers, so the leak check loses nothing.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

using namespace Steinberg;

namespace
{
using FactoryEntry = IPluginFactory* (PLUGIN_API*) ();
using ModuleEntry = bool (*) (void*);
using ModuleExit = bool (*)();

int failures = 0;

/** The latency the main filter brings, which hosts compensate. */
constexpr uint32 filterLatency = 3;

void check (bool condition, const std::string& what)
{
    std::printf ("%s %s\n", condition ? "ok  " : "FAIL", what.c_str());
    failures += condition ? 0 : 1;
}

// The module's own entry and exit calls around the factory.
struct Module
{
    explicit Module (const char* path)
    {
       #if defined(_WIN32)
        handle = LoadLibraryA (path);
        if (handle == nullptr)
        {
            std::fprintf (stderr, "LoadLibrary failed with error %lu\n", static_cast<unsigned long> (GetLastError()));
            return;
        }

        factoryEntry = reinterpret_cast<FactoryEntry> (reinterpret_cast<void*> (GetProcAddress (handle, "GetPluginFactory")));
        auto init = reinterpret_cast<bool (*)()> (reinterpret_cast<void*> (GetProcAddress (handle, "InitDll")));
        exit = reinterpret_cast<ModuleExit> (reinterpret_cast<void*> (GetProcAddress (handle, "ExitDll")));
        entered = init != nullptr && init();
       #else
        handle = dlopen (path, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
        {
            std::fprintf (stderr, "%s\n", dlerror());
            return;
        }

        factoryEntry = reinterpret_cast<FactoryEntry> (dlsym (handle, "GetPluginFactory"));
        auto entry = reinterpret_cast<ModuleEntry> (dlsym (handle, "ModuleEntry"));
        exit = reinterpret_cast<ModuleExit> (dlsym (handle, "ModuleExit"));
        entered = entry != nullptr && entry (handle);
       #endif
    }

    ~Module()
    {
        if (entered && exit != nullptr)
            check (exit(), "module exit");

       #if defined(_WIN32)
        if (handle != nullptr)
            FreeLibrary (handle);
       #else
        if (handle != nullptr)
            dlclose (handle);
       #endif
    }

   #if defined(_WIN32)
    HMODULE handle = nullptr;
   #else
    void* handle = nullptr;
   #endif
    FactoryEntry factoryEntry = nullptr;
    ModuleExit exit = nullptr;
    bool entered = false;
};

/** What a host hands the component in a process call: the stereo main input, the mono side
    chain and the stereo output, each of `length` samples, in 32-bit floats. */
struct HostBuffers
{
    explicit HostBuffers (int length) : channels (5, std::vector<float> (static_cast<size_t> (length)))
    {
        inputs[0].numChannels = 2;
        inputs[0].channelBuffers32 = mainIn;
        inputs[1].numChannels = 1;
        inputs[1].channelBuffers32 = sideIn;
        output.numChannels = 2;
        output.channelBuffers32 = mainOut;

        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = length;
        data.numInputs = 2;
        data.numOutputs = 1;
        data.inputs = inputs;
        data.outputs = &output;
    }

    HostBuffers (const HostBuffers&) = delete;
    HostBuffers& operator= (const HostBuffers&) = delete;

    std::vector<std::vector<float>> channels; // main left and right, side chain, output left and right
    float* mainIn[2] { channels[0].data(), channels[1].data() };
    float* sideIn[1] { channels[2].data() };
    float* mainOut[2] { channels[3].data(), channels[4].data() };
    Vst::AudioBusBuffers inputs[2] {};
    Vst::AudioBusBuffers output {};
    Vst::ProcessData data;
};

/** What one process call returned, and whether it allocated (false where that cannot be counted). */
struct ProcessCall
{
    tresult result;
    bool allocated;
};

ProcessCall processCall (Vst::IAudioProcessor& processor, Vst::ProcessData& data)
{
#if KW_COUNT_ALLOCATIONS
    const AllocationCounter allocations;
    const auto result = processor.process (data);
    return { result, allocations.count() > 0 };
#else
    return { processor.process (data), false };
#endif
}

/** One process call, the `block`th since activation. Where allocations can be counted, one that
    allocates adds to `allocatingBlocks`, unless it is the first: that one may set things up, and
    every later one runs as on a host's audio thread. */
bool processCounted (Vst::IAudioProcessor& processor, Vst::ProcessData& data, int block, int& allocatingBlocks)
{
    const auto call = processCall (processor, data);
    allocatingBlocks += block > 0 && call.allocated ? 1 : 0;
    return call.result == kResultOk;
}

std::string busName (Vst::IComponent& component, Vst::BusDirection direction, int32 index)
{
    Vst::BusInfo info {};
    if (component.getBusInfo (Vst::kAudio, direction, index, info) != kResultOk)
        return "<none>";

    std::string name;
    for (auto* c = info.name; *c != 0; ++c)
        name += static_cast<char> (*c);

    return name + " (" + std::to_string (info.channelCount) + ")";
}

// Runs the audio component through a host's usual steps and processes a few blocks.
void processBlocks (Vst::IComponent& component)
{
    check (component.getBusCount (Vst::kAudio, Vst::kInput) == 2, "two audio input buses");
    check (component.getBusCount (Vst::kAudio, Vst::kOutput) == 1, "one audio output bus");
    check (busName (component, Vst::kInput, 0) == "Input (2)", "main input: " + busName (component, Vst::kInput, 0));
    check (busName (component, Vst::kInput, 1) == "Sidechain (1)", "side chain: " + busName (component, Vst::kInput, 1));
    check (busName (component, Vst::kOutput, 0) == "Output (2)", "main output: " + busName (component, Vst::kOutput, 0));

    for (int32 index = 0; index < 2; ++index)
        component.activateBus (Vst::kAudio, Vst::kInput, index, true);
    component.activateBus (Vst::kAudio, Vst::kOutput, 0, true);

    Vst::IAudioProcessor* processor = nullptr;
    component.queryInterface (Vst::IAudioProcessor::iid, reinterpret_cast<void**> (&processor));
    check (processor != nullptr, "component is an audio processor");
    if (processor == nullptr)
        return;

    constexpr int32 blockSize = 512;
    check (processor->canProcessSampleSize (Vst::kSample32) == kResultTrue, "32-bit float processing");

    // Hosts read the latency between setupProcessing and setActive, some before their
    // message loop has run: the figure must be there already.
    constexpr uint32 latency = filterLatency;
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, 48000.0 };
    check (processor->setupProcessing (setup) == kResultOk, "setupProcessing");
    check (processor->getLatencySamples() == latency,
           "latency before activation: " + std::to_string (processor->getLatencySamples()));
    check (component.setActive (true) == kResultOk, "component activates");
    check (processor->getLatencySamples() == latency,
           "latency once active: " + std::to_string (processor->getLatencySamples()));
    processor->setProcessing (true);

    HostBuffers host (blockSize);
    auto& channels = host.channels;
    auto& data = host.data;
    for (int i = 0; i < blockSize; ++i)
        channels[0][i] = channels[1][i] = 0.5f * std::sin (0.05f * static_cast<float> (i));

    bool processed = true;
    bool finite = true;
    float peak = 0.0f;
    int allocatingBlocks = 0;
    for (int block = 0; block < 8; ++block)
    {
        processed = processCounted (*processor, data, block, allocatingBlocks) && processed;
        for (int channel = 3; channel < 5; ++channel)
            for (float sample : channels[(size_t) channel])
            {
                finite = finite && std::isfinite (sample);
                peak = std::fmax (peak, std::fabs (sample));
            }
    }

    check (processed, "process succeeds");
    check (finite, "processed audio is finite");
    check (peak > 0.01f, "audio passes through");
   #if KW_COUNT_ALLOCATIONS
    check (allocatingBlocks == 0, "no block after the first allocates (" + std::to_string (allocatingBlocks) + " did)");
   #endif

    processor->setProcessing (false);
    check (component.setActive (false) == kResultOk, "component deactivates");
    processor->release();
}

/** A host object that lives on the caller's stack and offers one interface. Its reference count
    only has to balance; the module may take and drop references from threads of its own. */
template <typename Interface>
class HostObject : public Interface
{
public:
    virtual ~HostObject() = default;

    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        if (FUnknownPrivate::iidEqual (iid, Interface::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
        {
            *object = static_cast<Interface*> (this);
            addRef();
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return ++references; }
    uint32 PLUGIN_API release() override { return --references; }

private:
    std::atomic<uint32> references { 1 };
};

/** A host's stream in memory, the kind most hosts hand over: it knows its size. */
class MemoryStream : public IBStream, public ISizeableStream
{
public:
    explicit MemoryStream (std::vector<char> bytes = {}) : data (std::move (bytes)) {}
    virtual ~MemoryStream() = default;

    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        if (FUnknownPrivate::iidEqual (iid, IBStream::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
            *object = static_cast<IBStream*> (this);
        else if (FUnknownPrivate::iidEqual (iid, ISizeableStream::iid))
            *object = static_cast<ISizeableStream*> (this);
        else
            return (*object = nullptr, kNoInterface);

        addRef();
        return kResultOk;
    }

    // It lives on the caller's stack; the count only has to balance.
    uint32 PLUGIN_API addRef() override { return ++references; }
    uint32 PLUGIN_API release() override { return --references; }

    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        const auto available = static_cast<int64> (data.size()) - position;
        const auto count = static_cast<int32> (std::max<int64> (0, std::min<int64> (numBytes, available)));
        if (count > 0)
            std::memcpy (buffer, data.data() + position, static_cast<size_t> (count));
        position += count;
        if (numBytesRead != nullptr)
            *numBytesRead = count;
        return kResultOk;
    }

    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        if (numBytes < 0)
            return kInvalidArgument;
        const auto end = static_cast<size_t> (position) + static_cast<size_t> (numBytes);
        data.resize (std::max (data.size(), end));
        std::memcpy (data.data() + position, buffer, static_cast<size_t> (numBytes));
        position = static_cast<int64> (end);
        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;
        return kResultOk;
    }

    tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
    {
        const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position : static_cast<int64> (data.size());
        if (base + pos < 0)
            return kInvalidArgument;
        position = base + pos;
        if (result != nullptr)
            *result = position;
        return kResultTrue;
    }

    tresult PLUGIN_API tell (int64* pos) override
    {
        if (pos != nullptr)
            *pos = position;
        return kResultTrue;
    }

    tresult PLUGIN_API getStreamSize (int64& size) override
    {
        size = static_cast<int64> (data.size());
        return kResultOk;
    }

    tresult PLUGIN_API setStreamSize (int64 size) override
    {
        data.resize (static_cast<size_t> (std::max<int64> (0, size)));
        return kResultOk;
    }

    std::vector<char> data;

private:
    int64 position = 0;
    uint32 references = 1;
};

constexpr double sampleRate = 48000.0;

/** The audio component as a host holds it: created and initialised, its buses active. */
class Effect
{
public:
    Effect (IPluginFactory& factory, const TUID classId)
    {
        factory.createInstance (classId, Vst::IComponent::iid, reinterpret_cast<void**> (&component));
        if (component == nullptr || component->initialize (nullptr) != kResultOk)
            return;

        component->queryInterface (Vst::IAudioProcessor::iid, reinterpret_cast<void**> (&processor));
        for (int32 index = 0; index < 2; ++index)
            component->activateBus (Vst::kAudio, Vst::kInput, index, true);
        component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);
    }

    ~Effect()
    {
        if (active)
        {
            processor->setProcessing (false);
            component->setActive (false);
        }
        if (processor != nullptr)
            processor->release();
        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }
    }

    bool isValid() const { return processor != nullptr; }

    std::vector<char> getState()
    {
        MemoryStream stream;
        return component->getState (&stream) == kResultOk ? stream.data : std::vector<char>();
    }

    tresult setState (const std::vector<char>& bytes)
    {
        MemoryStream stream (bytes);
        return component->setState (&stream);
    }

    /** Set up for blocks of at most the given length at 48 kHz, active and processing. */
    bool start (int32 maxBlock)
    {
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxBlock, sampleRate };
        active = processor->setupProcessing (setup) == kResultOk && component->setActive (true) == kResultOk;
        processor->setProcessing (true);
        return active;
    }

    /** Runs the stereo input through in blocks of the given lengths (repeated until it ends), the
        side chain silent and the host playing at 120 bpm in 4/4 from the start. */
    std::vector<std::vector<float>> render (const std::vector<std::vector<float>>& input, const std::vector<int>& lengths)
    {
        const int total = static_cast<int> (input[0].size());
        const int longest = *std::max_element (lengths.begin(), lengths.end());
        std::vector<std::vector<float>> output (2, std::vector<float> (static_cast<size_t> (total)));
        HostBuffers host (longest);
        auto& channels = host.channels;
        auto& data = host.data;

        Vst::ProcessContext context {};
        context.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kTimeSigValid
                        | Vst::ProcessContext::kProjectTimeMusicValid | Vst::ProcessContext::kBarPositionValid
                        | Vst::ProcessContext::kContTimeValid;
        context.sampleRate = sampleRate;
        context.tempo = 120.0;
        context.timeSigNumerator = 4;
        context.timeSigDenominator = 4;

        data.processContext = &context;

        for (int start = 0, block = 0; start < total; ++block)
        {
            const int n = std::min (lengths[(size_t) block % lengths.size()], total - start);
            for (int channel = 0; channel < 2; ++channel)
                std::copy_n (input[(size_t) channel].begin() + start, n, channels[(size_t) channel].begin());

            context.projectTimeSamples = context.continousTimeSamples = start;
            context.projectTimeMusic = start / sampleRate * (context.tempo / 60.0);
            context.barPositionMusic = 4.0 * std::floor (context.projectTimeMusic / 4.0);
            data.numSamples = n;
            processed = processCounted (*processor, data, block, allocatingBlocks) && processed;

            for (int channel = 0; channel < 2; ++channel)
                std::copy_n (channels[(size_t) channel + 3].begin(), n, output[(size_t) channel].begin() + start);
            start += n;
        }

        return output;
    }

    /** The host's stop of the audio: processing off, deactivated, then active and processing again. */
    bool suspendAndResume()
    {
        processor->setProcessing (false);
        component->setActive (false);
        active = component->setActive (true) == kResultOk;
        processor->setProcessing (true);
        return active;
    }

    /** Runs the stereo input through in blocks of the timeline's length, the side chain silent,
        each with the transport the timeline gives it (in 4/4). */
    std::vector<std::vector<float>> play (const std::vector<std::vector<float>>& input,
                                          const std::vector<transportfaults::HostBlock>& blocks)
    {
        constexpr int n = transportfaults::blockLength;
        std::vector<std::vector<float>> output (2, std::vector<float> (blocks.size() * n));
        HostBuffers host (n);
        Vst::ProcessContext context {};
        context.sampleRate = sampleRate;
        context.timeSigNumerator = 4;
        context.timeSigDenominator = 4;
        host.data.processContext = &context;

        for (size_t block = 0; block < blocks.size(); ++block)
        {
            const auto& transport = blocks[block];
            if (transport.suspendBefore && ! suspendAndResume())
                return {};

            context.state = Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kTimeSigValid
                            | Vst::ProcessContext::kProjectTimeMusicValid | Vst::ProcessContext::kBarPositionValid
                            | Vst::ProcessContext::kContTimeValid | (transport.playing ? Vst::ProcessContext::kPlaying : 0);
            context.tempo = transport.tempo;
            context.projectTimeMusic = transport.ppq;
            context.barPositionMusic = 4.0 * std::floor (transport.ppq / 4.0);
            context.projectTimeSamples = context.continousTimeSamples = static_cast<int64> (transport.samplePosition);

            for (int channel = 0; channel < 2; ++channel)
                std::copy_n (input[(size_t) channel].begin() + (long) (block * n), n, host.channels[(size_t) channel].begin());
            processed = processCounted (*processor, host.data, (int) block, allocatingBlocks) && processed;
            for (int channel = 0; channel < 2; ++channel)
                std::copy_n (host.channels[(size_t) channel + 3].begin(), n, output[(size_t) channel].begin() + (long) (block * n));
        }

        return processed ? output : std::vector<std::vector<float>>();
    }

    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    bool processed = true;
    int allocatingBlocks = 0; // blocks after the first that allocated, where that can be counted

private:
    bool active = false;
};

/** The processor's chunk of a new component's state (without the wrapper's private section),
    or an empty one when the component does not initialise. */
std::vector<char> defaultChunk (IPluginFactory& factory, const TUID classId)
{
    Effect effect (factory, classId);
    check (effect.isValid(), "the component initialises");
    if (! effect.isValid())
        return {};
    const auto state = effect.getState();
    return std::vector<char> (state.begin(), state.begin() + (long) statechunk::size (state));
}

/** Noise on both main channels, each its own. */
std::vector<std::vector<float>> noise (int numSamples)
{
    std::vector<std::vector<float>> signal (2, std::vector<float> (static_cast<size_t> (numSamples)));
    unsigned state = 5;
    for (auto& channel : signal)
        for (auto& sample : channel)
            sample = nextNoise (state, 0.3f);
    return signal;
}

bool allFinite (const std::vector<std::vector<float>>& signal)
{
    for (const auto& channel : signal)
        for (float sample : channel)
            if (! std::isfinite (sample))
                return false;
    return true;
}

/** The RMS of the difference against the reference's, in dB. */
double differenceDecibels (const std::vector<std::vector<float>>& reference, const std::vector<std::vector<float>>& other)
{
    double difference = 0.0, signal = 0.0;
    for (size_t channel = 0; channel < reference.size(); ++channel)
        for (size_t i = 0; i < reference[channel].size(); ++i)
        {
            const double r = reference[channel][i];
            difference += (other[channel][i] - r) * (other[channel][i] - r);
            signal += r * r;
        }
    return 10.0 * std::log10 (std::fmax (difference, 1.0e-30) / std::fmax (signal, 1.0e-30));
}

/** The private section JUCE's VST3 wrapper appends to a component state: eight zero bytes, a
    small tree (the host's bypass), the tree's size in eight bytes and "JUCEPrivateData". */
namespace privatesection
{
constexpr char identifier[] = "JUCEPrivateData";
constexpr size_t identifierSize = sizeof (identifier) - 1;
constexpr size_t trailerSize = 8 + identifierSize; // the size field and the identifier

bool endsWithTrailer (const std::vector<char>& state)
{
    return state.size() >= trailerSize && std::memcmp (state.data() + state.size() - identifierSize, identifier, identifierSize) == 0;
}

void setSizeField (std::vector<char>& state, std::uint64_t size)
{
    for (size_t byte = 0; byte < 8; ++byte)
        state[state.size() - trailerSize + byte] = static_cast<char> ((size >> (8 * byte)) & 0xff);
}

/** Where the bypass flag's value lies in a state's tree: the byte after "Bypass", its value's
    length (one byte holding 1) and the value's own length byte; 2 means on, 3 off. */
size_t findBypassMarker (const std::vector<char>& state)
{
    const std::string name ("Bypass");
    const auto found = std::search (state.begin(), state.end(), name.begin(), name.end());
    const auto at = static_cast<size_t> (found - state.begin()) + name.size() + 3;
    return found != state.end() && at < state.size() ? at : 0;
}

bool bypassOn (const std::vector<char>& state)
{
    const auto at = findBypassMarker (state);
    return at != 0 && state[at] == 2;
}
} // namespace privatesection

/** A state saved with Filter Level at 0.71 and the host's bypass on, loaded as a host does
    with its private trailer damaged in each way the table lists. The wrapper must take the
    trailer only where it fits in the bytes it was given; elsewhere the processor's own chunk
    still holds the settings. */
void checkDamagedStateTrailers (IPluginFactory& factory, const TUID classId)
{
    std::vector<char> saved;
    {
        Effect effect (factory, classId);
        check (effect.isValid(), "the component initialises");
        if (! effect.isValid())
            return;

        const auto state = effect.getState();
        const auto chunkSize = statechunk::size (state);
        check (chunkSize > 0 && chunkSize + 8 + privatesection::trailerSize < state.size() && privatesection::endsWithTrailer (state),
               "a state is the processor's chunk followed by the wrapper's private section");
        if (chunkSize == 0 || ! privatesection::endsWithTrailer (state))
            return;

        auto chunk = std::vector<char> (state.begin(), state.begin() + (long) chunkSize);
        check (statechunk::setAttribute (chunk, "KWCORVELFREE", "A0_d0", "0.71"), "Filter Level set to 0.71 in the chunk");
        saved = chunk;
        saved.insert (saved.end(), state.begin() + (long) chunkSize, state.end());

        const auto marker = privatesection::findBypassMarker (saved);
        check (marker != 0 && saved[marker] == 3, "the private section holds the bypass, off");
        if (marker == 0)
            return;
        saved[marker] = 2;
    }

    const auto length = saved.size();
    auto withSize = [&saved] (std::uint64_t size) {
        auto state = saved;
        privatesection::setSizeField (state, size);
        return state;
    };
    auto withByte = [&saved] (size_t byte) {
        auto state = saved;
        state[state.size() - privatesection::trailerSize + byte] = static_cast<char> (0xff);
        return state;
    };
    const std::vector<char> trailer (saved.end() - (long) privatesection::trailerSize, saved.end());
    auto headerThenTrailer = std::vector<char> (saved.begin(), saved.begin() + (long) statechunk::headerSize);
    headerThenTrailer.insert (headerThenTrailer.end(), trailer.begin(), trailer.end());

    struct Row
    {
        std::string what;
        std::vector<char> state;
        bool chunkWhole; // the processor's chunk stands whole before the trailer
        bool bypassOn;   // the private section is whole and counts
    };
    std::vector<Row> rows {
        { "the state as saved", saved, true, true },
        { "the size equal to the whole length", withSize (length), true, false },
        { "the size past the whole length", withSize (length + 5), true, false },
        { "the size of everything before it", withSize (length - privatesection::trailerSize), true, false },
        { "the size 2^63", withSize (std::uint64_t (1) << 63), true, false },
        { "the size 2^64 - 1", withSize (~std::uint64_t (0)), true, false },
        { "the trailer alone", trailer, false, false },
        { "the identifier alone", std::vector<char> (privatesection::identifier, privatesection::identifier + privatesection::identifierSize), false, false },
        { "a chunk header followed straight by the trailer", headerThenTrailer, false, false },
    };
    for (size_t byte = 0; byte < 8; ++byte)
        rows.push_back ({ "size byte " + std::to_string (byte) + " at 0xFF", withByte (byte), true, false });

    for (const auto& row : rows)
    {
        Effect effect (factory, classId);
        if (! effect.isValid())
        {
            check (false, row.what + ": the component initialises");
            continue;
        }

        const auto result = effect.setState (row.state);
        const auto state = effect.getState();
        const auto level = statechunk::attribute (state, "KWCORVELFREE", "A0_d0");
        const double expectedLevel = row.chunkWhole ? 0.71 : 1.0; // else the default stays
        const bool levelRight = ! level.empty() && std::fabs (std::strtod (level.c_str(), nullptr) - expectedLevel) < 1.0e-6;

        std::printf ("     %s: setState returned %d\n", row.what.c_str(), static_cast<int> (result));
        check (levelRight, row.what + ": Filter Level " + (level.empty() ? "missing" : level) + ", expected " + std::to_string (expectedLevel));
        check (privatesection::bypassOn (state) == row.bypassOn, row.what + (row.bypassOn ? ": the bypass is on" : ": the bypass stays off"));

        const bool started = effect.start (512);
        const auto output = effect.render (noise (4096), { 512 });
        float peak = 0.0f;
        for (const auto& channel : output)
            for (float sample : channel)
                peak = std::fmax (peak, std::fabs (sample));
        check (started && effect.processed && allFinite (output) && peak > 0.01f,
               row.what + ": the module then processes finite audio (peak " + std::to_string (peak) + ")");
    }
}

/** Prepared for blocks of 64 and sent longer ones: the output must be finite and sound as the
    same input sent in blocks of 64 does, within the processor's tolerance for blocks of other
    lengths. The host plays and a tempo-synced LFO sweeps a resonant cutoff, so a part of a
    block processed with another part's transport shows. */
void checkBlocksLongerThanSetUp (IPluginFactory& factory, const TUID classId)
{
    constexpr int32 setUpBlock = 64;
    constexpr int total = 24000;

    auto chunk = defaultChunk (factory, classId);
    if (chunk.empty())
        return;
    check (statechunk::setAttribute (chunk, "modmain", "M_Z0_b0", "MOD:10")
               && statechunk::setAttribute (chunk, "modmain", "M_A0_h0", "1")
               && statechunk::setAttribute (chunk, "modmain", "M_A0_j0", "8")
               && statechunk::setAttribute (chunk, "filtermain", "A1_a1", "1")
               && statechunk::setAttribute (chunk, "filtermain", "A1_a2", "-0.6")
               && statechunk::setAttribute (chunk, "KWCORVELFREE", "A1_b0", "0.3"),
           "a state with a synced LFO on a resonant cutoff");

    const auto input = noise (total);
    int allocatingBlocks = 0;
    auto renderIn = [&] (const std::vector<int>& lengths) {
        // A load is heard whole from the next block: the effect plays it at once.
        Effect effect (factory, classId);
        const bool loaded = effect.isValid() && effect.setState (chunk) == kResultOk
                            && effect.processor->getLatencySamples() == filterLatency;
        const bool started = loaded && effect.start (setUpBlock);
        auto output = started ? effect.render (input, lengths) : std::vector<std::vector<float>>();
        allocatingBlocks += effect.allocatingBlocks;
        return effect.processed ? output : std::vector<std::vector<float>>();
    };

    const auto reference = renderIn ({ setUpBlock });
    check (reference.size() == 2 && allFinite (reference), "in blocks of 64: processed, finite");
    if (reference.size() != 2)
        return;

    struct Row
    {
        int length;
        std::vector<int> pieces; // the same block as a host would send it in blocks of at most 64
    };
    const Row rows[] {
        { setUpBlock * 3 + 5, { 64, 64, 64, 5 } },
        { 1000, { 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 40 } },
    };

    for (const auto& row : rows)
    {
        const std::string what = "blocks of " + std::to_string (row.length) + " after blocks of 64 were set up";
        const auto output = renderIn ({ row.length });
        const bool finite = output.size() == 2 && allFinite (output);
        check (finite, what + ": processed, every sample finite");
        if (! finite)
            continue;

        // The processor's pieces follow the host's timeline: cut where a host's blocks of 64
        // would have been, the sound is the same.
        const auto asPieces = differenceDecibels (renderIn (row.pieces), output);
        check (asPieces < -90.0, what + ": as the host's same audio in blocks of at most 64 (difference "
                                     + std::to_string (asPieces) + " dB)");

        // Cut elsewhere than blocks of 64 from the start, the modulation is read at other
        // samples: in this state, host blocks of 100 differ from blocks of 64 by about -37 dB.
        const auto asBlocksOf64 = differenceDecibels (reference, output);
        check (asBlocksOf64 < -30.0, what + ": within the processor's tolerance of blocks of 64 (difference "
                                         + std::to_string (asBlocksOf64) + " dB)");
    }

   #if KW_COUNT_ALLOCATIONS
    check (allocatingBlocks == 0, "no block after the first allocates (" + std::to_string (allocatingBlocks) + " did)");
   #endif
}

/** The one row of a group's tables a run is limited to (the loader's third argument; 0: every
    row), so that a row the module crashes on hides none of the others. */
int onlyRow = 0;

/** Counts the rows of a group's tables and tells whether this run runs the next one. */
bool nextRowRuns (int& row)
{
    ++row;
    return onlyRow == 0 || onlyRow == row;
}

/** The edit controller beside a component, as hosts hold it: created from the class the
    component names, initialised, the two connected both ways, the component's state handed over.
    Unless `connect` says otherwise: then it is as a host holds it before it connects the two. */
class Controller
{
public:
    Controller (IPluginFactory& factory, Effect& effect, bool connect = true)
    {
        TUID controllerClass {};
        if (effect.component->getControllerClassId (controllerClass) != kResultOk)
            return;

        factory.createInstance (controllerClass, Vst::IEditController::iid, reinterpret_cast<void**> (&controller));
        if (controller == nullptr || controller->initialize (nullptr) != kResultOk)
            return;

        if (! connect)
        {
            valid = true;
            return;
        }

        effect.component->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&componentPoint));
        controller->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&controllerPoint));
        if (componentPoint == nullptr || controllerPoint == nullptr)
            return;

        connected = componentPoint->connect (controllerPoint) == kResultOk && controllerPoint->connect (componentPoint) == kResultOk;
        MemoryStream state (effect.getState());
        controller->setComponentState (&state); // JUCE's controller takes what it needs and answers kNotImplemented
        valid = connected;
    }

    ~Controller()
    {
        if (connected)
        {
            controllerPoint->disconnect (componentPoint);
            componentPoint->disconnect (controllerPoint);
        }
        for (auto* point : { componentPoint, controllerPoint })
            if (point != nullptr)
                point->release();
        if (controller != nullptr)
        {
            controller->terminate();
            controller->release();
        }
    }

    Controller (const Controller&) = delete;
    Controller& operator= (const Controller&) = delete;

    Vst::IEditController* controller = nullptr;
    bool valid = false;

private:
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    bool connected = false;
};

/** The host's side of an edit controller: at each latency notice (restartComponent with
    kLatencyChanged) it reads the latency from the component, as hosts do then. The module may
    call it on a thread of its own. */
class LatencyNoticeHandler : public HostObject<Vst::IComponentHandler>
{
public:
    explicit LatencyNoticeHandler (Vst::IAudioProcessor& component) : processor (component) {}

    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return kResultOk; }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return kResultOk; }

    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        if ((flags & Vst::kLatencyChanged) != 0)
        {
            latencyAtLastNotice = static_cast<int> (processor.getLatencySamples());
            ++notices;
        }
        return kResultOk;
    }

    std::atomic<int> notices { 0 };
    std::atomic<int> latencyAtLastNotice { -1 };

private:
    Vst::IAudioProcessor& processor;
};

/** States whose effect rack brings each latency in turn, loaded into an active component whose
    edit controller is connected: each change must reach the host as a latency notice, and the
    latency the host reads then, and after, is the state's. */
void checkLatencyNotices (IPluginFactory& factory, const TUID classId)
{
    Effect effect (factory, classId);
    check (effect.isValid(), "the component initialises");
    if (! effect.isValid())
        return;

    const auto state = effect.getState();
    const std::vector<char> mainFilter (state.begin(), state.begin() + (long) statechunk::size (state));
    auto emptyRack = mainFilter;
    check (statechunk::setAttribute (emptyRack, "fxmain", "F_Z0_b0", "FX:"), "a state with an empty effect rack");

    LatencyNoticeHandler handler (*effect.processor);
    Controller controller (factory, effect);
    check (controller.valid, "the edit controller initialises and connects to the component");
    if (! controller.valid)
        return;

    controller.controller->setComponentHandler (&handler);
    check (effect.start (512), "the component activates");

    struct Row
    {
        std::string what;
        const std::vector<char>& state;
        int latency;
    };
    const Row rows[] {
        { "a state with an empty effect rack", emptyRack, 0 },
        { "a state with the main filter", mainFilter, static_cast<int> (filterLatency) },
        { "the empty rack again", emptyRack, 0 },
    };

    int row = 0;
    for (const auto& r : rows)
    {
        if (! nextRowRuns (row))
            continue;

        const auto what = "row " + std::to_string (row) + ", " + r.what;
        const int noticesBefore = handler.notices;
        effect.setState (r.state);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes (1);
        while (handler.notices == noticesBefore && std::chrono::steady_clock::now() < giveUp)
        {
            dispatchHostMessages();
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }

        const int latencyNow = static_cast<int> (effect.processor->getLatencySamples());
        std::printf ("     %s: %d latency notice(s), the latency %d at the last, %d after\n", what.c_str(),
                     handler.notices - noticesBefore, handler.latencyAtLastNotice.load(), latencyNow);
        check (handler.notices > noticesBefore, what + ": the host is told the latency changed");
        check (handler.latencyAtLastNotice == r.latency && latencyNow == r.latency,
               what + ": the host reads " + std::to_string (r.latency) + " then and after");
    }

    controller.controller->setComponentHandler (nullptr);
}

/** The bus arrays of a process call, and the counts the call gives (which may differ). */
struct BusShape
{
    int inputArray, numInputs;   // entries of the input bus array (0: a null array), the count given
    int outputArray, numOutputs; // the same for the outputs
};

/** The module's own buses, as a host that follows the rules hands them. */
constexpr BusShape wellFormedBuses { 2, 2, 1, 1 };

/** A process call's buses as a host lays them out, each array on the heap at exactly the size
    the shape names (so that a read past one reads past what the host handed over): the bus
    arrays, each bus's channel pointers and each channel's samples. Input buses are the main
    input (stereo) and the side chain (mono), output buses stereo. */
template <typename Sample>
class ExactHostBlock
{
public:
    /** What the outputs hold before each call, to tell a bus the module left alone. */
    static constexpr Sample marker = 7;

    ExactHostBlock (const BusShape& shape, int length)
        : inputs (makeBuses (shape.inputArray, true, length)), outputs (makeBuses (shape.outputArray, false, length))
    {
        unsigned noiseState = 11;
        for (size_t bus = 0; bus < inputs.samples.size(); ++bus)
            for (size_t channel = 0; channel < inputs.samples[bus].size(); ++channel)
                for (int i = 0; i < length; ++i)
                    inputs.samples[bus][channel][(size_t) i] = bus == 0 ? static_cast<Sample> (0.5 * std::sin (0.05 * i + (double) channel))
                                                                        : static_cast<Sample> (nextNoise (noiseState, 0.1f));
        originalInputs = inputs.samples;

        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = std::is_same_v<Sample, double> ? Vst::kSample64 : Vst::kSample32;
        data.numSamples = length;
        data.numInputs = shape.numInputs;
        data.numOutputs = shape.numOutputs;
        data.inputs = inputs.array.empty() ? nullptr : inputs.array.data();
        data.outputs = outputs.array.empty() ? nullptr : outputs.array.data();
    }

    ExactHostBlock (const ExactHostBlock&) = delete;
    ExactHostBlock& operator= (const ExactHostBlock&) = delete;

    void markOutputs()
    {
        for (auto& bus : outputs.samples)
            for (auto& channel : bus)
                std::fill (channel.begin(), channel.end(), marker);
    }

    const std::vector<std::vector<std::vector<Sample>>>& outputSamples() const { return outputs.samples; }
    bool inputsUntouched() const { return inputs.samples == originalInputs; }

    Vst::ProcessData data;

private:
    struct Buses
    {
        std::vector<std::vector<std::vector<Sample>>> samples; // per bus, per channel
        std::vector<std::vector<Sample*>> pointers;            // per bus: its channel pointer array
        std::vector<Vst::AudioBusBuffers> array;               // the host's bus array
    };

    static Buses makeBuses (int count, bool input, int length)
    {
        Buses buses;
        buses.array.resize ((size_t) std::max (0, count));
        for (int bus = 0; bus < count; ++bus)
        {
            const size_t channels = input && bus == 1 ? 1 : 2;
            buses.samples.emplace_back (channels, std::vector<Sample> ((size_t) length));
            buses.pointers.emplace_back (channels);
        }
        for (size_t bus = 0; bus < buses.array.size(); ++bus)
        {
            for (size_t channel = 0; channel < buses.pointers[bus].size(); ++channel)
                buses.pointers[bus][channel] = buses.samples[bus][channel].data();
            buses.array[bus].numChannels = static_cast<int32> (buses.pointers[bus].size());
            if constexpr (std::is_same_v<Sample, double>)
                buses.array[bus].channelBuffers64 = buses.pointers[bus].data();
            else
                buses.array[bus].channelBuffers32 = buses.pointers[bus].data();
        }
        return buses;
    }

    Buses inputs, outputs;
    std::vector<std::vector<std::vector<Sample>>> originalInputs;
};

namespace callorders
{
constexpr int32 blockSize = 512;

/** A host's call on the component before it sends a row's blocks. */
enum class Step
{
    setUp,           // setupProcessing: 32-bit samples, blocks of at most 512 at 48 kHz
    setUpHuge,       // setupProcessing: blocks of at most 2^31 - 1, more than any allocation holds
    activate,        // setActive (true)
    startProcessing, // setProcessing (true)
    stopProcessing,  // setProcessing (false)
    deactivate,      // setActive (false)
    play,            // well-formed blocks, which must be processed
    ask64Bit,        // canProcessSampleSize and setupProcessing for 64-bit samples: both refused
};

/** What the host's outputs hold after each block of a row, besides finite samples within the
    processor's clip to -20..20. */
enum class Outputs
{
    processed, // the processed input: audible
    silent,    // zeros
    untouched, // what the host left there
    any,       // nothing more
};

const char* describe (Outputs outputs)
{
    switch (outputs)
    {
        case Outputs::processed: return "processed audio";
        case Outputs::silent:    return "silence";
        case Outputs::untouched: return "the host's own samples";
        case Outputs::any:       return "finite samples";
    }
    return "";
}

/** How a few blocks in one shape went. */
struct BlockRun
{
    std::string results; // what each call returned
    bool allReturned = true; // each returned the expected result, where one is expected
    bool hasOutputs = false, finite = true, silent = true, untouched = true, inputsUntouched = true;
    double peak = 0.0;
    bool firstAllocated = false;
    int laterAllocatingBlocks = 0;

    bool outputsAre (Outputs expected) const
    {
        if (! hasOutputs)
            return true;
        const bool finiteAndClipped = finite && peak <= 20.0;
        switch (expected)
        {
            case Outputs::processed: return finiteAndClipped && peak > 0.01;
            case Outputs::silent:    return finiteAndClipped && silent;
            case Outputs::untouched: return finiteAndClipped && untouched;
            case Outputs::any:       return finiteAndClipped;
        }
        return false;
    }
};

template <typename Sample>
BlockRun runBlocks (Vst::IAudioProcessor& processor, const BusShape& shape, std::optional<tresult> expected = {})
{
    ExactHostBlock<Sample> host (shape, blockSize);
    BlockRun run;
    run.hasOutputs = ! host.outputSamples().empty();
    for (int block = 0; block < 4; ++block)
    {
        host.markOutputs();
        const auto call = processCall (processor, host.data);
        run.results += (block == 0 ? "" : " ") + std::to_string (call.result);
        run.allReturned = run.allReturned && (! expected.has_value() || call.result == *expected);
        if (block == 0)
            run.firstAllocated = call.allocated;
        else
            run.laterAllocatingBlocks += call.allocated ? 1 : 0;

        for (const auto& bus : host.outputSamples())
            for (const auto& channel : bus)
                for (const auto sample : channel)
                {
                    const auto value = static_cast<double> (sample);
                    run.finite = run.finite && std::isfinite (value);
                    run.silent = run.silent && value == 0.0;
                    run.untouched = run.untouched && sample == ExactHostBlock<Sample>::marker;
                    run.peak = std::isfinite (value) ? std::fmax (run.peak, std::fabs (value)) : run.peak;
                }
        run.inputsUntouched = run.inputsUntouched && host.inputsUntouched();
    }
    return run;
}

/** The component as a host drives it through a row: what it has called so far. */
struct Host
{
    Vst::IComponent& component;
    Vst::IAudioProcessor& processor;
    bool active = false, processing = false;
    bool callsWentAsExpected = true;

    void call (Step step)
    {
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, sampleRate };
        switch (step)
        {
            case Step::setUp:
                expect (processor.setupProcessing (setup) == kResultOk);
                break;
            case Step::setUpHuge:
                setup.maxSamplesPerBlock = std::numeric_limits<int32>::max();
                expect (processor.setupProcessing (setup) == kResultOk);
                break;
            case Step::activate:
                expect (component.setActive (true) == kResultOk);
                active = true;
                break;
            case Step::startProcessing:
                processor.setProcessing (true);
                processing = true;
                break;
            case Step::stopProcessing:
                processor.setProcessing (false);
                processing = false;
                break;
            case Step::deactivate:
                expect (component.setActive (false) == kResultOk);
                active = false;
                break;
            case Step::play:
                expect (runBlocks<float> (processor, wellFormedBuses).outputsAre (Outputs::processed));
                break;
            case Step::ask64Bit:
                setup.symbolicSampleSize = Vst::kSample64;
                expect (processor.canProcessSampleSize (Vst::kSample64) == kResultFalse);
                expect (processor.setupProcessing (setup) != kResultOk);
                break;
        }
    }

    /** What hosts do before they send audio, where this one has not yet. */
    void start()
    {
        if (! active)
        {
            call (Step::setUp);
            call (Step::activate);
        }
        if (! processing)
            call (Step::startProcessing);
    }

    void stop()
    {
        if (processing)
            call (Step::stopProcessing);
        if (active)
            call (Step::deactivate);
    }

private:
    void expect (bool condition) { callsWentAsExpected = callsWentAsExpected && condition; }
};

/** Checks a row's blocks against what they must give and prints what each call returned. */
void checkRun (const std::string& what, const BlockRun& run, Outputs outputs, bool allocatesNothing)
{
    std::printf ("     %s: process returned %s, output peak %g\n", what.c_str(), run.results.c_str(), run.peak);
    check (run.allReturned, what + ": process returned " + run.results);
    check (run.outputsAre (outputs), what + ": the outputs hold " + describe (outputs) + " (peak " + std::to_string (run.peak) + ")");
    check (run.inputsUntouched, what + ": the host's inputs are untouched");
   #if KW_COUNT_ALLOCATIONS
    check (run.laterAllocatingBlocks == 0 && ! (allocatesNothing && run.firstAllocated),
           what + (allocatesNothing ? ": no block allocates" : ": no block after the first allocates"));
   #else
    (void) allocatesNothing;
   #endif
}

/** Blocks sent in the order each row gives, after the host's calls it lists, each with the
    buffers the host hands: the module must survive them, keep the host's inputs, allocate
    nothing on the audio path and then process well-formed blocks once the host has set it up
    and activated it. Then bus arrangements with arrays the counts do not match: refused, and the
    module's own stays. */
void checkCallOrders (IPluginFactory& factory, const TUID classId)
{
    struct Row
    {
        std::string what;
        std::vector<Step> steps;
        BusShape buses;
        bool doubles;                  // the block's samples are 64-bit
        Outputs outputs;
        std::optional<tresult> result; // what each process call returns, where that matters
        bool unprepared;               // the module has not been activated: it allocates nothing
    };
    using S = Step;
    const std::vector<Row> rows {
        { "before setupProcessing and setActive", {}, wellFormedBuses, false, Outputs::silent, {}, true },
        { "after setupProcessing only", { S::setUp }, wellFormedBuses, false, Outputs::silent, {}, true },
        { "after setProcessing (true) without setActive", { S::setUp, S::startProcessing }, wellFormedBuses, false, Outputs::silent, {}, true },
        { "after setActive (true) without setupProcessing", { S::activate, S::startProcessing }, wellFormedBuses, false, Outputs::processed, kResultOk, false },
        { "after setupProcessing for blocks of up to 2^31 - 1", { S::setUpHuge, S::activate, S::startProcessing }, wellFormedBuses, false,
          Outputs::processed, kResultOk, false },
        { "after setActive (false)", { S::setUp, S::activate, S::startProcessing, S::play, S::stopProcessing, S::deactivate },
          wellFormedBuses, false, Outputs::any, {}, false },
        { "a null input array for 2 buses", { S::setUp, S::activate, S::startProcessing }, { 0, 2, 1, 1 }, false, Outputs::silent, {}, false },
        { "a null output array for 1 bus", { S::setUp, S::activate, S::startProcessing }, { 2, 2, 0, 1 }, false, Outputs::any, {}, false },
        { "null input and output arrays", { S::setUp, S::activate, S::startProcessing }, { 0, 2, 0, 1 }, false, Outputs::any, {}, false },
        { "counts of 5 inputs and 3 outputs in arrays of 2 and 1", { S::setUp, S::activate, S::startProcessing }, { 2, 5, 1, 3 },
          false, Outputs::processed, kResultOk, false },
        { "negative bus counts", { S::setUp, S::activate, S::startProcessing }, { 2, -1, 1, -1 }, false, Outputs::untouched, {}, false },
        { "64-bit buffers after 64-bit processing was refused", { S::ask64Bit, S::setUp, S::activate, S::startProcessing },
          wellFormedBuses, true, Outputs::silent, kResultFalse, false },
    };

    int row = 0;
    for (const auto& r : rows)
    {
        if (! nextRowRuns (row))
            continue;

        const auto what = "row " + std::to_string (row) + ", blocks " + r.what;
        Effect effect (factory, classId);
        check (effect.isValid(), what + ": the component initialises");
        if (! effect.isValid())
            continue;

        Host host { *effect.component, *effect.processor };
        for (const auto step : r.steps)
            host.call (step);
        check (host.callsWentAsExpected, what + ": the host's calls before the blocks went as hosts expect");

        const auto run = r.doubles ? runBlocks<double> (*effect.processor, r.buses, r.result)
                                   : runBlocks<float> (*effect.processor, r.buses, r.result);
        checkRun (what, run, r.outputs, r.unprepared);

        host.start();
        checkRun (what + ", then set up and active, well-formed blocks", runBlocks<float> (*effect.processor, wellFormedBuses, kResultOk),
                  Outputs::processed, false);
        host.stop();
    }

    struct ArrangementRow
    {
        std::string what;
        BusShape arrays; // entries of the arrangement arrays (0: null) and the counts given
        bool accepted;
    };
    const ArrangementRow arrangementRows[] {
        { "the module's own", { 2, 2, 1, 1 }, true },
        { "null arrays for 2 inputs and 1 output", { 0, 2, 0, 1 }, false },
        { "a null input array for 2 inputs", { 0, 2, 1, 1 }, false },
        { "a null output array for 1 output", { 2, 2, 0, 1 }, false },
        { "negative counts", { 2, -1, 1, -1 }, false },
        { "3 inputs, one more than the module has", { 3, 3, 1, 1 }, false },
    };

    for (const auto& r : arrangementRows)
    {
        if (! nextRowRuns (row))
            continue;

        const auto what = "row " + std::to_string (row) + ", setBusArrangements with " + r.what;
        Effect effect (factory, classId);
        if (! effect.isValid())
        {
            check (false, what + ": the component initialises");
            continue;
        }

        // The main input stereo, the side chain mono, any further input stereo; outputs stereo.
        std::vector<Vst::SpeakerArrangement> inputs ((size_t) r.arrays.inputArray, Vst::SpeakerArr::kStereo);
        std::vector<Vst::SpeakerArrangement> outputs ((size_t) r.arrays.outputArray, Vst::SpeakerArr::kStereo);
        if (inputs.size() > 1)
            inputs[1] = Vst::SpeakerArr::kMono;

        const auto result = effect.processor->setBusArrangements (inputs.empty() ? nullptr : inputs.data(), r.arrays.numInputs,
                                                                  outputs.empty() ? nullptr : outputs.data(), r.arrays.numOutputs);
        std::printf ("     %s: returned %d\n", what.c_str(), static_cast<int> (result));
        check ((result == kResultTrue) == r.accepted, what + (r.accepted ? ": accepted" : ": refused"));

        Vst::SpeakerArrangement mainIn = 0, sideChain = 0, mainOut = 0;
        effect.processor->getBusArrangement (Vst::kInput, 0, mainIn);
        effect.processor->getBusArrangement (Vst::kInput, 1, sideChain);
        effect.processor->getBusArrangement (Vst::kOutput, 0, mainOut);
        check (mainIn == Vst::SpeakerArr::kStereo && sideChain == Vst::SpeakerArr::kMono && mainOut == Vst::SpeakerArr::kStereo,
               what + ": the module's arrangement stays stereo in, mono side chain, stereo out");

        Host host { *effect.component, *effect.processor };
        host.start();
        checkRun (what + ", then well-formed blocks", runBlocks<float> (*effect.processor, wellFormedBuses, kResultOk),
                  Outputs::processed, false);
        host.stop();
    }
}
} // namespace callorders

namespace infocalls
{
/** An out-parameter as the host hands it over: filled with a pattern first, so that a call that
    writes to it shows. */
template <typename Value>
struct Patterned
{
    static constexpr unsigned char pattern = 0x5a;

    Patterned() { std::memset (&value, pattern, sizeof (Value)); }

    bool untouched() const
    {
        const auto* bytes = reinterpret_cast<const unsigned char*> (&value);
        return std::all_of (bytes, bytes + sizeof (Value), [] (unsigned char byte) { return byte == pattern; });
    }

    Value value;
};

/** What a host holds when it makes a row's call: the factory with its later versions, the
    component and the edit controller, each with its unit info. */
struct Subjects
{
    IPluginFactory& factory;
    IPluginFactory2* factory2;
    IPluginFactory3* factory3;
    const char* classId; // the audio class's
    Vst::IComponent& component;
    Vst::IUnitInfo* componentUnits;
    Vst::IEditController& controller;
    Vst::IUnitInfo* controllerUnits;
    Vst::ProgramListID programList; // the one list's id, as getProgramListInfo (0) gives it
};

/** What a row's call answered, and whether the out-parameter stayed as the host left it. */
struct Answer
{
    tresult result;
    bool untouched;
};

template <typename Value, typename Call>
Answer answer (Call&& call)
{
    Patterned<Value> out;
    const auto result = call (out.value);
    return { result, out.untouched() };
}

std::string resultName (tresult result)
{
    switch (result)
    {
        case kResultOk:        return "kResultOk";
        case kResultFalse:     return "kResultFalse";
        case kInvalidArgument: return "kInvalidArgument";
        case kNotImplemented:  return "kNotImplemented";
        case kNoInterface:     return "kNoInterface";
        default:               return std::to_string (result);
    }
}

/** Calls a host makes to learn about the module's classes, parameters, units, program lists and
    buses, with indexes, ids and counts the module does not have and with null pointers where the
    call writes: each answers its error, throws nothing and leaves what the host handed in as it
    was. The module then processes. The edit controller is connected to its component, except in
    the rows that ask one the host has not connected yet. */
void checkInfoCalls (IPluginFactory& factory, const TUID classId)
{
    constexpr int32 huge = 1 << 30;
    constexpr int32 lowest = std::numeric_limits<int32>::min();
    using Vst::ParameterInfo;
    using Vst::ProgramListInfo;
    using Vst::String128;
    using Vst::UnitID;
    using Vst::UnitInfo;

    struct Row
    {
        std::string what;
        bool connected;
        tresult expected;
        std::function<Answer (Subjects&)> call;
    };

    // An index, or the count plus an offset where fromCount is set.
    auto classInfo = [] (int32 offset, bool fromCount) {
        return [=] (Subjects& s) {
            const auto index = (fromCount ? s.factory.countClasses() : 0) + offset;
            return answer<PClassInfo> ([&] (PClassInfo& info) { return s.factory.getClassInfo (index, &info); });
        };
    };
    auto classInfo2 = [] (int32 offset, bool fromCount) {
        return [=] (Subjects& s) {
            const auto index = (fromCount ? s.factory.countClasses() : 0) + offset;
            return answer<PClassInfo2> ([&] (PClassInfo2& info) { return s.factory2 != nullptr ? s.factory2->getClassInfo2 (index, &info) : kNoInterface; });
        };
    };
    auto classInfoUnicode = [] (int32 offset, bool fromCount) {
        return [=] (Subjects& s) {
            const auto index = (fromCount ? s.factory.countClasses() : 0) + offset;
            return answer<PClassInfoW> ([&] (PClassInfoW& info) {
                return s.factory3 != nullptr ? s.factory3->getClassInfoUnicode (index, &info) : kNoInterface;
            });
        };
    };
    auto parameterInfo = [] (int32 offset, bool fromCount) {
        return [offset, fromCount] (Subjects& s) {
            const auto index = (fromCount ? s.controller.getParameterCount() : 0) + offset;
            return answer<ParameterInfo> ([&] (ParameterInfo& info) { return s.controller.getParameterInfo (index, info); });
        };
    };
    auto unitInfo = [] (int32 index) {
        return [index] (Subjects& s) {
            return answer<UnitInfo> ([&] (UnitInfo& info) { return s.controllerUnits != nullptr ? s.controllerUnits->getUnitInfo (index, info) : kNoInterface; });
        };
    };
    auto programListInfo = [] (int32 index) {
        return [index] (Subjects& s) {
            return answer<ProgramListInfo> ([&] (ProgramListInfo& info) {
                return s.controllerUnits != nullptr ? s.controllerUnits->getProgramListInfo (index, info) : kNoInterface;
            });
        };
    };
    // The list's id, or another; a program of it; the controller's unit info or the component's.
    auto programName = [] (bool knownList, int32 index, bool component) {
        return [=] (Subjects& s) {
            auto* units = component ? s.componentUnits : s.controllerUnits;
            const auto list = knownList ? s.programList : s.programList + 1;
            return answer<String128> ([&] (String128& name) { return units != nullptr ? units->getProgramName (list, index, name) : kNoInterface; });
        };
    };
    auto programNameWithoutBuffer = [] (bool component) {
        return [=] (Subjects& s) {
            auto* units = component ? s.componentUnits : s.controllerUnits;
            return Answer { units != nullptr ? units->getProgramName (s.programList, 0, nullptr) : kNoInterface, true };
        };
    };
    auto unitByBus = [] (Vst::MediaType type, Vst::BusDirection direction, int32 bus, int32 channel) {
        return [=] (Subjects& s) {
            return answer<UnitID> ([&] (UnitID& unit) {
                return s.controllerUnits != nullptr ? s.controllerUnits->getUnitByBus (type, direction, bus, channel, unit) : kNoInterface;
            });
        };
    };
    auto busInfo = [] (Vst::MediaType type, Vst::BusDirection direction, int32 index) {
        return [=] (Subjects& s) {
            return answer<Vst::BusInfo> ([&] (Vst::BusInfo& info) { return s.component.getBusInfo (type, direction, index, info); });
        };
    };

    const std::vector<Row> rows {
        { "getClassInfo (-1)", true, kInvalidArgument, classInfo (-1, false) },
        { "getClassInfo (the class count)", true, kInvalidArgument, classInfo (0, true) },
        { "getClassInfo (2^30)", true, kInvalidArgument, classInfo (huge, false) },
        { "getClassInfo2 (-1)", true, kInvalidArgument, classInfo2 (-1, false) },
        { "getClassInfo2 (the class count)", true, kInvalidArgument, classInfo2 (0, true) },
        { "getClassInfo2 (2^30)", true, kInvalidArgument, classInfo2 (huge, false) },
        { "getClassInfoUnicode (-1)", true, kInvalidArgument, classInfoUnicode (-1, false) },
        { "getClassInfoUnicode (the class count)", true, kInvalidArgument, classInfoUnicode (0, true) },
        { "getClassInfoUnicode (2^30)", true, kInvalidArgument, classInfoUnicode (huge, false) },
        { "createInstance without a pointer for the object", true, kInvalidArgument, [] (Subjects& s) {
              return Answer { s.factory.createInstance (s.classId, Vst::IComponent::iid, nullptr), true };
          } },
        { "createInstance without an interface id", true, kInvalidArgument, [] (Subjects& s) {
              return answer<void*> ([&] (void*& object) { return s.factory.createInstance (s.classId, nullptr, &object); });
          } },
        { "getControllerClassId without a buffer", true, kInvalidArgument, [] (Subjects& s) {
              return Answer { s.component.getControllerClassId (nullptr), true };
          } },
        { "getBusInfo for event input 0 (the module has no event bus)", true, kResultFalse, busInfo (Vst::kEvent, Vst::kInput, 0) },
        { "getBusInfo for event output 0", true, kResultFalse, busInfo (Vst::kEvent, Vst::kOutput, 0) },
        { "getParameterInfo (-1)", true, kInvalidArgument, parameterInfo (-1, false) },
        { "getParameterInfo (the parameter count)", true, kInvalidArgument, parameterInfo (0, true) },
        { "getParameterInfo (2^30)", true, kInvalidArgument, parameterInfo (huge, false) },
        { "getParamStringByValue without a buffer", true, kInvalidArgument, [] (Subjects& s) {
              ParameterInfo first {};
              s.controller.getParameterInfo (0, first);
              return Answer { s.controller.getParamStringByValue (first.id, 0.5, nullptr), true };
          } },
        { "getParamValueByString without a text", true, kInvalidArgument, [] (Subjects& s) {
              ParameterInfo first {};
              s.controller.getParameterInfo (0, first);
              return answer<Vst::ParamValue> ([&] (Vst::ParamValue& value) { return s.controller.getParamValueByString (first.id, nullptr, value); });
          } },
        { "getUnitInfo (the lowest int32)", true, kResultFalse, unitInfo (lowest) },
        { "getProgramListInfo (-1)", true, kResultFalse, programListInfo (-1) },
        { "getProgramListInfo (1, the list count)", true, kResultFalse, programListInfo (1) },
        { "getProgramListInfo (2^30)", true, kResultFalse, programListInfo (huge) },
        { "getProgramName of program -1", true, kResultFalse, programName (true, -1, false) },
        { "getProgramName of program 1 (the program count)", true, kResultFalse, programName (true, 1, false) },
        { "getProgramName of program 2^30", true, kResultFalse, programName (true, huge, false) },
        { "getProgramName in a list id that names no list", true, kResultFalse, programName (false, 0, false) },
        { "getProgramName without a buffer", true, kInvalidArgument, programNameWithoutBuffer (false) },
        { "the component's getProgramName of program 1", true, kResultFalse, programName (true, 1, true) },
        { "the component's getProgramName without a buffer", true, kInvalidArgument, programNameWithoutBuffer (true) },
        { "getUnitByBus for audio input -1", true, kResultFalse, unitByBus (Vst::kAudio, Vst::kInput, -1, 0) },
        { "getUnitByBus for audio input 2 (the input bus count)", true, kResultFalse, unitByBus (Vst::kAudio, Vst::kInput, 2, 0) },
        { "getUnitByBus for audio output 2^30", true, kResultFalse, unitByBus (Vst::kAudio, Vst::kOutput, huge, 0) },
        { "getUnitByBus for channel 2 of the stereo main input", true, kResultFalse, unitByBus (Vst::kAudio, Vst::kInput, 0, 2) },
        { "getUnitByBus for channel -1 of the side chain", true, kResultFalse, unitByBus (Vst::kAudio, Vst::kInput, 1, -1) },
        { "getUnitByBus for event input 0", true, kResultFalse, unitByBus (Vst::kEvent, Vst::kInput, 0, 0) },
        { "a controller not connected yet: getUnitInfo (1)", false, kResultFalse, unitInfo (1) },
        { "a controller not connected yet: getProgramListInfo (0)", false, kResultFalse, programListInfo (0) },
        { "a controller not connected yet: getProgramName without a buffer", false, kInvalidArgument, programNameWithoutBuffer (false) },
    };

    IPluginFactory2* factory2 = nullptr;
    IPluginFactory3* factory3 = nullptr;
    factory.queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2));
    factory.queryInterface (IPluginFactory3::iid, reinterpret_cast<void**> (&factory3));

    int row = 0;
    for (const auto& r : rows)
    {
        if (! nextRowRuns (row))
            continue;

        const auto what = "row " + std::to_string (row) + ", " + r.what;
        Effect effect (factory, classId);
        Controller controller (factory, effect, r.connected);
        check (effect.isValid() && controller.valid, what + ": the component and its edit controller initialise");
        if (! effect.isValid() || ! controller.valid)
            continue;

        Subjects subjects { factory, factory2, factory3, classId, *effect.component, nullptr, *controller.controller, nullptr, 0 };
        effect.component->queryInterface (Vst::IUnitInfo::iid, reinterpret_cast<void**> (&subjects.componentUnits));
        controller.controller->queryInterface (Vst::IUnitInfo::iid, reinterpret_cast<void**> (&subjects.controllerUnits));
        ProgramListInfo list {};
        if (subjects.componentUnits != nullptr && subjects.componentUnits->getProgramListInfo (0, list) == kResultOk)
            subjects.programList = list.id;

        // A C++ exception that leaves the module may not reach the host at all; where it does, the
        // host catches it and the row fails.
        std::string thrown;
        Answer got { kResultOk, false };
        try
        {
            got = r.call (subjects);
        }
        catch (const std::exception& exception)
        {
            thrown = std::string ("a C++ exception: ") + exception.what();
        }
        catch (...)
        {
            thrown = "a C++ exception";
        }

        check (thrown.empty(), what + ": throws nothing" + (thrown.empty() ? "" : " (threw " + thrown + ")"));
        check (thrown.empty() && got.result == r.expected,
               what + ": answers " + resultName (r.expected) + (thrown.empty() ? " (answered " + resultName (got.result) + ")" : ""));
        check (thrown.empty() && got.untouched, what + ": leaves what the host handed in as it was");

        for (auto* units : { subjects.componentUnits, subjects.controllerUnits })
            if (units != nullptr)
                units->release();

        check (effect.start (512), what + ", then: the component activates");
        const auto output = effect.render (noise (4 * 512), { 512 });
        check (effect.processed && allFinite (output), what + ", then: blocks are processed, finite");
    }

    for (auto* later : { static_cast<FUnknown*> (factory2), static_cast<FUnknown*> (factory3) })
        if (later != nullptr)
            later->release();
}
} // namespace infocalls

/** Set where a group could not run on this machine (no display): the loader then exits 77,
    which CTest reports as skipped. */
bool skipped = false;

/** A host's transport that goes wrong for a few blocks (tempo NaN, infinite, 0, negative,
    extreme): the synced clocks run on as if the host had kept 120 BPM. */
void checkTransportFaults (IPluginFactory& factory, const TUID classId)
{
    const auto chunk = defaultChunk (factory, classId);
    if (chunk.empty())
        return;

    int allocatingBlocks = 0;
    const auto render = [&] (const std::vector<char>& state, const std::vector<transportfaults::HostBlock>& blocks,
                             const transportfaults::Output& input) {
        // A load is heard whole from the next block: the effect plays it at once.
        Effect effect (factory, classId);
        const bool loaded = effect.isValid() && effect.setState (state) == kResultOk
                            && effect.processor->getLatencySamples() == filterLatency;
        const bool started = loaded && effect.start (transportfaults::blockLength);
        auto output = started ? effect.play (input, blocks) : std::vector<std::vector<float>>();
        allocatingBlocks += effect.allocatingBlocks;
        return output;
    };

    int row = 0;
    transportfaults::run (chunk, render, check, [&] { return nextRowRuns (row); });

   #if KW_COUNT_ALLOCATIONS
    check (allocatingBlocks == 0, "no block after the first allocates (" + std::to_string (allocatingBlocks) + " did)");
   #endif
}

/** A host's user types values into the parameters: getParamStringByValue shows them, and
    getParamValueByString reads typed text. A text the module refuses answers kResultFalse and
    writes nothing. */
void checkTypedValues (IPluginFactory& factory, const TUID classId)
{
    Effect effect (factory, classId);
    Controller controller (factory, effect);
    check (effect.isValid() && controller.valid, "the component and its edit controller initialise");
    if (! effect.isValid() || ! controller.valid)
        return;

    auto& edit = *controller.controller;
    std::vector<Vst::ParamID> ids;
    for (int32 index = 0; index < typedvalues::numParameters; ++index)
    {
        Vst::ParameterInfo info {};
        edit.getParameterInfo (index, info);
        ids.push_back (info.id);
    }

    // The texts are plain ASCII.
    const auto utf8 = [] (const Vst::String128 text) {
        std::string result;
        for (int i = 0; i < 128 && text[i] != 0; ++i)
            result += static_cast<char> (text[i]);
        return result;
    };

    int wroteWhenRefused = 0, otherAnswers = 0;
    const typedvalues::HostView host {
        [&] (int index, double normalised) {
            Vst::String128 text {};
            edit.getParamStringByValue (ids[(size_t) index], normalised, text);
            return utf8 (text);
        },
        [&] (int index, const std::string& typed) -> std::optional<double> {
            std::vector<Vst::TChar> text (typed.begin(), typed.end());
            text.push_back (0);
            constexpr Vst::ParamValue untouched = -7.0;
            Vst::ParamValue value = untouched;
            const auto result = edit.getParamValueByString (ids[(size_t) index], text.data(), value);
            if (result == kResultTrue)
                return value;

            otherAnswers += result != kResultFalse ? 1 : 0;
            wroteWhenRefused += value != untouched ? 1 : 0;
            return std::nullopt;
        },
    };
    typedvalues::run (host, check);
    check (otherAnswers == 0, "every refused text answers kResultFalse (" + std::to_string (otherAnswers) + " did not)");
    check (wroteWhenRefused == 0, "a refused text writes nothing (" + std::to_string (wroteWhenRefused) + " wrote)");
}

/** The host's side of the state-load table: each run a new component, its blocks played with the
    table's input and transport, loads through IComponent::setState. */
namespace stateloadhost
{
using stateloads::blockLength;

/** Plays blocks through a component one at a time, into an output long enough for all of them. */
class Player
{
public:
    Player (Effect& effectToUse, int blocks)
        : effect (effectToUse), output (2, std::vector<float> (static_cast<size_t> (blocks * blockLength)))
    {
        context.sampleRate = sampleRate;
        context.tempo = 120.0;
        context.timeSigNumerator = 4;
        context.timeSigDenominator = 4;
        context.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kTimeSigValid
                        | Vst::ProcessContext::kProjectTimeMusicValid | Vst::ProcessContext::kBarPositionValid
                        | Vst::ProcessContext::kContTimeValid;
        host.data.processContext = &context;
    }

    void play (int block)
    {
        context.projectTimeMusic = stateloads::ppqAt (block);
        context.barPositionMusic = 4.0 * std::floor (context.projectTimeMusic / 4.0);
        context.projectTimeSamples = context.continousTimeSamples = static_cast<int64> (stateloads::samplePositionAt (block));
        stateloads::fillInput (block, host.channels[0].data(), host.channels[1].data(), host.channels[2].data());
        effect.processed = processCounted (*effect.processor, host.data, block, effect.allocatingBlocks) && effect.processed;

        for (int channel = 0; channel < 2; ++channel)
            std::copy_n (host.channels[(size_t) channel + 3].begin(), blockLength,
                         output[(size_t) channel].begin() + (long) (block * blockLength));
    }

    stateloads::Output result() const { return effect.processed ? output : stateloads::Output(); }

private:
    Effect& effect;
    HostBuffers host { blockLength };
    Vst::ProcessContext context {};
    stateloads::Output output;
};
} // namespace stateloadhost

/** A host that loads a state from its own thread and plays at once, or while its audio thread
    plays: the state is heard whole from the next block, in each block wholly. */
void checkStateLoads (IPluginFactory& factory, const TUID classId)
{
    using stateloadhost::Player;
    const auto chunk = defaultChunk (factory, classId);
    if (chunk.empty())
        return;

    int allocatingBlocks = 0;
    const auto play = [&] (const std::vector<char>* state, bool settle, int blocks,
                           const std::function<void (Effect&, int)>& beforeBlock) -> stateloads::Output {
        Effect effect (factory, classId);
        if (! effect.isValid() || (state != nullptr && effect.setState (*state) != kResultOk))
            return {};

        // The module's message thread (its own on Linux, this thread's messages on Windows)
        // writes the trees and runs its timers meanwhile.
        const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds (settle ? 333 : 0);
        while (std::chrono::steady_clock::now() < settled)
        {
            dispatchHostMessages();
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }

        if (! effect.start (stateloads::blockLength))
            return {};

        Player player (effect, blocks);
        for (int block = 0; block < blocks; ++block)
        {
            if (beforeBlock)
                beforeBlock (effect, block);
            player.play (block);
        }
        allocatingBlocks += effect.allocatingBlocks;
        return player.result();
    };

    stateloads::Host host;
    host.playAtOnce = [&] (const std::vector<char>& state, int blocks) { return play (&state, false, blocks, nullptr); };
    host.playSettled = [&] (const std::vector<char>& state, int blocks) { return play (&state, true, blocks, nullptr); };
    host.playWithLoads = [&] (const std::vector<std::vector<char>>& states, const std::vector<int>& switches, int blocks) {
        return play (nullptr, false, blocks, [&] (Effect& effect, int block) {
            for (size_t load = 0; load < switches.size(); ++load)
                if (switches[load] == block)
                    effect.setState (states[load]);
        });
    };
    host.playWhileLoading = [&] (const std::vector<std::vector<char>>& states, const std::vector<int>& loadAt, int blocks,
                                 std::vector<loadswitch::Window>& windows) -> stateloads::Output {
        Effect effect (factory, classId);
        if (! effect.isValid() || ! effect.start (stateloads::blockLength))
            return {};

        Player player (effect, blocks);
        windows = stateloads::playWhileLoading (
            blocks, loadAt, [&] (int block) { player.play (block); },
            [&] (size_t load) { effect.setState (states[load]); }, dispatchHostMessages);
        allocatingBlocks += effect.allocatingBlocks;
        return player.result();
    };

    int row = 0;
    stateloads::run (chunk, host, check, [&] { return nextRowRuns (row); });

   #if KW_COUNT_ALLOCATIONS
    check (allocatingBlocks == 0, "no block after the first allocates (" + std::to_string (allocatingBlocks) + " did)");
   #endif
}

namespace editorsizes
{
#if defined(_WIN32)
const FIDString platformType = kPlatformTypeHWND;
#else
const FIDString platformType = kPlatformTypeX11EmbedWindowID;
#endif

/** What the host's event loop serves while the plug-in's editor is open. On Linux that is the
    run loop its frame offers the module, as every Linux host's does: the module registers its
    file descriptors and timers there, and the host's thread, serving them, becomes the module's
    message thread. On Windows the module's messages come through this thread's own queue. */
#if defined(_WIN32)
class HostRunLoop
{
public:
    void serve (std::chrono::milliseconds wait) { std::this_thread::sleep_for (wait); }
};
#else
class HostRunLoop : public HostObject<Linux::IRunLoop>
{
public:
    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        if (handler == nullptr)
            return kInvalidArgument;
        handlers.push_back ({ handler, fd });
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        handlers.erase (std::remove_if (handlers.begin(), handlers.end(), [handler] (const auto& h) { return h.handler == handler; }),
                        handlers.end());
        return kResultTrue;
    }

    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        if (handler == nullptr)
            return kInvalidArgument;
        const auto interval = std::chrono::milliseconds (std::max<Linux::TimerInterval> (1, milliseconds));
        timers.push_back ({ handler, interval, std::chrono::steady_clock::now() + interval });
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
    {
        timers.erase (std::remove_if (timers.begin(), timers.end(), [handler] (const auto& t) { return t.handler == handler; }),
                      timers.end());
        return kResultTrue;
    }

    /** Waits up to `wait` for a registered descriptor to become readable, then serves the ready
        descriptors and the timers that are due. A callback may register or unregister others. */
    void serve (std::chrono::milliseconds wait)
    {
        std::vector<pollfd> descriptors;
        for (const auto& h : handlers)
            descriptors.push_back ({ h.fd, POLLIN, 0 });
        poll (descriptors.data(), static_cast<nfds_t> (descriptors.size()), static_cast<int> (wait.count()));

        const auto registered = handlers;
        for (size_t i = 0; i < descriptors.size(); ++i)
            if ((descriptors[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && isRegistered (registered[i]))
                registered[i].handler->onFDIsSet (registered[i].fd);

        const auto now = std::chrono::steady_clock::now();
        for (const auto handler : dueTimers (now))
        {
            const auto timer = std::find_if (timers.begin(), timers.end(), [handler] (const auto& t) { return t.handler == handler; });
            if (timer == timers.end())
                continue;
            timer->due = now + timer->interval;
            handler->onTimer();
        }
    }

private:
    struct Handler
    {
        Linux::IEventHandler* handler;
        Linux::FileDescriptor fd;
    };

    struct Timer
    {
        Linux::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        std::chrono::steady_clock::time_point due;
    };

    bool isRegistered (const Handler& h) const
    {
        return std::any_of (handlers.begin(), handlers.end(), [&h] (const auto& other) { return other.handler == h.handler && other.fd == h.fd; });
    }

    std::vector<Linux::ITimerHandler*> dueTimers (std::chrono::steady_clock::time_point now) const
    {
        std::vector<Linux::ITimerHandler*> due;
        for (const auto& t : timers)
            if (t.due <= now)
                due.push_back (t.handler);
        return due;
    }

    std::vector<Handler> handlers;
    std::vector<Timer> timers;
};
#endif

/** The host's frame around the plug-in's view, offering the host's run loop on Linux. */
class HostFrame : public HostObject<IPlugFrame>
{
public:
    explicit HostFrame (HostRunLoop& loop) : runLoop (loop) {}

    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
       #if ! defined(_WIN32)
        if (FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
            return runLoop.queryInterface (iid, object);
       #endif
        return HostObject<IPlugFrame>::queryInterface (iid, object);
    }

    /** The host's window keeps its size; the plug-in's own window is the module's to size.
        A host that answersWithOnSize gives the view the size it asked for, as most hosts do
        once their window has it. */
    tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* newSize) override
    {
        if (view == nullptr || newSize == nullptr)
            return kInvalidArgument;
        if (answersWithOnSize)
        {
            auto given = *newSize;
            view->onSize (&given);
        }
        return kResultTrue;
    }

    bool answersWithOnSize = false;

private:
    HostRunLoop& runLoop;
};

std::pair<int, int> sizeOf (const ViewRect& rect)
{
    return { static_cast<int> (rect.right - rect.left), static_cast<int> (rect.bottom - rect.top) };
}

std::string text (std::pair<int, int> size)
{
    return std::to_string (size.first) + " x " + std::to_string (size.second);
}

/** Runs the host's events while the module lays out and paints its editor: until the plug-in's
    window has the given size (a minute at most, a bound for emulated, slow machines), then a
    while more for the paint. */
void settle (HostEditorWindow& window, HostRunLoop& runLoop, std::pair<int, int> size)
{
    const auto run = [&] (std::chrono::milliseconds duration, auto&& done) {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (! done() && std::chrono::steady_clock::now() < end)
        {
            window.pumpEvents();
            runLoop.serve (std::chrono::milliseconds (5));
        }
    };
    run (std::chrono::minutes (1), [&] { return window.pluginWindowSize() == size; });
    run (std::chrono::milliseconds (300), [] { return false; });
}

/** Whether the host could open its window for the editor; where it could not, the group is
    skipped, except under CI, where it fails. */
bool hostWindowIsOpen (const HostEditorWindow& window)
{
    if (window.isOpen())
        return true;

    std::printf ("     no host window: %s\n", window.whyNotOpen().c_str());
    if (std::getenv ("CI") != nullptr)
        check (false, "a host window for the editor (required under CI)");
    else
    {
        std::printf ("     the editor group is skipped\n");
        skipped = true;
    }
    return false;
}

/** The plug-in's editor as a host opens it in its window: the component and its edit
    controller, the controller's view attached in the host's frame; closed as hosts close it. */
class OpenedEditor
{
public:
    /** contentScale, where given, is the host's scale, set before the view is attached. */
    OpenedEditor (IPluginFactory& factory, const TUID classId, HostEditorWindow& hostWindow,
                  std::optional<float> contentScale = std::nullopt, bool answersWithOnSize = false)
        : window (hostWindow), effect (factory, classId)
    {
        frame.answersWithOnSize = answersWithOnSize;
        check (effect.isValid(), "the component initialises");
        if (! effect.isValid())
            return;

        controller.emplace (factory, effect);
        check (controller->valid, "the edit controller initialises, connects to the component and takes its state");
        if (! controller->valid)
            return;

        view = controller->controller->createView (Vst::ViewType::kEditor);
        check (view != nullptr, "the controller creates the editor's view");
        if (view == nullptr)
            return;

        check (view->isPlatformTypeSupported (platformType) == kResultTrue, std::string ("the view takes a ") + platformType + " parent");
        view->setFrame (&frame);
        if (contentScale.has_value())
            setContentScale (*contentScale);
        attached = view->attached (window.nativeHandle(), platformType) == kResultOk;
        check (attached, "the view attaches to the host's window");
    }

    ~OpenedEditor()
    {
        if (view == nullptr)
            return;

        if (attached)
            check (view->removed() == kResultOk, "the view detaches");
        view->setFrame (nullptr);
        view->release();
        settle ({ 0, 0 });
    }

    OpenedEditor (const OpenedEditor&) = delete;
    OpenedEditor& operator= (const OpenedEditor&) = delete;

    /** The editor's size as getSize reports it. */
    std::pair<int, int> size() const
    {
        ViewRect reported {};
        view->getSize (&reported);
        return sizeOf (reported);
    }

    void settle (std::pair<int, int> windowSize) { editorsizes::settle (window, runLoop, windowSize); }

    /** Sets the host's content scale, as a desktop scaled for its pixels asks a host to. */
    void setContentScale (float scale)
    {
        IPlugViewContentScaleSupport* scaling = nullptr;
        view->queryInterface (IPlugViewContentScaleSupport::iid, reinterpret_cast<void**> (&scaling));
        check (scaling != nullptr, "the view takes a content scale");
        if (scaling == nullptr)
            return;
        check (scaling->setContentScaleFactor (scale) == kResultTrue, "setContentScaleFactor (" + std::to_string (scale) + ") answers kResultTrue");
        scaling->release();
    }

    /** Drags the editor's resize corner by a distance, as the user's mouse does, the host's
        loop running between the moves, until the plug-in's window has the editor's size. */
    void dragCorner (std::pair<int, int> distance)
    {
        window.dragPluginWindowCorner (distance, [this] {
            for (int i = 0; i < 4; ++i)
            {
                window.pumpEvents();
                runLoop.serve (std::chrono::milliseconds (5));
            }
        });
        settle (size());
    }

    IPlugView* view = nullptr;
    bool attached = false;

private:
    HostEditorWindow& window;
    Effect effect;
    std::optional<Controller> controller;
    HostRunLoop runLoop;
    HostFrame frame { runLoop };
};

/** The editor opened in a host's window and sized by onSize as hosts do, some of them without
    asking checkSizeConstraint first: absurd sizes, none, inverted rectangles and sizes within the
    limits. It must take the nearest size it can draw, the one checkSizeConstraint gives (limits
    525 x 317 to the largest of the aspect within the display's user area, at most 3820 x 2304,
    the aspect ratio fixed), getSize must report it and the plug-in's window must have it; a
    size within the limits is taken as asked, the aspect ratio kept. */
void checkEditorSizes (IPluginFactory& factory, const TUID classId)
{
    HostEditorWindow window (1200, 800);
    if (! hostWindowIsOpen (window))
        return;

    OpenedEditor editor (factory, classId, window);
    if (! editor.attached)
        return;

    auto* view = editor.view;
    const auto opened = editor.size();
    editor.settle (opened);
    std::printf ("     the editor opened at %s\n", text (opened).c_str());

    struct Row
    {
        std::string what;
        ViewRect asked;
        std::pair<int, int> taken; // the size the editor must take, within a pixel each way; 0 x 0, or
                                   // past the display's user area: the largest within that area
        bool askFirst;             // the host asks checkSizeConstraint first and sets its answer
    };
    const Row rows[] {
        { "100000 x 100000", { 0, 0, 100000, 100000 }, {}, false },
        { "20000 x 20000", { 0, 0, 20000, 20000 }, {}, false },
        { "100000 x 400", { 0, 0, 100000, 400 }, { 664, 400 }, false },
        { "0 x 0", { 0, 0, 0, 0 }, { 525, 317 }, false },
        { "an inverted rectangle (right and bottom before left and top)", { 900, 700, 100, 100 }, { 525, 317 }, false },
        { "a rectangle of -100000 x -100000", { 0, 0, -100000, -100000 }, { 525, 317 }, false },
        { "800 x 483, within the limits", { 0, 0, 800, 483 }, { 800, 483 }, false },
        { "1600 x 900 at 40, 30, within the limits but wider than the aspect", { 40, 30, 1640, 930 }, { 1493, 900 }, false },
        { "1200 x 700 as checkSizeConstraint answered it", { 0, 0, 1200, 700 }, { 1161, 700 }, true },
    };

    int row = 0;
    for (const auto& r : rows)
    {
        if (! nextRowRuns (row))
            continue;

        const auto what = "row " + std::to_string (row) + ", onSize with " + r.what;
        auto asked = r.asked;
        if (r.askFirst)
            view->checkSizeConstraint (&asked);

        auto given = asked;
        const auto result = view->onSize (&given);
        ViewRect reported {};
        const auto sizeResult = view->getSize (&reported);
        editor.settle (sizeOf (reported));

        auto constrained = asked;
        view->checkSizeConstraint (&constrained);
        const auto taken = sizeOf (reported);
        const auto windowSize = window.pluginWindowSize();
        std::printf ("     %s: onSize returned %d, getSize %s, checkSizeConstraint %s, the plug-in's window %s\n", what.c_str(),
                     static_cast<int> (result), text (taken).c_str(), text (sizeOf (constrained)).c_str(), text (windowSize).c_str());

        // A size larger than the display's user area gives the largest within it.
        const auto area = window.userAreaSize();
        if (r.taken == std::pair<int, int>() || r.taken.first > area.first || r.taken.second > area.second)
            check (sizeResult == kResultTrue && isLargestEditorSizeWithin (taken, area),
                   what + ": the editor takes " + text (taken) + ", the largest within the display's " + text (area));
        else
            check (sizeResult == kResultTrue && std::abs (taken.first - r.taken.first) <= 1 && std::abs (taken.second - r.taken.second) <= 1,
                   what + ": the editor takes " + text (taken) + ", expected " + text (r.taken));
        check (taken == sizeOf (constrained), what + ": as checkSizeConstraint allows it (" + text (sizeOf (constrained)) + ")");
        check (windowSize == taken, what + ": the plug-in's window is " + text (windowSize));
    }
}

/** A settings file that stores the editor's largest size, larger than the host's display: the
    editor opens within the display's user area at the largest size of its aspect there. That
    size is the display's, not the user's: neither the opening, nor a host that hands it back
    through onSize as it is or rounded to its own pixels (a pixel more, two fewer), nor the
    closing stores it, and the file holds the user's size after. Each hand-back opens an editor
    of its own. */
void checkStoredSizeLargerThanTheDisplay (IPluginFactory& factory, const TUID classId)
{
    HostEditorWindow window (1200, 800);
    if (! hostWindowIsOpen (window))
        return;

    struct Row
    {
        const char* what;
        int more; // pixels added to each side of the size the editor opened at
    };
    const Row rows[] { { "as it is", 0 }, { "a pixel larger", 1 }, { "two pixels smaller", -2 } };

    int row = 0;
    for (const auto& r : rows)
    {
        if (! nextRowRuns (row))
            continue;

        const auto what = "row " + std::to_string (row) + ", the size handed back " + r.what;
        const EditorSizeSettingsFile settings;
        check (settings.written(), "the settings file at " + settings.where() + " stores the editor's largest size");
        {
            OpenedEditor editor (factory, classId, window);
            if (! editor.attached)
                return;

            const auto opened = editor.size();
            editor.settle (opened);
            const auto area = window.userAreaSize();
            check (isLargestEditorSizeWithin (opened, area),
                   what + ": the editor opens at " + text (opened) + ", the largest of its aspect within the display's " + text (area));
            check (window.pluginWindowSize() == opened, what + ": the plug-in's window is " + text (window.pluginWindowSize()));

            ViewRect handedBack { 0, 0, opened.first + r.more, opened.second + r.more };
            check (editor.view->onSize (&handedBack) == kResultTrue, what + ": onSize answers kResultTrue");
            editor.settle (editor.size());
            const auto kept = editor.size();
            check ((std::abs (kept.first - opened.first) <= 2 || std::abs (kept.second - opened.second) <= 2) && keepsEditorAspect (kept)
                       && kept.first <= area.first && kept.second <= area.second,
                   what + ": the editor keeps " + text (opened) + " within the host's rounding and the display (it has " + text (kept) + ")");
            check (settings.holdsTheWrittenSize(), what + ": the settings file holds the largest size still: " + settings.stored());
        }
        check (settings.holdsTheWrittenSize(), what + ": after the editor closed, the settings file holds the largest size still: " + settings.stored());
    }
}

/** A host's content scale of 1.25, as a desktop scaled for its pixels asks, over a settings file
    that stores the editor's largest size, in a host that gives the view the size it asks for:
    the view opens within the display's user area in the host's pixels, whether the scale comes
    before the view is attached or after, and the size the scale made is not stored. Back at a scale of 1, the editor is the largest of its aspect
    within the display again. */
void checkContentScaleOverAStoredSizeLargerThanTheDisplay (IPluginFactory& factory, const TUID classId)
{
    HostEditorWindow window (1200, 800);
    if (! hostWindowIsOpen (window))
        return;

    const bool scaleFirst[] { true, false };
    int row = 0;
    for (const bool first : scaleFirst)
    {
        if (! nextRowRuns (row))
            continue;

        const auto what = "row " + std::to_string (row) + (first ? ", the scale set before the view is attached" : ", the scale set after the view is attached");
        const EditorSizeSettingsFile settings;
        check (settings.written(), "the settings file at " + settings.where() + " stores the editor's largest size");
        {
            OpenedEditor editor (factory, classId, window, first ? std::optional<float> (1.25f) : std::nullopt, true);
            if (! editor.attached)
                return;
            if (! first)
            {
                editor.settle (editor.size());
                editor.setContentScale (1.25f);
            }

            const auto area = window.userAreaSize();
            const auto scaled = editor.size();
            editor.settle (scaled);
            check (scaled.first <= area.first && scaled.second <= area.second && keepsEditorAspect (scaled),
                   what + ": the view is " + text (scaled) + ", within the display's " + text (area) + ", its aspect kept");
            check (window.pluginWindowSize() == scaled, what + ": the plug-in's window is " + text (window.pluginWindowSize()));
            check (settings.holdsTheWrittenSize(), what + ": the settings file holds the largest size still: " + settings.stored());

            editor.setContentScale (1.0f);
            const auto unscaled = editor.size();
            editor.settle (unscaled);
            check (isLargestEditorSizeWithin (unscaled, area),
                   what + ": at a scale of 1 the view is " + text (unscaled) + ", the largest of its aspect within the display's " + text (area));
        }
        check (settings.holdsTheWrittenSize(), what + ": after the editor closed, the settings file holds the largest size still: " + settings.stored());
    }
}

/** The user drags the editor's resize corner far past the display, in a host that gives the
    view the size it asks for: the editor stops at the largest size of its aspect within the
    display's user area, and the settings file tells that size, its width, height and scale
    alike. A drag back inwards stores the smaller size the same way, and so does the closing. */
void checkCornerDragStopsWithinTheDisplay (IPluginFactory& factory, const TUID classId)
{
    HostEditorWindow window (1200, 800);
    if (! hostWindowIsOpen (window))
        return;

    const EditorSizeSettingsFile settings (955, 576, "1.0");
    check (settings.written(), "the settings file at " + settings.where() + " stores the editor's base size");
    std::pair<int, int> smaller;
    {
        OpenedEditor editor (factory, classId, window, std::nullopt, true);
        if (! editor.attached)
            return;

        const auto opened = editor.size();
        editor.settle (opened);
        check (opened == std::make_pair (955, 576), "the editor opens at " + text (opened) + ", the stored 955 x 576");

        const auto area = window.userAreaSize();
        editor.dragCorner ({ 3000, 3000 });
        const auto dragged = editor.size();
        check (isLargestEditorSizeWithin (dragged, area),
               "dragged past the display, the editor stops at " + text (dragged) + ", the largest of its aspect within the display's " + text (area));
        check (window.pluginWindowSize() == dragged, "the plug-in's window is " + text (window.pluginWindowSize()));
        check (settings.holdsOneSize (dragged), "the settings file tells " + text (dragged) + ": " + settings.stored());

        editor.dragCorner ({ -300, -181 });
        smaller = editor.size();
        check (std::abs (smaller.first - (dragged.first - 300)) <= 2 && keepsEditorAspect (smaller),
               "dragged back by 300 x 181, the editor is " + text (smaller));
        check (settings.holdsOneSize (smaller), "the settings file tells " + text (smaller) + ": " + settings.stored());
    }
    check (settings.holdsOneSize (smaller), "after the editor closed, the settings file tells " + text (smaller) + ": " + settings.stored());
}
} // namespace editorsizes

/** The factory's one audio class, or false. */
bool findAudioClass (IPluginFactory& factory, PClassInfo& audioClass)
{
    int audioClasses = 0;
    for (int32 index = 0; index < factory.countClasses(); ++index)
    {
        PClassInfo info {};
        if (factory.getClassInfo (index, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
        {
            audioClass = info;
            ++audioClasses;
        }
    }
    return audioClasses == 1;
}

void checkFactory (IPluginFactory& factory)
{
    PFactoryInfo factoryInfo {};
    const auto infoResult = factory.getFactoryInfo (&factoryInfo);
    check (infoResult == kResultOk && std::strcmp (factoryInfo.vendor, "KW-Plugins") == 0,
           std::string ("factory vendor: ") + factoryInfo.vendor);

    PClassInfo audioClass {};
    const bool oneAudioClass = findAudioClass (factory, audioClass);
    check (oneAudioClass, "one audio module class among " + std::to_string (factory.countClasses()));
    if (! oneAudioClass)
        return;

    check (std::strcmp (audioClass.name, "KW-Corvel free") == 0, std::string ("class name: ") + audioClass.name);

    Vst::IComponent* component = nullptr;
    factory.createInstance (audioClass.cid, Vst::IComponent::iid, reinterpret_cast<void**> (&component));
    check (component != nullptr, "factory creates the audio component");
    if (component == nullptr)
        return;

    check (component->initialize (nullptr) == kResultOk, "component initialises");

    TUID controller {};
    check (component->getControllerClassId (controller) == kResultOk, "component names its controller class");

    processBlocks (*component);

    check (component->terminate() == kResultOk, "component terminates");
    component->release();
}
} // namespace

int main (int argc, char** argv)
{
    // Every line reaches the log at once, so a run the module crashes shows how far it came.
    std::setvbuf (stdout, nullptr, _IONBF, 0);

    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <module binary> [states|long-blocks|latency|call-orders|info-calls|editor|transport-faults [row]|editor-fit|editor-scale|editor-drag|typed-values|state-loads [row]]\n", argv[0]);
        return 2;
    }

    const std::string group = argc > 2 ? argv[2] : "";
    onlyRow = argc > 3 ? std::atoi (argv[3]) : 0;
    const char* const groupNames[] { "states", "long-blocks", "latency", "call-orders", "info-calls", "editor", "transport-faults",
                                     "editor-fit", "editor-scale", "editor-drag", "typed-values", "state-loads" };
    void (*const groups[]) (IPluginFactory&, const TUID) {
        checkDamagedStateTrailers, checkBlocksLongerThanSetUp, checkLatencyNotices, callorders::checkCallOrders,
        infocalls::checkInfoCalls, editorsizes::checkEditorSizes, checkTransportFaults,
        editorsizes::checkStoredSizeLargerThanTheDisplay, editorsizes::checkContentScaleOverAStoredSizeLargerThanTheDisplay,
        editorsizes::checkCornerDragStopsWithinTheDisplay, checkTypedValues, checkStateLoads
    };
    const auto named = std::find (std::begin (groupNames), std::end (groupNames), group);
    const int chosen = named == std::end (groupNames) ? -1 : static_cast<int> (named - std::begin (groupNames));

    // The module keeps its settings in the user's folder: this run has a home of its own.
    const HostHomeFolder home;
    {
        Module module (argv[1]);
        check (module.handle != nullptr, "module loads");
        check (module.entered, "module entry succeeds");
        check (module.factoryEntry != nullptr, "module exports GetPluginFactory");

        if (module.entered && module.factoryEntry != nullptr)
        {
            auto* factory = module.factoryEntry();
            check (factory != nullptr, "GetPluginFactory returns a factory");
            if (factory != nullptr)
            {
                PClassInfo audioClass {};
                if (chosen < 0)
                    checkFactory (*factory);
                else if (findAudioClass (*factory, audioClass))
                    groups[chosen] (*factory, audioClass.cid);
                else
                    check (false, "one audio module class");
                factory->release();
            }
        }
    }

    std::printf ("%d failure(s)\n", failures);
    return failures != 0 ? 1 : skipped ? 77 : 0;
}
