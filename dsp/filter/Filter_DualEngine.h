#pragma once

#include "dsp/filter/DualFilterfProc.h"
#include "dsp/filter/Filter_EngineBase.h"

/** Filter type 2 ("Dual"): two filters, each a morphing state-variable or a ladder filter
    with its own drive in front, in series or in parallel on a 2x oversampled signal. Both
    share a cutoff shift, a smoothing amount and an octave offset of the right channel.

    Channels 0 and 1 are processed; any further channels pass unchanged. */
class Filter_DualEngine : public Filter_EngineBase
{
public:
    Filter_DualEngine (FilterEngineData* filterData, ModDataHandler* modData, FxDataHandler* fxData,
                       GateCtrlSeqData* gateData);
    ~Filter_DualEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** The oversampler's latency in whole samples, the same from construction on. */
    int getLatencySamples() const override;

    enum Routing { series = 0, parallel = 1 };

private:
    std::array<DualFilterfProc, 2> filters { { DualFilterfProc (0), DualFilterfProc (1) } };
    /** Two channels: the oversampler's halves and both filters fused chunk by chunk. */
    void processStereo (const juce::dsp::AudioBlock<float>& block, const bool* enabled, int routing) noexcept;

    std::unique_ptr<HalfBandOversampler> oversampler;
    // A ladder's resonance for each sample of a chunk, as the fused loops take them.
    std::array<std::array<float, 64>, 2> resonances {};
    juce::AudioBuffer<float> parallelScratch;
    int numProcessedChannels = 2;
};
