// The fused filter kernels against today's units (tests/dsp/filter/reference), each pair on
// the same input in one run, in the processor's 64-sample pieces at 48 kHz: the time of each
// per 512 stereo samples and the fast one's share of the reference's time. The stages one by
// one (oversampler, drive, filter), then the state-variable engine's whole chain, in each
// build of the kernels this CPU runs.

#include "bench/FilterEngineBenchRig.h"
#include "dsp/filter/kernels/FilterKernels.h"
#include "tests/dsp/filter/reference/FilterTestSignals.h"
#include "tests/dsp/filter/reference/DualChainRig.h"
#include "tests/dsp/filter/reference/FormantBankRig.h"
#include "tests/dsp/filter/reference/ResonatorRig.h"
#include "tests/dsp/filter/reference/XoverRig.h"
#include "tests/dsp/filter/reference/SvfChainRig.h"

#include <chrono>
#include <functional>

namespace
{
constexpr int pieceLength = 64;
constexpr int numPieces = 64;

using Piece = std::function<void (juce::dsp::AudioBlock<float>)>;

/** Times the fast and the reference form in turn over the same noise, piece by piece, and
    reports both per 512 samples and their ratio. */
void timeAgainstReference (benchmark::State& state, const Piece& fast, const Piece& reference)
{
    const auto input = FilterTestSignals::make (FilterTestSignals::Kind::noise, benchSampleRate, pieceLength * numPieces);
    juce::AudioBuffer<float> work (2, input.getNumSamples());
    double fastSeconds = 0.0, referenceSeconds = 0.0;

    const auto run = [&] (const Piece& piece)
    {
        work.makeCopyOf (input, true);
        juce::dsp::AudioBlock<float> block (work);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < numPieces; ++i)
            piece (block.getSubBlock ((size_t) (i * pieceLength), pieceLength));
        benchmark::DoNotOptimize (work.getReadPointer (0));
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    };

    for (auto _ : state)
    {
        referenceSeconds += run (reference);
        fastSeconds += run (fast);
    }

    const double blocks = static_cast<double> (state.iterations()) * numPieces * pieceLength / benchBlockSize;
    state.counters["fast_us"] = fastSeconds / blocks * 1.0e6;
    state.counters["reference_us"] = referenceSeconds / blocks * 1.0e6;
    state.counters["fast_over_reference"] = referenceSeconds > 0.0 ? fastSeconds / referenceSeconds : 0.0;
}

/** A unit of today's and its fast form, each prepared for the bench's blocks, their settings
    moving every piece as settings (unit, piece) moves them. */
template <typename Fast, typename Reference, typename Settings>
void timeUnitAgainstReference (benchmark::State& state, Settings&& settings)
{
    const juce::dsp::ProcessSpec spec { benchSampleRate, benchBlockSize, 2 };
    Reference reference;
    Fast fast;
    reference.prepare (spec);
    fast.prepare (spec);
    int referencePiece = 0, fastPiece = 0;
    timeAgainstReference (state,
                          [&] (juce::dsp::AudioBlock<float> b)
                          {
                              settings (fast, fastPiece++);
                              fast.process (juce::dsp::ProcessContextReplacing<float> (b));
                          },
                          [&] (juce::dsp::AudioBlock<float> b)
                          {
                              settings (reference, referencePiece++);
                              reference.process (juce::dsp::ProcessContextReplacing<float> (b));
                          });
}

FilterKernels::Build buildOf (const benchmark::State& state)
{
    return state.range (0) == 0 ? FilterKernels::Build::sse2 : FilterKernels::Build::avx2;
}

bool skipUnavailable (benchmark::State& state)
{
    const auto build = buildOf (state);
    state.SetLabel (build == FilterKernels::Build::sse2 ? "SSE2" : "AVX2");
    if (FilterKernels::isAvailable (build))
        return false;

    state.SkipWithError ("this CPU does not run the build");
    return true;
}

// The state-variable engine's chain (oversampler, drive before the filter, filter), its
// settings moving every chunk.
void svfChainAgainstReference (benchmark::State& state)
{
    if (skipUnavailable (state))
        return;

    SvfChainRig::Reference reference (benchSampleRate, benchBlockSize);
    SvfChainRig::Fast fast (benchSampleRate, benchBlockSize, buildOf (state));
    const int drivePosition = static_cast<int> (state.range (1));
    timeAgainstReference (state,
                          [&] (juce::dsp::AudioBlock<float> b) { fast.process (b, drivePosition, true, benchSampleRate); },
                          [&] (juce::dsp::AudioBlock<float> b) { reference.process (b, drivePosition, true, benchSampleRate); });
}

// The oversampler's two halves alone: the lane form against today's pair form.
void oversamplerAgainstReference (benchmark::State& state)
{
    HalfBandOversampler fast (2);
    reference::HalfBandOversampler reference (2);
    fast.initProcessing (benchBlockSize);
    reference.initProcessing (benchBlockSize);
    timeAgainstReference (state,
                          [&] (juce::dsp::AudioBlock<float> b) { fast.processSamplesUp (b); fast.processSamplesDown (b); },
                          [&] (juce::dsp::AudioBlock<float> b) { reference.processSamplesUp (b); reference.processSamplesDown (b); });
}

// The drive alone, at the oversampled length: one pass against three.
void driveAgainstReference (benchmark::State& state)
{
    KwOverDrive fast;
    reference::KwOverDrive reference;
    fast.prepare ({ benchSampleRate, benchBlockSize, 2 });
    reference.prepare ({ benchSampleRate, benchBlockSize, 2 });
    timeAgainstReference (state,
                          [&] (juce::dsp::AudioBlock<float> b) { fast.process (juce::dsp::ProcessContextReplacing<float> (b)); },
                          [&] (juce::dsp::AudioBlock<float> b) { reference.process (juce::dsp::ProcessContextReplacing<float> (b)); });
}

// The state-variable filter alone, resonant, in one build.
void svfAgainstReference (benchmark::State& state)
{
    if (skipUnavailable (state))
        return;

    MorphSvf fast;
    reference::MorphSvf reference;
    KwOverDrive unused;
    reference::KwOverDrive unusedReference;
    fast.prepare ({ benchSampleRate, benchBlockSize, 2 });
    reference.prepare ({ benchSampleRate, benchBlockSize, 2 });
    const auto settings = SvfChainRig::settingsFor (0, false, benchSampleRate);
    SvfChainRig::apply (settings, fast, unused);
    SvfChainRig::apply (settings, reference, unusedReference);
    const auto build = buildOf (state);
    timeAgainstReference (state,
                          [&] (juce::dsp::AudioBlock<float> b)
                          { FilterKernels::svfBlock (build, fast.getKernelState(), b.getChannelPointer (0), b.getChannelPointer (1), b.getNumSamples()); },
                          [&] (juce::dsp::AudioBlock<float> b) { reference.process (juce::dsp::ProcessContextReplacing<float> (b)); });
}
// The dual engine's chain: two state-variable filters (argument 1: 0) or two ladders (1), in
// series (argument 2: 0) or in parallel (1), their settings moving every chunk.
void dualChainAgainstReference (benchmark::State& state)
{
    if (skipUnavailable (state))
        return;

    using Stage = FilterKernels::DualFilterStage;
    const int kind = state.range (1) == 0 ? Stage::stateVariable : Stage::ladder;
    const DualChainRig::Setup setup { { kind, kind }, state.range (2) == 1, true };
    DualChainRig::Reference reference (benchSampleRate, benchBlockSize);
    DualChainRig::Fast fast (benchSampleRate, benchBlockSize, buildOf (state));
    timeAgainstReference (state,
                          [&] (juce::dsp::AudioBlock<float> b) { fast.process (b, setup, benchSampleRate); },
                          [&] (juce::dsp::AudioBlock<float> b) { reference.process (b, setup, benchSampleRate); });
}
// The formant engine's four vowel filters (twelve band-passes), weights and output gain, their
// settings moving every piece; one build of the loop, bit for bit today's in both.
void formantBankAgainstReference (benchmark::State& state)
{
    if (skipUnavailable (state))
        return;

    const juce::dsp::ProcessSpec spec { benchSampleRate, benchBlockSize, 2 };
    reference::VowelFilterBank reference;
    VowelFilterBank fast;
    reference.prepare (spec);
    fast.prepare (spec);
    int referencePiece = 0, fastPiece = 0;
    const auto build = buildOf (state);
    timeAgainstReference (state,
                          [&] (juce::dsp::AudioBlock<float> b)
                          {
                              FormantBankRig::applySettings (fast, fastPiece++, true);
                              const FilterKernels::ScopedBuild scoped (build);
                              fast.process (b);
                          },
                          [&] (juce::dsp::AudioBlock<float> b)
                          {
                              FormantBankRig::applySettings (reference, referencePiece++, true);
                              reference.process (b);
                          });
}
// One resonator of the resonator engine (the pluck loop, its pan and its level), its settings
// moving every piece; one form only (no build-specific loop), bit for bit today's.
void resonatorAgainstReference (benchmark::State& state)
{
    timeUnitAgainstReference<ResonatorUnitProc, reference::ResonatorUnitProc> (
        state, [] (auto& unit, int piece) { ResonatorRig::applySettings (unit, piece, true); });
}
// One band of the crossover engine (drive, Haas delay, pan, level, mix), its settings moving
// every piece (the Haas delay gliding); bit for bit today's.
void crossoverBandAgainstReference (benchmark::State& state)
{
    timeUnitAgainstReference<XoverBandProc, reference::XoverBandProc> (
        state, [] (auto& band, int piece) { XoverRig::applySettings (band, 40 + piece % 40, true); });
}

// The crossover engine's split into three bands, the crossovers moving every piece.
void crossoverSplitAgainstReference (benchmark::State& state)
{
    XoverRig::ReferenceSplit reference (benchSampleRate);
    ThreeBandSplitter fast;
    fast.prepare (benchSampleRate);
    juce::AudioBuffer<float> bands (6, pieceLength);
    float* lows[2] { bands.getWritePointer (0), bands.getWritePointer (1) };
    float* mids[2] { bands.getWritePointer (2), bands.getWritePointer (3) };
    float* highs[2] { bands.getWritePointer (4), bands.getWritePointer (5) };
    int referencePiece = 0, fastPiece = 0;
    timeAgainstReference (state,
                          [&] (juce::dsp::AudioBlock<float> b)
                          {
                              const auto cutoffs = XoverRig::cutoffsFor (fastPiece++, true, benchSampleRate);
                              if (cutoffs.first != fast.getLowCutoff())
                                  fast.setLowCutoff (cutoffs.first);
                              if (cutoffs.second != fast.getHighCutoff())
                                  fast.setHighCutoff (cutoffs.second);
                              fast.process (b.getChannelPointer (0), b.getChannelPointer (1), lows, mids, highs, b.getNumSamples());
                          },
                          [&] (juce::dsp::AudioBlock<float> b)
                          {
                              reference.setCutoffs (XoverRig::cutoffsFor (referencePiece++, true, benchSampleRate));
                              reference.process (b.getChannelPointer (0), b.getChannelPointer (1), lows, mids, highs, b.getNumSamples());
                          });
}
} // namespace

BENCHMARK (oversamplerAgainstReference);
BENCHMARK (driveAgainstReference);
BENCHMARK (svfAgainstReference)->Arg (0)->Arg (1);
BENCHMARK (svfChainAgainstReference)->Args ({ 0, 0 })->Args ({ 1, 0 })->Args ({ 1, 1 });
BENCHMARK (resonatorAgainstReference);
BENCHMARK (crossoverBandAgainstReference);
BENCHMARK (crossoverSplitAgainstReference);
BENCHMARK (formantBankAgainstReference)->Arg (0)->Arg (1);
BENCHMARK (dualChainAgainstReference)->ArgsProduct ({ { 0, 1 }, { 0, 1 }, { 0, 1 } });
