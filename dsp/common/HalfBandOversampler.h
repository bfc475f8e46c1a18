#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

/** 2x oversampling with the framework's half-band polyphase IIR filters, as
    juce::dsp::Oversampling builds them for one stage of filterHalfBandPolyphaseIIR without
    maximum quality and without integer latency: the same coefficients, the same arithmetic
    in the same order, so the same samples. It runs the channels in pairs through one loop
    with their all-pass states in locals, where the framework runs one channel after another
    through states in memory; each channel's all-pass chain then overlaps with the other's. */
class HalfBandOversampler
{
public:
    explicit HalfBandOversampler (size_t numChannels);

    /** Sizes the oversampled buffer for blocks of up to maxBlock input samples. */
    void initProcessing (size_t maxBlock);

    void reset() noexcept;

    /** The framework's figure for the same filters: the phase delay of both stages at low
        frequencies, in input samples. */
    float getLatencyInSamples() const noexcept { return latency; }

    /** The same figure without an instance: it follows from the filter design alone, at any
        rate and block size, so it is known before anything is prepared. */
    static float designLatencyInSamples();

    /** Upsamples a block; the result (twice as long) stays valid until the next call. */
    juce::dsp::AudioBlock<float> processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept;

    /** Downsamples the last upsampled block, after any processing in place, into output. */
    void processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept;

    static constexpr int maxStages = 16;

    /** One channel pair's coefficients and states, for loops that run other stages between
        the two halves sample by sample (HalfBandLanes.h). */
    struct StereoStates
    {
        /** The coefficients as the lanes take them, four a section pair: up [c0 c0 c3 c3]
            [c1 c1 c4 c4] [c2 c2 0 0], down [c0 c0 c2 c2] [c1 c1 c3 c3]. */
        const float* upLaneCoefficients;
        const float* downLaneCoefficients;
        float *upL, *upR, *downL, *downR, *delayL, *delayR;
    };

    /** The pair from firstChannel, when the filters have the sections those loops are built
        for (five up, four down) and the pair exists. */
    bool hasStereoStates (size_t firstChannel = 0) const noexcept;
    StereoStates getStereoStates (size_t firstChannel = 0) noexcept;

    /** What processSamplesUp and processSamplesDown do at the end of every block: tiny
        states to zero. For callers that run the halves through getStereoStates. */
    void flushStates() noexcept;

private:
    using States = std::array<float, maxStages>;

    // fixedStages > 0 compiles the cascade for that many sections (unrolled, the states in
    // registers); 0 takes the count from the coefficients.
    template <int numLanes, int fixedStages>
    void upsample (size_t firstChannel, const juce::dsp::AudioBlock<const float>& input) noexcept;
    template <int numLanes, int fixedStages>
    void downsample (size_t firstChannel, juce::dsp::AudioBlock<float>& output) noexcept;
    template <int numLanes>
    void upsampleLanes (size_t firstChannel, const juce::dsp::AudioBlock<const float>& input) noexcept;
    template <int numLanes>
    void downsampleLanes (size_t firstChannel, juce::dsp::AudioBlock<float>& output) noexcept;
    /** Flushes the tiny states, as the framework's oversampler does after every block. */
    static void snapToZero (States& states) noexcept;

    std::vector<float> coefficientsUp, coefficientsDown;
    // Arranged once for the stereo lanes, which would otherwise gather them every run.
    std::array<float, 12> upLaneCoefficients {};
    std::array<float, 8> downLaneCoefficients {};
    std::vector<States> statesUp, statesDown;
    std::vector<float> delayDown;
    juce::AudioBuffer<float> buffer;
    float latency = 0.0f;
};
