#pragma once

#include "dsp/filter/KwOverDrive.h"
#include "dsp/filter/MorphSvf.h"
#include "tests/dsp/filter/reference/HalfBandOversamplerReference.h"
#include "tests/dsp/filter/reference/KwOverDriveReference.h"
#include "tests/dsp/filter/reference/MorphSvfReference.h"

#include <cmath>

/** The state-variable engine's signal chain, 2x oversampled, with the drive before or after
    the filter and settings that move every 64-sample chunk of the oversampled signal as
    modulation moves them: today's form (the reference units in turn, each over a whole block
    or chunk) beside the fused kernel. Shared by the kernel tests and the bench. */
namespace SvfChainRig
{
constexpr int chunkLength = 64; // oversampled samples per settings update, as the engines have it

/** What the engine hands its filter and drive for one chunk. */
struct ChunkSettings
{
    float cutoff, q, offset, morph, drive;
};

/** Settings that sweep the cutoff over the range, the resonance up to the engine's highest
    (Q 158), the morph across all three shapes, the drive and the right channel's offset,
    each at its own pace. With `moving` false they stay at one resonant setting. */
inline ChunkSettings settingsFor (int chunk, bool moving, double sampleRate)
{
    if (! moving)
        return { 900.0f, 4.0f, 0.0f, 0.2f, 0.5f };

    const double t = chunk;
    const float top = static_cast<float> (std::min (22000.0, 0.5 * sampleRate));
    const float cutoff = 20.0f * std::pow (top / 20.0f, static_cast<float> (0.5 + 0.5 * std::sin (t * 0.021)));
    const float r = static_cast<float> (std::min (0.99998, 0.5 + 0.5 * std::sin (t * 0.013 + 1.0)));
    return { cutoff, 1.0f / std::sqrt (2.0f * (1.0f - r)), static_cast<float> (2.0 * std::sin (t * 0.007)),
             static_cast<float> (0.5 + 0.5 * std::sin (t * 0.017)), static_cast<float> (0.5 + 0.5 * std::sin (t * 0.029 + 2.0)) };
}

template <typename Svf, typename Drive>
void apply (const ChunkSettings& s, Svf& svf, Drive& drive)
{
    svf.setCutoff (s.cutoff);
    svf.setQ (s.q);
    svf.setOffset (s.offset);
    svf.computeOffsetCutoff();
    svf.updateCoefficients();
    svf.setMorph (s.morph);
    drive.setDrive (s.drive);
}

/** Today's chain: the oversampler up over the block, the drive and the filter per chunk, the
    oversampler down. */
struct Reference
{
    explicit Reference (double sampleRate, int maximumBlock) : oversampler (2)
    {
        const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) maximumBlock, 2 };
        oversampler.initProcessing ((size_t) maximumBlock);
        svf.prepare (spec);
        drive.prepare (spec);
    }

    void process (juce::dsp::AudioBlock<float> block, int drivePosition, bool moving, double sampleRate)
    {
        auto up = oversampler.processSamplesUp (block);

        for (size_t start = 0; start < up.getNumSamples(); start += chunkLength)
        {
            auto chunk = up.getSubBlock (start, std::min ((size_t) chunkLength, up.getNumSamples() - start));
            const juce::dsp::ProcessContextReplacing<float> context (chunk);
            apply (settingsFor (chunkIndex++, moving, sampleRate), svf, drive);

            if (drivePosition == 0)
            {
                drive.process (context);
                svf.process (context);
            }
            else if (drivePosition == 1)
            {
                svf.process (context);
                drive.process (context);
            }
        }

        oversampler.processSamplesDown (block);
    }

    reference::HalfBandOversampler oversampler;
    reference::MorphSvf svf;
    reference::KwOverDrive drive;
    int chunkIndex = 0;
};

/** The fused kernel of one build over the same chunks. */
struct Fast
{
    Fast (double sampleRate, int maximumBlock, FilterKernels::Build kernelBuild) : oversampler (2), build (kernelBuild)
    {
        const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) maximumBlock, 2 };
        oversampler.initProcessing ((size_t) maximumBlock);
        svf.prepare (spec);
        drive.prepare (spec);
    }

    void process (juce::dsp::AudioBlock<float> block, int drivePosition, bool moving, double sampleRate)
    {
        const auto states = oversampler.getStereoStates();
        const size_t half = chunkLength / 2;

        for (size_t start = 0; start < block.getNumSamples(); start += half)
        {
            const auto length = std::min (half, block.getNumSamples() - start);
            apply (settingsFor (chunkIndex++, moving, sampleRate), svf, drive);
            FilterKernels::svfEngineChunk (build, states, svf.getKernelState(), drive.nextChunkGains (2 * length),
                                           drivePosition, block.getChannelPointer (0) + start,
                                           block.getChannelPointer (1) + start, length);
        }

        oversampler.flushStates();
    }

    HalfBandOversampler oversampler;
    MorphSvf svf;
    KwOverDrive drive;
    FilterKernels::Build build;
    int chunkIndex = 0;
};

/** Runs a chain over a buffer in place in blocks of blockSize samples. */
template <typename Chain>
void run (Chain& chain, juce::AudioBuffer<float>& buffer, int blockSize, int drivePosition, bool moving, double sampleRate)
{
    juce::dsp::AudioBlock<float> whole (buffer);

    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        chain.process (whole.getSubBlock ((size_t) start, (size_t) std::min (blockSize, buffer.getNumSamples() - start)),
                       drivePosition, moving, sampleRate);
}
} // namespace SvfChainRig
