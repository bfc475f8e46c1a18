// Loads a VST2 module through its main entry, the way a host does, and checks what the
// host sees: identity, channel and parameter counts, and one processed block.
// Usage: vst2_smoke <module file>

#include <pluginterfaces/fst/aeffectx.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(_WIN32)
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace
{
using MainEntry = AEffect* (*) (audioMasterCallback);

t_fstPtrInt hostCallback (AEffect*, int opcode, int, t_fstPtrInt, void* const, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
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
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <module>\n", argv[0]);
        return 2;
    }

    auto entry = reinterpret_cast<MainEntry> (findEntry (argv[1]));
    check (entry != nullptr, "module exports VSTPluginMain");
    if (entry == nullptr)
        return 1;

    AEffect* effect = entry (hostCallback);
    check (effect != nullptr && effect->magic == kEffectMagic, "entry returns an effect with the VST magic");
    if (effect == nullptr)
        return 1;

    check (effect->numParams == 25, "25 parameters (got " + std::to_string (effect->numParams) + ")");
    check (effect->numPrograms == 1, "one program");
    check (effect->numInputs == 3, "stereo input plus mono side chain (got " + std::to_string (effect->numInputs) + ")");
    check (effect->numOutputs == 2, "stereo output");

    // Hosts read the latency once the effect is open, before they resume it.
    constexpr int latency = 3;
    effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
    check (effect->initialDelay == latency, "latency once open: " + std::to_string (effect->initialDelay));
    check (dispatchString (effect, effGetEffectName) == "KW-Corvel free", "effect name");
    check (dispatchString (effect, effGetVendorString) == "KW-Plugins", "vendor");
    check (effect->dispatcher (effect, effGetPlugCategory, 0, 0, nullptr, 0.0f) == kPlugCategEffect, "effect category");
    check (dispatchString (effect, effGetProgramName) == "Default", "the one program is named");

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

    check (finite, "processed audio is finite");
    check (peak > 0.01f, "audio passes through");

    effect->dispatcher (effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);

    std::printf ("%d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
