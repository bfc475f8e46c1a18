/*
 * Runs two delay lines per channel inside one feedback loop. The loop states a and b hold what
 * enters comb 1 and comb 2 on the next sample: comb 1's output is saturated and filtered, then
 * meets comb 2's output in the lattice, which produces both new states. process works in pieces no
 * longer than the prepared block, smoothing the delay times per sample and stepping feedback and
 * coupling once per piece. prepare must run first, since it sizes the memories and the time
 * buffer.
 */
#include "dsp/effects/units/modulation/DualCombUnit.h"

#include "dsp/effects/parts/FxStateGuard.h"
#include "dsp/common/ModAmountCurves.h"

#include <cmath>

namespace
{
// Gives the gain G = t / (1 + t) of a trapezoidal one-pole. The cutoff is held below 0.49 of the
// rate because tan grows without bound towards Nyquist; a cutoff of a quarter of the rate gives t
// = 1 and G = 0.5.
float tptCoefficient (double hz, double rate) noexcept
{
    const double t = std::tan (juce::MathConstants<double>::pi * juce::jlimit (1.0, 0.49 * rate, hz) / rate);
    return static_cast<float> (t / (1.0 + t));
}
} // namespace

DualCombUnit::DualCombUnit()
{
    mixer.setWetMixProportion (1.0f);
    outputGain.setGainLinear (1.0f);
}

float DualCombUnit::delaySeconds (float t, bool longRangeOn) noexcept
{
    const auto& r = longRangeOn ? longRange : shortRange;
    // A non-finite input falls back to 0, which gives the range's minimum, because jlimit alone
    // would not remove a NaN.
    const float v = std::isfinite (t) ? juce::jlimit (0.0f, 1.0f, t) : 0.0f;
    return r.minimum + (r.maximum - r.minimum) * skewedExpCurve (v);
}

void DualCombUnit::CombMemory::prepare (double sampleRate)
{
    rate = static_cast<float> (juce::jmax (sampleRate, 1000.0));
    // Half a second plus one sample, so 24001 at 48 kHz.
    size = static_cast<int> (std::floor (rate * 0.5f)) + 1;
    for (auto& channel : buffer)
        channel.assign ((size_t) size, 0.0f);
    clear();
}

void DualCombUnit::CombMemory::clear() noexcept
{
    for (auto& channel : buffer)
        std::fill (channel.begin(), channel.end(), 0.0f);
    write.fill (0);
    // No delay time is negative, so -1 forces the first read to compute L and C.
    cachedTime.fill (-1.0f);
    L.fill (1);
    C.fill (0.0f);
    previous.fill (0.0f);
}

float DualCombUnit::CombMemory::readThenWrite (int c, float T, float x) noexcept
{
    const auto ch = (size_t) c;

    if (T != cachedTime[ch])
    {
        // Never beyond what the memory holds: L + 1 samples back at most size - 1.
        const float M = juce::jlimit (1.0f, static_cast<float> (size - 2), T * rate);
        // Splits the delay into whole samples and an all-pass coefficient: 100.25 samples give L =
        // 100 and C = 0.75.
        L[ch] = static_cast<int> (std::floor (M));
        // At a whole-sample time C = 1 would put the all-pass's pole on the unit circle,
        // where a disturbance at Nyquist never dies: it stays just inside.
        C[ch] = juce::jmin (0.9999f, 1.0f - (M - static_cast<float> (L[ch])));
        cachedTime[ch] = T;
    }

    auto& buf = buffer[ch];
    // The read comes before the write, so write[ch] still marks the slot about to be filled and L
    // steps back is the sample from L calls ago. With size 24001, write 50 and L 100, i1 wraps
    // from -50 to 23951.
    int i1 = write[ch] - L[ch];
    if (i1 < 0)
        i1 += size;
    int i2 = i1 - 1;
    if (i2 < 0)
        i2 += size;

    const float y = C[ch] * buf[(size_t) i1] + buf[(size_t) i2] - C[ch] * previous[ch];
    previous[ch] = y;

    buf[(size_t) write[ch]] = FxStateGuard::finiteOrZero (x);
    if (++write[ch] >= size)
        write[ch] = 0;

    return y;
}

void DualCombUnit::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    const auto blockLength = juce::jmax (1u, spec.maximumBlockSize);
    // Twice the block length is allocated; process takes half of it as its piece length.
    timeBlock.setSize (2, 2 * (int) blockLength);
    const int rampSteps = static_cast<int> (std::floor (0.001 * sampleRate));
    feedbackRamp.reset (rampSteps);
    couplingRamp.reset (rampSteps);
    comb1.prepare (sampleRate);
    comb2.prepare (sampleRate);
    outputGain.prepare ({ sampleRate, blockLength, maxChannels });
    outputGain.setRampDurationSeconds (0.04);
    mixer.prepare ({ sampleRate, blockLength, maxChannels });
    // The gains depend on the sample rate, and setToneCutoffs recomputes them only when a cutoff
    // changes, so they are renewed here.
    stageA.G = tptCoefficient (highPassHz, sampleRate);
    stageB.G = tptCoefficient (lowPassHz, sampleRate);

    const double g = std::tan (juce::MathConstants<double>::pi * timeSmootherHz / sampleRate);
    smootherK = static_cast<float> (2.0 * g / (1.0 + g));
    reset();
}

void DualCombUnit::reset()
{
    comb1.clear();
    comb2.clear();
    // Jumps to the targets, so no ramp carries on from before the reset.
    feedbackRamp.setCurrentAndTargetValue (feedbackRamp.getTargetValue());
    couplingRamp.setCurrentAndTargetValue (couplingRamp.getTargetValue());
    outputGain.reset();
    mixer.reset();
    stageA.s.fill (0.0f);
    stageB.s.fill (0.0f);
    a.fill (0.0f);
    b.fill (0.0f);
    timeBlock.clear();

    // The times start where the inputs are, instead of gliding up from nothing.
    const float start[] { delaySeconds (time1, long1), delaySeconds (time2, long2) };
    for (int i = 0; i < 2; ++i)
        smootherState[(size_t) i] = { start[i], start[i] };
}

size_t DualCombUnit::getMemoryBytes() const noexcept
{
    // Both combs share one size, so comb1 stands for both: at 48 kHz this is 2 x 2 x 24001 x 4 =
    // 384016 bytes.
    return 2 * maxChannels * (size_t) comb1.size * sizeof (float);
}

void DualCombUnit::setFeedback (float v) noexcept
{
    feedbackRamp.setTargetValue (std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f);
}

void DualCombUnit::setCoupling (float o) noexcept
{
    couplingRamp.setTargetValue (std::isfinite (o) ? juce::jlimit (0.0f, 1.0f, o) : 0.0f);
}

void DualCombUnit::setToneCutoffs (float newHighPassHz, float newLowPassHz) noexcept
{
    // Skips the tan call while the cutoff is unchanged; the assignment inside the argument stores
    // the new value for the next comparison.
    if (newHighPassHz != highPassHz)
        stageA.G = tptCoefficient (highPassHz = newHighPassHz, sampleRate);
    if (newLowPassHz != lowPassHz)
        stageB.G = tptCoefficient (lowPassHz = newLowPassHz, sampleRate);
}

void DualCombUnit::setMix (float mix) noexcept
{
    mixer.setWetMixProportion (std::isfinite (mix) ? juce::jlimit (0.0f, 1.0f, mix) : 0.0f);
}

void DualCombUnit::smoothTimes (int numSamples) noexcept
{
    const float targets[] { delaySeconds (time1, long1), delaySeconds (time2, long2) };
    const float k = juce::jmin (1.0f, smootherK);

    // The channels here are the two combs' times, not audio channels. Each time passes through two
    // one-pole stages in series, so a jump in the target starts gently instead of with a kink.
    for (int channel = 0; channel < 2; ++channel)
    {
        auto* t = timeBlock.getWritePointer (channel);
        auto& s = smootherState[(size_t) channel];

        for (int i = 0; i < numSamples; ++i)
        {
            s[0] += k * (targets[channel] - s[0]);
            s[1] += k * (s[0] - s[1]);
            t[i] = s[1];
        }
    }
}

void DualCombUnit::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& output = context.getOutputBlock();

    if (context.isBypassed)
    {
        output.copyFrom (context.getInputBlock());
        return;
    }

    const int numChannels = juce::jmin (maxChannels, static_cast<int> (output.getNumChannels()));
    const auto block = output.getSubsetChannelBlock (0, (size_t) numChannels);
    const int total = static_cast<int> (block.getNumSamples());
    // Must be above zero, or the loop below would never advance.
    const int pieceLength = timeBlock.getNumSamples() / 2;

    for (int start = 0; start < total; start += pieceLength)
    {
        const int n = juce::jmin (pieceLength, total - start);
        auto piece = block.getSubBlock ((size_t) start, (size_t) n);
        // The dry copy has to be taken before the loop overwrites the piece.
        mixer.pushDrySamples (piece);
        smoothTimes (n);

        // Both ramps move one step per piece and hold that value throughout it, so their length
        // counts pieces, not samples.
        const float o = couplingRamp.skip (1);
        const float v = feedbackRamp.skip (1);
        // Runs from 0.3 at no feedback to 0.999 at full, so the gain into tanh stays below 1.
        const float drive = 0.3f + 0.699f * std::pow (v, 0.3f);
        const auto* t1 = timeBlock.getReadPointer (0);
        const auto* t2 = timeBlock.getReadPointer (1);

        for (int i = 0; i < n; ++i)
        {
            // Both channels read the states the last sample left, so cross feedback is
            // the same whichever channel goes first.
            const auto aIn = a;
            const auto bIn = b;

            for (int c = 0; c < numChannels; ++c)
            {
                const bool detune = crossFeedback && c == 1;
                // Channels swap only when there are two; a mono block feeds back into itself even
                // with cross feedback on.
                const int from = crossFeedback && numChannels == 2 ? 1 - c : c;
                auto* io = piece.getChannelPointer ((size_t) c);
                const float s = FxStateGuard::finiteOrZero (io[i]);

                const float y1 = comb1.readThenWrite (c, t1[i] * (detune ? 1.1f : 1.0f), aIn[(size_t) from]);
                const float high = std::tanh (y1 * drive);
                // The high-pass is the signal minus its own low-pass.
                const float shaped = high - stageA.lowPass (c, high);
                const float H = stageB.lowPass (c, shaped);
                const float y2 = comb2.readThenWrite (c, t2[i] * (detune ? 0.9f : 1.0f), bIn[(size_t) from]);

                // With o = 0 the combs simply run in series: b takes H and a takes s + y2. With o
                // = 0.5, H = 1 and y2 = 0.4, Hp and Mp both come to 0.8.
                const float Hp = H - o * y2;
                const float Mp = y2 + o * Hp;
                b[(size_t) c] = Hp;
                a[(size_t) c] = s + Mp;
                // Equals 0.3 s + 1.3 Mp, so some input is heard even when the unit is fully wet.
                io[i] = (s + Mp) * 0.3f + Mp;
            }
        }

        outputGain.process (juce::dsp::ProcessContextReplacing<float> (piece));
        mixer.mixWetSamples (piece);
    }

    // These recursive states survive into the next call, so each is settled once per block rather
    // than per sample.
    for (auto* states : { &a, &b, &stageA.s, &stageB.s, &comb1.previous, &comb2.previous })
        for (auto& state : *states)
            FxStateGuard::settle (state);
}
