#pragma once

#include "dsp/effects/engine/KwFxDryWetStage.h"
#include "dsp/common/ModAmountCurves.h"
#include "dsp/common/ShapeTables.h"

#include <juce_dsp/juce_dsp.h>

class FxDataHandler;
class ModDataHandler;
class GateCtrlSeqData;

/** Base of every effect-rack unit. The rack host builds, prepares and frees units off the
    audio thread and drives them only through this interface; the audio thread only runs
    them. Before its first process a unit receives, in this order: the modulation bus, its
    first scratch block, the other three scratch blocks, prepare. The scratch blocks are
    shared by all units, so a unit may use them only inside its own process. */
class KwFxEngineBase : public juce::dsp::ProcessorBase
{
public:
    KwFxEngineBase (int unitType, FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);
    ~KwFxEngineBase() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    /** Snaps the switching ramps to their targets; their lengths stay. */
    void reset() override;

    /** Block ramp one 512-sample block long, switching ramps floor (fs * 0.008) samples;
        all snap. Units call it from their prepare. */
    virtual void updateRampLengths();
    /** Called for every unit after all units have processed the block. */
    virtual void blockFinished() {}
    virtual void setModulationBus (juce::dsp::AudioBlock<float> busView) { modulationBus = busView; }
    /** The host's first scratch block. */
    virtual void attachScratch (juce::dsp::AudioBlock<float>) {}
    virtual int getLatencySamples() const { return 0; }

    /** The host's other three scratch blocks: the dry store of dryWetStage, auxScratch and
        dryScratch. */
    void setScratchBlocks (juce::dsp::AudioBlock<float> dryWetStorage, juce::dsp::AudioBlock<float> aux,
                           juce::dsp::AudioBlock<float> dry) noexcept;

    /** Effect type 0..40. */
    int getUnitType() const noexcept { return unitType; }
    /** Set at the end of a unit's prepare. */
    bool isPrepared() const noexcept { return prepared; }

protected:
    /** Power and lane switching for one block: the switching ramps head for all-dry while
        the power is off and, while the control sequencer runs and a lane is chosen, follow
        the lane's gate from its event on. Returns whether the unit's processors must run
        (false once the ramps rest at all-dry). */
    bool updateSwitching (bool powerOn, int lane, int numSamples) noexcept;
    /** While the switching ramps move, copies the block into dryScratch and returns that
        copy; otherwise an empty block. Call before processing the block. */
    juce::dsp::AudioBlock<float> keepDryForSwitching (const juce::dsp::AudioBlock<float>& block) noexcept;
    /** After processing: block = wet x wet ramp + dry x dry ramp, sample by sample from the
        lane's event on (the ramps hold before it). Does nothing for an empty dry block. */
    void applySwitching (const juce::dsp::AudioBlock<float>& block, const juce::dsp::AudioBlock<float>& dry) noexcept;

    /** A record value with its modulation for this piece, clamped to 1e-7..0.9999999. */
    float modulated (const ModulatedParam& param, int numSamples) const noexcept;

    /** Multiplies the block by a ramped gain, sample by sample while it moves. */
    template <typename Smoothing>
    static void applyGain (juce::SmoothedValue<float, Smoothing>& gain, const juce::dsp::AudioBlock<float>& block) noexcept
    {
        if (! gain.isSmoothing())
        {
            auto view = block;
            view.multiplyBy (gain.getTargetValue());
            return;
        }

        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            const float value = gain.getNextValue();
            for (size_t c = 0; c < block.getNumChannels(); ++c)
                block.getChannelPointer (c)[i] *= value;
        }
    }

    juce::SharedResourcePointer<ShapeTables> shapeTables;
    juce::SharedResourcePointer<ModAmountCurves> amountCurves;
    const int unitType;
    bool prepared = false;
    juce::dsp::ProcessSpec spec {};
    juce::SharedResourcePointer<ModAmountCurves> amountCurves2;
    FxDataHandler* fxData;
    ModDataHandler* modData;
    GateCtrlSeqData* gateData;
    juce::dsp::AudioBlock<float> auxScratch;
    juce::dsp::AudioBlock<float> dryScratch;
    juce::dsp::AudioBlock<float> modulationBus;
    juce::SmoothedValue<float> dryRamp { 0.0f };
    juce::SmoothedValue<float> wetRamp { 0.0f };
    KwFxDryWetStage dryWetStage;
    juce::SmoothedValue<float> blockRamp { 0.0f };

private:
    int switchStart = 0;

    JUCE_DECLARE_NON_COPYABLE (KwFxEngineBase)
};
