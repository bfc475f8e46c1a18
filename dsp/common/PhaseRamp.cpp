#include "dsp/common/PhaseRamp.h"
#include "base/VectorClones.h"

#include "dsp/common/WaveformShapes.h"

#include <cmath>

namespace
{
double wrapFully (double p) noexcept { return p - std::floor (p); }

// One waveform over a block: the shape is a constant of the loop, so nothing is chosen per sample.
template <int shape>
forcedinline void shapeBlock (float* data, size_t n, bool invert) noexcept
{
    const auto exp = [] (float x) noexcept { return std::exp (x); };

    if (invert)
        for (size_t i = 0; i < n; ++i)
            data[i] = 1.0f - waveformAt<shape> (data[i], exp);
    else
        for (size_t i = 0; i < n; ++i)
            data[i] = waveformAt<shape> (data[i], exp);
}
} // namespace

void PhaseRamp::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = juce::jmax (static_cast<float> (spec.sampleRate), 1000.0f);
    inverseSampleRate = 1.0f / sampleRate;
    rateRamp.reset (static_cast<int> (std::floor (sampleRate * 0.005f)));
    phase = 0.0;
    finished = false;
    samplesPerBeat = sampleRate * 60.0f / tempo;
    prepared = true;
}

void PhaseRamp::reset() noexcept
{
    rateRamp.setCurrentAndTargetValue (rateRamp.getTargetValue());
    phase = 0.0;
    finished = false;
}

void PhaseRamp::setTempo (float bpm) noexcept
{
    tempo = bpm >= 10.0f ? bpm : 10.0f;
    samplesPerBeat = sampleRate * 60.0f / tempo;
}

void PhaseRamp::setPhaseOffset (float offset) noexcept
{
    phaseOffset = juce::jlimit (0.0f, 0.9999f, offset);
}

bool PhaseRamp::process (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    const int n = juce::jmin (numSamples, static_cast<int> (block.getNumSamples()));

    if (n < 1 || block.getNumChannels() == 0)
        return true;

    auto* out = block.getChannelPointer (0);

    // A phase set from a position or rate without a number starts the cycle again.
    if (! std::isfinite (phase))
        phase = 0.0;

    if (oneShot)
        processOneShot (out, n);
    else
        processFree (out, n);

    return true;
}

KW_VECTOR_CLONES void PhaseRamp::processFree (float* out, int n) noexcept
{
    // The phase keeps time in double precision from block to block; within a block each
    // output follows in float from the block's start in closed form, with no sum running
    // from sample to sample, so the loops vectorise and no rounding piles up. While the rate
    // glides, the k-th increment is c + k s. Outputs are never negative, so truncating takes
    // the whole cycles off.
    const auto fraction = [] (float p) noexcept { return p - static_cast<float> (static_cast<int> (p)); };
    const int gliding = juce::jmin (n, rateRamp.getStepsLeft());
    const float current = rateRamp.getCurrentValue();
    const float step = rateRamp.getStep();
    const auto start = static_cast<float> (wrapFully (phase + static_cast<double> (phaseOffset)));

    for (int i = 0; i < gliding; ++i)
    {
        const auto k = static_cast<float> (i + 1);
        out[i] = fraction (start + k * current + 0.5f * k * (k + 1.0f) * step);
    }

    const auto glided = static_cast<double> (gliding);
    const double afterGlide = phase + glided * current + 0.5 * glided * (glided + 1.0) * step;
    rateRamp.skip (gliding);

    const float increment = rateRamp.getTargetValue();
    const auto steadyStart = static_cast<float> (wrapFully (afterGlide + static_cast<double> (phaseOffset)));

    for (int i = gliding; i < n; ++i)
        out[i] = fraction (steadyStart + static_cast<float> (i + 1 - gliding) * increment);

    phase = wrapFully (afterGlide + static_cast<double> (n - gliding) * static_cast<double> (increment));
}

void PhaseRamp::processOneShot (float* out, int n) noexcept
{
    const bool moving = rateRamp.isSmoothing();
    const float steady = rateRamp.getTargetValue();
    const auto end = static_cast<double> (endValue);
    double p = phase;

    for (int i = 0; i < n; ++i)
    {
        p = juce::jmin (p + static_cast<double> (moving ? rateRamp.getNextValue() : steady), end);
        out[i] = static_cast<float> (p);
    }

    if (p >= static_cast<double> (0.9999f))
    {
        finished = true;
        p = juce::jmin (p, static_cast<double> (0.9999f));
    }

    phase = p;
}

KW_VECTOR_CLONES void phaseToWaveform (const juce::dsp::AudioBlock<float>& block, int shape, bool invert) noexcept
{
    if (shape < 0 || shape > 7 || block.getNumChannels() == 0)
        return;

    auto* data = block.getChannelPointer (0);
    const auto n = block.getNumSamples();

    switch (shape)
    {
        case 0:  shapeBlock<0> (data, n, invert); break;
        case 1:  shapeBlock<1> (data, n, invert); break;
        case 2:  shapeBlock<2> (data, n, invert); break;
        case 3:  shapeBlock<3> (data, n, invert); break;
        case 4:  shapeBlock<4> (data, n, invert); break;
        case 5:  shapeBlock<5> (data, n, invert); break;
        case 6:  shapeBlock<6> (data, n, invert); break;
        default: shapeBlock<7> (data, n, invert); break;
    }
}
