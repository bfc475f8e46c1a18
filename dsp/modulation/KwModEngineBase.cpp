#include "dsp/modulation/KwModEngineBase.h"

#include "base/VectorClones.h"

#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/common/SampleFill.h"
#include "dsp/modulation/ModChannelLayout.h"
#include "dsp/modulation/ModDataHandler.h"

#include <cmath>

KwModEngineBase::KwModEngineBase (int unitIndexToUse, int instanceToUse, ModDataHandler* model,
                                  GateCtrlSeqData* sequencerData)
    : unitIndex (unitIndexToUse), instance (instanceToUse),
      firstChannel (ModChannelLayout::firstChannelOf (unitIndexToUse)),
      numChannels (ModChannelLayout::numChannelsOf (unitIndexToUse)),
      modData (model), gateData (sequencerData)
{
    jassert (modData != nullptr && gateData != nullptr);
}

KwModEngineBase::~KwModEngineBase() = default;

void KwModEngineBase::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
}

void KwModEngineBase::updateRampLengths()
{
    const double rate = spec.sampleRate;
    const auto levelSteps = static_cast<int> (std::floor (512.0 / juce::jmax (rate, 8000.0) * rate));
    const auto gateSteps = static_cast<int> (std::floor (gateRampSeconds * rate));

    levelRamp.setCurrentAndTargetValue (0.0f);
    levelRamp.reset (juce::jmax (levelSteps, 0));
    gateRamp.setCurrentAndTargetValue (0.0f);
    gateRamp.reset (juce::jmax (gateSteps, 0));
    noteGate();
}

void KwModEngineBase::snapRamps()
{
    levelRamp.setCurrentAndTargetValue (levelRamp.getTargetValue());
    gateRamp.setCurrentAndTargetValue (gateRamp.getTargetValue());
    noteGate();
}

void KwModEngineBase::noteGate() noexcept
{
    // Only +0 and 1 read as a gate: a -0 target would scale to zeros of other signs.
    const float target = gateRamp.getTargetValue();
    const bool open = target == 1.0f, closed = target == 0.0f && ! std::signbit (target);
    settledGate = gateRamp.isSmoothing() || ! (open || closed) ? -1 : (open ? 1 : 0);
}

void KwModEngineBase::gateLane (const juce::dsp::AudioBlock<float>& view, LaneState state, int numSamples) noexcept
{
    const int n = juce::jmin (numSamples, static_cast<int> (view.getNumSamples()));

    // The lane's new value takes effect at its event offset (-1, no event, means 0). The
    // samples before it keep the gain that was in effect: unchanged when the lane was open,
    // silent when it was closed, so a lane that opens mid-block lets nothing through early.
    const int offset = juce::jmax (juce::jmin (state.eventOffset, n - 2), 0);

    applyGateRamp (view, 0, offset);
    gateRamp.setTargetValue (state.gate ? 1.0f : 0.0f);
    applyGateRamp (view, offset, n);
    noteGate();
}

KW_VECTOR_CLONES void KwModEngineBase::scaleBlock (const juce::dsp::AudioBlock<float>& view, float gain,
                                                   int numSamples) noexcept
{
    // The channels' loops in this function's clones: a call per channel cost about as much as
    // scaling a piece's samples.
    const int n = juce::jmin (numSamples, static_cast<int> (view.getNumSamples()));

    for (size_t channel = 0; channel < view.getNumChannels(); ++channel)
    {
        auto* samples = view.getChannelPointer (channel);
        KW_FOUR_STEPS_A_TURN
        for (int i = 0; i < n; ++i)
            samples[i] *= gain;
    }
}

void KwModEngineBase::applyGateRamp (const juce::dsp::AudioBlock<float>& view, int start, int end) noexcept
{
    if (start >= end)
        return;

    const auto channelCount = view.getNumChannels();

    if (! gateRamp.isSmoothing())
    {
        const float gain = gateRamp.getTargetValue();
        if (gain != 1.0f)
            for (size_t channel = 0; channel < channelCount; ++channel)
                scaleSamples (view.getChannelPointer (channel) + start, gain, end - start);

        return;
    }

    // The fade's gains (each step added to the last), a chunk at a time, then scale every
    // channel.
    std::array<float, 64> gains;
    constexpr int chunk = static_cast<int> (gains.size());

    for (int from = start; from < end; from += chunk)
    {
        const int count = juce::jmin (chunk, end - from);
        gateRamp.fill (gains.data(), static_cast<size_t> (count));

        for (size_t channel = 0; channel < channelCount; ++channel)
            scaleSamples (view.getChannelPointer (channel) + from, gains.data(), count);
    }
}
