/*
 * Rounds one or two channels to a coarse grid of levels. Mode 0 feeds the rounding error back
 * through one integrator, mode 1 through two, and the remaining branch rounds directly with
 * dither. A piece draws its dither, moves the quality on, applies the input gain, quantises
 * channel by channel and applies the output gain. Integrators, last outputs and the leak phase are
 * stored between pieces, so the error loops run on across block borders.
 */
#include "dsp/effects/units/distortion/BitCrushUnit.h"

#include "dsp/effects/parts/FxBlockPieces.h"
#include "dsp/effects/parts/FxStateGuard.h"
#include "dsp/effects/parts/FxParamMapping.h"

#include <cmath>

BitCrushUnit::BitCrushUnit()
{
    // One table point per bit depth, so every depth reads its own count exactly.
    using namespace FxParamMapping;
    levelTable.initialise ([] (float q) { return lofiLevelsForQuality (q); }, 0.0f, 1.0f, lofiMaxBits);
    stepTable.initialise ([] (float q) { return 1.0f / lofiLevelsForQuality (q); }, 0.0f, 1.0f, lofiMaxBits);
    inputGain.setGainLinear (1.0f);
    outputGain.setGainLinear (1.0f);
}

float BitCrushUnit::levelsFor (float position) const noexcept
{
    // A quality between two table points gives a count in between. The result stays at 1 or more
    // because the quantisers divide by it.
    return juce::jmax (1.0f, levelTable.processSample (juce::jlimit (0.0f, 1.0f, position)));
}

float BitCrushUnit::stepFor (float position) const noexcept
{
    return juce::jmax (1.0e-6f, stepTable.processSample (juce::jlimit (0.0f, 1.0f, position)));
}

void BitCrushUnit::prepare (const juce::dsp::ProcessSpec& spec)
{
    rate = juce::jmax (8000.0, spec.sampleRate);
    const juce::dsp::ProcessSpec gainSpec { rate, spec.maximumBlockSize, juce::jmin (spec.numChannels, (juce::uint32) 2) };
    inputGain.prepare (gainSpec);
    outputGain.prepare (gainSpec);
    inputGain.setRampDurationSeconds (0.01);
    outputGain.setRampDurationSeconds (0.01);
    // This length is also the piece limit in process, so a block longer than announced cannot run
    // past the dither.
    noise.setSize (1, static_cast<int> (juce::jmax ((juce::uint32) 1, spec.maximumBlockSize)));
    reset();
}

void BitCrushUnit::reset()
{
    quality.reset (static_cast<int> (std::floor (0.0001 * rate)));
    inputGain.reset();
    outputGain.reset();
    s1.fill (0.0f);
    s2.fill (0.0f);
    previous.fill (0.0f);
    leakPhase = 0;
}

void BitCrushUnit::leakWhenQuiet (float& v1, float& v2, float y) const noexcept
{
    // Quiet passages let the integrators die away.
    if (std::abs (y) < 0.01f)
    {
        // Per leak the first integrator loses 2 percent in mode 0 and 10 percent in mode 1.
        v1 *= mode == 0 ? 0.98f : 0.9f;
        v2 *= 0.9f;
    }
}

void BitCrushUnit::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processInPieces (context, 2, static_cast<size_t> (noise.getNumSamples()),
                     [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });
}

void BitCrushUnit::processPiece (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int n = static_cast<int> (block.getNumSamples());
    auto* dither = noise.getWritePointer (0);

    // Mode 1 reads no dither. In the other modes both channels use the same noise.
    if (mode != 1)
        for (int i = 0; i < n; ++i)
            dither[i] = (2.0f * random.nextFloat() - 1.0f) * ditherAmplitude;

    // The whole piece uses the quality reached at its end, so levels and step stay fixed within
    // it.
    quality.skip (n);
    const float q = juce::jlimit (0.0f, 1.0f, quality.getCurrentValue());

    auto view = block;
    inputGain.process (juce::dsp::ProcessContextReplacing<float> (view));

    const float levels = levelsFor (q);
    const float step = stepFor (q);
    // Sample of this piece at which the leak next acts: every 512 samples of the stream, so at
    // the same instants whatever the host's block length (at the end of each 512-sample block).
    const int firstLeak = leakInterval - 1 - leakPhase;

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        float v1 = s1[channel], v2 = s2[channel], y = previous[channel];
        // With an interval of 512 and a phase of 100 the first leak falls on index 411, the 512th
        // sample of the cycle. A piece that ends sooner leaves it to a later one.
        int leakAt = firstLeak;

        if (mode == 0)
        {
            for (int i = 0; i < n; ++i)
            {
                const bool gate = std::abs (samples[i]) >= 0.005f;
                // With 4 levels, a steady 0.3, no dither and empty states, v runs 0.3, 0.35, 0.4,
                // 0.2 and y gives 0.25, 0.25, 0.5, 0.25, so the average tends towards the input.
                // Below 0.005 input and dither are both cut, but the integrator goes on.
                const float v = (gate ? samples[i] : 0.0f) - y + v1;
                v1 = v;
                y = std::floor ((v + (gate ? dither[i] : 0.0f)) * levels + 0.5f) / levels;
                samples[i] = y;

                if (i == leakAt)
                {
                    leakWhenQuiet (v1, v2, y);
                    leakAt += leakInterval;
                }
            }
        }
        else if (mode == 1)
        {
            for (int i = 0; i < n; ++i)
            {
                const float x = std::abs (samples[i]) < 0.009f ? 0.0f : samples[i];
                const float v = x - y + v1;
                v1 = v;
                // The output is subtracted a second time here. With 4 levels and a steady 0.3 from
                // empty states, w is 0.3 and then 0.4, so y gives 0.25 and then 0.5.
                const float w = v - y + v2;
                v2 = w;
                y = std::floor (w * levels + 0.5f) / levels;
                samples[i] = y;

                if (i == leakAt)
                {
                    leakWhenQuiet (v1, v2, y);
                    leakAt += leakInterval;
                }
            }
        }
        else
        {
            // Dither is added after the division and so counts in steps, unlike mode 0, where it
            // is added to the signal before scaling. A step of 0.25 turns 0.3 into 0.25 when the
            // dither is 0.
            for (int i = 0; i < n; ++i)
                samples[i] = step * std::floor (samples[i] / step + 0.5f + dither[i]);
        }

        // Tiny, stuck or broken states go.
        FxStateGuard::settle (v1);
        FxStateGuard::settle (v2);
        FxStateGuard::settle (y);

        // Mode 2 has no error loop; storing zeros lets a later change to mode 0 or 1 start without
        // old error.
        s1[channel] = mode == 2 ? 0.0f : v1;
        s2[channel] = mode == 2 ? 0.0f : v2;
        previous[channel] = mode == 2 ? 0.0f : y;
    }

    // A phase of 500 and a piece of 100 samples leave 88 at an interval of 512.
    leakPhase = (leakPhase + n) % leakInterval;
    outputGain.process (juce::dsp::ProcessContextReplacing<float> (view));
}
