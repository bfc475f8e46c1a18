#pragma once

#include "dsp/effects/units/delay/DelayUnitBase.h"
#include "dsp/effects/model/FxDelayRecords.h"
#include "dsp/effects/engine/KwFxEngineBase.h"

/** What the six delay types' engine units share: at block start they read the record's
    shared delay fields (time or synced note at the host tempo, left-right offset, feedback,
    tone, input gain, ducking, reverse) into the delay unit's inputs, switch with the base's
    ramps, run the unit fully wet, let the type treat the wet signal and mix it in the base's
    dry/wet stage. Channels 0 and 1 are processed; further channels pass. */
class DelayFxEngineBase : public KwFxEngineBase
{
public:
    DelayFxEngineBase (int type, DelayFxRecord& record, FxDataHandler* fxData, ModDataHandler* modData,
                       GateCtrlSeqData* gateData);

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** The delay time of the left channel in ms that the record asks for now. */
    float getLeftDelayMs (int numSamples) const noexcept;

protected:
    virtual DelayUnitBase& getDelayUnit() noexcept = 0;
    /** Reads the type's own fields into the unit's inputs and the type's stages. */
    virtual void readTypeFields (int numSamples) noexcept { juce::ignoreUnused (numSamples); }
    /** Prepares the type's own stages. */
    virtual void prepareType() {}
    virtual void resetType() {}
    /** Treats the wet output of the delay unit, in place. */
    virtual void processWet (const juce::dsp::AudioBlock<float>& wet) noexcept { juce::ignoreUnused (wet); }

    float value (const ModulatedParam& param, int numSamples, float lo = 0.0f, float hi = 1.0f) const noexcept;

    DelayFxRecord& delayRecord;

private:
    void processPiece (const juce::dsp::AudioBlock<float>& block) noexcept;

    bool running = false;
    bool fresh = true;
};
