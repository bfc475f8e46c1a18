/*
 * Times the state-variable filter engine on the rig's 512-sample stereo noise block. One benchmark
 * moves a single setting to an extreme per run and reports the real-time factor. The other
 * alternates the engine with an oversampled filter built from JUCE parts, and reports both mean
 * times and their ratio.
 */
#include "bench/FilterEngineBenchRig.h"
#include "dsp/filter/Filter_SvfEngine.h"

#include <chrono>

namespace
{
using SvfEngineRig = FilterEngineBenchRig<Filter_SvfEngine>;

/** The same job built from the framework's parts: a 2x polyphase-IIR oversampler around
    its topology-preserving state-variable filter. */
struct JuceBaseline
{
    JuceBaseline()
    {
        oversampler.initProcessing (benchBlockSize);
        // The filter runs between the up and down steps, so it sees 1024 samples at 96 kHz.
        // Preparing it at the base rate would mistune the cutoff.
        filter.prepare ({ 2.0 * benchSampleRate, (juce::uint32) (2 * benchBlockSize), 2 });
        filter.setCutoffFrequency (1000.0f);
        filter.setResonance (0.70710677f);
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        auto oversampled = oversampler.processSamplesUp (block);
        // The upsampled block is a view of the oversampler's own memory, so filtering it in place
        // changes what the down step then reads.
        filter.process (juce::dsp::ProcessContextReplacing<float> (oversampled));
        oversampler.processSamplesDown (block);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    // Two channels and one halving stage: a factor of 1 means 2 to the power 1, or 2x.
    juce::dsp::Oversampling<float> oversampler { 2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false };
    juce::dsp::StateVariableTPTFilter<float> filter;
};

// Each setting of the engine at an extreme, one at a time (argument 0 the setting, 1 the value).
void svfEngineSetting (benchmark::State& state)
{
    SvfEngineRig rig;
    auto& svf = rig.filterData.svf;
    const int setting = static_cast<int> (state.range (0));
    const int value = static_cast<int> (state.range (1));
    const float extreme = static_cast<float> (value);
    const char* name = "default";

    switch (setting)
    {
        case 1: svf.cutoff.base = extreme; name = "cutoff"; break;
        case 2: svf.reso.base = extreme; name = "reso"; break;
        case 3: svf.morph.base = extreme; name = "morph"; break;
        case 4: svf.drive.base = extreme; name = "drive"; break;
        case 5: svf.offset.base = extreme; svf.offsetRange = 2; name = "offset (3Oct)"; break;
        case 6: svf.smooth.base = extreme; name = "smooth"; break;
        case 7: svf.drivePos = value; name = "drive pos"; break;
        default: break;
    }

    // Arguments 5 and 1 give "offset (3Oct) = 1"; setting 0 stays plain "default".
    state.SetLabel (juce::String (name).toStdString() + (setting == 0 ? "" : " = " + std::to_string (value)));

    for (auto _ : state)
        rig.processBlock();

    reportRealtime (state);
}

// The engine and the framework baseline on the same block, timed in turn.
void svfEngineAgainstJuceBaseline (benchmark::State& state)
{
    SvfEngineRig rig;
    JuceBaseline baseline;
    juce::AudioBuffer<float> baselineBlock (2, benchBlockSize);
    double engineSeconds = 0.0, baselineSeconds = 0.0;

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        rig.processBlock();
        const auto middle = std::chrono::steady_clock::now();
        // This copy is timed on purpose: processBlock also copies the input first, so each side
        // pays for one copy.
        baselineBlock.makeCopyOf (rig.input, true);
        baseline.process (baselineBlock);
        const auto end = std::chrono::steady_clock::now();

        engineSeconds += std::chrono::duration<double> (middle - start).count();
        baselineSeconds += std::chrono::duration<double> (end - middle).count();
    }

    const auto blocks = static_cast<double> (state.iterations());
    state.counters["engine_us"] = engineSeconds / blocks * 1.0e6;
    state.counters["juce_us"] = baselineSeconds / blocks * 1.0e6;
    // Below 1 the engine is the faster; 30 us against 40 us gives 0.75.
    state.counters["engine_over_juce"] = baselineSeconds > 0.0 ? engineSeconds / baselineSeconds : 0.0;
}
} // namespace

// The product makes 12 runs over the settings 1 to 6. Setting 7 is an integer position, so it is
// listed apart with its own values.
BENCHMARK (svfEngineSetting)
    ->Args ({ 0, 0 })
    ->ArgsProduct ({ { 1, 2, 3, 4, 5, 6 }, { 0, 1 } })
    ->Args ({ 7, 1 })
    ->Args ({ 7, 2 });
BENCHMARK (svfEngineAgainstJuceBaseline);
