/*
 * Times the dynamics effects, together with the bit crusher and the sample-hold rate reducer, as
 * engine units driven by their records and as bare processors driven by their setters. The
 * compressor, gate and limiter run beside the matching JUCE processor, wrapped so that timeAgainst
 * can treat it like any other; the rest run alone. Argument 0 is the default case and 1 the
 * heaviest. In the heaviest processor cases a callback changes the settings before each block,
 * alternating between two sets by the block's parity.
 */
#include "bench/EffectUnitBenchRig.h"
#include "dsp/effects/units/distortion/BitCrushUnit.h"
#include "dsp/effects/units/dynamics/CompressorUnit.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/units/dynamics/GateUnit.h"
#include "dsp/effects/units/dynamics/LookaheadLimiter.h"
#include "dsp/effects/units/distortion/SampleHoldUnit.h"
#include "dsp/effects/units/dynamics/TransientShaper.h"

#include <functional>

namespace
{
using namespace EffectUnitBench;

/** One of the framework's dynamics processors (Compressor, NoiseGate, Limiter) as a
    processor: the baseline of ours. Settings go to the wrapped processor through
    `processor` after construction. */
template <typename Framework>
struct FrameworkBaseline : juce::dsp::ProcessorBase
{
    void prepare (const juce::dsp::ProcessSpec& spec) override { processor.prepare (spec); }
    void reset() override { processor.reset(); }
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override { processor.process (context); }

    Framework processor;
};

// The Framework type has to be spelled out at the call, since it cannot be deduced from a plain
// function passed as a std::function.
template <typename Framework>
std::unique_ptr<juce::dsp::ProcessorBase> frameworkBaseline (const std::function<void (Framework&)>& settings)
{
    auto baseline = std::make_unique<FrameworkBaseline<Framework>>();
    settings (baseline->processor);
    // Prepared here because timeAgainst goes straight to process.
    baseline->prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    return baseline;
}

// The baselines work on the noise blocks (peaks at -6 dB) about as hard as our units do.
void compressorSettings (juce::dsp::Compressor<float>& compressor)
{
    // Noise peaks at -6 dB lie 14 dB above this threshold. At a ratio of 3 a steady level there
    // would keep 14 / 3, about 4.7 dB of that, a reduction of some 9.3 dB.
    compressor.setThreshold (-20.0f);
    compressor.setRatio (3.0f);
    compressor.setAttack (5.0f);
    compressor.setRelease (100.0f);
}

void noiseGateSettings (juce::dsp::NoiseGate<float>& gate)
{
    // Uniform noise between -0.5 and 0.5 has an RMS of about 0.29, or -10.8 dB. That is some 19 dB
    // above this threshold, so the gate stays mostly open in the default case.
    gate.setThreshold (-30.0f);
    gate.setRatio (10.0f);
    gate.setAttack (1.0f);
    gate.setRelease (100.0f);
}

void limiterSettings (juce::dsp::Limiter<float>& limiter)
{
    // A peak of 0.5 is -6.02 dB, so the noise only just reaches this threshold.
    limiter.setThreshold (-6.0f);
    limiter.setRelease (100.0f);
}

template <typename Framework>
Framework& wrapped (juce::dsp::ProcessorBase& baseline)
{
    // The cast is unchecked: Framework must be the type the baseline was made with in
    // frameworkBaseline, or the reference points at the wrong kind of object.
    return static_cast<FrameworkBaseline<Framework>&> (baseline).processor;
}

// Sets the label and returns the choice in one step, so the two cannot disagree. Any argument
// other than 1 counts as the default.
bool labelCase (benchmark::State& state)
{
    const bool heaviest = state.range (0) == 1;
    state.SetLabel (heaviest ? "heaviest" : "default");
    return heaviest;
}

// Two channels of benchBlockSize samples, the shape of the blocks that timeAgainst feeds in.
constexpr juce::dsp::ProcessSpec benchSpec { benchSampleRate, (juce::uint32) benchBlockSize, 2 };

/** The engine units on their records; heaviest: every modulated value moving, mixes below
    1 (dry/wet stage at work), make-up on, the gate closing fully, the limiter driven hard. */
void compressorUnit (benchmark::State& state)
{
    // The number selects both the unit to create and the record whose modulated values are
    // collected, so it must belong to the record the lambda edits.
    timeEngineUnit (state, 27, frameworkBaseline<juce::dsp::Compressor<float>> (compressorSettings), [] (FxDataHandler& fx)
    {
        fx.compressor.makeUp = true;
        // Only base is written. makeHeaviest has already set the source and amount of each
        // modulated value, and replacing the whole parameter would lose them.
        fx.compressor.threshold.base = 0.4f;
        fx.compressor.ratio.base = 0.8f;
        fx.compressor.mix.base = 0.5f;
        fx.compressor.attack = 0.0f;
        fx.compressor.release = 0.0f;
    });
}

void gateUnit (benchmark::State& state)
{
    timeEngineUnit (state, 28, frameworkBaseline<juce::dsp::NoiseGate<float>> (noiseGateSettings), [] (FxDataHandler& fx)
    {
        fx.gate.threshold.base = 0.9f;
        fx.gate.ratio.base = 1.0f;
        fx.gate.attack = 0.0f;
        fx.gate.release = 0.0f;
    });
}

void envelopeShaperUnit (benchmark::State& state)
{
    // With no baseline, the report holds only our own real-time factor.
    timeEngineUnit (state, 29, {}, [] (FxDataHandler& fx)
    {
        // Attack and sustain start from opposite ends, and the bus then moves both on every block.
        fx.envShaper.attack.base = 1.0f;
        fx.envShaper.sustain.base = 0.0f;
        fx.envShaper.mix.base = 0.5f;
    });
}

void limiterUnit (benchmark::State& state)
{
    timeEngineUnit (state, 30, frameworkBaseline<juce::dsp::Limiter<float>> (limiterSettings), [] (FxDataHandler& fx)
    {
        fx.limiter.threshold.base = 0.0f;
        fx.limiter.release.base = 0.0f;
        fx.limiter.inputGain.base = 1.0f;
    });
}

void lofiUnit (benchmark::State& state)
{
    timeEngineUnit (state, 20, {}, [] (FxDataHandler& fx)
    {
        fx.lofi.sampleRate.base = 0.5f;
        fx.lofi.bitDepth.base = 0.3f;
        fx.lofi.quality.base = 0.5f;
        fx.lofi.mix.base = 0.5f;
    });
}

/** The processors alone beside the framework's; heaviest: settings moved every block, in
    ours and in the baseline alike, so both recompute their coefficients. */
void compressorProcessor (benchmark::State& state)
{
    const bool heaviest = labelCase (state);
    CompressorUnit unit;
    // The unit takes a linear threshold where JUCE takes decibels: 0.1 is -20 dB, as in
    // compressorSettings. Ratio, attack and release use other scales too, so numbers cannot be
    // copied between the two.
    unit.setThreshold (0.1f);
    unit.setRatio (0.552f);
    unit.setAttack (0.15f);
    unit.setRelease (0.43f);
    unit.prepare (benchSpec);

    auto baseline = frameworkBaseline<juce::dsp::Compressor<float>> (compressorSettings);
    // Taken before the baseline is moved away below. Moving the pointer leaves the object where it
    // is, so the reference holds until timeAgainst returns, and the callback runs only within that
    // call.
    auto& framework = wrapped<juce::dsp::Compressor<float>> (*baseline);
    timeAgainst (state, unit, std::move (baseline), [&] (int block)
    {
        if (heaviest)
        {
            // Thresholds move in step on both sides: 0.1 beside -20 dB on odd blocks, 0.2 beside
            // -14 dB on even ones.
            const bool odd = (block & 1) != 0;
            unit.setThreshold (odd ? 0.1f : 0.2f);
            unit.setRatio (odd ? 0.4f : 0.7f);
            unit.setAttack (odd ? 0.1f : 0.2f);
            unit.setRelease (odd ? 0.3f : 0.5f);
            framework.setThreshold (odd ? -20.0f : -14.0f);
            framework.setRatio (odd ? 2.0f : 4.0f);
        }
    });
}

void gateProcessor (benchmark::State& state)
{
    const bool heaviest = labelCase (state);
    GateUnit unit;
    // 0.0316 is -30 dB, the threshold in noiseGateSettings.
    unit.setThreshold (0.0316f);
    unit.setRange (-40.0f);
    unit.setAttack (1.0f);
    unit.setRelease (100.0f);
    unit.prepare (benchSpec);

    auto baseline = frameworkBaseline<juce::dsp::NoiseGate<float>> (noiseGateSettings);
    auto& framework = wrapped<juce::dsp::NoiseGate<float>> (*baseline);
    timeAgainst (state, unit, std::move (baseline), [&] (int block)
    {
        if (heaviest)
        {
            const bool odd = (block & 1) != 0;
            // 0.3 and 0.5 are about -10 and -6 dB, matching the baseline's values below. No noise
            // sample is louder than 0.5, so on even blocks the signal never rises above the
            // threshold.
            unit.setThreshold (odd ? 0.3f : 0.5f);
            unit.setRange (odd ? -100.0f : -60.0f);
            unit.setAttack (odd ? 1.0f : 2.0f);
            unit.setRelease (odd ? 10.0f : 20.0f);
            framework.setThreshold (odd ? -10.0f : -6.0f);
            framework.setAttack (odd ? 1.0f : 2.0f);
            framework.setRelease (odd ? 10.0f : 20.0f);
        }
    });
}

void limiterProcessor (benchmark::State& state)
{
    const bool heaviest = labelCase (state);
    LookaheadLimiter unit;
    // 0.5 is -6 dB, the same as limiterSettings, and equals the noise peak, so the default case
    // has little to limit.
    unit.setThreshold (0.5f);
    unit.setRelease (100.0f);
    unit.prepare (benchSpec);

    auto baseline = frameworkBaseline<juce::dsp::Limiter<float>> (limiterSettings);
    auto& framework = wrapped<juce::dsp::Limiter<float>> (*baseline);
    timeAgainst (state, unit, std::move (baseline), [&] (int block)
    {
        if (heaviest)
        {
            const bool odd = (block & 1) != 0;
            // Now peaks of 0.5 stand 14 dB above 0.1 and 8 dB above 0.2, so both limiters have
            // real work on every block.
            unit.setThreshold (odd ? 0.1f : 0.2f);
            unit.setRelease (odd ? 1.0f : 5.0f);
            framework.setThreshold (odd ? -20.0f : -14.0f);
            framework.setRelease (odd ? 1.0f : 5.0f);
        }
    });
}

void transientShaper (benchmark::State& state)
{
    const bool heaviest = labelCase (state);
    TransientShaper unit;
    unit.prepare (benchSpec);
    timeAgainst (state, unit, {}, [&] (int block)
    {
        if (heaviest)
        {
            // Attack and sustain swap between opposite extremes, so each jumps by 2 from one block
            // to the next.
            unit.setAttackEmphasis ((block & 1) != 0 ? 1.0f : -1.0f);
            unit.setSustain ((block & 1) != 0 ? -1.0f : 1.0f);
        }
    });
}

/** The crusher's heaviest mode is the dithered first-order one with its quality gliding. */
void bitCrushProcessor (benchmark::State& state)
{
    const bool heaviest = labelCase (state);
    BitCrushUnit unit;
    unit.prepare (benchSpec);
    timeAgainst (state, unit, {}, [&] (int block)
    {
        if (heaviest)
        {
            unit.setQuality ((block & 1) != 0 ? 0.2f : 0.4f);
            // The two gains cancel, -12 with +12 and -6 with +6, so both change on every block
            // while their sum stays at 0 dB.
            unit.setInputGainDecibels ((block & 1) != 0 ? -12.0f : -6.0f);
            unit.setOutputGainDecibels ((block & 1) != 0 ? 12.0f : 6.0f);
        }
    });
}

/** At its full rate the reducer passes the block untouched; heaviest holds with its rate
    ramping all the time. */
void sampleHoldProcessor (benchmark::State& state)
{
    const bool heaviest = labelCase (state);
    SampleHoldUnit unit;
    unit.prepare (benchSpec);
    timeAgainst (state, unit, {}, [&] (int block)
    {
        if (heaviest)
            unit.setRate ((block & 1) != 0 ? 3000 : 11025);
    });
}
} // namespace

// Manual time counts only our unit's process calls, leaving out the baseline and the callbacks.
BENCHMARK (compressorUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (gateUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (envelopeShaperUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (limiterUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (lofiUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (compressorProcessor)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (gateProcessor)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (limiterProcessor)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (transientShaper)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (bitCrushProcessor)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (sampleHoldProcessor)->Arg (0)->Arg (1)->UseManualTime();
