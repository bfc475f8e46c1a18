#pragma once

#include "dsp/common/BlockModReads.h"
#include "dsp/common/ModAmountCurves.h"
#include "dsp/common/PanGainStage.h"
#include "dsp/common/ShapeTables.h"

#include <juce_dsp/juce_dsp.h>

class FilterEngineData;
class ModDataHandler;

/** The filter unit's level-and-pan stage after the engine: "Filter Pan" through a
    square-root 3 dB panner (the framework's, its volumes ramping over 50 ms), then "Filter
    Level" as a linear gain with a 5 ms ramp, both in one pass. */
class KwCorvel_AmpEngine : public juce::dsp::ProcessorBase
{
public:
    KwCorvel_AmpEngine (FilterEngineData* filterData, ModDataHandler* modData);
    ~KwCorvel_AmpEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setModulationBus (juce::dsp::AudioBlock<float> busView) noexcept { reads.setBus (busView); }

    static constexpr double gainRampSeconds = 0.005;

private:
    void updateParameters (int numSamples) noexcept;

    juce::SharedResourcePointer<ModAmountCurves> amountCurves;
    juce::SharedResourcePointer<ShapeTables> shapeTables;
    juce::SharedResourcePointer<ModAmountCurves> amountCurves2;
    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    BlockModReads reads { *amountCurves2 };
    PanGainStage panAndLevel { gainRampSeconds };
    FilterEngineData* filterData;
    ModDataHandler* modData;
};
