#pragma once

#include "dsp/common/BlockModReads.h"
#include "dsp/common/HalfBandOversampler.h"
#include "dsp/common/ModAmountCurves.h"
#include "dsp/common/ShapeTables.h"

#include <juce_dsp/juce_dsp.h>

class FilterEngineData;
class ModDataHandler;
class FxDataHandler;
class GateCtrlSeqData;

/** Base of the main filter's engines, which the filter unit switches between by "Filter
    Type". Engines process the unit's block in place on the audio thread and read their
    parameters from FilterEngineData at the start of each block.

    The base's own operations pass audio unchanged with no latency. */
class Filter_EngineBase : public juce::dsp::ProcessorBase
{
public:
    Filter_EngineBase (FilterEngineData* filterData, ModDataHandler* modData, FxDataHandler* fxData,
                       GateCtrlSeqData* gateData);
    ~Filter_EngineBase() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override { spec = newSpec; }
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}

    /** Samples by which the engine delays its output; the unit aligns its dry paths to it. */
    virtual int getLatencySamples() const { return 0; }

    /** The modulation bus that modulated parameters read (set by the filter unit). */
    void setModulationBus (juce::dsp::AudioBlock<float> busView) noexcept
    {
        modulationBus = busView;
        reads.setBus (busView);
    }

    /** Whole samples by which the half-band oversampler's output trails its input: its phase
        delay rounded up. Its polyphase IIR filters delay the upper frequencies more than the
        phase delay it reports (2.34 samples for one stage), so an impulse peaks at the next
        whole sample, and a dry path aligned there combs least. The same at every rate, so
        engines that oversample report it from construction. */
    static int oversamplerLatency();

    /** Per-chunk coefficient of a one-pole control smoother from a smoothing amount x
        (clamped to 1e-7..0.999999) at the rate the chunks run at:
        ln 2 / max (rate (2e-6 + 7.8e-5 (x^12 - 1) / (x - 1)), 0.1). */
    static float chunkSmoothingCoefficient (float smooth, float rate) noexcept;

    /** The coefficient for a chunk of `length` samples where a full chunk of chunkLength has
        `coefficient`: 1 - (1 - coefficient)^(length / chunkLength), so a block cut short
        smooths as far as its samples reach, and the smoothing keeps its pace whatever the
        host's blocks. */
    static float partialChunkCoefficient (float coefficient, int length, int chunkLength) noexcept;

protected:
    /** A modulated parameter of this engine for a block of n samples, clamped to lo..hi. */
    float readModulated (const ModulatedParam& param, int numSamples, float lo, float hi) const noexcept
    {
        return modulatedValue (*amountCurves2, modulationBus, param, numSamples, lo, hi);
    }

    /** The modulation offset alone of a parameter for a block of n samples: 0 without an
        active slot, else both slots shaped by the given curve, one bus sample each at
        min (n - 1, sampleLimit). */
    float readOffset (const ModulatedParam& param, int numSamples, int sampleLimit = 128, int curve = 0) const noexcept
    {
        float offset = 0.0f;
        modulationOffset (*amountCurves2, offset, modulationBus, param, numSamples, sampleLimit, 2, curve);
        return offset;
    }

    /** A whole number held as a float (an index from the state), truncated toward zero and
        clamped to lo..hi; huge values never reach the int conversion, and NaN reads as lo. */
    static int clampedIndex (float value, int lo, int hi) noexcept
    {
        if (! (value > static_cast<float> (lo)))
            return lo;

        return value >= static_cast<float> (hi) ? hi : static_cast<int> (value);
    }

    juce::SharedResourcePointer<ModAmountCurves> amountCurves;
    juce::SharedResourcePointer<ShapeTables> shapeTables;
    juce::SharedResourcePointer<ModAmountCurves> amountCurves2;
    /** readModulated's values with the bus's bounds kept, for an engine reading many. */
    BlockModReads reads { *amountCurves2 };

    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };

    /** Makes the next block publish display data even if nothing changed. */
    bool forcePublish = true;
    /** Per-chunk smoothing coefficient of a smoothed control. */
    float smoothingCoefficient = 1.0f;
    /** Rate the engine's filters run at after oversampling. */
    float workingRate = 44100.0f;
    /** Samples per parameter update inside the engine. */
    int chunkLength = 64;

    juce::dsp::AudioBlock<float> modulationBus;
    ModDataHandler* modData;
    FilterEngineData* filterData;
    FxDataHandler* fxData;
    GateCtrlSeqData* gateData;

private:
    JUCE_DECLARE_NON_COPYABLE (Filter_EngineBase)
};
