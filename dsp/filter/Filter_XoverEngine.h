#pragma once

#include "dsp/filter/Filter_EngineBase.h"
#include "dsp/common/RampedGain.h"
#include "dsp/filter/ThreeBandSplitter.h"
#include "dsp/filter/XoverBandProc.h"

/** Filter type 3 ("Xover"): splits the signal into low, mid and high bands with two
    Linkwitz-Riley crossovers, runs each band through its own drive, Haas delay, pan and
    level inside a dry/wet mix, gates the bands by mute and solo and sums them. With every
    band dry the three bands sum to an all-pass: the low band passes the high crossover's
    all-pass too, so the bands stay in phase.

    Crossover positions and band settings are read once per block; each crossover moves
    one ramp step per block. Channels beyond the first two pass unchanged. */
class Filter_XoverEngine : public Filter_EngineBase
{
public:
    Filter_XoverEngine (FilterEngineData* filterData, ModDataHandler* modData, FxDataHandler* fxData,
                        GateCtrlSeqData* gateData);
    ~Filter_XoverEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    int getLatencySamples() const override { return 0; }

    /** Crossover position 0..1 to Hz: 50 x 300^x, 50 Hz .. 15 kHz. */
    static float crossoverFrequency (float position) noexcept;
    /** Level below unity: 20 log10 (x^0.6) dB, at least -100 dB (and -100 at 0). */
    static float levelCurve (float x) noexcept;

    /** The crossover frequencies the splitters use now, in Hz. */
    float getLowCrossover() const noexcept  { return splitter.getLowCutoff(); }
    float getHighCrossover() const noexcept { return splitter.getHighCutoff(); }
    /** Target of a band's mute/solo gate: 0 low, 1 mid, 2 high. */
    float getGateTarget (int band) const noexcept { return bandGates[(size_t) band].getGainLinear(); }

    static constexpr int numBands = 3;

private:
    void updateGates() noexcept;
    void updateCrossovers() noexcept;
    void updateBands (int numSamples);
    void split (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;
    float limitCutoff (float frequency) const noexcept;

    ThreeBandSplitter splitter;
    juce::SmoothedValue<float> lowCrossRamp { 0.0f };
    juce::SmoothedValue<float> highCrossRamp { 0.0f };
    std::array<RampedGain, numBands> bandGates;
    juce::dsp::LookupTableTransform<float> crossoverTable;
    juce::dsp::LookupTableTransform<float> levelTable;
    std::array<XoverBandProc, numBands> bands;
    juce::AudioBuffer<float> workBuffer;
};
