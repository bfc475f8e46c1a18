/*
 * Moves three parallel band filters with two LFOs and an input envelope, then replaces the block
 * with their weighted sum. In each block, process first refreshes the frequency table and the LFO
 * targets, then fills modulationWork, then sets the band targets, and last filters the audio. The
 * modulation is taken before the audio is overwritten, so the envelope follows the undriven input.
 * modulationWork holds finished values only at the samples listed in readPoints, and the bands and
 * the display read just those. Several smoothers advance once per block or per sub-block, not per
 * sample, so their step counts mean different times. prepare sizes every buffer, and a longer
 * block is left untouched.
 */
#include "dsp/filter/Filter_ResoEngine.h"

#include "base/LogFrequency.h"
#include "dsp/filter/FilterEngineData.h"
#include "dsp/filter/kernels/FilterKernels.h"
#include "dsp/common/RampedGain.h"
#include "dsp/common/PhaseRamp.h"
#include "dsp/common/GateCtrlSeqData.h"

#include <cmath>

namespace
{
// Which work channel moves each band, per routing mode:
// 0 "LFO1 > BP1, BP2, BP3", 1 "LFO1 > BP1, BP3, LFO2 > BP2", 2 "LFO1 > BP1, LFO1(inv) > BP2, LFO2 > BP3".
constexpr int bandRoutes[3][Filter_ResoEngine::numBands] { { 0, 0, 0 }, { 0, 1, 0 }, { 0, 2, 1 } };

// Band 2 gets its gain in the final sum. The spread gain applies to both sides of bands 1 and 3
// while the spread is zero.
constexpr float bandTwoGain = 0.707f;
constexpr float centreSpreadGain = 0.707f;

// Keeps the divisor of samplesPerBeat away from zero: a tempo of 0 counts as 10, so a beat lasts
// at most six seconds.
float atLeastTenBpm (float bpm) noexcept { return bpm >= 10.0f ? bpm : 10.0f; } // also catches NaN

// 0..1, where a value without a number reads as 0: it would index past the band table and stay
// in the band's smoothing for good.
float unitPosition (float x) noexcept { return x > 0.0f ? std::min (x, 1.0f) : 0.0f; }

// Rounds down to whole smoother steps: 48000 Hz and 0.0003 s give 14. What a step lasts depends on
// how often the caller advances the smoother.
int stepsFor (double sampleRate, double seconds) { return static_cast<int> (std::floor (sampleRate * seconds)); }
} // namespace

// Keeps the tempo and rate target already set, but restarts the phase, as the old increment
// belongs to the old sample rate.
void Filter_ResoEngine::Lfo::prepare (double hostRate) noexcept
{
    sampleRate = juce::jmax (static_cast<float> (hostRate), 1000.0f);
    inverseSampleRate = 1.0f / sampleRate;
    // writePhases takes one step of this ramp per block, so at 48000 Hz a new rate is reached
    // after 14 blocks, not 14 samples.
    rate.reset (stepsFor (sampleRate, 0.0003));
    samplesPerBeat = sampleRate * 60.0f / tempo;
    phase = 0.0;
    increment = 0.0f;
}

// Drops any rate ramp in progress by jumping to its target; tempo and sync stay as they are.
void Filter_ResoEngine::Lfo::reset() noexcept
{
    rate.setCurrentAndTargetValue (rate.getTargetValue());
    phase = 0.0;
    increment = 0.0f;
}

// Must run before samplesPerBeat is used to follow the host: 48000 Hz at 120 bpm gives 24000
// samples per beat.
void Filter_ResoEngine::Lfo::setTempo (float bpm) noexcept
{
    tempo = atLeastTenBpm (bpm);
    samplesPerBeat = sampleRate * 60.0f / tempo;
}

// The phase is advanced before it is written, so the first sample is already one step past the
// stored phase and consecutive blocks join without a repeated value.
void Filter_ResoEngine::Lfo::writePhases (float* out, int numSamples) noexcept
{
    // One rate holds for the whole block. It is also kept for the next block's host lock in
    // process.
    increment = rate.getNextValue() * inverseSampleRate;
    const auto step = static_cast<double> (increment);
    // A phase set from a position without a number starts the cycle again.
    double p = std::isfinite (phase) ? phase : 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        p += step;
        // One subtraction is enough, since a step is tiny: at most 26 Hz over at least 1000 Hz, or
        // 0.026. The test is strict, so a phase of exactly 1 can be written.
        if (p > 1.0)
            p -= 1.0;
        out[i] = static_cast<float> (p);
    }

    phase = p;
}

Filter_ResoEngine::Filter_ResoEngine (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse,
                                      FxDataHandler* fxDataToUse, GateCtrlSeqData* gateDataToUse)
    : Filter_EngineBase (filterDataToUse, modDataToUse, fxDataToUse, gateDataToUse)
{
    // Reads knob values through filterData, which must therefore be valid at construction. Until
    // prepare gives the buffers a size, process returns without touching the audio.
    reset();
}

Filter_ResoEngine::~Filter_ResoEngine() = default;

// Allocates everything the audio path needs, so that process only has to take sub-blocks of these
// buffers.
void Filter_ResoEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    // At least one channel is prepared even if the host announces none; process takes the smaller
    // of this and the block's own count.
    numProcessedChannels = juce::jlimit (1, 2, static_cast<int> (spec.numChannels));
    const double fs = spec.sampleRate;
    const int maxBlock = static_cast<int> (spec.maximumBlockSize);
    const juce::dsp::ProcessSpec bandSpec { fs, spec.maximumBlockSize, static_cast<juce::uint32> (numProcessedChannels) };

    for (auto& band : bands)
        band.prepare (bandSpec);

    drive.prepare (bandSpec);

    for (auto& lfo : lfos)
        lfo.prepare (fs);

    envelope.prepare (spec);

    // A smooth S-curve, flat at both ends: 0.25 gives 0.156, 0.5 gives 0.5 and 1 gives 1.
    resonanceCurve.initialise ([] (float x) { return juce::jlimit (0.0f, 1.0f, x * x * (3.0f - 2.0f * x)); },
                               0.0f, 1.0f, 128);

    // Half the sample rate, held between 8000 and 20000 Hz: a rate of 32000 gives 16000, and 44100
    // gives 20000.
    const float top = juce::jmin (juce::jmax (static_cast<float> (fs) * 0.5f, 8000.0f), 20000.0f);
    rangeEndMap.initialise ([=] (float x) { return logFrequency (x, 50.0f, top); }, 0.0f, 1.0f, 128);

    modulationWork.setSize (4, maxBlock);
    modulationWork.clear();
    // Room for each sub-block start plus the last sample: 500 samples have 8 starts (0 to 448) and
    // sample 499, which is 9 entries, and 500 / 64 + 2 is 9.
    readPoints.assign ((size_t) maxBlock / subBlockLength + 2, 0);
    pointValues.setSize (1, (int) readPoints.size());
    rampValues.assign ((size_t) maxBlock, 0.0f);
    bandWork.setSize (numBands * numProcessedChannels, maxBlock);
    bandWork.clear();

    // These two ramps move one step per sub-block: at 48000 Hz they have 4 steps, which last 256
    // samples. The drive ramp below moves one step per block, while the envelope amount, depth and
    // spread ramps follow the samples.
    bandModulationSmoother.reset (fs, 0.0001);
    qSmoother.reset (fs, 0.0001);
    driveSmoother.reset (fs, 0.0005);
    envelopeAmountSmoother.reset (fs, 0.0005);

    for (auto& smoother : depthSmoothers)
        smoother.reset (fs, 0.0005);

    for (auto& smoother : spreadSmoothers)
        smoother.reset (fs, 0.0005);

    // The first block builds the band-frequency table for this rate.
    filterData->reso.rangeChanged = true;
}

// Clears the filter, drive and envelope state and restarts both LFOs. The constructor calls it
// too, so it must not depend on anything that prepare sets up.
void Filter_ResoEngine::reset()
{
    const auto& p = filterData->reso;

    for (auto& band : bands)
        band.zeroStates();

    // The bands glide up from the low end of the range after a reset, as fast as the smoothing
    // setting lets them.
    bandPositions.fill (0.0f);
    envelope.reset();
    drive.reset();

    for (auto& lfo : lfos)
        lfo.reset();

    // The knob values, not the mapped ones: the next block ramps from there to its targets.
    bandModulationSmoother.setCurrentAndTargetValue (0.0f);
    qSmoother.setCurrentAndTargetValue (p.reso.base);
    driveSmoother.setCurrentAndTargetValue (p.drive.base);
    envelopeAmountSmoother.setCurrentAndTargetValue (p.envAmount.base);

    for (int i : { 0, 1 })
        spreadSmoothers[(size_t) i].setCurrentAndTargetValue (spreadSmoothers[(size_t) i].getTargetValue());
}

// The order of the calls matters: the LFO targets must be set before the modulation is rendered,
// and the modulation must be complete before the bands read it.
void Filter_ResoEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& output = context.getOutputBlock();
    const int numSamples = static_cast<int> (output.getNumSamples());
    const auto numChannels = juce::jmin (output.getNumChannels(), static_cast<size_t> (numProcessedChannels));

    // An empty block has no last sample to show and no sample to read modulation from.
    if (numSamples < 1 || numSamples > modulationWork.getNumSamples() || numChannels == 0)
        return;

    auto block = output.getSubsetChannelBlock (0, numChannels);
    const auto& p = filterData->reso;

    updateRange();
    updateLfoControls (numSamples);

    // A synced LFO follows the host position unless its rate is modulated.
    if (p.sync && ! p.freeRate.active && gateData->hostPlaying && lfos[0].sync)
    {
        // A negative host position, as in a pre-roll, is mirrored to a positive one.
        const double position = std::abs (gateData->hostPosition.load());

        for (auto& lfo : lfos)
        {
            // Beats times samples per beat times cycles per sample gives cycles: 2.25 beats at 120
            // bpm, 48000 Hz and 1 Hz are 1.125 cycles, so the phase becomes 0.125. The increment
            // is the one the last block ran at; after a reset it is 0, and the phase starts at 0.
            const double cycles = position * lfo.samplesPerBeat * lfo.increment;
            lfo.phase = cycles - std::floor (cycles);
        }
    }

    renderModulation (block, numSamples);
    updateBandControls (numSamples);
    processBands (block, numSamples);
}

// Rebuilds the band table only when the range was flagged as changed.
void Filter_ResoEngine::updateRange() noexcept
{
    auto& p = filterData->reso;

    // Reading and clearing the flag in one step, before the range is loaded, means that a change
    // arriving during the rebuild raises it again for the next block.
    if (! p.rangeChanged.exchange (false))
        return;

    p.displayRangeChanged = true;

    const float low = rangeEndMap.processSample (juce::jlimit (0.0f, 1.0f, p.rangeLow.load()));
    const float high = rangeEndMap.processSample (juce::jlimit (0.0f, 1.0f, p.rangeHigh.load()));
    const float top = juce::jmin (high, juce::jmax (static_cast<float> (spec.sampleRate) * 0.5f, 8000.0f));
    const float lowLog = std::log (low), topLog = std::log (top);

    // Equal steps of position are equal frequency ratios: from 100 to 10000 Hz, the middle
    // position lies at 1000 Hz. A low end above the high end simply gives a falling table.
    for (int i = 0; i < bandTablePoints; ++i)
    {
        const float x = static_cast<float> (i) / static_cast<float> (bandTablePoints - 1);
        bandTable[(size_t) i] = std::exp (lowLog + x * (topLog - lowLog));
    }

    // A position of 1 gives index 255, and the interpolation then also reads entry 256, so the
    // last point is repeated.
    bandTable[bandTablePoints] = bandTable[bandTablePoints - 1];
}

// Interpolates linearly between neighbouring table entries: position 0.5 scales to 127.5 and gives
// the mean of entries 127 and 128.
float Filter_ResoEngine::bandFrequency (float position) const noexcept
{
    const float scaled = unitPosition (position) * static_cast<float> (bandTablePoints - 1);
    const auto index = static_cast<size_t> (scaled);
    const float fraction = scaled - static_cast<float> (index);
    return bandTable[index] + fraction * (bandTable[index + 1] - bandTable[index]);
}

// Turns the knobs and the host tempo into targets for this block; the ramps themselves move later,
// in renderModulation.
void Filter_ResoEngine::updateLfoControls (int numSamples) noexcept
{
    const auto& p = filterData->reso;
    const auto& tables = shapeTables->tables;
    const float bpm = gateData->hostTempo;

    for (auto& lfo : lfos)
        lfo.setTempo (bpm);

    const bool synced = p.sync;
    float rate;

    if (synced)
    {
        syncModulationScale = atLeastTenBpm (bpm) / 7.5f; // the rate of a 1/32 note
        const int index = juce::jlimit (0, 13, static_cast<int> (p.syncRate.base.load()));
        const int clock = juce::jmax (0, p.clock.load());
        rate = syncRateToHz (index, clock, atLeastTenBpm (bpm))
               + readOffset (p.freeRate, numSamples, 35, 1) * syncModulationScale;
        // The lower limit is a tenth of the free-running one, which leaves room for long synced
        // cycles.
        rate = juce::jlimit (0.001f, 20.0f, rate);
    }
    else
    {
        const float v = juce::jlimit (1.0e-7f, 0.9999999f, p.freeRate.base + 0.8f * readOffset (p.freeRate, numSamples));
        rate = juce::jlimit (0.01f, 20.0f, tables[0].processSample (v));
    }

    // Centres the depth: a reading of 0.5 gives 0 before shaping, and readings below it turn the
    // LFO movement upside down.
    const float depth = 2.0f * readModulated (p.depth, numSamples, 1.0e-6f, 0.99f) - 1.0f;
    const float depthTarget = 0.9f * shapeBipolar (amountCurves2->tables[0], depth);

    // Each signal needs its own smoother, because applyGainAtReadPoints moves a smoother over the
    // whole block; a shared one would advance three times.
    for (auto& smoother : depthSmoothers)
        smoother.setTargetValue (depthTarget);

    envelope.setAttack (tables[3].processSample (readModulated (p.attack, numSamples, 0.0f, 1.0f)));
    envelope.setRelease (tables[4].processSample (readModulated (p.release, numSamples, 0.0f, 1.0f)));
    // A reading of 0.5 gives 0, so the envelope can push the bands up or down.
    envelopeAmountSmoother.setTargetValue (2.0f * readModulated (p.envAmount, numSamples, 1.0e-6f, 0.999999f) - 1.0f);
    // The range is 24 dB either way, with 0.5 giving 0 dB.
    envelope.setInputGainDb (48.0f * readModulated (p.inGain, numSamples, 1.0e-7f, 0.9999999f) - 24.0f);

    lfoWave = juce::jlimit (0, 7, p.wave.load());

    for (auto& lfo : lfos)
        lfo.sync = synced;

    // A rate without a number (from a tempo without one) is not taken: the LFOs keep theirs.
    if (std::isfinite (rate))
    {
        lfos[0].rate.setTargetValue (std::abs (rate));
        lfos[1].rate.setTargetValue (std::abs (1.3f * rate));
    }
}

// Fills the four work channels. Between the read points the LFO channels still hold raw phases and
// the envelope has no amount applied, so a new reader must add its samples to readPoints.
void Filter_ResoEngine::renderModulation (const juce::dsp::AudioBlock<const float>& input, int numSamples) noexcept
{
    const auto n = static_cast<size_t> (numSamples);
    const auto work = juce::dsp::AudioBlock<float> (modulationWork).getSubBlock (0, n);
    auto* lfo1 = work.getChannelPointer (lfo1Signal);
    auto* lfo2 = work.getChannelPointer (lfo2Signal);
    auto* third = work.getChannelPointer (thirdSignal);
    auto* env = work.getChannelPointer (envelopeSignal);

    // The bands read the modulation at each sub-block's first sample and the display at the
    // block's last: only there are the signals worked out. What moves sample by sample (the
    // phases, the envelope, the ramps) still moves over every sample.
    size_t count = 0;
    for (size_t start = 0; start < n; start += subBlockLength)
        readPoints[count++] = start;
    // A block of 65 samples has starts 0 and 64, and 64 is already the last sample. Listing it
    // twice would apply the offsets and gains below to it twice.
    if (readPoints[count - 1] != n - 1)
        readPoints[count++] = n - 1;

    auto* points = pointValues.getWritePointer (0);
    const auto pointBlock = juce::dsp::AudioBlock<float> (pointValues).getSubBlock (0, count);

    for (int i : { lfo1Signal, lfo2Signal })
    {
        auto* signal = work.getChannelPointer ((size_t) i);
        lfos[(size_t) i].writePhases (signal, numSamples);

        // Gathers the phases side by side so that the waveform is computed for a handful of
        // values, then puts the results back in their places.
        for (size_t j = 0; j < count; ++j)
            points[j] = signal[readPoints[j]];

        phaseToWaveform (pointBlock, lfoWave, false);

        for (size_t j = 0; j < count; ++j)
            signal[readPoints[j]] = points[j];
    }

    const bool bipolar = filterData->reso.bipolar;
    for (size_t j = 0; j < count; ++j)
    {
        const auto k = readPoints[j];

        // The third signal mirrors LFO 1: a wave value of 0.8 becomes 0.3 and -0.3 when bipolar,
        // or 0.8 and 0.2 otherwise.
        if (bipolar)
        {
            lfo1[k] += -0.5f;
            lfo2[k] += -0.5f;
            third[k] = -lfo1[k];
        }
        else
        {
            third[k] = 1.0f - lfo1[k];
        }
    }

    // The depth comes after the mirroring: scaling lfo1 first would make the unipolar mirror 1
    // minus the scaled wave instead of the scaled mirror.
    applyGainAtReadPoints (depthSmoothers[0], lfo1, count, n);
    applyGainAtReadPoints (depthSmoothers[1], third, count, n);
    applyGainAtReadPoints (depthSmoothers[2], lfo2, count, n);

    // Stereo inputs are followed as one signal, so a hard-panned source moves the bands too.
    envelope.process (input, work.getSingleChannelBlock (envelopeSignal), 2, numSamples);
    applyGainAtReadPoints (envelopeAmountSmoother, env, count, n);
}

void Filter_ResoEngine::applyGainAtReadPoints (juce::SmoothedValue<float>& smoother, float* signal, size_t count,
                                               size_t numSamples) noexcept
{
    // The smoother moves on over the whole block as applyGain moves it; its value at a
    // sample is the one applyGain would multiply that sample by.
    if (smoother.isSmoothing())
    {
        RampedGain::fillRamp (smoother, rampValues.data(), numSamples);
        for (size_t j = 0; j < count; ++j)
            signal[readPoints[j]] *= rampValues[readPoints[j]];
    }
    else
    {
        // A settled smoother has a constant value, so no ramp needs to be written.
        const float gain = smoother.getTargetValue();
        for (size_t j = 0; j < count; ++j)
            signal[readPoints[j]] *= gain;
    }
}

// Sets the band targets for processBands. The bp1 offset goes to all three bands, not just the
// first.
void Filter_ResoEngine::updateBandControls (int numSamples) noexcept
{
    const auto& p = filterData->reso;

    bandModulationSmoother.setTargetValue (readOffset (p.bp1, numSamples));

    lastResonance = readModulated (p.reso, numSamples, 1.0e-6f, 0.9999999f);
    // Maps the resonance to a Q from 0.707 to 12; a reading of 0.5 gives about 6.35. lastResonance
    // keeps the value before the curve for the display.
    qSmoother.setTargetValue (resonanceCurve.processSample (lastResonance) * 11.293f + 0.707f);

    driveSmoother.setTargetValue (readModulated (p.drive, numSamples, 0.0f, 1.0f));

    const float spread = p.spread.base + readOffset (p.spread, numSamples);

    // Written as a negated test so that a spread without a number also takes the centred gains.
    if (! (spread > 0.0f))
    {
        for (auto& smoother : spreadSmoothers)
            smoother.setTargetValue (centreSpreadGain);
    }
    else
    {
        const auto& squareRoot = shapeTables->tables[12];
        // A spread of 0.5 gives a = 0.25, so the outer sides read the table at 0.75 and the inner
        // ones at 0.25. Full spread reads it at 1 and 0.
        const float a = 0.5f - juce::jmin (spread, 1.0f) * 0.5f;
        const float outer = squareRoot.processSample (1.0f - a);
        const float inner = squareRoot.processSample (a);
        spreadSmoothers[0].setTargetValue (outer); // BP1 leans left
        spreadSmoothers[1].setTargetValue (inner);
        spreadSmoothers[2].setTargetValue (inner); // BP3 leans right
        spreadSmoothers[3].setTargetValue (outer);
    }

    smoothingCoefficient = chunkSmoothingCoefficient (readModulated (p.smooth, numSamples, 1.0e-7f, 0.999999f),
                                                      static_cast<float> (spec.sampleRate));
}

void Filter_ResoEngine::processBands (juce::dsp::AudioBlock<float> block, int numSamples) noexcept
{
    auto& p = filterData->reso;
    const auto numChannels = block.getNumChannels();
    const auto n = static_cast<size_t> (numSamples);
    const int mode = p.mode;
    // An unknown routing mode falls back to the first one, which keeps the table index in range.
    const auto& routes = bandRoutes[mode >= 0 && mode <= 2 ? mode : 0];
    const float bases[numBands] { p.bp1.base, p.bp2, p.bp3 };
    const int drivePosition = p.drivePos;
    const juce::dsp::ProcessContextReplacing<float> blockContext (block);

    drive.setDrive (driveSmoother.getNextValue());

    // Position 0 drives the input of the bands and 1 drives their sum; with other values the drive
    // is not run.
    if (drivePosition == 0)
        drive.process (blockContext);

    const auto work = juce::dsp::AudioBlock<float> (bandWork);
    juce::dsp::AudioBlock<float> groups[numBands];

    for (size_t b = 0; b < (size_t) numBands; ++b)
    {
        // Each band owns numProcessedChannels neighbouring channels: in stereo, band 1 has
        // channels 2 and 3. A single channel is filtered in place, so each band needs its own copy
        // of the input first.
        groups[b] = work.getSubsetChannelBlock (b * (size_t) numProcessedChannels, numChannels).getSubBlock (0, n);
        if (numChannels != 2)
            groups[b].copyFrom (block);
    }

    const float* env = modulationWork.getReadPointer (envelopeSignal);

    for (size_t start = 0; start < n; start += subBlockLength)
    {
        const auto length = juce::jmin ((size_t) subBlockLength, n - start);
        // These steps are taken outside the band loop, so all three bands share the same Q and
        // modulation within a sub-block.
        const float q = qSmoother.getNextValue();
        const float bandModulation = bandModulationSmoother.getNextValue();

        for (size_t b = 0; b < (size_t) numBands; ++b)
        {
            const float route = modulationWork.getSample (routes[b], (int) start);
            const float target = unitPosition (route + bases[b] + env[start] + bandModulation);
            // Moves part of the way to the target: a factor of 0.25 takes 0.2 to 0.3 when the
            // target is 0.6. The factor is worked out from the piece's length, as the last one can
            // be shorter than 64 samples.
            bandPositions[b] += partialChunkCoefficient (smoothingCoefficient, (int) length, subBlockLength)
                                * (target - bandPositions[b]);

            auto& band = bands[b];
            band.setCutoff (bandFrequency (juce::jlimit (1.0e-5f, 1.0f, bandPositions[b])));
            band.setQ (q);
            // Must follow both setters and come before the filtering, as the stereo path copies
            // the coefficients further down.
            band.updateCoefficients();

            if (numChannels != 2)
            {
                auto part = groups[b].getSubBlock (start, length);
                band.process (juce::dsp::ProcessContextReplacing<float> (part));
            }
        }

        // Stereo: the three bands in one pass, each from the block into its group.
        if (numChannels == 2)
        {
            FilterKernels::ResoBandsState state {};
            float* outputs[2 * numBands];

            for (size_t b = 0; b < (size_t) numBands; ++b)
            {
                const auto coefficients = bands[b].getStepCoefficients();
                std::copy (coefficients.begin(), coefficients.end(), state.coefficients[b]);
                state.firstStates[b] = bands[b].getFirstStates();
                state.secondStates[b] = bands[b].getSecondStates();
                // Outputs are ordered left then right for each band, so band b uses entries 2b and
                // 2b + 1.
                outputs[2 * b] = groups[b].getChannelPointer (0) + start;
                outputs[2 * b + 1] = groups[b].getChannelPointer (1) + start;
            }

            // The block is only read here and stays unchanged until the groups are summed, so
            // every band hears the same input in every sub-block.
            FilterKernels::resoBands (state, block.getChannelPointer (0) + start, block.getChannelPointer (1) + start,
                                      outputs, length);
        }
    }

    // What the display shows: the unsmoothed positions at the block's last sample.
    float shown[numBands];
    // The block's last sample is always a read point, so these channels hold finished values
    // there. getCurrentValue reads the smoother without advancing it.
    for (size_t b = 0; b < (size_t) numBands; ++b)
        shown[b] = juce::jlimit (0.0f, 1.0f, modulationWork.getSample (routes[b], numSamples - 1) + bases[b]
                                                 + env[n - 1] + bandModulationSmoother.getCurrentValue());

    // The spread is a stereo effect: with one channel, bands 1 and 3 enter the sum at full level
    // and these ramps stand still.
    if (numChannels == 2)
    {
        spreadSmoothers[0].applyGain (groups[0].getChannelPointer (0), numSamples);
        spreadSmoothers[1].applyGain (groups[0].getChannelPointer (1), numSamples);
        spreadSmoothers[2].applyGain (groups[2].getChannelPointer (0), numSamples);
        spreadSmoothers[3].applyGain (groups[2].getChannelPointer (1), numSamples);
    }

    // The copy overwrites the input, so it has to come after the last sub-block and before the
    // other two groups are added.
    block.copyFrom (groups[0]);
    block.addProductOf (groups[1], bandTwoGain);
    block.add (groups[2]);

    if (drivePosition == 1)
        drive.process (blockContext);

    p.displayBp1 = shown[0];
    p.displayBp2 = shown[1];
    p.displayBp3 = shown[2];
    p.displayReso = lastResonance;
    // Raised last, after the values it announces have been stored.
    p.displayReady = true;
}
