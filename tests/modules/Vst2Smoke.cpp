// Loads a VST2 module through its main entry, the way a host does, and checks what the
// host sees: identity, channel and parameter counts, pin properties, processed blocks, soft
// bypass (the input delayed by the latency, and back to the processed sound without a seam),
// the tail, the latency change the host is told of, and a side chain holding NaN that the
// module reads but leaves as the host gave it.
// With "long-blocks", it checks only blocks longer than the host set, with shared or missing
// output buffers; with "host-faults", blocks after a suspend, missing channels and channel
// arrays, opcodes without their pointer and a largest block size no allocation could hold
// (only row n of that table with a number n after it); with "index-calls", parameters and
// programs asked for by indexes the module does not have (only row n likewise); with
// "host-threads", the latency the host reads while the module's message thread changes it and
// soft bypass switched on the host's thread while its audio thread processes; with
// "editor-size", the editor in a host window that sizes it past its limits (only case n with a
// number n after it); with "transport-faults", the host reports a tempo that is no tempo, or an
// extreme one, for a few blocks while synced clocks play (only row n likewise); with
// "editor-fit", the editor opened over a settings file that stores a size larger than the display
// and given that size again (only row n likewise); with "editor-scale", a content scale set over
// that file (only row n likewise); with "editor-drag", the user drags the editor's resize corner
// past the display; with "typed-values", values a user types into the parameters, read back as
// what they say; with "state-loads", states loaded on the host's thread and played at once,
// or while a thread of its own plays (only row n likewise).
// Usage: vst2_smoke <module file> [long-blocks | host-faults [row] | index-calls [row] | host-threads
//                                  | editor-size [case] | transport-faults [row] | editor-fit [row]
//                                  | editor-scale [row] | editor-drag | typed-values
//                                  | state-loads [row]]

#include "EditorSizeSettingsFile.h"
#include "HostEditorWindow.h"
#include "../support/HostHomeFolder.h"
#include "HostMessageLoop.h"
#include "LoaderNoise.h"
#include "StateChunkText.h"
#include "StateLoadTable.h"
#include "TransportFaultTable.h"
#include "TypedValueTable.h"

#include <pluginterfaces/fst/aeffectx.h>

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
#include <iterator>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(_WIN32)
 #include <windows.h>
#else
 #include <dlfcn.h>
 #include <sys/mman.h>
 #include <unistd.h>
#endif

namespace
{
using MainEntry = AEffect* (*) (audioMasterCallback);

/** The VST 2.4 numbers hosts speak, written here rather than taken from the header the module
    is built with, so a wrong number there shows as a wrong answer here. */
namespace vst24
{
constexpr int effGetParamLabel = 6;
constexpr int effGetParamDisplay = 7;
constexpr int effGetParamName = 8;
constexpr int effEditGetRect = 13;
constexpr int effEditOpen = 14;
constexpr int effEditClose = 15;
constexpr int effEditIdle = 19;
constexpr int effGetChunk = 23;
constexpr int effSetChunk = 24;
constexpr int effCanBeAutomated = 26;
constexpr int effString2Parameter = 27;
constexpr int effGetProgramNameIndexed = 29;
constexpr int effGetInputProperties = 33;
constexpr int effGetOutputProperties = 34;
constexpr int effSetSpeakerArrangement = 42;
constexpr int effSetBypass = 44;
constexpr int effVendorSpecific = 50;
constexpr int effCanDo = 51;
constexpr int effGetTailSize = 52;
constexpr int effGetParameterProperties = 56;

constexpr int audioMasterVersion = 1;
constexpr int audioMasterGetTime = 7;
constexpr int audioMasterIOChanged = 13;
constexpr int audioMasterUpdateDisplay = 42;
constexpr int audioMasterLastOpcode = 49;

constexpr int pinIsActive = 1 << 0;
constexpr int pinIsStereo = 1 << 1;
constexpr int pinUseSpeaker = 1 << 2;

constexpr int speakerArrMono = 0;
constexpr int speakerArrStereo = 1;

constexpr int transportPlaying = 1 << 1;
constexpr int ppqPosValid = 1 << 9;
constexpr int tempoValid = 1 << 10;
constexpr int barsValid = 1 << 11;
constexpr int timeSigValid = 1 << 13;
constexpr int smpteValid = 1 << 14;
constexpr int smpte25fps = 1;

/** The host's time info as hosts lay it out (88 bytes). */
struct TimeInfo
{
    double samplePos, sampleRate, nanoSeconds, ppqPos, tempo, barStartPos, cycleStartPos, cycleEndPos;
    std::int32_t timeSigNumerator, timeSigDenominator, smpteOffset, smpteFrameRate, samplesToNextClock, flags;
};
static_assert (sizeof (TimeInfo) == 88, "VST 2.4's time info is 88 bytes");

/** A speaker arrangement as hosts lay it out: its type and channel count, then eight
    speakers of 112 bytes. */
struct SpeakerArrangement
{
    std::int32_t type;
    std::int32_t numChannels;
    struct Speaker
    {
        float azimuth, elevation, radius, reserved;
        char name[64];
        std::int32_t type;
        char future[28];
    } speakers[8];
};
static_assert (sizeof (SpeakerArrangement) == 8 + 8 * 112, "VST 2.4's speaker arrangement");

/** A pin's properties as hosts lay them out (128 bytes). */
struct PinProperties
{
    char label[64];
    std::int32_t flags;
    std::int32_t arrangementType;
    char shortLabel[8];
    char future[48];
};
} // namespace vst24

/** The time info the host hands out: the last bytes before a page nothing may read, so a module
    that reads past the struct's end crashes here instead of reading what lies beyond. */
vst24::TimeInfo* hostTimeInfo = nullptr;

vst24::TimeInfo* timeInfoBeforeAGuardPage()
{
#if defined(_WIN32)
    SYSTEM_INFO system;
    GetSystemInfo (&system);
    const auto page = static_cast<size_t> (system.dwPageSize);
    auto* pages = static_cast<char*> (VirtualAlloc (nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD previous = 0;
    if (pages == nullptr || ! VirtualProtect (pages + page, page, PAGE_NOACCESS, &previous))
        return nullptr;
#else
    const auto page = static_cast<size_t> (sysconf (_SC_PAGESIZE));
    void* mapped = mmap (nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto* pages = static_cast<char*> (mapped);
    if (mprotect (pages + page, page, PROT_NONE) != 0)
        return nullptr;
#endif
    auto* info = new (pages + page - sizeof (vst24::TimeInfo)) vst24::TimeInfo {};
    info->sampleRate = 48000.0;
    info->tempo = 120.0;
    info->timeSigNumerator = 4;
    info->timeSigDenominator = 4;
    info->smpteFrameRate = vst24::smpte25fps;
    info->flags = vst24::tempoValid | vst24::smpteValid;
    return info;
}

// The module may call back from its own message thread.
std::atomic<int> ioChangedCalls { 0 };
std::atomic<int> updateDisplayCalls { 0 };
std::atomic<int> unknownOpcode { -1 };

t_fstPtrInt hostCallback (AEffect*, int opcode, int, t_fstPtrInt, void* const, float)
{
    if (opcode == vst24::audioMasterGetTime)
        return reinterpret_cast<t_fstPtrInt> (hostTimeInfo);
    if (opcode == vst24::audioMasterIOChanged)
        ++ioChangedCalls;
    else if (opcode == vst24::audioMasterUpdateDisplay)
        ++updateDisplayCalls;
    else if (opcode < 0 || opcode > vst24::audioMasterLastOpcode)
        unknownOpcode = opcode;

    return opcode == vst24::audioMasterVersion ? 2400 : 0;
}

/** What a host's idle time gives the module: on Linux its events run on the calling thread
    during effEditIdle; on Windows its messages reach it through the host's message loop. */
void idle (AEffect* effect)
{
    effect->dispatcher (effect, vst24::effEditIdle, 0, 0, nullptr, 0.0f);
    dispatchHostMessages();
}

/** Idles until `done` holds or a minute has passed (a bound for emulated, slow machines). */
template <typename Condition>
bool idleUntil (AEffect* effect, Condition done)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes (1);
    while (! done() && std::chrono::steady_clock::now() < giveUp)
    {
        idle (effect);
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    return done();
}

void* findEntry (const char* path)
{
#if defined(_WIN32)
    auto module = LoadLibraryA (path);
    if (module == nullptr)
        std::fprintf (stderr, "LoadLibrary failed with error %lu\n", static_cast<unsigned long> (GetLastError()));
    return module != nullptr ? reinterpret_cast<void*> (GetProcAddress (module, "VSTPluginMain")) : nullptr;
#else
    auto* module = dlopen (path, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        std::fprintf (stderr, "%s\n", dlerror());
    return module != nullptr ? dlsym (module, "VSTPluginMain") : nullptr;
#endif
}

int failures = 0;

void check (bool condition, const std::string& what)
{
    std::printf ("%s %s\n", condition ? "ok  " : "FAIL", what.c_str());
    failures += condition ? 0 : 1;
}

std::string dispatchString (AEffect* effect, int opcode)
{
    char text[256] {};
    effect->dispatcher (effect, opcode, 0, 0, text, 0.0f);
    return text;
}

std::vector<char> getChunk (AEffect* effect)
{
    void* data = nullptr;
    const auto size = effect->dispatcher (effect, vst24::effGetChunk, 0, 0, &data, 0.0f);
    return size > 0 && data != nullptr ? std::vector<char> (static_cast<const char*> (data), static_cast<const char*> (data) + size)
                                       : std::vector<char>();
}

/** The latency the main filter brings, which hosts compensate. */
constexpr int filterLatency = 3;

/** An effect as a host sets it up: opened, the state chunk loaded, the main input mono when
    asked (a mono speaker arrangement in, stereo out), resumed for blocks of the given size
    at 48 kHz. Returns it once the host has been told the latency the state brings. */
AEffect* openEffect (MainEntry entry, const std::vector<char>& chunk, bool monoMain, int latency, int blockSize = 512)
{
    AEffect* effect = entry (hostCallback);
    effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
    // A load is heard whole from the next block, whenever the module's message thread follows.
    effect->dispatcher (effect, vst24::effSetChunk, 0, static_cast<t_fstPtrInt> (chunk.size()), const_cast<char*> (chunk.data()), 0.0f);

    if (monoMain)
    {
        vst24::SpeakerArrangement in {}, out {};
        in.type = vst24::speakerArrMono;
        in.numChannels = 1;
        out.type = vst24::speakerArrStereo;
        out.numChannels = 2;
        check (effect->dispatcher (effect, vst24::effSetSpeakerArrangement, 0, reinterpret_cast<t_fstPtrInt> (&in), &out, 0.0f) == 1,
               "mono main input taken");
    }

    effect->dispatcher (effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher (effect, effSetBlockSize, 0, blockSize, nullptr, 0.0f);
    effect->dispatcher (effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    idleUntil (effect, [&] { return effect->initialDelay == latency; });
    return effect;
}

void closeEffect (AEffect* effect)
{
    effect->dispatcher (effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
}

/** The state a new effect starts with. */
std::vector<char> defaultChunk (MainEntry entry)
{
    AEffect* probe = entry (hostCallback);
    probe->dispatcher (probe, effOpen, 0, 0, nullptr, 0.0f);
    auto chunk = getChunk (probe);
    probe->dispatcher (probe, effClose, 0, 0, nullptr, 0.0f);
    return chunk;
}

void process (AEffect* effect, float** in, float** out, int numSamples)
{
    effect->processReplacing (effect, in, out, numSamples);
}

void process (AEffect* effect, double** in, double** out, int numSamples)
{
    effect->processDoubleReplacing (effect, in, out, numSamples);
}

/** Processes one block; returns the allocations and frees it made on this thread (0 where
    the loader cannot count them). */
template <typename Sample>
size_t processCountingAllocations (AEffect* effect, Sample** in, Sample** out, int numSamples)
{
#if KW_COUNT_ALLOCATIONS
    const AllocationCounter counter;
    process (effect, in, out, numSamples);
    return counter.count();
#else
    process (effect, in, out, numSamples);
    return 0;
#endif
}

struct SideChainRun
{
    std::vector<float> output;      // both channels, block after block
    bool sideChainUnchanged = true; // the side-chain input holds after every block what it held before
};

/** Opens a new effect, loads the state chunk and plays noise on the main input and a sine
    on the side chain, whose samples 100 to 299 of the fourth block are replaced by `bad`
    (or the side chain is silent throughout). */
SideChainRun runWithSideChain (MainEntry entry, const std::vector<char>& chunk, float bad, bool sideChainSignal)
{
    constexpr int blockSize = 512;
    SideChainRun run;
    AEffect* effect = openEffect (entry, chunk, false, filterLatency);

    std::vector<std::vector<float>> inputs (3, std::vector<float> (blockSize));
    std::vector<std::vector<float>> outputs (2, std::vector<float> (blockSize));
    float* in[] { inputs[0].data(), inputs[1].data(), inputs[2].data() };
    float* out[] { outputs[0].data(), outputs[1].data() };
    unsigned noise = 1;

    for (int block = 0; block < 24; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            inputs[0][i] = inputs[1][i] = nextNoise (noise, 0.3f);
            const auto sine = 0.5f * std::sin (0.03f * static_cast<float> (block * blockSize + i));
            inputs[2][i] = ! sideChainSignal ? 0.0f : block == 3 && i >= 100 && i < 300 ? bad : sine;
        }

        const auto sideChain = inputs[2];
        effect->processReplacing (effect, in, out, blockSize);
        run.sideChainUnchanged = run.sideChainUnchanged
                                 && std::memcmp (sideChain.data(), inputs[2].data(), sizeof (float) * blockSize) == 0;

        for (const auto& channel : outputs)
            run.output.insert (run.output.end(), channel.begin(), channel.end());
    }

    closeEffect (effect);
    return run;
}

struct BypassRun
{
    int latency = -1;                 // what the host was told
    bool answered = true;             // effSetBypass answered 1, on and off
    int wrongBypassed = 0;            // bypassed samples other than the input delayed by the latency
    int wrongProcessed = 0;           // processed samples other than the twin's
    bool finite = true;
    bool inputsUnchanged = true;      // every host input buffer holds after each block what it held before
    float effectChange = 0.0f;        // how far the twin's output is from the delayed input
};

/** Opens an effect and a twin with the same state and feeds both the same noise, in blocks of
    other sizes than the prepared 512, soft-bypassing the first for blocks 3 to 8. With
    `badInput`, samples of the main input in the bypassed blocks are NaN, infinite or huge. */
BypassRun runBypass (MainEntry entry, const std::vector<char>& chunk, int latency, bool monoMain, bool badInput)
{
    constexpr int lengths[] { 512, 100, 1, 2, 333, 64, 511, 3, 200, 7, 512, 450, 90, 512, 256 };
    constexpr int bypassFrom = 3, bypassTo = 9;
    int total = 0;
    for (int length : lengths)
        total += length;

    // Main left, main right (stereo) and the side chain; a mono main input is followed by the side chain.
    const int mainChannels = monoMain ? 1 : 2;
    std::vector<std::vector<float>> signal (3, std::vector<float> (static_cast<size_t> (total)));
    unsigned noise = 7;
    for (auto& channel : signal)
        for (auto& sample : channel)
            sample = nextNoise (noise, 0.4f);

    int bypassStart = 0;
    for (int block = 0; block < bypassFrom; ++block)
        bypassStart += lengths[block];
    if (badInput)
    {
        const float bad[] { std::nanf (""), INFINITY, -INFINITY, 1.0e30f };
        for (int i = 0; i < 4; ++i)
            for (int channel = 0; channel < mainChannels; ++channel)
                signal[(size_t) channel][(size_t) (bypassStart + 40 + 150 * i)] = bad[i];
    }

    auto usable = [] (float sample) { return std::isfinite (sample) && std::fabs (sample) < 1.0e8f ? sample : 0.0f; };
    auto delayedInput = [&] (int channel, int t, int delay) {
        return t < delay ? 0.0f : usable (signal[(size_t) (monoMain ? 0 : channel)][(size_t) (t - delay)]);
    };

    AEffect* effect = openEffect (entry, chunk, monoMain, latency);
    AEffect* twin = openEffect (entry, chunk, monoMain, latency);
    BypassRun run;
    run.latency = effect->initialDelay;

    std::vector<std::vector<float>> inputs (3, std::vector<float> (512)), outputs (2, std::vector<float> (512)),
        twinOutputs (2, std::vector<float> (512));
    float* in[] { inputs[0].data(), inputs[1].data(), inputs[2].data() };
    float* out[] { outputs[0].data(), outputs[1].data() };
    float* twinOut[] { twinOutputs[0].data(), twinOutputs[1].data() };

    int start = 0;
    for (int block = 0; block < static_cast<int> (std::size (lengths)); ++block)
    {
        const int n = lengths[block];
        const bool bypassed = block >= bypassFrom && block < bypassTo;
        if (block == bypassFrom || block == bypassTo)
            run.answered = effect->dispatcher (effect, vst24::effSetBypass, 0, bypassed ? 1 : 0, nullptr, 0.0f) == 1 && run.answered;

        for (int channel = 0; channel < 3; ++channel)
            std::copy_n (signal[(size_t) channel].begin() + start, n, inputs[(size_t) channel].begin());
        const auto given = inputs;
        effect->processReplacing (effect, in, out, n);
        twin->processReplacing (twin, in, twinOut, n);
        for (int channel = 0; channel < 3; ++channel)
            run.inputsUnchanged = run.inputsUnchanged
                                  && std::memcmp (given[(size_t) channel].data(), inputs[(size_t) channel].data(), sizeof (float) * 512) == 0;

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < n; ++i)
            {
                const float sample = outputs[(size_t) channel][(size_t) i];
                const float processed = twinOutputs[(size_t) channel][(size_t) i];
                const float delayed = delayedInput (channel, start + i, run.latency);
                run.finite = run.finite && std::isfinite (sample);
                run.effectChange = std::fmax (run.effectChange, std::fabs (processed - delayed));
                if (bypassed)
                    run.wrongBypassed += sample != delayed ? 1 : 0;
                else
                    run.wrongProcessed += sample != processed ? 1 : 0;
            }

        start += n;
    }

    closeEffect (effect);
    closeEffect (twin);
    return run;
}

/** A host that sets blocks of 64 and then sends blocks of 1000, its two outputs in one buffer
    or the second missing, as some hosts do for disabled outputs. The module processes those
    outputs in channels of its own: it must write nothing past them, and the buffer the host
    gave must hold what a twin with two buffers of its own gives on that channel. The host
    plays, and a tempo-synced LFO follows its position, so a part of a block that ran with
    the transport of another part shows. */
void checkLongBlocksWithSharedOrMissingOutputs (MainEntry entry)
{
    constexpr int setBlockSize = 64, blockLength = 1000, numBlocks = 24;

    auto chunk = defaultChunk (entry);
    // A synced LFO sweeps a resonant cutoff, so a block processed wrongly in any part shows.
    check (statechunk::setAttribute (chunk, "modmain", "M_Z0_b0", "MOD:10")
               && statechunk::setAttribute (chunk, "modmain", "M_A0_h0", "1")
               && statechunk::setAttribute (chunk, "modmain", "M_A0_j0", "8")
               && statechunk::setAttribute (chunk, "filtermain", "A1_a1", "1")
               && statechunk::setAttribute (chunk, "filtermain", "A1_a2", "-0.6")
               && statechunk::setAttribute (chunk, "KWCORVELFREE", "A1_b0", "0.3"),
           "a state with a synced LFO on a resonant cutoff");

    const auto stopped = *hostTimeInfo;
    hostTimeInfo->flags |= vst24::transportPlaying | vst24::ppqPosValid | vst24::barsValid | vst24::timeSigValid;

    struct Case
    {
        const char* what;
        bool sharedBuffer; // else the second output is missing
        int heardChannel;  // the channel whose output the host's buffer keeps
    };
    const Case cases[] {
        { "one buffer for both outputs", true, 1 },
        { "no second output", false, 0 },
    };

    for (const auto& c : cases)
    {
        AEffect* effect = openEffect (entry, chunk, false, filterLatency, setBlockSize);
        AEffect* twin = openEffect (entry, chunk, false, filterLatency, setBlockSize);

        std::vector<std::vector<float>> inputs (3, std::vector<float> (blockLength)), twinOutputs (2, std::vector<float> (blockLength));
        std::vector<float> given (blockLength);
        float* in[] { inputs[0].data(), inputs[1].data(), inputs[2].data() };
        float* out[] { given.data(), c.sharedBuffer ? given.data() : nullptr };
        float* twinOut[] { twinOutputs[0].data(), twinOutputs[1].data() };

        bool finite = true;
        double difference = 0.0, signal = 0.0;
        size_t allocations = 0;
        unsigned noise = 11;
        for (int block = 0; block < numBlocks; ++block)
        {
            // Left and right differ, so the channel the buffer holds is told apart.
            for (auto& channel : inputs)
                for (auto& sample : channel)
                    sample = nextNoise (noise, 0.3f);

            hostTimeInfo->samplePos = static_cast<double> (block * blockLength);
            hostTimeInfo->ppqPos = hostTimeInfo->samplePos / hostTimeInfo->sampleRate * (hostTimeInfo->tempo / 60.0);
            hostTimeInfo->barStartPos = 4.0 * std::floor (hostTimeInfo->ppqPos / 4.0);

            // The first block included: that is when the channels for those outputs are needed.
            allocations += processCountingAllocations (effect, in, out, blockLength);
            twin->processReplacing (twin, in, twinOut, blockLength);

            for (int i = 0; i < blockLength; ++i)
            {
                const double sample = given[(size_t) i], reference = twinOutputs[(size_t) c.heardChannel][(size_t) i];
                finite = finite && std::isfinite (sample);
                difference += (sample - reference) * (sample - reference);
                signal += reference * reference;
            }
        }

        closeEffect (effect);
        closeEffect (twin);

        // Parts of a block cut elsewhere than the twin's read the modulation at other samples:
        // within the processor's tolerance for blocks of other lengths.
        const auto decibels = 10.0 * std::log10 (std::fmax (difference, 1.0e-30) / std::fmax (signal, 1.0e-30));
        const std::string what = std::string ("blocks of 1000 after blocks of 64 were set, ") + c.what;
        check (finite, what + ": the output is finite");
        check (signal > 1.0, what + ": the twin's output is heard");
        check (finite && decibels < -40.0, what + ": the buffer holds the twin's channel " + std::to_string (c.heardChannel)
                                               + " (difference " + std::to_string (decibels) + " dB)");
       #if KW_COUNT_ALLOCATIONS
        check (allocations == 0, what + ": no block allocates (" + std::to_string (allocations) + " allocations)");
       #endif
    }

    *hostTimeInfo = stopped;
}

/** A host's transport that goes wrong for a few blocks (tempo NaN, infinite, 0, negative,
    extreme): the synced clocks run on as if the host had kept 120 BPM. */
void checkTransportFaults (MainEntry entry, int onlyRow)
{
    using transportfaults::blockLength;
    const auto stopped = *hostTimeInfo;
    size_t allocations = 0;

    const auto render = [&] (const std::vector<char>& state, const std::vector<transportfaults::HostBlock>& blocks,
                             const transportfaults::Output& input) {
        AEffect* effect = openEffect (entry, state, false, filterLatency, blockLength);
        transportfaults::Output output (2, std::vector<float> (blocks.size() * blockLength));
        std::vector<std::vector<float>> inputs (3, std::vector<float> (blockLength));
        float* in[] { inputs[0].data(), inputs[1].data(), inputs[2].data() };

        for (size_t block = 0; block < blocks.size(); ++block)
        {
            const auto& transport = blocks[block];
            if (transport.suspendBefore)
            {
                effect->dispatcher (effect, effMainsChanged, 0, 0, nullptr, 0.0f);
                effect->dispatcher (effect, effMainsChanged, 0, 1, nullptr, 0.0f);
            }

            hostTimeInfo->flags = vst24::tempoValid | vst24::ppqPosValid | vst24::barsValid | vst24::timeSigValid
                                  | vst24::smpteValid | (transport.playing ? vst24::transportPlaying : 0);
            hostTimeInfo->tempo = transport.tempo;
            hostTimeInfo->ppqPos = transport.ppq;
            hostTimeInfo->samplePos = transport.samplePosition;
            hostTimeInfo->barStartPos = 4.0 * std::floor (transport.ppq / 4.0);

            for (int channel = 0; channel < 2; ++channel)
                std::copy_n (input[(size_t) channel].begin() + (long) (block * blockLength), blockLength, inputs[(size_t) channel].begin());
            float* out[] { output[0].data() + block * blockLength, output[1].data() + block * blockLength };
            const auto made = processCountingAllocations (effect, in, out, blockLength);
            allocations += block > 0 ? made : 0;
        }

        closeEffect (effect);
        *hostTimeInfo = stopped;
        return output;
    };

    int row = 0;
    transportfaults::run (defaultChunk (entry), render, check, [&] { return onlyRow <= 0 || ++row == onlyRow; });
   #if KW_COUNT_ALLOCATIONS
    check (allocations == 0, "no block after the first allocates (" + std::to_string (allocations) + " allocations)");
   #endif
}

/** A host that loads a state from its own thread and plays at once, or while its audio thread
    plays: the state is heard whole from the next block, in each block wholly. */
void checkStateLoads (MainEntry entry, int onlyRow)
{
    using stateloads::blockLength;
    const auto stopped = *hostTimeInfo;
    size_t allocations = 0;

    const auto setChunk = [] (AEffect* effect, const std::vector<char>& chunk) {
        effect->dispatcher (effect, vst24::effSetChunk, 0, static_cast<t_fstPtrInt> (chunk.size()), const_cast<char*> (chunk.data()), 0.0f);
    };

    // Opens an effect, loads the state (if any) and resumes it; settled, the module's message
    // thread writes the trees and runs its timers first (idling runs it here on Linux).
    const auto open = [&] (const std::vector<char>* state, bool settle) {
        AEffect* effect = entry (hostCallback);
        effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
        if (state != nullptr)
            setChunk (effect, *state);

        const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds (settle ? 333 : 0);
        while (std::chrono::steady_clock::now() < settled)
        {
            idle (effect);
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }

        effect->dispatcher (effect, effSetSampleRate, 0, 0, nullptr, static_cast<float> (stateloads::sampleRate));
        effect->dispatcher (effect, effSetBlockSize, 0, blockLength, nullptr, 0.0f);
        effect->dispatcher (effect, effMainsChanged, 0, 1, nullptr, 0.0f);
        return effect;
    };

    struct Player
    {
        explicit Player (int blocks) : output (2, std::vector<float> (static_cast<size_t> (blocks * blockLength))) {}

        /** One block on the calling thread; its allocations, after the first block, add up. */
        void play (AEffect* effect, int block)
        {
            hostTimeInfo->flags = vst24::tempoValid | vst24::ppqPosValid | vst24::barsValid | vst24::timeSigValid
                                  | vst24::smpteValid | vst24::transportPlaying;
            hostTimeInfo->tempo = 120.0;
            hostTimeInfo->ppqPos = stateloads::ppqAt (block);
            hostTimeInfo->samplePos = stateloads::samplePositionAt (block);
            hostTimeInfo->barStartPos = 4.0 * std::floor (hostTimeInfo->ppqPos / 4.0);

            stateloads::fillInput (block, inputs[0].data(), inputs[1].data(), inputs[2].data());
            float* in[] { inputs[0].data(), inputs[1].data(), inputs[2].data() };
            float* out[] { output[0].data() + block * blockLength, output[1].data() + block * blockLength };
            const auto made = processCountingAllocations (effect, in, out, blockLength);
            allocations += block > 0 ? made : 0;
        }

        std::vector<std::vector<float>> inputs { 3, std::vector<float> (static_cast<size_t> (blockLength)) };
        stateloads::Output output;
        size_t allocations = 0;
    };

    const auto play = [&] (const std::vector<char>* state, bool settle, int blocks,
                           const std::function<void (AEffect*, int)>& beforeBlock) {
        AEffect* effect = open (state, settle);
        Player player (blocks);
        for (int block = 0; block < blocks; ++block)
        {
            if (beforeBlock)
                beforeBlock (effect, block);
            player.play (effect, block);
        }

        closeEffect (effect);
        *hostTimeInfo = stopped;
        allocations += player.allocations;
        return player.output;
    };

    stateloads::Host host;
    host.playAtOnce = [&] (const std::vector<char>& state, int blocks) { return play (&state, false, blocks, nullptr); };
    host.playSettled = [&] (const std::vector<char>& state, int blocks) { return play (&state, true, blocks, nullptr); };
    host.playWithLoads = [&] (const std::vector<std::vector<char>>& states, const std::vector<int>& switches, int blocks) {
        return play (nullptr, false, blocks, [&] (AEffect* effect, int block) {
            for (size_t load = 0; load < switches.size(); ++load)
                if (switches[load] == block)
                    setChunk (effect, states[load]);
        });
    };
    host.playWhileLoading = [&] (const std::vector<std::vector<char>>& states, const std::vector<int>& loadAt, int blocks,
                                 std::vector<loadswitch::Window>& windows) {
        AEffect* effect = open (nullptr, false);
        Player player (blocks);
        // No effEditIdle: on Linux the module's own message thread follows the loads, as in a
        // host whose user interface is elsewhere. On Windows its messages come through here.
        windows = stateloads::playWhileLoading (
            blocks, loadAt, [&] (int block) { player.play (effect, block); },
            [&] (size_t load) { setChunk (effect, states[load]); }, dispatchHostMessages);
        closeEffect (effect);
        *hostTimeInfo = stopped;
        allocations += player.allocations;
        return player.output;
    };

    int row = 0;
    stateloads::run (defaultChunk (entry), host, check, [&] { return onlyRow <= 0 || ++row == onlyRow; });
   #if KW_COUNT_ALLOCATIONS
    check (allocations == 0, "no block after the first allocates (" + std::to_string (allocations) + " allocations)");
   #endif
}

/** A state whose envelope follower listens to the side chain and moves the filter's cutoff, so
    that what the side chain reads is heard. */
std::vector<char> withSideChainFollower (std::vector<char> chunk)
{
    check (statechunk::setAttribute (chunk, "modmain", "M_Z0_b0", "MOD:130")
               && statechunk::setAttribute (chunk, "modmain", "M_C0_c0", "1")
               && statechunk::setAttribute (chunk, "filtermain", "A1_a1", "13")
               && statechunk::setAttribute (chunk, "filtermain", "A1_a2", "-0.8"),
           "a state with a side-chain envelope follower on the cutoff");
    return chunk;
}

/** A host's buffers for one effect: main left, main right and the side chain in, two outputs. */
template <typename Sample>
struct HostBuffers
{
    explicit HostBuffers (int length)
        : inputs (3, std::vector<Sample> (static_cast<size_t> (length))), outputs (2, std::vector<Sample> (static_cast<size_t> (length)))
    {
    }

    void fillInputs (unsigned& noise)
    {
        for (auto& channel : inputs)
            for (auto& sample : channel)
                sample = static_cast<Sample> (nextNoise (noise, 0.3f));
    }

    std::vector<std::vector<Sample>> inputs, outputs;
};

struct BlocksPlayed
{
    bool finite = true;
    bool inputsUnchanged = true; // every host input holds after each block what it held before
    double peak = 0.0;           // of the outputs the host gave
    size_t allocations = 0;
};

/** Plays blocks of noise through the given outputs, each filled with 0.77 first, so that a block
    that leaves them as they were shows. */
template <typename Sample>
BlocksPlayed playBlocks (AEffect* effect, HostBuffers<Sample>& buffers, Sample** out, int numBlocks, unsigned& noise)
{
    const auto length = static_cast<int> (buffers.inputs[0].size());
    Sample* in[] { buffers.inputs[0].data(), buffers.inputs[1].data(), buffers.inputs[2].data() };
    BlocksPlayed played;

    for (int block = 0; block < numBlocks; ++block)
    {
        buffers.fillInputs (noise);
        for (auto& channel : buffers.outputs)
            std::fill (channel.begin(), channel.end(), static_cast<Sample> (0.77));

        const auto given = buffers.inputs;
        played.allocations += processCountingAllocations (effect, in, out, length);
        played.inputsUnchanged = played.inputsUnchanged && given == buffers.inputs;

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; out[channel] != nullptr && i < length; ++i)
            {
                const auto sample = static_cast<double> (out[channel][i]);
                played.finite = played.finite && std::isfinite (sample);
                played.peak = std::fmax (played.peak, std::fabs (sample));
            }
    }
    return played;
}

enum class HostOutputs
{
    separate,
    shared,       // one buffer for both
    secondMissing // no buffer for the second
};

struct SuspendRow
{
    const char* what;
    HostOutputs outputs;
    bool blocksBeforeSuspend; // else the host suspends right after resuming
    bool doublePrecision;
};

/** A host that suspends the effect and then still calls it: those blocks are silent, allocate
    nothing and leave the inputs alone, and a resume afterwards processes again. */
template <typename Sample>
void checkBlocksAfterSuspend (MainEntry entry, const std::vector<char>& chunk, const SuspendRow& row)
{
    constexpr int blockSize = 512;
    AEffect* effect = openEffect (entry, chunk, false, filterLatency, blockSize);
    HostBuffers<Sample> buffers (blockSize);
    Sample* out[] { buffers.outputs[0].data(),
                    row.outputs == HostOutputs::shared          ? buffers.outputs[0].data()
                    : row.outputs == HostOutputs::secondMissing ? nullptr
                                                                : buffers.outputs[1].data() };
    unsigned noise = 5;

    BlocksPlayed before;
    if (row.blocksBeforeSuspend)
        before = playBlocks (effect, buffers, out, 4, noise);
    effect->dispatcher (effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    const auto suspended = playBlocks (effect, buffers, out, 3, noise);
    effect->dispatcher (effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    const auto resumed = playBlocks (effect, buffers, out, 4, noise);
    closeEffect (effect);

    const std::string what = row.what;
    if (row.blocksBeforeSuspend)
        check (before.finite && before.peak > 0.01, what + ": blocks before the suspend are heard (peak " + std::to_string (before.peak) + ")");
    check (suspended.finite && suspended.peak == 0.0,
           what + ": blocks after the suspend are silent (peak " + std::to_string (suspended.peak) + ")");
    check (resumed.finite && resumed.peak > 0.01 && resumed.peak <= 20.0,
           what + ": resumed again, blocks are heard within the clip (peak " + std::to_string (resumed.peak) + ")");
    check (before.inputsUnchanged && suspended.inputsUnchanged && resumed.inputsUnchanged, what + ": the host's inputs are unchanged");
#if KW_COUNT_ALLOCATIONS
    check (suspended.allocations == 0, what + ": no block after the suspend allocates (" + std::to_string (suspended.allocations) + ")");
    check (before.allocations + resumed.allocations == 0, what + ": no block after a resume allocates, the first included ("
                                                              + std::to_string (before.allocations + resumed.allocations) + ")");
#endif
}

struct MissingChannelRow
{
    const char* what;
    unsigned missingInputs; // bit n set: the host passes a null pointer for input n
    bool noInputArray, noOutputArray;
    int blockLength; // the host set blocks of 512
    bool doublePrecision;
};

/** A host that has nothing for some inputs, or for all of one side, passes null pointers: a
    missing input reads as silence, so the output is a twin's whose missing channels hold zeros.
    Without an output array the host hears nothing; its last block hands outputs again, which
    must hold the twin's. The state's envelope follower hears the side chain. */
template <typename Sample>
void checkMissingChannels (MainEntry entry, const std::vector<char>& chunk, const MissingChannelRow& row)
{
    constexpr int numBlocks = 6;
    AEffect* effect = openEffect (entry, chunk, false, filterLatency, 512);
    AEffect* twin = openEffect (entry, chunk, false, filterLatency, 512);
    HostBuffers<Sample> host (row.blockLength), twinHost (row.blockLength);

    Sample* in[3] {};
    Sample* twinIn[3] {};
    for (int channel = 0; channel < 3; ++channel)
    {
        in[channel] = (row.missingInputs >> channel & 1u) != 0 ? nullptr : host.inputs[(size_t) channel].data();
        twinIn[channel] = twinHost.inputs[(size_t) channel].data();
    }
    Sample* out[] { host.outputs[0].data(), host.outputs[1].data() };
    Sample* twinOut[] { twinHost.outputs[0].data(), twinHost.outputs[1].data() };

    unsigned noise = 9;
    bool finite = true, inputsUnchanged = true;
    double peak = 0.0, twinPeak = 0.0, difference = 0.0;
    size_t allocations = 0;
    for (int block = 0; block < numBlocks; ++block)
    {
        host.fillInputs (noise);
        twinHost.inputs = host.inputs;
        for (int channel = 0; channel < 3; ++channel)
            if (row.noInputArray || in[channel] == nullptr)
                std::fill (twinHost.inputs[(size_t) channel].begin(), twinHost.inputs[(size_t) channel].end(), Sample {});

        const bool outputsGiven = ! row.noOutputArray || block == numBlocks - 1;
        const auto given = host.inputs;
        allocations += processCountingAllocations (effect, row.noInputArray ? nullptr : in, outputsGiven ? out : nullptr, row.blockLength);
        process (twin, twinIn, twinOut, row.blockLength);
        inputsUnchanged = inputsUnchanged && given == host.inputs;

        for (int channel = 0; outputsGiven && channel < 2; ++channel)
            for (int i = 0; i < row.blockLength; ++i)
            {
                const auto sample = static_cast<double> (host.outputs[(size_t) channel][(size_t) i]);
                const auto reference = static_cast<double> (twinHost.outputs[(size_t) channel][(size_t) i]);
                finite = finite && std::isfinite (sample);
                peak = std::fmax (peak, std::fabs (sample));
                twinPeak = std::fmax (twinPeak, std::fabs (reference));
                difference = std::fmax (difference, std::fabs (sample - reference));
            }
    }
    closeEffect (effect);
    closeEffect (twin);

    const std::string what = row.what;
    check (finite && peak <= 20.0, what + ": the output is finite and within the clip (peak " + std::to_string (peak) + ")");
    check (finite && difference <= 1.0e-6, what + ": the output is the twin's with silence for what is missing (largest difference "
                                               + std::to_string (difference) + ", the twin's peak " + std::to_string (twinPeak) + ")");
    check (inputsUnchanged, what + ": the host's inputs are unchanged");
#if KW_COUNT_ALLOCATIONS
    check (allocations == 0, what + ": no block allocates, the first included (" + std::to_string (allocations) + ")");
#endif
}

/** A host that suspends an effect it never resumed and then calls it, with arrays and without:
    those blocks are silent (nothing was made for them), and a resume then processes. */
void checkSuspendBeforeAnyResume (MainEntry entry, const std::vector<char>& chunk)
{
    constexpr int blockSize = 512;
    AEffect* effect = entry (hostCallback);
    effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
    effect->dispatcher (effect, vst24::effSetChunk, 0, static_cast<t_fstPtrInt> (chunk.size()), const_cast<char*> (chunk.data()), 0.0f);
    effect->dispatcher (effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher (effect, effSetBlockSize, 0, blockSize, nullptr, 0.0f);
    effect->dispatcher (effect, effMainsChanged, 0, 0, nullptr, 0.0f);

    HostBuffers<float> buffers (blockSize);
    float* in[] { buffers.inputs[0].data(), buffers.inputs[1].data(), buffers.inputs[2].data() };
    float* out[] { buffers.outputs[0].data(), buffers.outputs[1].data() };
    unsigned noise = 13;
    effect->processReplacing (effect, nullptr, nullptr, blockSize);
    effect->processReplacing (effect, in, nullptr, blockSize);
    const auto suspended = playBlocks (effect, buffers, out, 2, noise);
    effect->dispatcher (effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    const auto resumed = playBlocks (effect, buffers, out, 4, noise);
    closeEffect (effect);

    check (suspended.finite && suspended.peak == 0.0,
           "blocks after a suspend before any resume are silent (peak " + std::to_string (suspended.peak) + ")");
    check (resumed.finite && resumed.peak > 0.01 && resumed.peak <= 20.0,
           "resumed then, blocks are heard within the clip (peak " + std::to_string (resumed.peak) + ")");
    check (suspended.inputsUnchanged && resumed.inputsUnchanged, "the host's inputs are unchanged");
}

/** A host that announces a largest block no allocation could hold: the effect resumes and the
    blocks it then gets are heard, and allocate nothing. */
void checkHugeBlockSize (MainEntry entry, const std::vector<char>& chunk, int blockSize, const std::string& what)
{
    AEffect* effect = openEffect (entry, chunk, false, filterLatency, blockSize);
    HostBuffers<float> buffers (512);
    float* out[] { buffers.outputs[0].data(), buffers.outputs[1].data() };
    unsigned noise = 19;
    const auto played = playBlocks (effect, buffers, out, 4, noise);
    closeEffect (effect);

    check (played.finite && played.peak > 0.01 && played.peak <= 20.0,
           what + ": blocks of 512 are heard, finite and within the clip (peak " + std::to_string (played.peak) + ")");
#if KW_COUNT_ALLOCATIONS
    check (played.allocations == 0, what + ": no block allocates (" + std::to_string (played.allocations) + ")");
#endif
}

/** An opcode that reads or writes through its pointer, called with none: it answers 0 and
    changes nothing. */
void checkNullPointer (MainEntry entry, int opcode, const std::string& what)
{
    AEffect* effect = entry (hostCallback);
    effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
    std::vector<float> parameters;
    for (int i = 0; i < effect->numParams; ++i)
        parameters.push_back (effect->getParameter (effect, i));

    const auto answer = effect->dispatcher (effect, opcode, 0, 0, nullptr, 0.0f);
    int changed = 0;
    for (int i = 0; i < effect->numParams; ++i)
        changed += effect->getParameter (effect, i) != parameters[(size_t) i] ? 1 : 0;
    effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);

    check (answer == 0, what + ": answers 0 (answered " + std::to_string (static_cast<long long> (answer)) + ")");
    check (changed == 0, what + ": changes no parameter (" + std::to_string (changed) + " changed)");
}

using Rows = std::vector<std::pair<std::string, std::function<void()>>>;

/** Runs a table's rows one after another, or only row `onlyRow` (a crash in one row would hide
    the rows after it). */
void runRows (const Rows& rows, int onlyRow)
{
    if (onlyRow >= 0)
        check (onlyRow < static_cast<int> (rows.size()), "row " + std::to_string (onlyRow) + " is in the table");
    for (size_t i = 0; i < rows.size(); ++i)
        if (onlyRow < 0 || onlyRow == static_cast<int> (i))
        {
            std::printf ("row %zu: %s\n", i, rows[i].first.c_str());
            rows[i].second();
        }
}

/** What hosts hand the module out of order, one row after another, or only row `onlyRow`. */
void checkHostFaults (MainEntry entry, int onlyRow)
{
    const auto chunk = defaultChunk (entry);
    const auto followerChunk = withSideChainFollower (chunk);

    // The module takes no double precision (it says so in its flags): a host that calls that
    // entry anyway gets the input passed through, by the same channels as in single precision.
    constexpr SuspendRow suspendRows[] {
        { "after a suspend, separate outputs", HostOutputs::separate, true, false },
        { "after a suspend, one buffer for both outputs", HostOutputs::shared, true, false },
        { "after a suspend, no second output", HostOutputs::secondMissing, true, false },
        { "after a suspend that followed the resume at once", HostOutputs::separate, false, false },
        { "after a suspend, double precision", HostOutputs::separate, true, true },
    };
    constexpr unsigned allInputs = 7u;
    constexpr MissingChannelRow missingRows[] {
        { "no main left input", 1u, false, false, 512, false },
        { "no main right input", 2u, false, false, 512, false },
        { "no side-chain input", 4u, false, false, 512, false },
        { "no input at all", allInputs, false, false, 512, false },
        { "no input array", 0u, true, false, 512, false },
        { "no output array", 0u, false, true, 512, false },
        { "no main left input, blocks of 1500", 1u, false, false, 1500, false },
        { "no main right input, blocks of 1500", 2u, false, false, 1500, false },
        { "no side-chain input, blocks of 1500", 4u, false, false, 1500, false },
        { "no input at all, blocks of 1500", allInputs, false, false, 1500, false },
        { "no input array, blocks of 1500", 0u, true, false, 1500, false },
        { "no output array, blocks of 1500", 0u, false, true, 1500, false },
        { "no main left input, double precision", 1u, false, false, 512, true },
        { "no output array, blocks of 1500, double precision", 0u, false, true, 1500, true },
    };
    struct NullPointerRow
    {
        const char* what;
        int opcode;
    };
    constexpr NullPointerRow nullPointerRows[] {
        { "effEditGetRect without a pointer for the rectangle", vst24::effEditGetRect },
        { "effEditOpen without a parent window", vst24::effEditOpen },
        { "effGetChunk without a pointer for the chunk", vst24::effGetChunk },
        { "effString2Parameter without a text", vst24::effString2Parameter },
        { "effGetInputProperties without properties", vst24::effGetInputProperties },
        { "effGetOutputProperties without properties", vst24::effGetOutputProperties },
        { "effCanDo without a text", vst24::effCanDo },
    };

    Rows rows;
    for (const auto& row : suspendRows)
        rows.emplace_back (row.what, [&, row] {
            row.doublePrecision ? checkBlocksAfterSuspend<double> (entry, chunk, row) : checkBlocksAfterSuspend<float> (entry, chunk, row);
        });
    for (const auto& row : missingRows)
        rows.emplace_back (row.what, [&, row] {
            row.doublePrecision ? checkMissingChannels<double> (entry, followerChunk, row)
                                : checkMissingChannels<float> (entry, followerChunk, row);
        });
    rows.emplace_back ("a suspend before any resume, then blocks with and without arrays", [&] { checkSuspendBeforeAnyResume (entry, chunk); });
    for (const auto& [size, what] : { std::pair<int, const char*> { 1 << 30, "effSetBlockSize of 2^30, then a resume" },
                                      std::pair<int, const char*> { std::numeric_limits<int>::max(), "effSetBlockSize of 2^31 - 1, then a resume" } })
        rows.emplace_back (what, [&, size = size, what = what] { checkHugeBlockSize (entry, chunk, size, what); });
    for (const auto& row : nullPointerRows)
        rows.emplace_back (row.what, [&, row] { checkNullPointer (entry, row.opcode, row.what); });

    runRows (rows, onlyRow);
}

/** How a host reaches a parameter or program by its index. */
enum class IndexCall
{
    opcode,       // the dispatcher, the index in its index argument
    vendorText,   // effVendorSpecific asking for a parameter's text, the index in its value argument
    getParameter,
    setParameter,
};

struct IndexRow
{
    std::string what;
    IndexCall call;
    int opcode;
    t_fstPtrInt index;
    const char* text; // what the host's buffer holds for the call to read; nullptr: the buffer is for the module to write
};

/** A host asks for a parameter or program by an index the module does not have: the call
    answers 0, writes nothing into the host's buffer and changes no parameter, and the module then
    processes. */
void checkOutOfRangeIndex (MainEntry entry, const std::vector<char>& chunk, const IndexRow& row)
{
    constexpr int blockSize = 512;
    constexpr char pattern = 0x5a;
    AEffect* effect = openEffect (entry, chunk, false, filterLatency, blockSize);
    std::vector<float> parameters;
    for (int i = 0; i < effect->numParams; ++i)
        parameters.push_back (effect->getParameter (effect, i));

    char buffer[1024];
    std::memset (buffer, pattern, sizeof (buffer));
    if (row.text != nullptr)
        std::strcpy (buffer, row.text);
    const std::vector<char> given (std::begin (buffer), std::end (buffer));

    double answer = 0.0;
    switch (row.call)
    {
        case IndexCall::opcode:
            answer = static_cast<double> (effect->dispatcher (effect, row.opcode, static_cast<int> (row.index), 0, buffer, 0.5f));
            break;
        case IndexCall::vendorText:
            answer = static_cast<double> (effect->dispatcher (effect, vst24::effVendorSpecific, vst24::effGetParamDisplay, row.index, buffer, 0.5f));
            break;
        case IndexCall::getParameter:
            answer = effect->getParameter (effect, static_cast<int> (row.index));
            break;
        case IndexCall::setParameter:
            effect->setParameter (effect, static_cast<int> (row.index), 0.77f);
            break;
    }

    int changed = 0;
    for (int i = 0; i < effect->numParams; ++i)
        changed += effect->getParameter (effect, i) != parameters[(size_t) i] ? 1 : 0;

    HostBuffers<float> buffers (blockSize);
    float* out[] { buffers.outputs[0].data(), buffers.outputs[1].data() };
    unsigned noise = 17;
    const auto played = playBlocks (effect, buffers, out, 4, noise);
    closeEffect (effect);

    check (answer == 0.0, row.what + ": answers 0 (answered " + std::to_string (answer) + ")");
    check (given == std::vector<char> (std::begin (buffer), std::end (buffer)), row.what + ": writes nothing into the host's buffer");
    check (changed == 0, row.what + ": changes no parameter (" + std::to_string (changed) + " changed)");
    check (played.finite && played.peak > 0.01 && played.peak <= 20.0,
           row.what + ", then: blocks are heard, finite and within the clip (peak " + std::to_string (played.peak) + ")");
}

/** Indexes a host kept from another version of the plug-in, or got wrong: -1, the count and
    2^30 for every call that takes a parameter's or program's index, and one past int's range
    where the index is pointer-sized. */
void checkOutOfRangeIndexes (MainEntry entry, int onlyRow)
{
    const auto chunk = defaultChunk (entry);
    AEffect* probe = entry (hostCallback);
    const int numParams = probe->numParams, numPrograms = probe->numPrograms;
    probe->dispatcher (probe, effClose, 0, 0, nullptr, 0.0f);

    struct Kind
    {
        const char* what;
        IndexCall call;
        int opcode;
        int count;
        const char* text;
    };
    const Kind kinds[] {
        { "effGetParamLabel", IndexCall::opcode, vst24::effGetParamLabel, numParams, nullptr },
        { "effGetParamDisplay", IndexCall::opcode, vst24::effGetParamDisplay, numParams, nullptr },
        { "effGetParamName", IndexCall::opcode, vst24::effGetParamName, numParams, nullptr },
        { "effCanBeAutomated", IndexCall::opcode, vst24::effCanBeAutomated, numParams, nullptr },
        { "effGetParameterProperties", IndexCall::opcode, vst24::effGetParameterProperties, numParams, nullptr },
        { "effString2Parameter", IndexCall::opcode, vst24::effString2Parameter, numParams, "0.5" },
        { "effGetProgramNameIndexed", IndexCall::opcode, vst24::effGetProgramNameIndexed, numPrograms, nullptr },
        { "effVendorSpecific for a parameter's text", IndexCall::vendorText, 0, numParams, nullptr },
        { "getParameter", IndexCall::getParameter, 0, numParams, nullptr },
        { "setParameter", IndexCall::setParameter, 0, numParams, nullptr },
    };

    std::vector<IndexRow> indexRows;
    for (const auto& kind : kinds)
    {
        const std::pair<t_fstPtrInt, std::string> indexes[] {
            { -1, "-1" }, { kind.count, std::to_string (kind.count) + " (the count)" }, { t_fstPtrInt { 1 } << 30, "2^30" }
        };
        for (const auto& index : indexes)
            indexRows.push_back ({ std::string (kind.what) + " with index " + index.second, kind.call, kind.opcode, index.first, kind.text });
    }
    // Where the host's value argument holds 64 bits, 2^32 must not wrap onto parameter 0.
    if (sizeof (t_fstPtrInt) > 4)
        indexRows.push_back ({ "effVendorSpecific for a parameter's text with index 2^32", IndexCall::vendorText, 0,
                               static_cast<t_fstPtrInt> (static_cast<std::int64_t> (1) << 32), nullptr });

    Rows rows;
    for (const auto& row : indexRows)
        rows.emplace_back (row.what, [&, row] { checkOutOfRangeIndex (entry, chunk, row); });
    runRows (rows, onlyRow);
}

/** The host's thread reads the latency while the plug-in's message thread sets it: states whose
    effect rack brings the main filter's latency or none are loaded in turn, the host suspending
    and resuming right after each load and processing on; the figure it reads (with an atomic
    load, as a host's other threads do) settles at the state's latency and stays there. */
void checkLatencyReadWhileItChanges (MainEntry entry)
{
    const auto withFilter = defaultChunk (entry);
    auto emptyRack = withFilter;
    check (statechunk::setAttribute (emptyRack, "fxmain", "F_Z0_b0", "FX:"), "a state with an empty effect rack");

    AEffect* effect = openEffect (entry, withFilter, false, filterLatency);
    HostBuffers<float> buffers (512);
    float* out[] { buffers.outputs[0].data(), buffers.outputs[1].data() };
    unsigned noise = 3;

    // No effEditIdle: on Linux it would make this thread the module's message thread for the
    // call, and the latency must change on the module's own. On Windows the module's message
    // thread is this one, its messages delivered here.
    auto playAndRead = [&] {
        playBlocks (effect, buffers, out, 1, noise);
        dispatchHostMessages();
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
        return __atomic_load_n (&effect->initialDelay, __ATOMIC_RELAXED);
    };

    for (int round = 0; round < 6; ++round)
    {
        const bool empty = round % 2 == 0;
        const auto& chunk = empty ? emptyRack : withFilter;
        const int latency = empty ? 0 : filterLatency;
        effect->dispatcher (effect, vst24::effSetChunk, 0, static_cast<t_fstPtrInt> (chunk.size()), const_cast<char*> (chunk.data()), 0.0f);
        effect->dispatcher (effect, effMainsChanged, 0, 0, nullptr, 0.0f);
        effect->dispatcher (effect, effMainsChanged, 0, 1, nullptr, 0.0f);

        // A minute at most, a bound for emulated, slow machines.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes (1);
        int reads = 1, read = playAndRead();
        for (; read != latency && std::chrono::steady_clock::now() < giveUp; ++reads)
            read = playAndRead();

        int otherReads = 0;
        for (int i = 0; i < 50; ++i)
            otherReads += playAndRead() != latency ? 1 : 0;

        check (read == latency && otherReads == 0,
               "load " + std::to_string (round + 1) + (empty ? ", empty effect rack" : ", main filter") + ": the latency read settles at "
                   + std::to_string (latency) + " (read " + std::to_string (read) + " after " + std::to_string (reads)
                   + " reads) and stays (" + std::to_string (otherReads) + " of 50 reads other)");
    }

    closeEffect (effect);
}

/** A host switches soft bypass on its user interface's thread while its audio thread processes:
    every switch reaches the audio thread, and the last one, on, gives the input delayed by the
    latency. */
void checkBypassSwitchedWhileProcessing (MainEntry entry)
{
    constexpr int blockSize = 512;
    AEffect* effect = openEffect (entry, defaultChunk (entry), false, filterLatency, blockSize);

    std::atomic<bool> running { true };
    std::atomic<int> blocksPlayed { 0 };
    bool finite = true;
    std::thread audio ([&] {
        HostBuffers<float> buffers (blockSize);
        float* out[] { buffers.outputs[0].data(), buffers.outputs[1].data() };
        unsigned noise = 11;
        while (running)
        {
            const auto played = playBlocks (effect, buffers, out, 1, noise);
            finite = finite && played.finite && played.peak <= 20.0;
            ++blocksPlayed;
        }
    });

    // Each switch waits for a few blocks (a minute at most, a bound for emulated machines).
    int answered = 0;
    constexpr int switches = 41;
    for (int i = 0; i < switches; ++i)
    {
        answered += effect->dispatcher (effect, vst24::effSetBypass, 0, i % 2 == 0 ? 1 : 0, nullptr, 0.0f) == 1 ? 1 : 0;
        const int from = blocksPlayed;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes (1);
        while (blocksPlayed < from + 3 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    running = false;
    audio.join();

    // Bypassed now: three blocks of a signal of this thread's own come out delayed by the latency.
    std::vector<std::vector<float>> signal (2, std::vector<float> (3 * blockSize));
    unsigned noise = 12;
    for (auto& channel : signal)
        for (auto& sample : channel)
            sample = nextNoise (noise, 0.3f);
    HostBuffers<float> buffers (blockSize);
    float* in[] { buffers.inputs[0].data(), buffers.inputs[1].data(), buffers.inputs[2].data() };
    float* out[] { buffers.outputs[0].data(), buffers.outputs[1].data() };
    int wrong = 0;
    for (int block = 0; block < 3; ++block)
    {
        for (int channel = 0; channel < 2; ++channel)
            std::copy_n (signal[(size_t) channel].begin() + block * blockSize, blockSize, buffers.inputs[(size_t) channel].begin());
        process (effect, in, out, blockSize);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
            {
                const int t = block * blockSize + i;
                wrong += t >= filterLatency && buffers.outputs[(size_t) channel][(size_t) i] != signal[(size_t) channel][(size_t) (t - filterLatency)] ? 1 : 0;
            }
    }
    closeEffect (effect);

    check (answered == switches, "effSetBypass answers 1 on the host's thread (" + std::to_string (answered) + " of "
                                     + std::to_string (switches) + ")");
    check (finite, "the audio thread's output stays finite and within the clip while bypass switches");
    check (wrong == 0, "the last switch, on, reached the audio thread: the input delayed by the latency ("
                           + std::to_string (wrong) + " samples other)");
}

/** The editor's resize limits: 0.55 (rounded down) to 4 times its base size, 955 x 576, whose
    aspect it keeps. */
constexpr int editorMinWidth = 525, editorMinHeight = 316, editorMaxWidth = 3820, editorMaxHeight = 2304;

bool withinEditorLimits (std::pair<int, int> size)
{
    return size.first >= editorMinWidth && size.first <= editorMaxWidth && size.second >= editorMinHeight
           && size.second <= editorMaxHeight;
}

std::string text (std::pair<int, int> size)
{
    return std::to_string (size.first) + " x " + std::to_string (size.second);
}

/** A host with a window for the plug-in's editor: it opens and closes the editor there, reads
    the editor's size through effEditGetRect, and its loop serves its window and idles the effect. */
class EditorHost
{
public:
    explicit EditorHost (MainEntry entry) : effect (window.isOpen() ? entry (hostCallback) : nullptr)
    {
        if (effect != nullptr)
            effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
        else
            std::printf ("no host window: %s\n", window.whyNotOpen().c_str());
    }

    ~EditorHost()
    {
        if (effect != nullptr)
            effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
    }

    EditorHost (const EditorHost&) = delete;
    EditorHost& operator= (const EditorHost&) = delete;

    /** False where no window can be opened (no display). */
    bool hasWindow() const { return effect != nullptr; }

    /** Opens the editor in the host's window, which the plug-in's window then appears in at the
        editor's size. */
    void openEditor()
    {
        check (effect->dispatcher (effect, vst24::effEditOpen, 0, 0, window.nativeHandle(), 0.0f) == 1, "the editor opens in the host's window");
        check (pumpUntil ([&] { return window.pluginWindowSize() == editorSize() && withinEditorLimits (editorSize()); }),
               "the plug-in's window appears at the editor's size, " + text (editorSize()) + " (it has " + text (window.pluginWindowSize()) + ")");
    }

    /** Sets the host's content scale, as a desktop scaled for its pixels asks a host to: the
        vendor-specific call JUCE's plug-ins take it through. */
    void setContentScale (float scale)
    {
        const auto fourChars = [] (const char* c) { return static_cast<int> ((c[0] << 24) | (c[1] << 16) | (c[2] << 8) | c[3]); };
        check (effect->dispatcher (effect, vst24::effVendorSpecific, fourChars ("PreS"), fourChars ("AeCs"), nullptr, scale) == 1,
               "the content scale " + std::to_string (scale) + " is taken");
    }

    /** Drags the editor's resize corner by a distance, as the user's mouse does, the host's
        loop running between the moves, until the plug-in's window has the editor's size. */
    void dragCorner (std::pair<int, int> distance)
    {
        window.dragPluginWindowCorner (distance, [this] {
            for (int i = 0; i < 4; ++i)
                pump();
        });
        pumpUntil ([this] { return window.pluginWindowSize() == editorSize(); });
        for (int i = 0; i < 20; ++i)
            pump();
    }

    void closeEditor()
    {
        effect->dispatcher (effect, vst24::effEditClose, 0, 0, nullptr, 0.0f);
        check (pumpUntil ([&] { return window.pluginWindowSize() == std::make_pair (0, 0); }), "the editor closes and leaves the host's window");
    }

    std::pair<int, int> editorSize() const
    {
        ERect* rect = nullptr;
        effect->dispatcher (effect, vst24::effEditGetRect, 0, 0, &rect, 0.0f);
        return rect != nullptr ? std::make_pair (rect->right - rect->left, rect->bottom - rect->top) : std::make_pair (0, 0);
    }

    void pump()
    {
        window.pumpEvents();
        idle (effect);
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    /** Pumps until `done` holds or a minute has passed (a bound for emulated, slow machines). */
    template <typename Condition>
    bool pumpUntil (Condition done)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes (1);
        while (! done() && std::chrono::steady_clock::now() < giveUp)
            pump();
        return done();
    }

    // Declared before the effect, which is made only where the window could be opened.
    HostEditorWindow window { 1200, 800 };

private:
    AEffect* effect;
};

/** A host window whose system makes the plug-in's window far larger than the editor may be, or
    smaller: the editor takes the nearest size it can draw, the largest within the display's user
    area at most, and the plug-in's window follows it, while a size within the limits and the
    display is taken as it is. Each case, or only case `onlyCase`, starts
    from a size of its own. Returns false where no window can be opened (no display). */
bool checkEditorSizeLimits (MainEntry entry, int onlyCase)
{
    EditorHost host (entry);
    if (! host.hasWindow())
        return false;

    auto& window = host.window;
    const auto editorSize = [&host] { return host.editorSize(); };
    const auto pump = [&host] { host.pump(); };
    const auto pumpUntil = [&host] (auto done) { return host.pumpUntil (done); };
    host.openEditor();

    // X11 sizes are 16-bit; Windows takes larger ones.
#if defined(_WIN32)
    constexpr int absurd = 100000;
#else
    constexpr int absurd = 30000;
#endif
    // JUCE puts its window back to its component's size at its first paint after a quiet spell,
    // and a host's resize that comes just then is lost: as a host's layout does, the host asks
    // again while nothing has changed. A size is taken once the plug-in's window has the
    // editor's size again, other than before; the pumping after it lets the module repaint.
    auto resize = [&] (std::pair<int, int> asked, auto isTaken) {
        const auto before = editorSize();
        window.resizePluginWindow (asked.first, asked.second);
        int pumps = 0;
        const bool taken = pumpUntil ([&] {
            const auto size = editorSize();
            const auto plugin = window.pluginWindowSize();
            if (size == before && plugin == before && ++pumps % 20 == 0)
                window.resizePluginWindow (asked.first, asked.second);
            return plugin == size && isTaken (size) && (size != before || asked == before);
        });
        for (int i = 0; i < 50; ++i)
            pump();
        return taken;
    };

    // The largest size is the largest of the aspect within the display's user area: a size past
    // it, or one within the limits but past the display, gives that.
    enum class Taken { asked, largest, nearest };
    struct Case
    {
        const char* what;
        std::pair<int, int> asked;
        Taken taken; // as asked, the largest within the display, the nearest within the limits
    };
    const Case cases[] {
        { "a size within the limits", { 1326, 800 }, Taken::asked },
        { "a size past the limits", { absurd, absurd }, Taken::largest },
        { "a size within the limits again", { 1100, 663 }, Taken::asked },
        { "a size past the limits in width", { absurd, 700 }, Taken::largest },
        { "a size below the limits", { 200, 120 }, Taken::nearest },
    };
    const auto area = window.userAreaSize();

    // Every case's size differs from the one it starts from, whatever size the editor opened at.
    constexpr std::pair<int, int> start { 1000, 603 };
    if (onlyCase >= 0)
        check (onlyCase < static_cast<int> (std::size (cases)), "case " + std::to_string (onlyCase) + " is in the table");
    check (resize (start, [&] (std::pair<int, int> size) { return size == start; }), "the editor starts at " + text (start));

    for (int index = 0; index < static_cast<int> (std::size (cases)); ++index)
    {
        if (onlyCase >= 0 && onlyCase != index)
            continue;

        const auto& c = cases[index];
        const std::string what = c.what + (" (" + text (c.asked) + ")");
        const auto expected = c.taken == Taken::asked && (c.asked.first > area.first || c.asked.second > area.second) ? Taken::largest : c.taken;
        const auto isExpected = [&] (std::pair<int, int> size) {
            return expected == Taken::asked     ? size == c.asked
                   : expected == Taken::largest ? isLargestEditorSizeWithin (size, area)
                                                : withinEditorLimits (size) && keepsEditorAspect (size);
        };
        // Two cases in a row may give the same size (the largest, on a small display): each starts
        // from the start size, which no case gives.
        if (editorSize() != start)
            check (resize (start, [&] (std::pair<int, int> size) { return size == start; }), what + ": the editor starts at " + text (start));
        const bool settled = resize (c.asked, isExpected);

        const auto taken = editorSize();
        const auto plugin = window.pluginWindowSize();
        check (settled && withinEditorLimits (taken) && plugin == taken,
               what + ": the editor takes " + text (taken) + " and the plug-in's window " + text (plugin));
        check (isExpected (taken), what + ": the editor takes " + text (taken) + ", "
                                       + (expected == Taken::asked     ? "the size asked for"
                                          : expected == Taken::largest ? "the largest of its aspect within the display's " + text (area)
                                                                       : "the nearest within its limits, its aspect kept"));
    }

    host.closeEditor();
    return true;
}

/** A settings file that stores the editor's largest size, larger than the host's display: the
    editor opens within the display's user area at the largest size of its aspect there. That size
    is the display's, not the user's: neither the opening, nor a host window that gives the
    plug-in's window that size again, as it is or rounded to the host's own pixels (a pixel more,
    two fewer), nor the closing stores it, and the file holds the user's size after. Each row opens
    an editor of its own (only row `onlyRow` where it is above 0). Returns false where no window
    can be opened (no display). */
bool checkStoredSizeLargerThanTheDisplay (MainEntry entry, int onlyRow)
{
    struct Row
    {
        const char* what;
        int more; // pixels added to each side of the size the editor opened at
    };
    const Row rows[] { { "as it is", 0 }, { "a pixel larger", 1 }, { "two pixels smaller", -2 } };

    for (int row = 1; row <= static_cast<int> (std::size (rows)); ++row)
    {
        if (onlyRow > 0 && onlyRow != row)
            continue;

        const auto& r = rows[row - 1];
        const auto what = "row " + std::to_string (row) + ", the size given again " + r.what;
        const EditorSizeSettingsFile settings;
        check (settings.written(), "the settings file at " + settings.where() + " stores the editor's largest size");
        {
            EditorHost host (entry);
            if (! host.hasWindow())
                return false;

            host.openEditor();
            const auto opened = host.editorSize();
            const auto area = host.window.userAreaSize();
            check (isLargestEditorSizeWithin (opened, area),
                   what + ": the editor opens at " + text (opened) + ", the largest of its aspect within the display's " + text (area));

            host.window.resizePluginWindow (opened.first + r.more, opened.second + r.more);
            for (int i = 0; i < 50; ++i)
                host.pump();
            host.pumpUntil ([&host] { return host.window.pluginWindowSize() == host.editorSize(); });
            const auto kept = host.editorSize();
            check ((std::abs (kept.first - opened.first) <= 2 || std::abs (kept.second - opened.second) <= 2) && keepsEditorAspect (kept)
                       && kept.first <= area.first && kept.second <= area.second && host.window.pluginWindowSize() == kept,
                   what + ": the editor keeps " + text (opened) + " within the host's rounding and the display (it has " + text (kept) + ")");
            check (settings.holdsTheWrittenSize(), what + ": the settings file holds the largest size still: " + settings.stored());
            host.closeEditor();
        }
        check (settings.holdsTheWrittenSize(), what + ": after the editor closed, the settings file holds the largest size still: " + settings.stored());
    }
    return true;
}

/** A host's content scale of 1.25, as a desktop scaled for its pixels asks, over a settings file
    that stores the editor's largest size: the editor opens within the display's user area in the
    host's pixels, whether the scale comes before the editor opens or after, and the size the
    scale made is not stored. Back at a scale of 1, the editor is the largest of its aspect within
    the display again. Returns false where no window can be opened (no display). */
bool checkContentScaleOverAStoredSizeLargerThanTheDisplay (MainEntry entry, int onlyRow)
{
    const bool scaleFirst[] { true, false };
    for (int row = 1; row <= 2; ++row)
    {
        if (onlyRow > 0 && onlyRow != row)
            continue;

        const bool first = scaleFirst[row - 1];
        const auto what = "row " + std::to_string (row) + (first ? ", the scale set before the editor opens" : ", the scale set after the editor opened");
        const EditorSizeSettingsFile settings;
        check (settings.written(), "the settings file at " + settings.where() + " stores the editor's largest size");
        {
            EditorHost host (entry);
            if (! host.hasWindow())
                return false;

            if (first)
                host.setContentScale (1.25f);
            host.openEditor();
            if (! first)
                host.setContentScale (1.25f);
            host.pumpUntil ([&host] { return host.window.pluginWindowSize() == host.editorSize(); });

            const auto area = host.window.userAreaSize();
            const auto scaled = host.editorSize();
            check (scaled.first <= area.first && scaled.second <= area.second && keepsEditorAspect (scaled),
                   what + ": the editor is " + text (scaled) + ", within the display's " + text (area) + ", its aspect kept");
            check (host.window.pluginWindowSize() == scaled, what + ": the plug-in's window is " + text (host.window.pluginWindowSize()));
            check (settings.holdsTheWrittenSize(), what + ": the settings file holds the largest size still: " + settings.stored());

            host.setContentScale (1.0f);
            host.pumpUntil ([&host] { return host.window.pluginWindowSize() == host.editorSize(); });
            const auto unscaled = host.editorSize();
            check (isLargestEditorSizeWithin (unscaled, area),
                   what + ": at a scale of 1 the editor is " + text (unscaled) + ", the largest of its aspect within the display's " + text (area));
            host.closeEditor();
        }
        check (settings.holdsTheWrittenSize(), what + ": after the editor closed, the settings file holds the largest size still: " + settings.stored());
    }
    return true;
}

/** The user drags the editor's resize corner far past the display: the editor stops at the
    largest size of its aspect within the display's user area, and the settings file tells that
    size, its width, height and scale alike. A drag back inwards stores the smaller size the same
    way, and so does the closing. Returns false where no window can be opened (no display). */
bool checkCornerDragStopsWithinTheDisplay (MainEntry entry)
{
    const EditorSizeSettingsFile settings (955, 576, "1.0");
    check (settings.written(), "the settings file at " + settings.where() + " stores the editor's base size");
    std::pair<int, int> smaller;
    {
        EditorHost host (entry);
        if (! host.hasWindow())
            return false;

        host.openEditor();
        const auto opened = host.editorSize();
        check (opened == std::make_pair (955, 576), "the editor opens at " + text (opened) + ", the stored 955 x 576");

        const auto area = host.window.userAreaSize();
        host.dragCorner ({ 3000, 3000 });
        const auto dragged = host.editorSize();
        check (isLargestEditorSizeWithin (dragged, area),
               "dragged past the display, the editor stops at " + text (dragged) + ", the largest of its aspect within the display's " + text (area));
        check (host.window.pluginWindowSize() == dragged, "the plug-in's window is " + text (host.window.pluginWindowSize()));
        check (settings.holdsOneSize (dragged), "the settings file tells " + text (dragged) + ": " + settings.stored());

        host.dragCorner ({ -300, -181 });
        smaller = host.editorSize();
        check (std::abs (smaller.first - (dragged.first - 300)) <= 2 && keepsEditorAspect (smaller),
               "dragged back by 300 x 181, the editor is " + text (smaller));
        check (settings.holdsOneSize (smaller), "the settings file tells " + text (smaller) + ": " + settings.stored());
        host.closeEditor();
    }
    check (settings.holdsOneSize (smaller), "after the editor closed, the settings file tells " + text (smaller) + ": " + settings.stored());
    return true;
}

/** A host's user types values into the parameters: effGetParamDisplay shows them, and
    effString2Parameter hands typed text in. A text the module refuses answers 0 and leaves the
    parameter as it was. */
void checkTypedValues (MainEntry entry)
{
    AEffect* effect = entry (hostCallback);
    effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);

    const auto display = [effect] (int index) {
        char text[256] {};
        effect->dispatcher (effect, vst24::effGetParamDisplay, index, 0, text, 0.0f);
        return std::string (text);
    };

    int keptWrongly = 0;
    const typedvalues::HostView host {
        [&] (int index, double normalised) {
            effect->setParameter (effect, index, static_cast<float> (normalised));
            return display (index);
        },
        [&] (int index, const std::string& typed) -> std::optional<double> {
            effect->setParameter (effect, index, 0.35f);
            const float before = effect->getParameter (effect, index);
            auto text = typed;
            const auto answer = effect->dispatcher (effect, vst24::effString2Parameter, index, 0, text.data(), 0.0f);
            const float after = effect->getParameter (effect, index);
            if (answer != 0)
                return static_cast<double> (after);

            keptWrongly += after != before ? 1 : 0;
            return std::nullopt;
        },
    };
    typedvalues::run (host, check);
    check (keptWrongly == 0, "every refused text leaves its parameter as it was (" + std::to_string (keptWrongly) + " did not)");

    effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
}

} // namespace

int main (int argc, char** argv)
{
    // Every line reaches the log at once, so a run the module crashes shows how far it came.
    std::setvbuf (stdout, nullptr, _IONBF, 0);

    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <module>\n", argv[0]);
        return 2;
    }

    // The module keeps its settings in the user's folder: this run has a home of its own.
    const HostHomeFolder home;

    hostTimeInfo = timeInfoBeforeAGuardPage();
    check (hostTimeInfo != nullptr, "the host's time info stands before a guard page");

    auto entry = reinterpret_cast<MainEntry> (findEntry (argv[1]));
    check (entry != nullptr, "module exports VSTPluginMain");
    if (entry == nullptr)
        return 1;

    // A group, with a row or case number after it where its tables take one (-1: all of them).
    // An editor group answers whether it could check the editor at all.
    struct Group
    {
        const char* name;
        bool (*run) (MainEntry, int onlyRow);
    };
    const Group groups[] {
        { "long-blocks", [] (MainEntry e, int) { checkLongBlocksWithSharedOrMissingOutputs (e); return true; } },
        { "host-faults", [] (MainEntry e, int row) { checkHostFaults (e, row); return true; } },
        { "transport-faults", [] (MainEntry e, int row) { checkTransportFaults (e, row); return true; } },
        { "state-loads", [] (MainEntry e, int row) { checkStateLoads (e, row); return true; } },
        { "index-calls", [] (MainEntry e, int row) { checkOutOfRangeIndexes (e, row); return true; } },
        { "host-threads", [] (MainEntry e, int) { checkLatencyReadWhileItChanges (e); checkBypassSwitchedWhileProcessing (e); return true; } },
        { "editor-size", checkEditorSizeLimits },
        { "editor-fit", checkStoredSizeLargerThanTheDisplay },
        { "editor-scale", checkContentScaleOverAStoredSizeLargerThanTheDisplay },
        { "editor-drag", [] (MainEntry e, int) { return checkCornerDragStopsWithinTheDisplay (e); } },
        { "typed-values", [] (MainEntry e, int) { checkTypedValues (e); return true; } },
    };

    if (argc > 2)
        for (const auto& group : groups)
            if (std::string (argv[2]) == group.name)
            {
                // A machine without a display skips the editor, except under CI, which must check it.
                if (! group.run (entry, argc > 3 ? std::atoi (argv[3]) : -1))
                {
                    const bool underCi = std::getenv ("CI") != nullptr;
                    std::printf ("the editor was not checked: %s\n", underCi ? "a failure under CI" : "skipped");
                    return underCi ? 1 : 77;
                }
                std::printf ("%d failure(s)\n", failures);
                return failures == 0 ? 0 : 1;
            }

    AEffect* effect = entry (hostCallback);
    check (effect != nullptr && effect->magic == kEffectMagic, "entry returns an effect with the VST magic");
    if (effect == nullptr)
        return 1;

    check (effect->numParams == 25, "25 parameters (got " + std::to_string (effect->numParams) + ")");
    check (effect->numPrograms == 1, "one program");
    check (effect->numInputs == 3, "stereo input plus mono side chain (got " + std::to_string (effect->numInputs) + ")");
    check (effect->numOutputs == 2, "stereo output");

    // Hosts read the latency once the effect is open, before they resume it.
    constexpr int latency = filterLatency;
    effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
    check (effect->initialDelay == latency, "latency once open: " + std::to_string (effect->initialDelay));
    check (dispatchString (effect, effGetEffectName) == "KW-Corvel free", "effect name");
    check (dispatchString (effect, effGetVendorString) == "KW-Plugins", "vendor");
    check (effect->dispatcher (effect, effGetPlugCategory, 0, 0, nullptr, 0.0f) == kPlugCategEffect, "effect category");
    check (dispatchString (effect, effGetProgramName) == "Default", "the one program is named");

    // Hosts pair the pins from their flags: left of a stereo pair, its right, the mono side chain.
    {
        struct Pin
        {
            int opcode, index, flags, arrangement;
            const char* what;
        };
        constexpr int stereoLeft = vst24::pinIsActive | vst24::pinIsStereo | vst24::pinUseSpeaker;
        constexpr int single = vst24::pinIsActive | vst24::pinUseSpeaker;
        const Pin pins[] {
            { vst24::effGetInputProperties, 0, stereoLeft, vst24::speakerArrStereo, "input 0 (main left)" },
            { vst24::effGetInputProperties, 1, single, vst24::speakerArrStereo, "input 1 (main right)" },
            { vst24::effGetInputProperties, 2, single, vst24::speakerArrMono, "input 2 (side chain)" },
            { vst24::effGetOutputProperties, 0, stereoLeft, vst24::speakerArrStereo, "output 0 (left)" },
            { vst24::effGetOutputProperties, 1, single, vst24::speakerArrStereo, "output 1 (right)" },
        };
        for (const auto& pin : pins)
        {
            vst24::PinProperties properties {};
            const auto answered = effect->dispatcher (effect, pin.opcode, pin.index, 0, &properties, 0.0f);
            check (answered == 1 && properties.flags == pin.flags && properties.arrangementType == pin.arrangement,
                   std::string (pin.what) + ": flags " + std::to_string (properties.flags) + ", arrangement "
                       + std::to_string (properties.arrangementType));
        }

        vst24::PinProperties properties {};
        check (effect->dispatcher (effect, vst24::effGetInputProperties, 3, 0, &properties, 0.0f) == 0
                   && effect->dispatcher (effect, vst24::effGetOutputProperties, 2, 0, &properties, 0.0f) == 0,
               "no pin past the last");
    }

    // The filters ring on: the tail is infinite, which VST 2.4 says as the largest 32-bit number.
    check (effect->dispatcher (effect, vst24::effGetTailSize, 0, 0, nullptr, 0.0f) == 0x7fffffff, "infinite tail");

    // A preset load: every parameter holds the chunk's value as soon as the call returns.
    {
        void* data = nullptr;
        const auto size = effect->dispatcher (effect, vst24::effGetChunk, 0, 0, &data, 0.0f);
        check (size > 9 && data != nullptr, "state chunk");
        const std::vector<char> saved (static_cast<const char*> (data), static_cast<const char*> (data) + (size > 0 ? size : 0));

        std::vector<float> expected (static_cast<size_t> (effect->numParams));
        for (int i = 0; i < effect->numParams; ++i)
        {
            expected[(size_t) i] = effect->getParameter (effect, i);
            effect->setParameter (effect, i, std::fmod (0.37f * static_cast<float> (i + 1), 1.0f));
        }

        effect->dispatcher (effect, vst24::effSetChunk, 0, static_cast<t_fstPtrInt> (saved.size()),
                            const_cast<char*> (saved.data()), 0.0f);
        int wrong = 0;
        for (int i = 0; i < effect->numParams; ++i)
            wrong += std::fabs (effect->getParameter (effect, i) - expected[(size_t) i]) > 1.0e-6f ? 1 : 0;
        check (wrong == 0, "a loaded chunk's parameters are there at once (" + std::to_string (wrong) + " not)");
    }

    constexpr int blockSize = 512;
    effect->dispatcher (effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher (effect, effSetBlockSize, 0, blockSize, nullptr, 0.0f);
    effect->dispatcher (effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    check (effect->initialDelay == latency, "latency once resumed: " + std::to_string (effect->initialDelay));

    std::vector<std::vector<float>> inputs (3, std::vector<float> (blockSize));
    std::vector<std::vector<float>> outputs (2, std::vector<float> (blockSize));
    for (int i = 0; i < blockSize; ++i)
        inputs[0][i] = inputs[1][i] = 0.5f * std::sin (0.05f * static_cast<float> (i));

    float* in[] { inputs[0].data(), inputs[1].data(), inputs[2].data() };
    float* out[] { outputs[0].data(), outputs[1].data() };

    bool finite = true;
    float peak = 0.0f;
    for (int block = 0; block < 8; ++block)
    {
        effect->processReplacing (effect, in, out, blockSize);
        for (auto& channel : outputs)
            for (float sample : channel)
            {
                finite = finite && std::isfinite (sample);
                peak = std::fmax (peak, std::fabs (sample));
            }
    }

    // Reaching this line at all says the module read the host's time info (SMPTE fields
    // included) within its 88 bytes.
    check (finite, "processed audio is finite");
    check (peak > 0.01f, "audio passes through");

    // The host hears of a latency change by its VST 2.4 number: a state whose effect rack is
    // empty has none, and the main filter brings its latency back.
    {
        const auto withFilter = getChunk (effect);
        auto emptyRack = withFilter;
        check (statechunk::setAttribute (emptyRack, "fxmain", "F_Z0_b0", "FX:"), "a state with an empty effect rack");

        auto load = [&] (const std::vector<char>& chunk, int latencyAfter, const std::string& what) {
            const int before = ioChangedCalls;
            effect->dispatcher (effect, vst24::effSetChunk, 0, static_cast<t_fstPtrInt> (chunk.size()), const_cast<char*> (chunk.data()), 0.0f);
            const bool told = idleUntil (effect, [&] {
                effect->processReplacing (effect, in, out, blockSize);
                return ioChangedCalls > before;
            });
            check (told, what + ": the latency change reaches the host as audioMasterIOChanged");
            check (effect->initialDelay == latencyAfter, what + ": latency " + std::to_string (effect->initialDelay));
        };
        load (emptyRack, 0, "empty effect rack");
        load (withFilter, latency, "main filter back");
    }

    // Soft bypass: the host's bypass button gives the input delayed by the latency the host
    // compensates, from the first bypassed sample on, and releasing it gives what the effect
    // would have given had it never been bypassed (its twin's output). The state has an LFO
    // on the cutoff, so a chain that stood still while bypassed comes back different.
    {
        auto chunk = getChunk (effect);
        const bool edited = statechunk::setAttribute (chunk, "modmain", "M_Z0_b0", "MOD:10")
                            && statechunk::setAttribute (chunk, "filtermain", "A1_a1", "1")
                            && statechunk::setAttribute (chunk, "filtermain", "A1_a2", "-0.6");
        auto emptyRack = chunk;
        check (edited && statechunk::setAttribute (emptyRack, "fxmain", "F_Z0_b0", "FX:"), "states for the bypass");

        struct Case
        {
            const char* what;
            const std::vector<char>& state;
            int latency;
            bool monoMain, badInput;
        };
        const Case cases[] {
            { "soft bypass", chunk, latency, false, false },
            { "soft bypass, the rack's latency 0", emptyRack, 0, false, false },
            { "soft bypass, mono main input", chunk, latency, true, false },
            { "soft bypass, NaN, infinite and huge input", chunk, latency, false, true },
        };

        for (const auto& c : cases)
        {
            const auto run = runBypass (entry, c.state, c.latency, c.monoMain, c.badInput);
            const std::string what = c.what;
            check (run.latency == c.latency, what + ": latency " + std::to_string (run.latency));
            check (run.answered, what + ": bypass taken and released");
            check (run.wrongBypassed == 0, what + ": every bypassed sample is the input delayed by the latency ("
                                               + std::to_string (run.wrongBypassed) + " not)");
            check (run.wrongProcessed == 0, what + ": every other sample is the never-bypassed twin's ("
                                                + std::to_string (run.wrongProcessed) + " not)");
            check (run.finite, what + ": the output is finite");
            check (run.inputsUnchanged, what + ": the host's input buffers are unchanged");
            if (c.latency > 0)
                check (run.effectChange > 0.01f, what + ": the effect changes the input (by " + std::to_string (run.effectChange) + ")");
        }
    }

    effect->dispatcher (effect, effMainsChanged, 0, 0, nullptr, 0.0f);

    // The side-chain channel is the host's own input buffer, which the host may hand to other
    // plug-ins as well: it is read, never written, and NaN there reads as silence. The loaded
    // state's envelope follower listens to the side chain and moves the filter's cutoff.
    {
        const auto chunk = withSideChainFollower (getChunk (effect));

        const auto withNaN = runWithSideChain (entry, chunk, std::nanf (""), true);
        const auto withZeros = runWithSideChain (entry, chunk, 0.0f, true);
        const auto deaf = runWithSideChain (entry, chunk, 0.0f, false);

        check (withNaN.sideChainUnchanged, "the side-chain buffer holding NaN is unchanged after each block");
        check (withZeros.sideChainUnchanged, "the side-chain buffer is unchanged after each block");

        bool allFinite = true;
        for (float sample : withNaN.output)
            allFinite = allFinite && std::isfinite (sample);
        check (allFinite, "output with NaN on the side chain is finite");
        check (withNaN.output == withZeros.output, "output with NaN on the side chain is the output with zeros there");

        float largest = 0.0f;
        for (size_t i = 0; i < deaf.output.size() && i < withZeros.output.size(); ++i)
            largest = std::fmax (largest, std::fabs (deaf.output[i] - withZeros.output[i]));
        check (largest > 1.0e-3f, "the side chain moves the sound (by " + std::to_string (largest) + ")");
    }

    idle (effect);
    check (unknownOpcode == -1, "every call the module made to the host has a VST 2.4 opcode (last other: "
                                    + std::to_string (unknownOpcode) + ")");
    std::printf ("audioMasterIOChanged calls seen: %d, audioMasterUpdateDisplay calls seen: %d\n",
                 ioChangedCalls.load(), updateDisplayCalls.load());

    effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);

    std::printf ("%d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
