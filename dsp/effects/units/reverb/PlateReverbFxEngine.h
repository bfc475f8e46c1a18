#pragma once

#include "dsp/effects/parts/DuckerStage.h"
#include "dsp/effects/parts/ModulationFxEngine.h"
#include "dsp/effects/units/reverb/PlateReverbInput.h"
#include "dsp/effects/units/reverb/PlateReverbTank.h"
#include "dsp/effects/parts/ToneStagePair.h"
#include "dsp/effects/units/reverb/TremoloUnit.h"

struct ReverbFxRecord;
struct ModVerbFxRecord;
struct TremVerbFxRecord;

/** Effect types 31 "REVERB", 32 "MODVERB" and 33 "TREMVERB": the plate (input stage, then tank) with the
    record's pre-delay, damping, decay, gain, high- and low-pass on the wet signal, ducking
    under loud input and mix. The plain reverb sways its input allpasses gently and keeps
    its tank taps still; the modulated reverb moves the input allpasses ("Input") or the tank
    taps ("Tail") at its own rate and depth. The tremolo reverb runs a tremolo before the
    plate ("pre") or on the plate's output ("post"). */
class PlateReverbFxEngine : public ModulationFxEngine
{
public:
    /** Type 31, 32 or 33. */
    PlateReverbFxEngine (int type, FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    const PlateReverbTank& getTank() const noexcept { return tank; }
    const PlateReverbInput& getInputStage() const noexcept { return inputStage; }
    const TremoloUnit& getTremolo() const noexcept { return tremolo; }

    /** Tank LFO rate and depth, and input allpass LFO rates and depth, where the reverb has
        no modulation of its own there. */
    static constexpr float plainTankRateHz = 1.08f;
    static constexpr float plainTankDepth = 0.0f;
    static constexpr float plainInputRateLeftHz = 1.0f;
    static constexpr float plainInputRateRightHz = 0.8f;
    static constexpr float plainInputDepth = 1.0f;

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override;
    void resetUnit() noexcept override;
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    void setFilters (float highPassHz, float lowPassHz) noexcept;

    ReverbFxRecord& record;
    ModVerbFxRecord* modRecord;
    TremVerbFxRecord* tremRecord;
    TremoloUnit tremolo;
    bool tremoloFirst = true;
    PlateReverbInput inputStage;
    PlateReverbTank tank;
    ToneStagePair wetFilters;
    float highPassHz = -1.0f, lowPassHz = -1.0f;
    juce::SmoothedValue<float> outputGain { 1.0f };
    DuckerStage ducker;
    bool ducking = false;
    /** Two channels for a mono block, which the tank needs as a pair. */
    juce::AudioBuffer<float> monoPair;
};
