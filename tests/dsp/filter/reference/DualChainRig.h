#pragma once

#include "dsp/filter/OffsetLadderFilter.h"
#include "tests/dsp/filter/reference/OffsetLadderFilterReference.h"
#include "tests/dsp/filter/reference/SvfChainRig.h"

#include <array>

/** The dual engine's signal chain, 2x oversampled: two filters, each a state-variable or a
    ladder filter behind its own drive, in series or in parallel, their settings moving every
    64-sample chunk of the oversampled signal: today's form (the reference units in turn,
    filter by filter over the whole block) beside the fused kernel. Shared by the kernel
    tests and the bench. */
namespace DualChainRig
{
using SvfChainRig::chunkLength;

struct Setup
{
    std::array<int, 2> kinds;   // FilterKernels::DualFilterStage::stateVariable or ladder
    bool parallel;
    bool moving;
};

/** A ladder's settings for a chunk: the state-variable filter's, but the resonance 0..1. */
template <typename Ladder, typename Drive>
void applyLadder (const SvfChainRig::ChunkSettings& s, float resonance, Ladder& ladder, Drive& drive)
{
    ladder.setOffset (s.offset);
    ladder.setCutoff (s.cutoff);
    ladder.setResonance (resonance);
    drive.setDrive (s.drive);
}

/** Filter 2's settings run a third of the way behind filter 1's. */
inline SvfChainRig::ChunkSettings settingsFor (int filter, int chunk, bool moving, double sampleRate)
{
    return SvfChainRig::settingsFor (chunk + filter * 40, moving, sampleRate);
}

inline float ladderResonance (int filter, int chunk, bool moving)
{
    return moving ? static_cast<float> (0.5 + 0.5 * std::sin ((chunk + 30 * filter) * 0.019)) : 0.8f;
}

template <typename Svf, typename Ladder, typename Drive>
struct Filters
{
    Filters (double sampleRate, int maximumBlock)
    {
        const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) maximumBlock, 2 };
        for (size_t i = 0; i < 2; ++i)
        {
            svf[i].prepare (spec);
            ladder[i].prepare (spec);
            drive[i].prepare (spec);
            ladder[i].setMode (i == 0 ? juce::dsp::LadderFilterMode::BPF24 : juce::dsp::LadderFilterMode::LPF24);
        }
    }

    void apply (const Setup& setup, int filter, int chunk, double sampleRate)
    {
        const auto f = (size_t) filter;
        const auto settings = settingsFor (filter, chunk, setup.moving, sampleRate);
        if (setup.kinds[f] == FilterKernels::DualFilterStage::ladder)
            applyLadder (settings, ladderResonance (filter, chunk, setup.moving), ladder[f], drive[f]);
        else
            SvfChainRig::apply (settings, svf[f], drive[f]);
    }

    std::array<Svf, 2> svf;
    std::array<Ladder, 2> ladder;
    std::array<Drive, 2> drive;
};

/** Today's chain: the oversampler up over the block, each filter over all its chunks (both on
    the block in series; the first on the block, the second on a copy, in parallel), down. */
struct Reference
{
    Reference (double sampleRate, int maximumBlock)
        : oversampler (2), filters (sampleRate, maximumBlock), copy (2, 2 * maximumBlock)
    {
        oversampler.initProcessing ((size_t) maximumBlock);
    }

    void process (juce::dsp::AudioBlock<float> block, const Setup& setup, double sampleRate)
    {
        auto up = oversampler.processSamplesUp (block);
        auto parallelCopy = juce::dsp::AudioBlock<float> (copy).getSubBlock (0, up.getNumSamples());
        if (setup.parallel)
            parallelCopy.copyFrom (up);

        for (int f = 0; f < 2; ++f)
        {
            auto target = setup.parallel && f == 1 ? parallelCopy : up;
            int chunk = chunkIndex;

            for (size_t start = 0; start < up.getNumSamples(); start += chunkLength, ++chunk)
            {
                auto part = target.getSubBlock (start, std::min ((size_t) chunkLength, up.getNumSamples() - start));
                const juce::dsp::ProcessContextReplacing<float> context (part);
                filters.apply (setup, f, chunk, sampleRate);
                filters.drive[(size_t) f].process (context);

                if (setup.kinds[(size_t) f] == FilterKernels::DualFilterStage::ladder)
                    filters.ladder[(size_t) f].process (context);
                else
                    filters.svf[(size_t) f].process (context);
            }
        }

        chunkIndex += (int) ((up.getNumSamples() + chunkLength - 1) / chunkLength);

        if (setup.parallel)
            up.add (parallelCopy).multiplyBy (0.5f);

        oversampler.processSamplesDown (block);
    }

    reference::HalfBandOversampler oversampler;
    Filters<reference::MorphSvf, reference::OffsetLadderFilter, reference::KwOverDrive> filters;
    juce::AudioBuffer<float> copy;
    int chunkIndex = 0;
};

/** The fused kernel of one build over the same chunks. */
struct Fast
{
    Fast (double sampleRate, int maximumBlock, FilterKernels::Build kernelBuild)
        : oversampler (2), filters (sampleRate, maximumBlock), build (kernelBuild)
    {
        oversampler.initProcessing ((size_t) maximumBlock);
    }

    void process (juce::dsp::AudioBlock<float> block, const Setup& setup, double sampleRate)
    {
        const auto states = oversampler.getStereoStates();
        const size_t half = chunkLength / 2;

        for (size_t start = 0; start < block.getNumSamples(); start += half, ++chunkIndex)
        {
            const auto length = std::min (half, block.getNumSamples() - start);
            FilterKernels::DualFilterStage stages[2];

            for (int f = 0; f < 2; ++f)
            {
                const auto i = (size_t) f;
                filters.apply (setup, f, chunkIndex, sampleRate);
                auto& stage = stages[i];
                stage.drive = filters.drive[i].nextChunkGains (2 * length);

                if (setup.kinds[i] == FilterKernels::DualFilterStage::ladder)
                {
                    stage.kind = FilterKernels::DualFilterStage::ladder;
                    filters.ladder[i].takeResonances (resonances[i].data(), 2 * length);
                    stage.ladderState = filters.ladder[i].getKernelState (resonances[i].data());
                }
                else
                {
                    stage.kind = FilterKernels::DualFilterStage::stateVariable;
                    stage.svfState = filters.svf[i].getKernelState();
                }
            }

            FilterKernels::dualEngineChunk (build, states, stages[0], stages[1], setup.parallel,
                                            block.getChannelPointer (0) + start, block.getChannelPointer (1) + start, length);
        }

        oversampler.flushStates();
    }

    HalfBandOversampler oversampler;
    Filters<MorphSvf, OffsetLadderFilter, KwOverDrive> filters;
    FilterKernels::Build build;
    std::array<std::array<float, chunkLength>, 2> resonances {};
    int chunkIndex = 0;
};

/** Runs a chain over a buffer in place in blocks of blockSize samples. */
template <typename Chain>
void run (Chain& chain, juce::AudioBuffer<float>& buffer, int blockSize, const Setup& setup, double sampleRate)
{
    juce::dsp::AudioBlock<float> whole (buffer);

    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        chain.process (whole.getSubBlock ((size_t) start, (size_t) std::min (blockSize, buffer.getNumSamples() - start)),
                       setup, sampleRate);
}
} // namespace DualChainRig
