/*
 * Shifts pitch by writing the input into a ring and reading it back through two windowed grains
 * whose distance behind the writer follows the oscillator phase. Each piece of a block first gets
 * its phases, then every sample is stored before the grains read, so even the shortest distance
 * finds written data. setPitch and setBaseLength retune the oscillator straight away, while a
 * grain takes a new length only near the bottom of its window. prepare has to run before process,
 * since it sizes the ring and the phase buffer.
 */
#include "dsp/effects/units/pitch/KwGrainShifter2.h"

#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

namespace
{
constexpr float minimumLengthSeconds = 0.005f;
constexpr float lengthRangeSeconds = 0.145f;
// A grain takes its new length where its window is this low and waits for the next start
// until the window has risen past the half.
constexpr float latchLevel = 0.05f;
constexpr float armLevel = 0.5f;
} // namespace

KwGrainShifter2::KwGrainShifter2()
{
    window.initialise ([] (float h) { return 0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * h); },
                       0.0f, 1.0f, 1024);
    // Half a cycle apart, the two Hann weights add up to 1 at each phase: at h = 0.25 both are
    // 0.5, at h = 0.5 one is 1 and the other 0.
    grains[1].offset = 0.5f;
}

KwGrainShifter2::~KwGrainShifter2() = default;

float KwGrainShifter2::grainLengthSeconds (float base, float draw, float amount) noexcept
{
    const float r = juce::jmin (draw, 0.9999999f);
    // The sum is limited before scaling, so no draw exceeds 0.15 s. Base 0.5, draw 0.5 and amount
    // 0.4 give 0.7, hence 0.7 x 0.145 + 0.005 = 0.1065 s.
    return juce::jlimit (0.0f, 1.0f, r * amount + base) * lengthRangeSeconds + minimumLengthSeconds;
}

void KwGrainShifter2::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    rate = static_cast<float> (spec.sampleRate);
    // At 48 kHz this is 12001 samples, well above the 7200 of the longest grain, so a read needs
    // at most one wrap.
    memorySize = static_cast<int> (std::floor (memorySeconds * spec.sampleRate)) + 1;

    for (auto& channel : memory)
        channel.assign ((size_t) memorySize, 0.0f);

    // At least one entry, because process advances by this size and would never finish with an
    // empty buffer.
    phases.assign (juce::jmax<size_t> (1, spec.maximumBlockSize), 0.0f);
    oscillator.prepare (spec.sampleRate);
    baseLength.reset (static_cast<int> (std::floor (0.001 * spec.sampleRate)));
    reset();
}

void KwGrainShifter2::reset()
{
    for (auto& channel : memory)
        std::fill (channel.begin(), channel.end(), 0.0f);

    std::fill (phases.begin(), phases.end(), 0.0f);
    writeIndex = 0;
    baseLength.setCurrentAndTargetValue (baseLength.getTargetValue());
    // Comes before the oscillator's reset, which snaps the step to whatever target is set by then;
    // the target also depends on the sample rate.
    updateOscillator();
    oscillator.reset();

    for (auto& grain : grains)
    {
        // Armed, grain 0 latches on the first sample, where its window is 0. Grain 1 starts at its
        // peak and plays the unrandomised length set here until its window falls.
        grain.armed = true;
        grain.length = grainLengthSeconds (baseLength.getTargetValue(), 0.0f, 0.0f);
        // A real distance is never negative, so -1 forces the first sample to compute the read
        // position.
        grain.cachedDistance = -1.0f;
        grain.distance = 1;
        grain.fraction = 0.0f;
        grain.allpassState = {};
    }
}

void KwGrainShifter2::setPitch (float newPitch) noexcept
{
    pitch = std::isfinite (newPitch) ? newPitch : 0.0f;
    updateOscillator();
}

void KwGrainShifter2::setBaseLength (float normalisedLength) noexcept
{
    baseLength.setTargetValue (juce::jlimit (0.0f, 1.0f, normalisedLength));
    updateOscillator();
}

void KwGrainShifter2::setRandomAmount (float amount) noexcept
{
    randomAmount = juce::jlimit (0.0f, 1.0f, amount);
}

void KwGrainShifter2::updateOscillator() noexcept
{
    // Uses the base length, not a grain's own: pitch 1 at base 0.5 gives 1 / 0.0775 = 12.9 Hz. A
    // grain of 0.1065 s then reads at 1 + 0.1065 / 0.0775 = 2.37 times the write speed instead of
    // 2.
    const float length = baseLength.getTargetValue() * lengthRangeSeconds + minimumLengthSeconds;
    oscillator.setFrequency (pitch / length);
}

void KwGrainShifter2::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();
    const int numChannels = (int) juce::jmin ((size_t) maxChannels, output.getNumChannels());
    const int total = static_cast<int> (output.getNumSamples());

    // Bypass neither writes the ring nor moves the phases, so processing later resumes from the
    // old contents.
    if (context.isBypassed)
    {
        output.copyFrom (input);
        return;
    }

    // Blocks longer than the phase block run in pieces.
    for (int start = 0; start < total;)
    {
        const int n = juce::jmin (total - start, (int) phases.size());
        oscillator.process (phases.data(), n);

        for (int j = 0; j < n; ++j)
        {
            const float phase = phases[(size_t) j];
            std::array<float, maxChannels> sum {};

            for (int k = 0; k < numChannels; ++k)
                memory[(size_t) k][(size_t) writeIndex] = FxStateGuard::finiteOrZero (input.getSample (k, start + j));

            for (auto& grain : grains)
            {
                float h = phase + grain.offset;
                h -= std::floor (h);
                const float v = window.processSample (h);

                // The window stays under the latch level for many samples around the phase wrap;
                // the armed flag allows one draw per pass, where otherwise the length would jump
                // on each of them.
                if (v < latchLevel && grain.armed)
                {
                    grain.length = grainLengthSeconds (baseLength.getNextValue(), random.nextFloat(), randomAmount);
                    grain.armed = false;
                }
                else if (v > armLevel)
                {
                    grain.armed = true;
                }

                const float distance = (1.0f - h) * grain.length;

                if (distance != grain.cachedDistance)
                {
                    grain.cachedDistance = distance;
                    const float b = distance * rate;
                    // At least one sample behind the writer. For b = 100.25 the distance is 100
                    // and the fraction 0.25; for b = 0.4 they are 1 and 0, as the negative
                    // remainder is limited.
                    grain.distance = juce::jmax (1, static_cast<int> (std::floor (b)));
                    grain.fraction = juce::jlimit (0.0f, 1.0f, b - static_cast<float> (grain.distance));
                }

                int i0 = writeIndex - grain.distance;
                if (i0 < 0)
                    i0 += memorySize;
                const int i1 = i0 == 0 ? memorySize - 1 : i0 - 1;
                // e stays below 1: at 1 the interpolator's pole sits on z = -1 and a start-up
                // mismatch would ring at half the rate for as long as the distance holds.
                const float e = juce::jmin (0.99f, 1.0f - grain.fraction);

                for (int k = 0; k < numChannels; ++k)
                {
                    const auto& m = memory[(size_t) k];
                    auto& y = grain.allpassState[(size_t) k];
                    // First-order allpass with its own state per grain and channel. A fraction of
                    // 1 gives e = 0 and returns the older sample at i1; a fraction of 0 gives e =
                    // 0.99 and stays close to the one at i0.
                    y = e * m[(size_t) i0] + m[(size_t) i1] - e * y;
                    sum[(size_t) k] += y * v;
                }
            }

            for (int k = 0; k < numChannels; ++k)
                output.setSample (k, start + j, sum[(size_t) k]);

            if (++writeIndex >= memorySize)
                writeIndex = 0;
        }

        start += n;
    }

    flushStates();
}

void KwGrainShifter2::flushStates() noexcept
{
    // Each state feeds its own next value, so it is settled once per block rather than carried on
    // as it is.
    for (auto& grain : grains)
        for (auto& y : grain.allpassState)
            FxStateGuard::settle (y);
}
