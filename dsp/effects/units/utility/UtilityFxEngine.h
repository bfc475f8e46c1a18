#pragma once

#include "dsp/effects/parts/SingleUnitFxEngine.h"
#include "dsp/effects/units/utility/WidthUnit.h"

struct UtilityFxRecord;

/** Effect type 34 "UTILITY": stereo width, then the pan as a balance and the gain, both
    ramped over 20 ms. */
class UtilityFxEngine : public SingleUnitFxEngine<WidthUnit>
{
public:
    UtilityFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override;
    void resetUnit() noexcept override;
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    UtilityFxRecord& record;
    float centreGain = 1.0f;
    std::array<juce::SmoothedValue<float>, 2> channelGains { juce::SmoothedValue<float> (1.0f), juce::SmoothedValue<float> (1.0f) };
};
