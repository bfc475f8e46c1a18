#include "bench/EffectUnitBenchRig.h"
#include "dsp/effects/units/filter/FormantBandUnit.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/SevenModeSvf.h"
#include "dsp/effects/units/reverb/TremoloUnit.h"
#include "dsp/effects/units/utility/WidthUnit.h"

#include <iterator>

namespace
{
using namespace EffectUnitBench;

/** The framework's state-variable filter as a processor: the baseline of the seven-mode filter. */
struct SvfBaseline : juce::dsp::ProcessorBase
{
    void prepare (const juce::dsp::ProcessSpec& spec) override
    {
        filter.prepare (spec);
        filter.setCutoffFrequency (1000.0f);
        filter.setResonance (0.7071f);
    }
    void reset() override { filter.reset(); }
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override { filter.process (context); }

    juce::dsp::StateVariableTPTFilter<float> filter;
};

std::unique_ptr<juce::dsp::ProcessorBase> svfBaseline()
{
    auto baseline = std::make_unique<SvfBaseline>();
    baseline->prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    return baseline;
}

/** The filter alone; the heaviest case is the bell with its cutoff moved every block, so
    the coefficients are recomputed each time (the baseline's cutoff moves with it). */
void sevenModeSvf (benchmark::State& state)
{
    const bool heaviest = state.range (0) == 1;
    state.SetLabel (heaviest ? "heaviest" : "default");
    SevenModeSvf filter;
    filter.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    filter.setParameters (1000.0f, 0.7071f, 1.0f, heaviest ? SevenModeSvf::bell : SevenModeSvf::lowPass);

    auto baseline = svfBaseline();
    auto* tpt = static_cast<SvfBaseline*> (baseline.get());
    timeAgainst (state, filter, std::move (baseline), [&] (int block)
    {
        if (heaviest)
        {
            const float hz = (block & 1) != 0 ? 900.0f : 1100.0f;
            filter.setParameters (hz, 2.0f, 1.9f, SevenModeSvf::bell);
            tpt->filter.setCutoffFrequency (hz);
        }
    });
}

void biquadUnit (benchmark::State& state)
{
    timeEngineUnit (state, 15, svfBaseline(), [] (FxDataHandler& fx) { fx.biquad.mode = 5; });
}

void formantUnit (benchmark::State& state)
{
    timeEngineUnit (state, 18, {}, [] (FxDataHandler& fx)
    {
        fx.formant.morph = true;
        fx.formant.mix.base = 0.5f;
        fx.formant.smooth.base = 0.2f;
    });
}

void utilityUnit (benchmark::State& state)
{
    timeEngineUnit (state, 34, {}, [] (FxDataHandler& fx) { fx.utility.width.base = 0.9f; });
}

void tremoloReverbUnit (benchmark::State& state)
{
    timeEngineUnit (state, 33, {}, [] (FxDataHandler& fx)
    {
        fx.tremVerb.tremoloPosition = 1;
        fx.tremVerb.tremoloDepth.base = 1.0f;
        fx.tremVerb.duckSensitivity = 0.5f;
    });
}

/** The width and tremolo processors alone (the tremolo reverb's stage is the tremolo). */
void widthUnit (benchmark::State& state)
{
    WidthUnit unit;
    unit.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    const bool heaviest = state.range (0) == 1;
    state.SetLabel (heaviest ? "heaviest" : "default");
    timeAgainst (state, unit, {}, [&] (int block) { unit.setWidth (heaviest ? ((block & 1) != 0 ? 0.3f : 1.8f) : 1.0f); });
}

void tremoloUnit (benchmark::State& state)
{
    TremoloUnit unit;
    unit.setRate (5.0f);
    unit.setDepth (0.7f);
    unit.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    const bool heaviest = state.range (0) == 1;
    state.SetLabel (heaviest ? "heaviest" : "default");
    timeAgainst (state, unit, {}, [&] (int block)
    {
        if (heaviest)
        {
            unit.setRate ((block & 1) != 0 ? 3.0f : 12.0f);
            unit.setDepth ((block & 1) != 0 ? 0.2f : 1.0f);
        }
    });
}

/** Bytes each unit allocates when prepared at 192 kHz for 512-sample blocks, printed once.
    None of them sizes anything by the rate: the seven-mode filter and the width unit hold
    their states inline, the formant unit a six-channel scratch and a two-channel input copy,
    the tremolo a one-channel scratch and its mixer's two-channel dry store. */
void reportMemoryAt192k (benchmark::State& state)
{
    const double block = benchBlockSize;
    const auto megabytes = [] (double samples) { return samples * sizeof (float) / 1.0e6; };
    const double mb[] { 0.0, megabytes ((6 + 2) * block), 0.0, megabytes ((1 + 2) * block) };

    for (auto _ : state)
        benchmark::DoNotOptimize (mb);

    const char* names[] { "seven-mode filter", "formant unit", "width unit", "tremolo" };
    for (size_t i = 0; i < std::size (names); ++i)
        state.counters[names[i]] = mb[i];
    state.SetLabel ("MB at 192 kHz, stereo");
}
} // namespace

BENCHMARK (sevenModeSvf)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (biquadUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (formantUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (utilityUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (tremoloReverbUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (widthUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (tremoloUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (reportMemoryAt192k)->Iterations (1);
