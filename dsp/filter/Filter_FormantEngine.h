#pragma once

#include "dsp/filter/Filter_EngineBase.h"
#include "dsp/filter/VowelFilterBank.h"
#include "dsp/common/PhaseRamp.h"

/** Filter type 4 ("Formant"): four vowel filters in parallel at the corners of an XY
    square (V1 low x high y, V2 high x high y, V3 low x low y, V4 high x low y). The XY
    position, moved optionally by an internal circular LFO, sets four bilinear weights;
    the weighted sum passes an output gain. Settings are read once per block. Channels
    beyond the first two pass unchanged. */
class Filter_FormantEngine : public Filter_EngineBase
{
public:
    Filter_FormantEngine (FilterEngineData* filterData, ModDataHandler* modData, FxDataHandler* fxData,
                          GateCtrlSeqData* gateData);
    ~Filter_FormantEngine() override;

    /** A point of the XY square, 0..1 on each axis. */
    struct Position
    {
        float x = 0.5f, y = 0.5f;
    };

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Snaps the weights and the output gain; the vowel filters and the LFO keep their state. */
    void reset() override;
    int getLatencySamples() const override { return 0; }

    /** XY coordinate 0..1 to a corner position 0..254 (127 in the middle). */
    static float cornerPosition (float x) noexcept;
    /** The four filters' weights for corner positions a (x) and b (y). */
    static std::array<float, 4> cornerWeights (float a, float b) noexcept;

    float getWeightTarget (int filter) const noexcept { return bank.getWeightTarget (filter); }
    const KwVowelFilter2& getVowelFilter (int filter) const noexcept { return bank.getFilter (filter); }
    /** The XY position of the last block, LFO included. */
    Position getXYPosition() const noexcept { return xyPosition; }
    /** The LFO's rate in Hz in the last block it ran. */
    float getLfoRate() const noexcept { return lfoRate; }
    const PhaseRamp& getLfo() const noexcept { return lfo; }

    static constexpr int numFilters = VowelFilterBank::numFilters;

private:
    float hostTempo() const noexcept;
    void lockLfoPhase() noexcept;
    void updateVowelFilters (int numSamples) noexcept;
    Position lfoOffset (int numSamples) noexcept;

    VowelFilterBank bank;
    juce::dsp::LookupTableTransform<float> cornerTable;
    juce::AudioBuffer<float> lfoPhaseBuffer;
    PhaseRamp lfo;
    juce::dsp::LookupTableTransform<float> cosTable, sinTable;

    Position xyPosition;
    float lfoRate = 0.0f;
};
