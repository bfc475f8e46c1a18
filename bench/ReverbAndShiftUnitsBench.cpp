/*
 * Times the reverb, pitch-shift and frequency-shift effect units and reports how much memory they
 * take. Four of the benchmarks go through one helper, which hands a unit type number and a
 * callback for the demanding settings to the shared bench rig; the two reverbs also pass the
 * framework's reverb as a yardstick. The random-length grain shifter is built and driven directly.
 * The last benchmark processes no audio: it prepares or works out the buffers at 192 kHz and
 * publishes their sizes as counters.
 */
#include "bench/EffectUnitBenchRig.h"
#include "dsp/effects/units/pitch/FreqShiftUnit.h"
#include "dsp/effects/units/pitch/KwGrainShifter.h"
#include "dsp/effects/units/pitch/KwGrainShifter2.h"
#include "dsp/effects/units/reverb/PlateReverbInput.h"
#include "dsp/effects/units/reverb/PlateReverbTank.h"

#include <cmath>

namespace
{
using namespace EffectUnitBench;

/** The framework's reverb as a processor, prepared for the bench's blocks. */
struct FrameworkReverb : juce::dsp::ProcessorBase
{
    // Preparing in the constructor means a freshly made instance can be handed straight to the
    // timing code.
    FrameworkReverb() { prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 }); }

    void prepare (const juce::dsp::ProcessSpec& spec) override { reverb.prepare (spec); }
    void reset() override { reverb.reset(); }
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override { reverb.process (context); }

    juce::dsp::Reverb reverb;
};

/** One type's engine unit, beside the framework's reverb or alone. */
template <typename HeavyRecord>
void engineUnit (benchmark::State& state, int type, bool againstReverb, HeavyRecord&& heavyRecord)
{
    // A null reference means the unit is timed alone. The type number and the record that
    // heavyRecord fills must belong to the same unit, or the settings would miss the one being
    // timed.
    timeEngineUnit (state, type, againstReverb ? std::make_unique<FrameworkReverb>() : nullptr, heavyRecord);
}

void plateReverb (benchmark::State& state)
{
    engineUnit (state, 31, true, [] (FxDataHandler& fx)
    {
        fx.reverb.decay.base = 1.0f;
        fx.reverb.duckSensitivity = 0.5f;
        fx.reverb.preDelay.base = 0.5f;
    });
}

void modulatedReverb (benchmark::State& state)
{
    engineUnit (state, 32, true, [] (FxDataHandler& fx)
    {
        fx.modVerb.decay.base = 1.0f;
        fx.modVerb.duckSensitivity = 0.5f;
        fx.modVerb.modPosition = 1;
        fx.modVerb.modRate.base = 1.0f;
    });
}

void pitchShifter (benchmark::State& state)
{
    engineUnit (state, 25, false, [] (FxDataHandler& fx)
    {
        fx.pitchShifter.tune.base = 12.0f;
        fx.pitchShifter.grainSize.base = 0.0f;
        fx.pitchShifter.mix.base = 0.5f;
    });
}

void frequencyShifter (benchmark::State& state)
{
    engineUnit (state, 26, false, [] (FxDataHandler& fx)
    {
        fx.freqShifter.frequency.base = 0.8f;
        fx.freqShifter.stereoOffset.base = 1.0f;
        fx.freqShifter.sideband.base = 0.5f;
        fx.freqShifter.mix.base = 0.5f;
    });
}

/** The random-length grain shifter serves the grain delay; alone here at +7 semitones with
    random lengths (argument 1) or fixed ones (0). */
void grainShifter2 (benchmark::State& state)
{
    KwGrainShifter2 shifter;
    const bool heaviest = state.range (0) == 1;
    state.SetLabel (heaviest ? "heaviest" : "default");
    // The value passed is the frequency ratio less one: 2^(7/12) is about 1.498, so +7 semitones
    // becomes about 0.498.
    shifter.setPitch (std::pow (2.0f, 7.0f / 12.0f) - 1.0f);
    shifter.setRandomAmount (heaviest ? 1.0f : 0.0f);
    shifter.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    timeAgainst (state, shifter, nullptr, [&] (int block)
    {
        // Alternating between two lengths gives the shifter a changed base length from one block
        // to the next; the default case leaves the length alone.
        if (heaviest)
            shifter.setBaseLength ((block & 1) != 0 ? 0.2f : 0.4f);
    });
}

/** Bytes the memories and scratch of each unit take at 192 kHz, stereo, printed once. */
void reverbAndShiftMemoryAt192k (benchmark::State& state)
{
    const juce::dsp::ProcessSpec spec { 192000.0, (juce::uint32) benchBlockSize, 2 };
    // Decimal megabytes: 96004 float samples of 4 bytes come to about 0.384.
    const auto megabytes = [] (double samples) { return samples * sizeof (float) / 1.0e6; };
    const double block = benchBlockSize;

    PlateReverbInput input;
    input.prepare (spec);
    PlateReverbTank tank;
    tank.prepare (spec);

    // The grain shifters' lines hold 0.25 s per channel; the frequency shifter holds only
    // scratch: four oscillator rows, I and Q, and its sideband mixer's dry channels.
    const double grainLine = std::floor (0.25 * spec.sampleRate) + 2.0;
    // At 192 kHz this is 48000 + 2 = 48002 samples for each channel.
    const double mb[] {
        megabytes ((double) input.getMemorySamples() + (double) tank.getMemorySamples() + 2.0 * block),
        megabytes (2.0 * grainLine + block),
        megabytes (2.0 * (std::floor (KwGrainShifter2::memorySeconds * spec.sampleRate) + 1.0) + block),
        megabytes ((4.0 + 2.0 + 2.0 + 2.0) * block),
    };

    // The loop has no work to time; the library needs it run, and the results are the counters set
    // below.
    for (auto _ : state)
        benchmark::DoNotOptimize (mb);

    // Names pair with the sizes in mb by position, so both lists must keep the same order and
    // length.
    const char* names[] { "plate reverb", "grain pitch shifter", "random grain shifter", "frequency shifter" };
    for (size_t i = 0; i < std::size (names); ++i)
        state.counters[names[i]] = mb[i];
    state.SetLabel ("MB at 192 kHz, stereo");
}
} // namespace

// Manual time makes the library report the durations handed to it for each iteration instead of
// its own clock.
BENCHMARK (plateReverb)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (modulatedReverb)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (pitchShifter)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (frequencyShifter)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (grainShifter2)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (reverbAndShiftMemoryAt192k)->Iterations (1);
