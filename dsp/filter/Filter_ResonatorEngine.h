#pragma once

#include "dsp/filter/Filter_EngineBase.h"
#include "dsp/common/RampedGain.h"
#include "dsp/filter/ResonatorUnitProc.h"

/** Filter type 5 ("Resonator"): the input, optionally through a state-variable input
    filter, feeds five tuned resonators in parallel; their sum, scaled by 0.12, passes an
    output gain. Resonator 1's note is the reference, the other four sit up to 24
    semitones from it. Settings are read once per block. Channels beyond the first two
    pass unchanged. */
class Filter_ResonatorEngine : public Filter_EngineBase
{
public:
    Filter_ResonatorEngine (FilterEngineData* filterData, ModDataHandler* modData, FxDataHandler* fxData,
                            GateCtrlSeqData* gateData);
    ~Filter_ResonatorEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    int getLatencySamples() const override { return 0; }

    /** Input-filter cutoff position 0..1 to Hz: 50 + 9950 x skewedExpCurve (x). */
    static float inputCutoff (float position) noexcept;

    const ResonatorUnitProc& getResonator (int index) const noexcept { return resonators[(size_t) index]; }
    /** The cutoff the input filter uses now, in Hz. */
    float getInputFilterCutoff() const noexcept { return inputFilter.getCutoffFrequency(); }

    static constexpr int numResonators = 5;
    /** Fixed scaling of the resonators' sum. */
    static constexpr float sumScale = 0.12f;

private:
    void updateResonators (int numSamples) noexcept;
    void updateInputFilter (int numSamples) noexcept;

    juce::SmoothedValue<float> cutoffRamp { 10000.0f };
    std::array<ResonatorUnitProc, numResonators> resonators;
    RampedGain outputGain;
    juce::dsp::StateVariableTPTFilter<float> inputFilter;
    std::array<bool, numResonators> unitOn {};
    juce::AudioBuffer<float> workBuffer;
    juce::dsp::LookupTableTransform<float> cutoffTable;
};
