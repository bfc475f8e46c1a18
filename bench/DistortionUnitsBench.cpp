/*
 * Times four distortion effects and measures the heap they hold. Each effect is benchmarked as a
 * bare processor with its setters called directly, and again as an engine unit created by type
 * number and configured through its data record. Both routes end in timeAgainst, which sends noise
 * blocks through the unit and, except for the pulse modulator, through an oversampled JUCE
 * waveshaper with a fixed curve. The benchmark argument picks a mode or the lighter or heavier
 * case. The memory benchmark instead reads the allocator before and after a unit is freed and
 * reports the difference as counters.
 */
#include "bench/EffectUnitBenchRig.h"
#include "dsp/effects/units/distortion/ClipperUnit.h"
#include "dsp/effects/units/distortion/DriveUnit.h"
#include "dsp/effects/units/distortion/FolderUnit.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/units/distortion/PulseModUnit.h"

#include <iterator>
#if defined(__GLIBC__)
 #include <malloc.h>
#endif
#include <string>

namespace
{
using namespace EffectUnitBench;
using ShapeFunction = float (*) (float);

/** The framework's waveshaper inside the framework's 2x half-band IIR oversampler (the
    filters ours reproduces), both sized in prepare: the baseline of the oversampled shapers. */
struct OversampledWaveShaper : juce::dsp::ProcessorBase
{
    explicit OversampledWaveShaper (ShapeFunction function) { shaper.functionToUse = function; }

    void prepare (const juce::dsp::ProcessSpec& spec) override
    {
        oversampler.initProcessing (spec.maximumBlockSize);
        // The shaper works between the up and down steps, so it gets twice the rate and twice the
        // samples: a 512-sample block reaches it as 1024.
        shaper.prepare ({ spec.sampleRate * 2.0, spec.maximumBlockSize * 2, spec.numChannels });
    }
    // Only the oversampler's filters carry anything from block to block; the shaper maps each
    // sample on its own.
    void reset() override { oversampler.reset(); }
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override
    {
        // The upsampled block lives in the oversampler's own storage. The shaper must change it in
        // place, because processSamplesDown reads that same storage back when it fills the output.
        auto up = oversampler.processSamplesUp (context.getInputBlock());
        shaper.process (juce::dsp::ProcessContextReplacing<float> (up));
        oversampler.processSamplesDown (context.getOutputBlock());
    }

    // Two channels, matching the specs used here, and a factor exponent of 1, which gives 2^1 =
    // 2x. A 2 there would mean 4x and no longer fit the doubling in prepare.
    juce::dsp::Oversampling<float> oversampler { 2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false };
    juce::dsp::WaveShaper<float, ShapeFunction> shaper;
};

// Hands the baseline over already prepared, since timeAgainst only calls process on it. The curve
// has to be a free function or a captureless lambda, because ShapeFunction is a bare pointer.
std::unique_ptr<juce::dsp::ProcessorBase> waveShaperBaseline (ShapeFunction function)
{
    auto baseline = std::make_unique<OversampledWaveShaper> (function);
    baseline->prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    return baseline;
}

// Each baseline shapes with the static curve of the unit it stands beside.
float clampCurve (float x) { return juce::jlimit (-1.0f, 1.0f, x); }
// Fixed at 0.5, the midpoint of the 0.3 and 0.7 that driveProcessor alternates between. The same
// curve serves every drive mode, so the cost ratios of all modes share one yardstick.
float driveCurve (float x) { return DriveUnit::overDriveCurve (x, 0.5f); }
float foldCurve (float x) { return FolderUnit::fold (x, 0.5f); }

std::unique_ptr<juce::dsp::ProcessorBase> clipperBaseline() { return waveShaperBaseline (clampCurve); }
std::unique_ptr<juce::dsp::ProcessorBase> driveBaseline() { return waveShaperBaseline (driveCurve); }
std::unique_ptr<juce::dsp::ProcessorBase> folderBaseline() { return waveShaperBaseline (foldCurve); }

// Indexed by the benchmark argument, so the order must follow the unit's mode numbers and the
// length must cover the DenseRange at the registration.
const char* const clipperModes[] { "Hard", "Soft", "Cubic", "Sine" };
const char* const driveModes[] { "OverDrive", "Distortion", "Saturation" };

/** The processors alone, one argument per mode (the drive's ramp jumps every block). */
void clipperProcessor (benchmark::State& state)
{
    ClipperUnit unit;
    unit.setMode (static_cast<int> (state.range (0)));
    unit.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    state.SetLabel (clipperModes[state.range (0)]);
    // The empty callback leaves the settings still, so this times the steady state of each mode.
    timeAgainst (state, unit, clipperBaseline(), [] (int) {});
}

void driveProcessor (benchmark::State& state)
{
    DriveUnit unit;
    unit.setMode (static_cast<int> (state.range (0)));
    unit.setDrive (0.5f);
    unit.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    state.SetLabel (std::string (driveModes[state.range (0)]) + ", drive moving");
    // Block 0 is even and gets 0.7, block 1 gets 0.3, and so on. timeAgainst calls this before it
    // starts the clock, so the setter itself is not timed, only what process does with the new
    // value.
    timeAgainst (state, unit, driveBaseline(), [&] (int block) { unit.setDrive ((block & 1) != 0 ? 0.3f : 0.7f); });
}

void folderProcessor (benchmark::State& state)
{
    FolderUnit unit;
    unit.setFoldGain (0.5f);
    unit.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    const bool heaviest = state.range (0) == 1;
    state.SetLabel (heaviest ? "fold gain moving" : "fold gain still");
    // The baseline keeps its fold at 0.5 in both cases; only our unit's gain moves.
    timeAgainst (state, unit, folderBaseline(), [&] (int block)
    {
        if (heaviest)
            unit.setFoldGain ((block & 1) != 0 ? 0.3f : 0.7f);
    });
}

void pulseModProcessor (benchmark::State& state)
{
    PulseModUnit unit;
    const bool heaviest = state.range (0) == 1;
    unit.setRectifierMode (heaviest ? PulseModUnit::fullWave : PulseModUnit::none);
    unit.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    state.SetLabel (heaviest ? "full-wave, pulse moving" : "default");
    // The empty baseline is a null pointer: only our own time is reported, without the juce
    // counters.
    timeAgainst (state, unit, {}, [&] (int block)
    {
        if (heaviest)
            unit.setPulse ((block & 1) != 0 ? 0.2f : 0.6f, (block & 1) != 0 ? 0.7f : 0.3f, 0.9f);
    });
}

/** The engine units on their records; the heaviest case also turns on their tone filters. */
void clipperUnit (benchmark::State& state)
{
    // The lambda runs only for argument 1, and before the rig prepares the unit, so prepare
    // already sees these record values.
    timeEngineUnit (state, 21, clipperBaseline(), [] (FxDataHandler& fx)
    {
        fx.clipper.mode = ClipperUnit::sine;
        fx.clipper.highPass = 0.3f;
        fx.clipper.lowPass = 0.7f;
    });
}

void driveUnit (benchmark::State& state)
{
    timeEngineUnit (state, 22, driveBaseline(), [] (FxDataHandler& fx)
    {
        fx.drive.mode = DriveUnit::distortion;
        fx.drive.lowGain = 0.8f;
        fx.drive.midGain = 0.2f;
        fx.drive.highGain = 0.8f;
    });
}

void wavefolderUnit (benchmark::State& state)
{
    timeEngineUnit (state, 23, folderBaseline(), [] (FxDataHandler& fx)
    {
        fx.wavefolder.highPass = 0.3f;
        fx.wavefolder.lowPass = 0.7f;
    });
}

void pulseModUnit (benchmark::State& state)
{
    timeEngineUnit (state, 24, {}, [] (FxDataHandler& fx)
    {
        fx.pulseMod.rectifierMode = PulseModUnit::fullWave;
        fx.pulseMod.highPass = 0.3f;
        fx.pulseMod.lowPass = 0.7f;
    });
}

/** Heap bytes in use now, as the allocator counts them (0 where it cannot tell). */
double heapBytes()
{
   #if defined(__GLIBC__)
    // A figure for the process as a whole, so it means something only as the difference of two
    // readings.
    return static_cast<double> (mallinfo2().uordblks);
   #else
    return 0.0;
   #endif
}

/** Heap bytes one engine unit holds, built and prepared for 512-sample stereo blocks at
    the rate: what freeing it gives back. */
double engineUnitBytes (int type, double rate)
{
    UnitRig rig (type, rate);
    rig.connect();
    // Read after connect, so that whatever prepare allocated is included. The rig's bus and
    // scratch buffers live through both readings and cancel out.
    const double held = heapBytes();
    // This resets the owning pointer and so destroys the unit; it is not the processor's own
    // reset. The rig must not be used for processing afterwards.
    rig.unit.reset();
    return held - heapBytes();
}

/** Measured, not summed from sizes: each unit's heap share at 192 kHz (no oversampler) and,
    beside it, at 48 kHz (with one). */
void distortionMemoryAt192k (benchmark::State& state)
{
    // Parallel to names below: entry i of both describes the same effect.
    const int types[] { 21, 22, 23, 24 };
    const char* names[] { "clipper", "drive", "wavefolder", "pulse mod" };
    double kilobytes192[std::size (types)] {}, kilobytes48[std::size (types)] {};

    for (auto _ : state)
        for (size_t i = 0; i < std::size (types); ++i)
        {
            // Decimal kilobytes: 50,000 bytes held are reported as 50.
            kilobytes192[i] = engineUnitBytes (types[i], 192000.0) / 1.0e3;
            kilobytes48[i] = engineUnitBytes (types[i], 48000.0) / 1.0e3;
        }

    for (size_t i = 0; i < std::size (types); ++i)
    {
        state.counters[std::string (names[i]) + " kB"] = kilobytes192[i];
        state.counters[std::string (names[i]) + " kB@48k"] = kilobytes48[i];
    }
    state.SetLabel ("heap per engine unit at 192 kHz, stereo, 512-sample blocks");
}
} // namespace

// Manual time is needed because each iteration also runs the baseline, which wall time would add
// to ours. DenseRange includes both ends, giving one run per mode.
BENCHMARK (clipperProcessor)->DenseRange (0, 3)->UseManualTime();
BENCHMARK (driveProcessor)->DenseRange (0, 2)->UseManualTime();
BENCHMARK (folderProcessor)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (pulseModProcessor)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (clipperUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (driveUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (wavefolderUnit)->Arg (0)->Arg (1)->UseManualTime();
BENCHMARK (pulseModUnit)->Arg (0)->Arg (1)->UseManualTime();
// One iteration is enough, as the result is in the counters and not in the time.
BENCHMARK (distortionMemoryAt192k)->Iterations (1);
