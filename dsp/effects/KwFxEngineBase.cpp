#include "dsp/effects/KwFxEngineBase.h"

#include <cmath>

namespace
{
void snap (juce::SmoothedValue<float>& ramp) noexcept
{
    ramp.setCurrentAndTargetValue (ramp.getTargetValue());
}
} // namespace

KwFxEngineBase::KwFxEngineBase (int type, FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                GateCtrlSeqData* gateDataToUse)
    : unitType (type), fxData (fxDataToUse), modData (modDataToUse), gateData (gateDataToUse)
{
    dryWetStage.setMixingRule (KwFxDryWetStage::MixingRule::squareRoot3dB);
    dryWetStage.setRampTime (0.01);
    dryWetStage.reset();
}

KwFxEngineBase::~KwFxEngineBase() = default;

void KwFxEngineBase::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    dryWetStage.prepare (spec);
}

void KwFxEngineBase::reset()
{
    snap (dryRamp);
    snap (wetRamp);
}

void KwFxEngineBase::updateRampLengths()
{
    const double fs = spec.sampleRate;

    blockRamp.setCurrentAndTargetValue (0.0f);
    // 512 x fs / max (fs, 8000): exactly 512 from 8 kHz up, shorter below.
    blockRamp.reset (static_cast<int> (std::floor (512.0 * fs / juce::jmax (fs, 8000.0))));

    // The switching time is the float 0.008, as the units have always used it.
    const int switchSteps = static_cast<int> (std::floor (fs * static_cast<double> (0.008f)));
    dryRamp.reset (switchSteps);
    wetRamp.reset (switchSteps);
}

void KwFxEngineBase::setScratchBlocks (juce::dsp::AudioBlock<float> dryWetStorage, juce::dsp::AudioBlock<float> aux,
                                       juce::dsp::AudioBlock<float> dry) noexcept
{
    dryWetStage.setDryStorage (dryWetStorage);
    auxScratch = aux;
    dryScratch = dry;
}
