// Loads a VST2 module through its main entry, the way a host does, and checks what the
// host sees: identity, channel and parameter counts, pin properties, processed blocks, soft
// bypass (the input delayed by the latency, and back to the processed sound without a seam),
// the tail, the latency change the host is told of, and a side chain holding NaN that the
// module reads but leaves as the host gave it.
// With "long-blocks", it checks only blocks longer than the host set, with shared or missing
// output buffers.
// Usage: vst2_smoke <module file> [long-blocks]

#include "HostMessageLoop.h"
#include "LoaderNoise.h"
#include "StateChunkText.h"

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
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <thread>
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
constexpr int effGetInputProperties = 33;
constexpr int effGetOutputProperties = 34;
constexpr int effSetSpeakerArrangement = 42;
constexpr int effSetBypass = 44;
constexpr int effGetTailSize = 52;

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
    effect->dispatcher (effect, effEditIdle, 0, 0, nullptr, 0.0f);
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
    const auto size = effect->dispatcher (effect, effGetChunk, 0, 0, &data, 0.0f);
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
    effect->dispatcher (effect, effSetChunk, 0, static_cast<t_fstPtrInt> (chunk.size()), const_cast<char*> (chunk.data()), 0.0f);
    // A load from the host's thread reaches the trees on the message thread: idling runs it,
    // so that an effect and its twin start from the same state.
    idle (effect);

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

    std::vector<char> chunk;
    {
        AEffect* probe = entry (hostCallback);
        probe->dispatcher (probe, effOpen, 0, 0, nullptr, 0.0f);
        chunk = getChunk (probe);
        probe->dispatcher (probe, effClose, 0, 0, nullptr, 0.0f);
    }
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

            {
               #if KW_COUNT_ALLOCATIONS
                // The first block included: that is when the channels for those outputs are needed.
                const AllocationCounter counter;
                effect->processReplacing (effect, in, out, blockLength);
                allocations += counter.count();
               #else
                effect->processReplacing (effect, in, out, blockLength);
               #endif
            }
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

    hostTimeInfo = timeInfoBeforeAGuardPage();
    check (hostTimeInfo != nullptr, "the host's time info stands before a guard page");

    auto entry = reinterpret_cast<MainEntry> (findEntry (argv[1]));
    check (entry != nullptr, "module exports VSTPluginMain");
    if (entry == nullptr)
        return 1;

    if (argc > 2 && std::string (argv[2]) == "long-blocks")
    {
        checkLongBlocksWithSharedOrMissingOutputs (entry);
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
        const auto size = effect->dispatcher (effect, effGetChunk, 0, 0, &data, 0.0f);
        check (size > 9 && data != nullptr, "state chunk");
        const std::vector<char> saved (static_cast<const char*> (data), static_cast<const char*> (data) + (size > 0 ? size : 0));

        std::vector<float> expected (static_cast<size_t> (effect->numParams));
        for (int i = 0; i < effect->numParams; ++i)
        {
            expected[(size_t) i] = effect->getParameter (effect, i);
            effect->setParameter (effect, i, std::fmod (0.37f * static_cast<float> (i + 1), 1.0f));
        }

        effect->dispatcher (effect, effSetChunk, 0, static_cast<t_fstPtrInt> (saved.size()),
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
            effect->dispatcher (effect, effSetChunk, 0, static_cast<t_fstPtrInt> (chunk.size()), const_cast<char*> (chunk.data()), 0.0f);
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
        auto chunk = getChunk (effect);
        const bool edited = statechunk::setAttribute (chunk, "modmain", "M_Z0_b0", "MOD:130")
                            && statechunk::setAttribute (chunk, "modmain", "M_C0_c0", "1")
                            && statechunk::setAttribute (chunk, "filtermain", "A1_a1", "13")
                            && statechunk::setAttribute (chunk, "filtermain", "A1_a2", "-0.8");
        check (edited, "a state with a side-chain envelope follower on the cutoff");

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
