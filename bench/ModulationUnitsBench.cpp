/*
 * Times modulation effects beside framework processors of similar structure, and separately works
 * out how much memory their delay lines take. An effect's benchmark gives engineUnit a type
 * number, a baseline kind and a callback that edits the effect's record; engineUnit builds the
 * baseline and hands everything to timeEngineUnit. The dual-tap chorus bypasses that path and is
 * built here, then timed through timeAgainst. The timed benchmarks use manual time, so their
 * results are the durations reported to the library, not the length of the whole loop.
 */
#include "bench/EffectUnitBenchRig.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/CircularMemory.h"
#include "dsp/effects/units/modulation/DualTapChorus.h"
#include "dsp/effects/units/modulation/FeedbackModDelay.h"
#include "dsp/effects/units/modulation/FilteredModDelay.h"
#include "dsp/effects/units/modulation/LeftCenterRightChorus.h"
#include "dsp/effects/units/modulation/TriPhaseDelay.h"
#include "dsp/effects/units/modulation/VibratoUnit.h"
#include "dsp/effects/units/createEffectUnit.h"

#include <array>
#include <chrono>
#include <functional>
#include <cstdio>
#include <type_traits>

namespace
{
using namespace EffectUnitBench;

/** The framework's delay line with feedback through two one-pole filters: the baseline of
    the vibrato, a single modulated tap. */
struct DelayLineBaseline : juce::dsp::ProcessorBase
{
    void prepare (const juce::dsp::ProcessSpec& spec) override
    {
        delay.prepare (spec);
        // Room for a tenth of a second, 4800 samples at 48 kHz, far above the 248 samples that
        // process can ask for.
        delay.setMaximumDelayInSamples (static_cast<int> (0.1 * spec.sampleRate));
        highPass.prepare (spec);
        lowPass.prepare (spec);
        highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
        highPass.setCutoffFrequency (20.0f);
        lowPass.setCutoffFrequency (15000.0f);
    }

    // Empty, so the delay line and both filters keep their contents across a call.
    void reset() override {}

    // Works in place on channels 0 and 1, so the block needs at least two channels. The output is
    // the delayed tap alone, with no dry signal mixed in.
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override
    {
        auto& block = context.getOutputBlock();
        for (int ch = 0; ch < 2; ++ch)
        {
            auto* x = block.getChannelPointer ((size_t) ch);
            for (size_t i = 0; i < block.getNumSamples(); ++i)
            {
                // The tap is read before the push because the feedback needs it. The delay stays
                // within 152 to 248 samples, and as i restarts with each block, so does the sweep:
                // 200 at sample 0, about 223 at sample 500.
                const float y = delay.popSample (ch, 200.0f + 48.0f * std::sin ((float) i * 0.001f));
                // Exactly one push for each pop: popSample advances the read position and
                // pushSample the write position, so an unpaired call would shift the delay. The
                // gain of 0.5 makes the feedback die away.
                delay.pushSample (ch, x[i] + 0.5f * lowPass.processSample (ch, highPass.processSample (ch, y)));
                x[i] = y;
            }
        }
    }

    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delay;
    juce::dsp::FirstOrderTPTFilter<float> highPass, lowPass;
};

/** The framework's chorus as a processor. */
struct ChorusBaseline : juce::dsp::ProcessorBase
{
    void prepare (const juce::dsp::ProcessSpec& spec) override { chorus.prepare (spec); }
    void reset() override { chorus.reset(); }
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override { chorus.process (context); }

    juce::dsp::Chorus<float> chorus;
};

enum class Baseline { chorus, flangerChorus, delayLine, none };

// Returns a processor already prepared for stereo at the bench's rate and block size, owned by the
// caller, or null for Baseline::none.
std::unique_ptr<juce::dsp::ProcessorBase> makeBaseline (Baseline kind)
{
    const juce::dsp::ProcessSpec spec { benchSampleRate, (juce::uint32) benchBlockSize, 2 };

    if (kind == Baseline::delayLine)
    {
        auto line = std::make_unique<DelayLineBaseline>();
        line->prepare (spec);
        return line;
    }

    if (kind == Baseline::none)
        return {};

    auto baseline = std::make_unique<ChorusBaseline>();
    baseline->prepare (spec);
    // The same chorus becomes a flanger through a short 2 ms centre delay and strong feedback; the
    // plain chorus kind keeps the framework's default settings.
    if (kind == Baseline::flangerChorus)
    {
        baseline->chorus.setRate (0.2f);
        baseline->chorus.setCentreDelay (2.0f);
        baseline->chorus.setDepth (0.5f);
        baseline->chorus.setFeedback (0.6f);
    }
    return baseline;
}

/** One effect type's engine unit against the framework baseline of its kind. */
template <typename HeavyRecord>
void engineUnit (benchmark::State& state, int type, Baseline kind, HeavyRecord&& heavyRecord)
{
    // The callback is passed on as an lvalue, so it stays alive here for the whole run.
    timeEngineUnit (state, type, makeBaseline (kind), heavyRecord);
}

void chorusUnit (benchmark::State& state)
{
    // The type number and the record edited must belong to the same effect, or the callback would
    // change settings that the timed unit may not read.
    engineUnit (state, 7, Baseline::chorus, [] (FxDataHandler& fx)
    {
        fx.chorus.feedback.base = 1.0f;
        fx.chorus.delay.base = 1.0f;
        fx.chorus.depth.base = 1.0f;
    });
}

void triChorusUnit (benchmark::State& state)
{
    engineUnit (state, 8, Baseline::chorus, [] (FxDataHandler& fx) { fx.triChorus.stereoWidth.base = 0.5f; });
}

void vibratoUnit (benchmark::State& state)
{
    engineUnit (state, 9, Baseline::delayLine, [] (FxDataHandler& fx)
    {
        fx.vibrato.depth.base = 1.0f;
        fx.vibrato.stereoWidth.base = 0.5f;
    });
}

void flangerUnit (benchmark::State& state)
{
    engineUnit (state, 10, Baseline::flangerChorus, [] (FxDataHandler& fx)
    {
        fx.flanger.feedback.base = 1.0f;
        fx.flanger.depth.base = 1.0f;
    });
}

void bbpFlangerUnit (benchmark::State& state)
{
    engineUnit (state, 11, Baseline::flangerChorus, [] (FxDataHandler& fx)
    {
        fx.bbpFlanger.feedback.base = 1.0f;
        fx.bbpFlanger.stereoWidth.base = 0.5f;
    });
}

void tremoloPanUnit (benchmark::State& state)
{
    // No framework processor is paired with this effect, so the baseline passed on is null.
    engineUnit (state, 14, Baseline::none, [] (FxDataHandler& fx)
    {
        fx.tremoloPan.shape.base = 0.8f;
        fx.tremoloPan.stereoOffset.base = 0.3f;
        fx.tremoloPan.sync = false;
    });
}

/** The dual-tap chorus serves no effect type: the processor alone against the framework's chorus. */
void dualTapChorus (benchmark::State& state)
{
    DualTapChorus unit;
    // Argument 0 selects the default settings and 1 the heaviest.
    const bool heaviest = state.range (0) == 1;
    state.SetLabel (heaviest ? "heaviest" : "default");
    unit.setDepth (heaviest ? 1.0f : 0.5f);
    unit.setMix (heaviest ? 0.5f : 1.0f);
    unit.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });

    timeAgainst (state, unit, makeBaseline (Baseline::chorus), [&] (int block)
    {
        // The base delay alternates between 6 on even blocks and 4 on odd ones, so each block of
        // the heaviest case brings a new value to update. The default case leaves the unit alone
        // between blocks.
        if (heaviest)
        {
            unit.setBaseDelay ((block & 1) != 0 ? 4.0f : 6.0f);
            unit.updateParameters();
        }
    });
}

/** Bytes the memories of each unit allocate at 192 kHz, printed once. */
void reportMemoryAt192k (benchmark::State& state)
{
    const juce::dsp::ProcessSpec spec { 192000.0, (juce::uint32) benchBlockSize, 2 };
    // Decimal megabytes: 250000 float samples of 4 bytes give 1.0.
    const auto megabytes = [] (double samples) { return samples * sizeof (float) / 1.0e6; };
    const double scratchPerChannel = benchBlockSize;

    // Each unit is prepared before its length is read below, since prepare is where it receives
    // the 192 kHz spec.
    VibratoUnit vibrato;
    vibrato.prepare (spec);
    TriPhaseDelay triPhase;
    triPhase.prepare (spec);
    LeftCenterRightChorus lcr;
    lcr.prepare (spec);
    DualTapChorus dualTap;
    dualTap.prepare (spec);
    FilteredModDelay flanger;
    flanger.prepare (spec);
    FeedbackModDelay bbp;
    bbp.prepare (spec);
    CircularMemory circular;
    circular.prepare (spec);

    // Memories (channels x (maximum delay + 2)), scratch rows and the mixers' two dry channels.
    const double mb[] {
        // The sizes are computed from counts written by hand, not measured, so a change to a
        // unit's buffers must be carried over here. The leading factor is the number of delay
        // channels: 2 for the vibrato, 6 for the tri-phase chorus. The tremolo entry has scratch
        // rows only.
        megabytes (2.0 * (vibrato.getMaximumDelayInSamples() + 2) + 3 * scratchPerChannel),
        megabytes (3 * 2.0 * (triPhase.getMaximumDelayInSamples() + 2) + 13 * scratchPerChannel),
        megabytes (3.0 * (lcr.getMaximumDelayInSamples() + 2) + 6 * scratchPerChannel),
        megabytes (2 * 2.0 * (dualTap.getMaximumDelayInSamples() + 2) + 6 * scratchPerChannel),
        megabytes (2.0 * (flanger.getMaximumDelayInSamples() + 2) + 6 * scratchPerChannel),
        megabytes (2.0 * (bbp.getMaximumDelayInSamples() + 2) + 5 * scratchPerChannel),
        megabytes (4 * scratchPerChannel),
        megabytes (2.0 * circular.getLength()),
    };

    // Nothing here is worth timing; the loop just runs the benchmark's single iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize (mb);

    const char* names[] { "vibrato", "tri-phase chorus", "left-centre-right chorus", "dual-tap chorus",
                          "filtered flanger", "feedback flanger", "shaped tremolo", "circular memory" };
    // Names and sizes are matched by position and the names set the count, so both arrays must
    // grow together and keep the same order.
    for (size_t i = 0; i < std::size (names); ++i)
        state.counters[names[i]] = mb[i];
    state.SetLabel ("MB at 192 kHz, stereo");
}
} // namespace

BENCHMARK (chorusUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (triChorusUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (vibratoUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (flangerUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (bbpFlangerUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (tremoloPanUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (dualTapChorus)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (reportMemoryAt192k)->Iterations (1);
