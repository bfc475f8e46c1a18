// Loads a VST3 module binary through its own entry points, the way a host does, with nothing but
// the VST3 interface headers: module entry, factory and class info, the audio component, its
// buses, processing setup and one processed block.
// Usage: vst3_smoke <module binary> (inside the bundle: Contents/<arch>/<name>)

#define INIT_CLASS_IID // this file defines the interface IDs it uses
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#if KW_COUNT_ALLOCATIONS
 #include "tests/support/AllocationCounter.h"
#endif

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

using namespace Steinberg;

namespace
{
using FactoryEntry = IPluginFactory* (PLUGIN_API*) ();
using ModuleEntry = bool (*) (void*);
using ModuleExit = bool (*)();

int failures = 0;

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
    constexpr uint32 latency = 3;
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, 48000.0 };
    check (processor->setupProcessing (setup) == kResultOk, "setupProcessing");
    check (processor->getLatencySamples() == latency,
           "latency before activation: " + std::to_string (processor->getLatencySamples()));
    check (component.setActive (true) == kResultOk, "component activates");
    check (processor->getLatencySamples() == latency,
           "latency once active: " + std::to_string (processor->getLatencySamples()));
    processor->setProcessing (true);

    std::vector<std::vector<float>> channels (5, std::vector<float> (blockSize));
    for (int i = 0; i < blockSize; ++i)
        channels[0][i] = channels[1][i] = 0.5f * std::sin (0.05f * static_cast<float> (i));

    float* mainIn[] { channels[0].data(), channels[1].data() };
    float* sideIn[] { channels[2].data() };
    float* mainOut[] { channels[3].data(), channels[4].data() };

    Vst::AudioBusBuffers inputs[2] {};
    inputs[0].numChannels = 2;
    inputs[0].channelBuffers32 = mainIn;
    inputs[1].numChannels = 1;
    inputs[1].channelBuffers32 = sideIn;

    Vst::AudioBusBuffers output {};
    output.numChannels = 2;
    output.channelBuffers32 = mainOut;

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = blockSize;
    data.numInputs = 2;
    data.numOutputs = 1;
    data.inputs = inputs;
    data.outputs = &output;

    bool processed = true;
    bool finite = true;
    float peak = 0.0f;
    int allocatingBlocks = 0;
    for (int block = 0; block < 8; ++block)
    {
       #if KW_COUNT_ALLOCATIONS
        {
            // The first block may set things up; every later one runs as on a host's audio thread.
            const AllocationCounter allocations;
            processed = processor->process (data) == kResultOk && processed;
            allocatingBlocks += block > 0 && allocations.count() > 0 ? 1 : 0;
        }
       #else
        processed = processor->process (data) == kResultOk && processed;
       #endif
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

void checkFactory (IPluginFactory& factory)
{
    PFactoryInfo factoryInfo {};
    const auto infoResult = factory.getFactoryInfo (&factoryInfo);
    check (infoResult == kResultOk && std::strcmp (factoryInfo.vendor, "KW-Plugins") == 0,
           std::string ("factory vendor: ") + factoryInfo.vendor);

    const auto classCount = factory.countClasses();
    int audioClasses = 0;
    PClassInfo audioClass {};

    for (int32 index = 0; index < classCount; ++index)
    {
        PClassInfo info {};
        if (factory.getClassInfo (index, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
        {
            audioClass = info;
            ++audioClasses;
        }
    }

    check (audioClasses == 1, "one audio module class among " + std::to_string (classCount));
    if (audioClasses != 1)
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
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <module binary>\n", argv[0]);
        return 2;
    }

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
                checkFactory (*factory);
                factory->release();
            }
        }
    }

    std::printf ("%d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
