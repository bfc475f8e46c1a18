#pragma once

#include "core/KwMainEngBase.h"
#include "dsp/effects/rack/KwCorvel_FxEngineHandler.h"
#include "dsp/modulation/CtrlSeq_Engine.h"
#include "dsp/modulation/GateSeqOrderTable.h"
#include "dsp/modulation/KwCorvel_ModEngineHandler.h"
#include "dsp/common/RampedGain.h"
#include "dsp/common/ShapeTables.h"

class FilterEngineData;
class ModDataHandler;
class FxDataHandler;
class GateCtrlSeqData;
class ScopeSampleFifo;

/** Top of the processing graph: transport, master gains, control sequencer, modulation
    rack and effect rack, in that order, once per block; the output gain's pass also
    clips the output. */
class MainEngine : public KwMainEngBase
{
public:
    using Position = juce::Optional<juce::AudioPlayHead::PositionInfo>;

    MainEngine (FilterEngineData* filterData, ModDataHandler* modData, FxDataHandler* fxData,
                GateCtrlSeqData* gateData, ScopeSampleFifo* scopeFifo);

    void prepare (const juce::dsp::ProcessSpec& newSpec);
    void reset() override;
    void process (const Position& position, const juce::dsp::ProcessContextReplacing<float>& context, int numSamples);

    void updateTransport (const Position& position, int numSamples);
    void updateGains();

    /** Message thread: frees the units and engines that left the racks once the audio
        thread no longer runs them. */
    void releaseRetiredUnits();

    KwCorvel_ModEngineHandler& getModHost() noexcept { return modHost; }
    KwCorvel_FxEngineHandler& getFxHost() noexcept { return fxHost; }
    CtrlSeq_Engine& getCtrlSeq() noexcept { return ctrlSeq; }

    bool isPlaying() const noexcept { return playing; }
    bool isNearLoopEnd() const noexcept { return nearLoopEnd; }
    bool hasJumpedBack() const noexcept { return jumpedBack; }
    float getTempo() const noexcept { return tempo; }

    static constexpr float gainRampSeconds = 0.04f;
    /** The output leaves the engine within -outputLimit..outputLimit, and finite. */
    static constexpr float outputLimit = 20.0f;

private:
    // Held for the engine's life, so that units built later never build a table and
    // units freed never free one.
    juce::SharedResourcePointer<ShapeTables> shapeTables;
    juce::SharedResourcePointer<ModAmountCurves> amountCurves;
    juce::SharedResourcePointer<GateSeqOrderTable> gateSeqOrderTable;

    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    bool playing = false;
    bool nearLoopEnd = false;
    bool jumpedBack = false;
    bool needsReset = true;
    double lastPosition = -1.0;
    float tempo = 10.0f;
    RampedGain inputGain, outputGain;

    KwCorvel_ModEngineHandler modHost;
    KwCorvel_FxEngineHandler fxHost;
    CtrlSeq_Engine ctrlSeq;

    FilterEngineData* filterData;
    ModDataHandler* modData;
    FxDataHandler* fxData;
    GateCtrlSeqData* gateData;
};
