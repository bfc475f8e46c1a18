#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>
#include <limits>

struct RmsDetector;

/** The followers' mono detector input from two channels: (left + right) * 0.707, in one pass,
    into a buffer apart from both. */
void foldToMono (const float* left, const float* right, float* __restrict mono, int numSamples) noexcept;

/** Rectifying attack/release follower: the envelope rises with the attack coefficient
    while the input is above it and falls with the release coefficient otherwise. */
class EnvelopeFollower
{
public:
    EnvelopeFollower() noexcept;

    /** Takes the sample rate and sizes the detector scratch to the maximum block length. */
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept { envelope = 0.0f; }

    /** Attack and release times in seconds. */
    void setAttack (float seconds) noexcept;
    void setRelease (float seconds) noexcept;

    /** Input gain in dB; -100 dB and below mutes the detector. */
    void setInputGainDb (float decibels) noexcept;

    /** Follows channel 0 of the input (mode 2: the mean of channels 0 and 1, times 0.707)
        over n samples and writes the envelope into the output's first channel. */
    void process (const juce::dsp::AudioBlock<const float>& input, const juce::dsp::AudioBlock<float>& output,
                  int mode, int numSamples) noexcept;

    /** Follows n samples of one signal into output. */
    void process (const float* input, float* output, int numSamples) noexcept;

    /** Follows the detector's root mean square of n samples of one signal into output (which
        may be the input): the values of rmsEnvelope over the samples followed by the
        one-signal process, with both recursions stepped eight samples at a time in lanes
        where their time constants are short enough (the follower's while it keeps attacking
        or releasing), else the same bits one sample at a time. */
    void processRms (RmsDetector& detector, const float* input, float* output, int numSamples) noexcept;

    /** processRms over a delay line's output read where it lies in the line's ring: n values
        older[i + 1] + fraction (older[i] - older[i + 1]) from the stretch and the fraction
        LinearDelay::pushStretch gives, the same bits as the line's process and processRms
        over its output, without the pass that writes the delayed samples out. */
    void processDelayedRms (RmsDetector& detector, const float* older, float fraction, float* output,
                            int numSamples) noexcept;

    float getEnvelope() const noexcept { return envelope; }
    float getAttackCoefficient() const noexcept { return attackCoefficient; }
    float getReleaseCoefficient() const noexcept { return releaseCoefficient; }
    float getInputGain() const noexcept { return inputGain; }

    /** The powers a to a^8 of a coefficient for the lanes' scans, as the scans take them,
        and what a^8 leaves over its float: worked out again only when the coefficient
        moved, with whether its time constant is short enough for the lanes. */
    struct Powers
    {
        explicit Powers (float longestTimeConstant) noexcept : longestInLanes (std::exp (-1.0f / longestTimeConstant)) {}

        const Powers& of (float a) noexcept;

        float longestInLanes;
        float base = std::numeric_limits<float>::quiet_NaN();
        // a to a^8; four zeros and a to a^4; a and a^2 in every lane.
        std::array<float, 8> powers {}, upper {}, each {}, squared {};
        float rest = 0.0f;
        bool inLanes = false;
    };

private:
    void followRms (RmsDetector& detector, const float* samples, float fraction, bool delayed, float* output,
                    int numSamples) noexcept;
    float coefficientFor (float seconds) const noexcept;
    /** Keeps the envelope a block ended on, with the denormal range's tail taken as silence. */
    void settle (float env) noexcept;

    float sampleRate = 44100.0f;
    float attackCoefficient = 0.9775264f;   // 1 ms at 44100 Hz
    float releaseCoefficient = 0.9999545f;  // 0.5 s at 44100 Hz
    float envelope = 0.0f;
    float inputGain = 1.0f;
    juce::AudioBuffer<float> scratch;
    // The longest time constants, in samples, the lanes take: their roundings stay within
    // -100 dB of the one-sample steps' up to about 10000 samples for the mean square and
    // 40000 for the release over minutes of audio, and further out stray from them (a sine
    // under a mean square of 24000 samples by -78 dB). The attack's lanes are the release's
    // with its own coefficient, taken to 1200 samples: over half a minute they stay within
    // -120 dB of the release lanes alone there, and an attack of 4000 strayed by -108 dB.
    Powers keepPowers { 4000.0f }, attackPowers { 1200.0f }, releasePowers { 16000.0f };
};
