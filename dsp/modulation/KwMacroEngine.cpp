#include "dsp/modulation/KwMacroEngine.h"
#include "base/VectorClones.h"

#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/common/SampleFill.h"
#include "dsp/modulation/ModDataHandler.h"

#include <cmath>

KwMacroEngine::KwMacroEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model,
                              GateCtrlSeqData* sequencerData)
    : KwModEngineBase (unitIndexToUse, instanceToUse, model, sequencerData),
      records (model->macroControls.data() + juce::jlimit (0, 1, instanceToUse) * controlsPerUnit)
{
    jassert (juce::isPositiveAndBelow (instanceToUse, 2));
}

KwMacroEngine::~KwMacroEngine() = default;

const KwModEngineBase::Ramp& KwMacroEngine::getKnobRamp (int control) const noexcept
{
    return knobRamps[static_cast<size_t> (juce::jlimit (0, controlsPerUnit - 1, control))];
}

void KwMacroEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    updateRampLengths();

    const double rate = spec.sampleRate;
    const auto steps = juce::jmax (0, static_cast<int> (std::floor (512.0 / juce::jmax (rate, 8000.0) * rate)));
    for (auto& ramp : knobRamps)
    {
        ramp.setCurrentAndTargetValue (0.0f);
        ramp.reset (steps);
    }
}

void KwMacroEngine::reset()
{
    for (auto& ramp : knobRamps)
        ramp.setCurrentAndTargetValue (ramp.getTargetValue());

    snapRamps();
}

bool KwMacroEngine::renderControl (MacroControlRecord& rec, Ramp& ramp, float* samples, int n, float heldGain) noexcept
{
    // Every value is written times the gain, as the gate's scaling after it would give it (a
    // product); a control that holds one value over the piece (switched off, a button, a
    // settled knob) is filled inline: the calls cost as much as the short fill itself.
    if (! rec.controlPower)
    {
        fillRun (samples, 0, n, 0.0f * heldGain);
        return true;
    }

    // A bipolar control is shifted down by a half in the same pass as it is written.
    const bool bipolar = rec.bipolar;

    switch (rec.controlKind.load())
    {
        case 0:
            ramp.setTargetValue (juce::jlimit (1.0e-7f, almostOne, modulated (rec.knobValue, n, 2)));

            if (bipolar)
                ramp.renderShifted (samples, n, -0.5f, heldGain);
            else
                ramp.render (samples, n, heldGain);

            return true;

        case 1:
        {
            const float value = juce::jlimit (0.0f, 1.0f, modulated (rec.buttonValue, n, 2));
            const float state = value >= 0.5f ? 1.0f : 0.0f;
            fillRun (samples, 0, n, (bipolar ? state + -0.5f : state) * heldGain);
            return true;
        }

        default:
            return false;
    }
}

int KwMacroEngine::renderControls (const juce::dsp::AudioBlock<float>& channels, int count, int n, float gate,
                                   float** toGate) noexcept
{
    // A settled gate's gain goes into the controls' passes; a fading gate gates every written
    // channel after them.
    const bool heldGated = gate >= 0.0f;
    const float heldGain = heldGated ? gate : 1.0f;
    int numToGate = 0;

    // The records walked by pointer: indexed, each one's place was multiplied out again.
    auto* rec = records;

    for (int control = 0; control < count; ++control, ++rec)
    {
        auto* samples = channels.getChannelPointer (static_cast<size_t> (control));

        if (! renderControl (*rec, knobRamps[static_cast<size_t> (control)], samples, n, heldGain))
            keepHeld (DeferredHolds::bitOf (firstChannel + control));
        else if (! heldGated)
            toGate[numToGate++] = samples;
    }

    return numToGate;
}

void KwMacroEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processPiece (static_cast<int> (context.getOutputBlock().getNumSamples()));
}

KW_VECTOR_CLONES void KwMacroEngine::processPiece (int requested) noexcept
{
    const auto channels = unitChannels (requested, true);

    if (channels.getNumSamples() == 0)
        return;

    const int n = static_cast<int> (channels.getNumSamples());
    const auto& first = records[0];
    const int lane = first.lane;
    const bool gateEnabled = isGateEnabled (lane);

    // A damaged state may store any count: the unit never writes past its own four channels.
    const int shown = first.shownControls;
    const int count = shown < 0 ? 0 : juce::jmin (shown + 1, controlsPerUnit);

    std::array<float*, controlsPerUnit> toGate; // the first numToGate are set
    const float gate = steadyGateGain (gateEnabled, lane);
    const auto numToGate = static_cast<size_t> (renderControls (channels, count, n, gate, toGate.data()));

    // A channel left unwritten holds the rack's held value.
    for (int control = count; control < controlsPerUnit; ++control)
        keepHeld (DeferredHolds::bitOf (firstChannel + control));

    // One gate ramp serves the unit, so its written channels go through it together: gated
    // one by one, each channel would move the ramp on for the next.
    if (gateEnabled && numToGate > 0)
        applyLaneGate (juce::dsp::AudioBlock<float> (toGate.data(), numToGate, static_cast<size_t> (n)), true, lane,
                       n);
}
