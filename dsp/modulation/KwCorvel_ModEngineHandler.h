#pragma once

#include "dsp/modulation/KwModEngineBase.h"

#include <memory>
#include <vector>

class ModDataHandler;
class GateCtrlSeqData;

/** The modulation rack on the engine side: keeps one engine per unit in the rack, in rack
    order, and runs them once per block into the shared 56-channel modulation bus.

    Every block it first holds each channel at its last value of the previous block, so a
    channel that no engine writes (its unit left the rack) keeps its value; then every
    engine writes its channels, and only then does every engine publish its display values.
    Engines are created and destroyed on the audio thread, and only when the rack order
    changes; units that stay in the rack keep their engine and its state. */
class KwCorvel_ModEngineHandler : public juce::dsp::ProcessorBase
{
public:
    static constexpr int numChannels = 56;

    KwCorvel_ModEngineHandler (ModDataHandler& model, GateCtrlSeqData& sequencerData);
    ~KwCorvel_ModEngineHandler() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Stores the view of the bus (56 channels of the maximum block length) and hands it to
        every engine. */
    void setModulationBus (juce::dsp::AudioBlock<float> busView);

    /** Brings the engine list into the order of the model's rack order. */
    void rebuildEngines();

    /** Creates, prepares and appends the engine of one unit; does nothing for an index
        without an engine. */
    void createEngine (int unitIndex);

    /** The engine of a unit index, or nullptr when it has none. */
    KwModEngineBase* findEngine (int unitIndex) const noexcept;

    int getNumEngines() const noexcept { return static_cast<int> (engines.size()); }
    KwModEngineBase* getEngine (int position) const noexcept;

private:
    /** The engine object for a unit index, or nullptr for a kind that has no engine. */
    std::unique_ptr<KwModEngineBase> makeEngine (int unitIndex);

    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    std::vector<std::unique_ptr<KwModEngineBase>> engines;
    juce::dsp::AudioBlock<float> modulationBus;
    ModDataHandler& modData;
    GateCtrlSeqData& gateData;
};
