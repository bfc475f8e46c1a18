#include "dsp/modulation/KwXyEngine.h"
#include "base/VectorClones.h"

#include "dsp/modulation/ModDataHandler.h"

#include <cmath>

KwXyEngine::KwXyEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model, GateCtrlSeqData* sequencerData)
    : KwModEngineBase (unitIndexToUse, instanceToUse, model, sequencerData),
      record (recordOf (model->xyUnits, instanceToUse))
{
}

KwXyEngine::~KwXyEngine() = default;

void KwXyEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    // A new pad glides from the middle of its range (0.5, a pad position of 0.75) to where
    // it stands, like the knob ramps of the other control engines.
    const double rate = spec.sampleRate;
    const auto steps = juce::jmax (0, static_cast<int> (std::floor (512.0 / juce::jmax (rate, 8000.0) * rate)));
    for (auto* ramp : { &xRamp, &yRamp })
    {
        ramp->setCurrentAndTargetValue (0.5f);
        ramp->reset (steps);
    }

    updateRampLengths();
    reset();
}

void KwXyEngine::reset()
{
    for (auto* ramp : { &xRamp, &yRamp })
        ramp->setCurrentAndTargetValue (ramp->getTargetValue());

    snapRamps();
}

void KwXyEngine::renderAxis (const ModulatedParam& param, Ramp& ramp, float* samples, int n, float gain) noexcept
{
    const float position = juce::jlimit (1.0e-7f, almostOne, modulated (param, n, 2));
    ramp.setTargetValue (2.0f * position - 1.0f);
    ramp.render (samples, n, gain);
}

void KwXyEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processPiece (static_cast<int> (context.getOutputBlock().getNumSamples()));
}

KW_VECTOR_CLONES void KwXyEngine::processPiece (int requested) noexcept
{
    const auto channels = unitChannels (requested, record.power);
    if (channels.getNumSamples() == 0)
        return;

    const int n = static_cast<int> (channels.getNumSamples());

    const int lane = record.lane;
    const bool gateEnabled = isGateEnabled (lane);

    // A settled gate's gain goes into the axes' pass; a fading one gates them after it.
    const float gate = steadyGateGain (gateEnabled, lane);
    const float gain = 0.5f * (gate >= 0.0f ? gate : 1.0f); // the axis at half scale

    renderAxis (record.x, xRamp, channels.getChannelPointer (0), n, gain);
    renderAxis (record.y, yRamp, channels.getChannelPointer (1), n, gain);

    if (gate < 0.0f)
        applyLaneGate (channels, true, lane, n);
}

void KwXyEngine::publishState()
{
    record.displayX = 0.5f * xRamp.getCurrentValue() + 0.5f;
    record.displayY = 0.5f * yRamp.getCurrentValue() + 0.5f;
}
