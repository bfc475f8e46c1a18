#include "dsp/modulation/KwEnvfEngine.h"

#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/modulation/ModDataHandler.h"

#include <cmath>
#include <cstring>
#include <limits>

KwEnvfEngine::KwEnvfEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model,
                            GateCtrlSeqData* sequencerData)
    : KwModEngineBase (unitIndexToUse, instanceToUse, model, sequencerData),
      record (recordOf (model->envfUnits, instanceToUse))
{
}

KwEnvfEngine::~KwEnvfEngine() = default;

void KwEnvfEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    const int maxBlock = static_cast<int> (juce::jmax (spec.maximumBlockSize, juce::uint32 { 1 }));
    inputScratch.setSize (1, maxBlock);

    detectorRate = juce::jmax (spec.sampleRate, 8000.0);
    updateRampLengths();
    follower.prepare (spec);

    // The mean of the squares settles over 1000 samples at any rate.
    meanSquare.coefficient = 1.0f - std::exp (-1.0f / 1000.0f);

    detectorDelay.prepare (static_cast<int> (spec.sampleRate) + 1);
    delayInSamples = 0.0f;

    const float unknown = std::numeric_limits<float>::quiet_NaN();
    applied = { unknown, unknown, unknown, unknown };

    reset();
}

void KwEnvfEngine::reset()
{
    inputScratch.clear();
    detectorDelay.reset();
    follower.reset();
    meanSquare.mean = 0.0f;
    snapRamps();
}

// Inline in process, as readInput: the unit runs both every piece.
forcedinline void KwEnvfEngine::updateParameters (int numSamples) noexcept
{
    // Each control is clamped only when it moved: most blocks compare the four values' bits
    // at once and stop (the same bits give the same settings, so a NaN that stays is one).
    const AppliedControls controls { modulated (record.inputGain, numSamples, 1), modulated (record.delay, numSamples, 1),
                                     modulated (record.rise, numSamples, 1), modulated (record.fall, numSamples, 1) };

    if (std::memcmp (&controls, &applied, sizeof (controls)) != 0)
        applyControls (controls);
}

// Apart from process, which then keeps fewer registers for the pieces whose controls stay.
void KwEnvfEngine::applyControls (const AppliedControls& controls) noexcept
{
    if (controls.delay != applied.delay)
    {
        // Below 8 kHz the line holds less than the knob's second: the delay stops at its end.
        const float delay = juce::jlimit (0.0f, almostOne, controls.delay);
        const auto capacity = static_cast<float> (detectorDelay.getMaximumDelay());
        delayInSamples = juce::jlimit (0.0f, capacity - 1.0f, static_cast<float> (delay * detectorRate));
        detectorDelay.setDelay (delayInSamples);
    }

    if (controls.rise != applied.rise)
        follower.setAttack (shapeTables->tables[3].processSample (juce::jlimit (1.0e-7f, almostOne, controls.rise)));

    if (controls.fall != applied.fall)
        follower.setRelease (shapeTables->tables[4].processSample (juce::jlimit (1.0e-7f, almostOne, controls.fall)));

    if (controls.inputGain != applied.inputGain)
        follower.setInputGainDb (48.0f * juce::jlimit (1.0e-7f, almostOne, controls.inputGain) - 24.0f);

    applied = controls;
}

forcedinline const float* KwEnvfEngine::readInput (const juce::dsp::AudioBlock<float>& mainBlock, bool fromSideChain,
                                                   int n) noexcept
{
    auto* scratch = inputScratch.getWritePointer (0);

    if (fromSideChain)
    {
        // The processor fills the side-chain block every block, with silence when the host
        // gives no side chain; a view shorter than the block reads silence past its end.
        const auto& sideChain = gateData->sideChainBlock;
        const int available = sideChain.getNumChannels() > 0
                                  ? juce::jmin (n, static_cast<int> (sideChain.getNumSamples()))
                                  : 0;

        if (available == n)
            return sideChain.getChannelPointer (0);

        if (available > 0)
            juce::FloatVectorOperations::copy (scratch, sideChain.getChannelPointer (0), available);

        juce::FloatVectorOperations::clear (scratch + available, n - available);
        return scratch;
    }

    if (mainBlock.getNumChannels() == 0)
    {
        juce::FloatVectorOperations::clear (scratch, n);
        return scratch;
    }

    if (mainBlock.getNumChannels() == 1)
        return mainBlock.getChannelPointer (0);

    foldToMono (mainBlock.getChannelPointer (0), mainBlock.getChannelPointer (1), scratch, n);
    return scratch;
}

void KwEnvfEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& mainBlock = context.getOutputBlock();
    const int requested = juce::jmin (static_cast<int> (mainBlock.getNumSamples()), inputScratch.getNumSamples());
    const auto channel = unitChannels (requested, record.power);
    if (channel.getNumSamples() == 0)
        return;

    const int n = static_cast<int> (channel.getNumSamples());
    float* const envelope = channel.getChannelPointer (0);
    const bool sideChain = record.followSideChain;

    // The delay set in the previous block applies. Where the delayed samples lie in one
    // stretch of the line, the detector reads them there as it goes; two channels fold
    // straight into the line.
    const float* stretch = nullptr;
    const float fraction = detectorDelay.getFraction();
    const bool delays = delayInSamples > 0.0f;

    if (delays && ! sideChain && mainBlock.getNumChannels() > 1)
        if (float* block = detectorDelay.stretchSpace (n, stretch))
            foldToMono (mainBlock.getChannelPointer (0), mainBlock.getChannelPointer (1), block, n);

    const float* detector = stretch == nullptr ? readInput (mainBlock, sideChain, n) : nullptr;

    if (delays && stretch == nullptr && (stretch = detectorDelay.pushStretch (detector, n)) == nullptr)
    {
        auto* delayed = inputScratch.getWritePointer (0);
        detectorDelay.process (detector, delayed, n);
        detector = delayed;
    }

    const int lane = record.lane;
    const bool gateEnabled = isGateEnabled (lane);

    updateParameters (n);

    if (stretch != nullptr)
        follower.processDelayedRms (meanSquare, stretch, fraction, envelope, n);
    else
        follower.processRms (meanSquare, detector, envelope, n);

    // A non-finite input (a host passing NaN, or a level whose square overflows) would stay
    // in the detector for good: the unit starts again from silence instead. A state times
    // zero is NaN where it is not finite and a zero where it is, so one test takes both.
    const float nonFinite = meanSquare.mean * 0.0f + follower.getEnvelope() * 0.0f;

    if (nonFinite != nonFinite)
    {
        meanSquare.mean = 0.0f;
        follower.reset();
        detectorDelay.reset();
        channel.clear();
    }

    if (gateEnabled)
        applyLaneGate (channel, true, lane, n);
}

void KwEnvfEngine::publishState()
{
    record.displayEnvelope = juce::jlimit (0.0f, 1.0f, follower.getEnvelope());
}
