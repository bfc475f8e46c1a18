/*
 * Recirculates a stereo input through two cross-coupled halves to build a decaying wet signal.
 * process() cuts the block into pieces that fit the LFO scratch; processPiece() fills that scratch
 * with two scaled sines, then runs both halves sample by sample, storing the end of each as the
 * other's feedback for the next sample. prepare() has to come first, because it sizes the rings
 * and the scratch that fixes the piece length. Ramped parameters are consumed inside the pieces,
 * and the feedback and damping states carry over from block to block.
 */
#include "dsp/effects/units/reverb/PlateReverbTank.h"

#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

namespace
{
constexpr float inputAllpassGain = 0.7f;
constexpr float decayDiffusion = 0.51f;
constexpr float outputGain = 0.6f;
constexpr float excursionSamples = 16.0f;
} // namespace

PlateReverbTank::PlateReverbTank()
{
    // 257 points over one cycle put the spacing at 1/256, so the zero crossings and peaks fall
    // exactly on table points.
    sine.initialise ([] (float p) { return std::sin (juce::MathConstants<float>::twoPi * p); }, 0.0f, 1.0f, 257);
    inputAllpassL.setLfoRate (1.0f);
    inputAllpassR.setLfoRate (0.8f);
}

// Maps c linearly to Hz below 0.49 of the rate. At 48 kHz, c = 0.5 gives 2000 + 12000 * 0.5 = 8000
// Hz. The outer minimum matters at very low rates: at 4000 Hz the limit of 1960 holds for every c.
float PlateReverbTank::dampingCutoff (float c, double rate) noexcept
{
    const auto nyquistLimit = static_cast<float> (0.49 * rate);
    const float top = juce::jmin (14000.0f, nyquistLimit);
    return juce::jmin (nyquistLimit, 2000.0f + (top - 2000.0f) * juce::jlimit (0.0f, 1.0f, c));
}

void PlateReverbTank::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    // At least one sample, because process() advances by this length and a step of zero would
    // never finish.
    const auto length = juce::jmax<size_t> (1, spec.maximumBlockSize);
    // The block only points into lfoMemory, which owns the storage; channel 0 serves the left half
    // and channel 1 the right.
    lfoBlock = juce::dsp::AudioBlock<float> (lfoMemory, 2, length);

    const juce::dsp::ProcessSpec lfoSpec { juce::jmax (1000.0, sampleRate), spec.maximumBlockSize, 1 };
    lfo1.prepare (lfoSpec);
    lfo2.prepare (lfoSpec);

    inputAllpassL.prepare (sampleRate, 683, inputAllpassGain, excursionSamples);
    inputAllpassR.prepare (sampleRate, 929, inputAllpassGain, excursionSamples);
    decayAllpassL.prepare (1801, decayDiffusion);
    decayAllpassR.prepare (2657, decayDiffusion);
    // The first argument is the full length, read as tap 0; the rest are inner taps for the output
    // sum. The two sides use different lengths so that their echoes do not line up.
    delay1L.prepare (4451, 353, 3623, 1987);
    delay1R.prepare (4217, 263, 2971, 2111);
    delay2L.prepare (3719, 1063, 2671);
    delay2R.prepare (3163, 127, 1997);

    // Lengths round down to whole steps: 0.0007 * 48000 = 33.6 gives 33.
    decay.reset (static_cast<int> (std::floor (0.0007 * sampleRate)));
    damping.reset (static_cast<int> (std::floor (0.0004 * sampleRate)));
    lfoRate.reset (static_cast<int> (std::floor (0.0005 * sampleRate)));
    modulationDepth.reset (static_cast<int> (std::floor (0.005 * sampleRate)));

    for (auto* ramp : { &decay, &damping, &lfoRate, &modulationDepth })
        ramp->setCurrentAndTargetValue (ramp->getTargetValue());

    // processPiece() recomputes the coefficient only while the damping ramp moves. The ramp has
    // just been snapped, so without this the filter would keep a coefficient from the previous
    // rate.
    dampingHz = dampingCutoff (damping.getTargetValue(), sampleRate);
    const float t = std::tan (juce::MathConstants<float>::pi * dampingHz / static_cast<float> (sampleRate));
    dampingG = t / (1.0f + t);
    reset();
}

// Leaves the tank's own ramps and lfo1 and lfo2 alone, so process() can call it between blocks
// without making a parameter jump.
void PlateReverbTank::reset()
{
    inputAllpassL.reset();
    inputAllpassR.reset();
    decayAllpassL.reset();
    decayAllpassR.reset();
    delay1L.reset();
    delay1R.reset();
    delay2L.reset();
    delay2R.reset();
    feedbackToLeft = feedbackToRight = 0.0f;
    dampStateL = dampStateR = 0.0f;
}

void PlateReverbTank::setDecay (float m) noexcept
{
    // A value that is not finite becomes 0, which stops the recirculation.
    decay.setTargetValue (std::isfinite (m) ? juce::jlimit (0.0f, maxDecay, m) : 0.0f);
}

void PlateReverbTank::setDamping (float c) noexcept
{
    // A value that is not finite selects the highest cutoff.
    damping.setTargetValue (std::isfinite (c) ? juce::jlimit (0.0f, 1.0f, c) : 1.0f);
}

void PlateReverbTank::setInputModulation (float leftHz, float rightHz, float depth) noexcept
{
    inputAllpassL.setLfoRate (leftHz);
    inputAllpassR.setLfoRate (rightHz);
    inputAllpassL.setDepth (depth);
    inputAllpassR.setDepth (depth);
}

size_t PlateReverbTank::getMemorySamples() const noexcept
{
    return inputAllpassL.getMemorySamples() + inputAllpassR.getMemorySamples() + decayAllpassL.getMemorySamples()
         + decayAllpassR.getMemorySamples() + delay1L.getMemorySamples() + delay1R.getMemorySamples()
         + delay2L.getMemorySamples() + delay2R.getMemorySamples() + 2 * lfoBlock.getNumSamples();
}

// Takes one ramp step and one tan(), so it is called per sample only during a glide.
void PlateReverbTank::updateDamping() noexcept
{
    dampingHz = dampingCutoff (damping.getNextValue(), sampleRate);
    const float t = std::tan (juce::MathConstants<float>::pi * dampingHz / static_cast<float> (sampleRate));
    dampingG = t / (1.0f + t);
}

// One trapezoidal one-pole yields all three responses. With dampingG 0.5, state 0 and x = 1, y is
// 0.5 and the state becomes 1; the modes return 0.5, 0.5 and 0. The state update does not depend
// on the mode, so switching modes needs no clearing.
float PlateReverbTank::damp (float x, float& state) const noexcept
{
    const float v = (x - state) * dampingG;
    const float y = v + state;
    state = y + v;

    switch (dampingMode)
    {
        case 1:  return x - y;
        case 2:  return 2.0f * y - x;
        default: return y;
    }
}

void PlateReverbTank::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();

    if (context.usesSeparateInputAndOutputBlocks())
        block.copyFrom (context.getInputBlock());

    // A block with fewer than two channels passes through, and the tank's state stays frozen as it
    // does in bypass.
    if (context.isBypassed || block.getNumChannels() < 2)
        return;

    const int total = static_cast<int> (block.getNumSamples());
    const int maxLength = static_cast<int> (lfoBlock.getNumSamples());

    // With a scratch of 512, a block of 1200 runs as 512, 512 and 176.
    for (int start = 0; start < total; start += maxLength)
        processPiece (block.getChannelPointer (0) + start, block.getChannelPointer (1) + start,
                      juce::jmin (maxLength, total - start));

    // Tiny tails end in zeros; a state that is not finite clears the tank, so a NaN or
    // infinity that came in passes once instead of circulating for ever.
    if (! (std::isfinite (feedbackToLeft) && std::isfinite (feedbackToRight) && std::isfinite (dampStateL)
           && std::isfinite (dampStateR)))
        reset();

    for (auto* v : { &feedbackToLeft, &feedbackToRight, &dampStateL, &dampStateR })
        FxStateGuard::settle (*v);
}

// n must not exceed the scratch length. left and right bring the input in and take the wet signal
// out.
void PlateReverbTank::processPiece (float* left, float* right, int n) noexcept
{
    // The ramps step per sample (the rate ramp skips the piece at once), so a glide lasts its
    // length in samples whatever the host's block length.
    const float r = lfoRate.skip (n);
    // Hz become cycles per sample: 1.08 Hz at 48 kHz is 0.0000225. The sign of the rate is
    // dropped.
    lfo1.rateRamp.setTargetValue (std::abs (r) * lfo1.inverseSampleRate);
    lfo2.rateRamp.setTargetValue (std::abs (0.7f * r) * lfo2.inverseSampleRate);

    auto* lfoL = lfoBlock.getChannelPointer (0);
    auto* lfoR = lfoBlock.getChannelPointer (1);
    lfo1.process (lfoBlock.getSingleChannelBlock (0), n);
    lfo2.process (lfoBlock.getSingleChannelBlock (1), n);

    for (int i = 0; i < n; ++i)
    {
        // The scratch changes from phase to depth-scaled sine in place. The unchecked lookup
        // relies on phases staying within the table's 0..1 input range.
        const float depth = modulationDepth.getNextValue();
        lfoL[i] = sine.processSampleUnchecked (lfoL[i]) * depth;
        lfoR[i] = sine.processSampleUnchecked (lfoR[i]) * depth;
    }

    for (int i = 0; i < n; ++i)
    {
        if (damping.isSmoothing())
            updateDamping();
        const float m = decay.getNextValue();
        // The feedback was stored by the previous pass of this loop, or by the last piece, so both
        // halves start from values one sample old.
        const float aL = left[i] + feedbackToLeft;
        const float aR = right[i] + feedbackToRight;

        const float uL = inputAllpassL.processSample (aL);
        const float uR = inputAllpassR.processSample (aR);

        // Taps are read before the write below; swapping the two would shift every tap distance by
        // one sample.
        const float l1End = delay1L.tap (0), l1a = delay1L.tap (1), l1b = delay1L.tap (2), l1c = delay1L.tap (3);
        const float r1End = delay1R.tap (0), r1a = delay1R.tap (1), r1b = delay1R.tap (2), r1c = delay1R.tap (3);
        delay1L.write (uL);
        delay1R.write (uR);

        const float dL = damp (l1End, dampStateL);
        const float dR = damp (r1End, dampStateR);

        // The decay gain acts here and again on the feedback. A full trip through both halves
        // meets it four times: at 0.98 that leaves about 0.922, before the damping filter's share.
        const float pL = decayAllpassL.processSample (dL * m);
        const float pR = decayAllpassR.processSample (dR * m);

        // One LFO value moves all three taps of a half together.
        const float l2End = delay2L.tap (0, lfoL[i]), l2a = delay2L.tap (1, lfoL[i]), l2b = delay2L.tap (2, lfoL[i]);
        const float r2End = delay2R.tap (0, lfoR[i]), r2a = delay2R.tap (1, lfoR[i]), r2b = delay2R.tap (2, lfoR[i]);
        delay2L.write (pL);
        delay2R.write (pR);

        // The crossing happens here: the left half's end feeds the right, and the reverse.
        feedbackToRight = m * l2End;
        feedbackToLeft = m * r2End;

        // Each side adds three taps of the opposite half and subtracts two of its own, so equal
        // inputs still give different channels. Only wet signal is written; the input sample was
        // consumed above.
        left[i] = outputGain * (r1a + r1b + r2b - l1c - l2a);
        right[i] = outputGain * (l1a + l1b + l2b - r1c - r2a);
    }
}
