/*
 * Times delay and comb effects against a plain delay line built from framework parts, and reports
 * how much memory several units take. Most benchmarks hand the shared rig a number for the unit, a
 * prepared baseline and a function that sets the effect's record; the comb resonator is built here
 * and passed to the rig directly. The memory benchmark needs no baseline, as its results are
 * counters rather than times.
 */
#include "bench/EffectUnitBenchRig.h"
#include "dsp/effects/units/delay/CombResonatorUnit.h"
#include "dsp/effects/units/modulation/DualCombUnit.h"
#include "dsp/effects/units/pitch/KwGrainShifter2.h"
#include "dsp/effects/units/delay/MultiTapDelayUnit.h"
#include "dsp/effects/units/delay/StereoDelayUnit.h"

#include <cmath>

namespace
{
using namespace EffectUnitBench;

/** The framework's delay line, 500 ms, with feedback through two one-pole filters: what the
    delays and combs are weighed against. */
struct FrameworkDelay : juce::dsp::ProcessorBase
{
    void prepare (const juce::dsp::ProcessSpec& spec) override
    {
        line.prepare (spec);
        // At 48 kHz this makes room for about 268800 samples, far more than the 24000 that
        // process() reads back.
        line.setMaximumDelayInSamples (static_cast<int> (5.6 * spec.sampleRate));
        highPass.prepare (spec);
        lowPass.prepare (spec);
        highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
        highPass.setCutoffFrequency (20.0f);
        // Only the high-pass needs its type set, since a FirstOrderTPTFilter starts as a low-pass.
        lowPass.setCutoffFrequency (12000.0f);
    }

    void reset() override {}

    void process (const juce::dsp::ProcessContextReplacing<float>& context) override
    {
        auto& block = context.getOutputBlock();
        // The channel count is fixed, so the block and the spec given to prepare() must have at
        // least two channels.
        for (size_t ch = 0; ch < 2; ++ch)
        {
            auto* x = block.getChannelPointer (ch);
            const int c = static_cast<int> (ch);
            for (size_t i = 0; i < block.getNumSamples(); ++i)
            {
                // Each channel pops once and pushes once per sample, which keeps the line's read
                // and write positions in step. The delay is a count of samples, so it lasts 500 ms
                // only at 48 kHz.
                const float y = lowPass.processSample (c, highPass.processSample (c, line.popSample (c, 24000.0f)));
                // Half of the filtered echo goes back in, so repeats fade as 1, 0.5, 0.25 before
                // the filters' own loss. The output is the echo alone, without the dry input.
                line.pushSample (c, x[i] + 0.5f * y);
                x[i] = y;
            }
        }
    }

    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> line;
    juce::dsp::FirstOrderTPTFilter<float> highPass, lowPass;
};

std::unique_ptr<juce::dsp::ProcessorBase> frameworkDelay()
{
    // The caller owns a new, already prepared delay, so no echoes carry over from one benchmark to
    // the next.
    auto baseline = std::make_unique<FrameworkDelay>();
    baseline->prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    return baseline;
}

/** The costliest switches of the delay records: ping-pong, reverse, ducking, full feedback. */
void heaviestDelay (DelayFxRecord& record)
{
    record.pingPong = true;
    record.reverse = true;
    record.duckSensitivity = 0.5f;
    record.feedback.base = 1.0f;
}

void simpleDelay (benchmark::State& state)
{
    timeEngineUnit (state, 1, frameworkDelay(), [] (FxDataHandler& fx) { heaviestDelay (fx.simpleDelay); });
}

void grainDelay (benchmark::State& state)
{
    timeEngineUnit (state, 2, frameworkDelay(), [] (FxDataHandler& fx)
    {
        // The shared switches come first; the lines after them set fields that heaviestDelay()
        // leaves alone.
        heaviestDelay (fx.grainDelay);
        fx.grainDelay.shiftPosition = 1;
        fx.grainDelay.pitchRandom.base = 1.0f;
    });
}

void resoDelay (benchmark::State& state)
{
    timeEngineUnit (state, 3, frameworkDelay(), [] (FxDataHandler& fx) { heaviestDelay (fx.resoDelay); });
}

void modDelay (benchmark::State& state)
{
    timeEngineUnit (state, 4, frameworkDelay(), [] (FxDataHandler& fx)
    {
        heaviestDelay (fx.modDelay);
        fx.modDelay.modDepth.base = 1.0f;
    });
}

void multiTapDelay (benchmark::State& state)
{
    timeEngineUnit (state, 5, frameworkDelay(), [] (FxDataHandler& fx)
    {
        heaviestDelay (fx.multiTapDelay);
        fx.multiTapDelay.spread.base = 1.0f;
    });
}

void filterDelay (benchmark::State& state)
{
    timeEngineUnit (state, 6, frameworkDelay(), [] (FxDataHandler& fx) { heaviestDelay (fx.filterDelay); });
}

void dualComb (benchmark::State& state)
{
    timeEngineUnit (state, 13, frameworkDelay(), [] (FxDataHandler& fx)
    {
        // This record has its own switches, so heaviestDelay() is not used here.
        fx.dualComb.crossFeedback = true;
        fx.dualComb.longRange1 = true;
        fx.dualComb.longRange2 = true;
        fx.dualComb.feedback.base = 1.0f;
    });
}

/** The comb resonator alone (it serves the reso delay's wet path): a middle note, or a
    note that moves every block. */
void combResonator (benchmark::State& state)
{
    CombResonatorUnit comb;
    comb.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    const bool heaviest = state.range (0) == 1;
    state.SetLabel (heaviest ? "heaviest" : "default");
    comb.setDecay (heaviest ? 1.0f : 0.5f);
    comb.setColour (0.8f);
    comb.setNote (36.0f);

    // In the heaviest case the note runs from 30 to 41 and starts again every twelve blocks: block
    // 14 gives 32. In the default case the function does nothing and the note stays at 36.
    timeAgainst (state, comb, frameworkDelay(),
                 [&] (int block) { if (heaviest) comb.setNote (30.0f + static_cast<float> (block % 12)); });
}

/** Bytes each unit allocates for its memories and buffers at 192 kHz, stereo. */
void memoryAt192k (benchmark::State& state)
{
    const juce::dsp::ProcessSpec spec { 192000.0, (juce::uint32) benchBlockSize, 2 };
    StereoDelayUnit stereo;
    stereo.prepare (spec);
    MultiTapDelayUnit multiTap;
    multiTap.prepare (spec);
    CombResonatorUnit comb;
    comb.prepare (spec);
    DualCombUnit dual;
    dual.prepare (spec);
    KwGrainShifter2 grains;
    grains.prepare (spec);
    // Worked out here from the memory's length: two channels of floats, each with one sample more
    // than the whole samples in memorySeconds. The rate repeats the one in spec, so the two must
    // change together.
    const double grainBytes = 2.0 * (std::floor (KwGrainShifter2::memorySeconds * 192000.0) + 1) * sizeof (float);

    // The library needs its loop to run, but the time of this call means nothing; the counters
    // below carry the result.
    for (auto _ : state)
        benchmark::DoNotOptimize (stereo.getMemoryBytes());

    // Megabytes here are millions of bytes, so 1048576 bytes show as about 1.05.
    state.counters["stereo delay (with reverse) MB"] = stereo.getMemoryBytes() / 1.0e6;
    state.counters["multi-tap delay (with reverse) MB"] = multiTap.getMemoryBytes() / 1.0e6;
    state.counters["comb resonator MB"] = comb.getMemoryBytes() / 1.0e6;
    state.counters["dual comb MB"] = dual.getMemoryBytes() / 1.0e6;
    state.counters["grain shifter 2 MB"] = grainBytes / 1.0e6;
    state.SetLabel ("at 192 kHz, stereo");
}
} // namespace

// With manual time the library uses the durations reported to it for each iteration instead of its
// own clock.
BENCHMARK (simpleDelay)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (grainDelay)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (resoDelay)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (modDelay)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (multiTapDelay)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (filterDelay)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (dualComb)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (combResonator)->Arg (0)->Arg (1)->UseManualTime();
// One iteration is enough, because the sizes are read once after the loop.
BENCHMARK (memoryAt192k)->Iterations (1);
