#pragma once

#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/common/GlideRamp.h"
#include "dsp/common/LinearRamp.h"
#include "dsp/common/ModAmountCurves.h"
#include "dsp/common/ShapeTables.h"
#include "dsp/modulation/DeferredHolds.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

class ModDataHandler;

/** Base of the modulation engines. Each engine writes its own channel(s) of the shared
    modulation bus once per block; the rack host creates it, hands it the bus view and
    calls prepare, process, publishState and reset on the audio thread.

    Holds what every engine needs: its unit index and instance number, the bus view, the
    unit records and control-sequencer data, the shared curve tables, an output-level ramp
    and the gate ramp through which the control sequencer switches the output. */
class KwModEngineBase : public juce::dsp::ProcessorBase
{
public:
    /** The output level's and the modulated values' glides: a value modulated once per block
        glides the same whatever the blocks' length. */
    using Ramp = GlideRamp;
    /** The control sequencer's gate: each lane event starts a whole new fade. The framework's
        linear ramp, bit for bit, with a fill that writes a fade's gains eight at a time. */
    using GateRamp = LinearRamp;

    KwModEngineBase (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);
    ~KwModEngineBase() override;

    /** Stores the spec. Engines store it too, call updateRampLengths and prepare their parts. */
    void prepare (const juce::dsp::ProcessSpec& newSpec) override;

    /** Writes the engine's channels for the context's block length. */
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}

    void reset() override {}

    /** Both ramps to 0; the level ramp gets 512 steps at 8 kHz and above (fewer below), the
        gate ramp 10 ms. */
    virtual void updateRampLengths();

    /** Both ramps jump to their targets. */
    virtual void snapRamps();

    /** Writes display values into the unit's record; runs after each process, or once per
        host block when the rack is asked to (KwCorvel_ModEngineHandler::publishStates). */
    virtual void publishState() {}

    /** Sets the phase from the host position in quarter notes (phase-driven engines). */
    virtual void syncPhase (float hostPosition) { juce::ignoreUnused (hostPosition); }

    /** Lets the control sequencer switch the output: from the lane's event offset on, the
        gate ramp fades towards 1 (lane on) or 0 (lane off) over 10 ms; earlier samples keep
        the gain in effect before the event. Nothing happens when enabled is false. Lanes
        run 1..16; larger numbers read lane 16, so no number reaches past the lane table. */
    void applyLaneGate (const juce::dsp::AudioBlock<float>& view, bool enabled, int lane, int numSamples) noexcept
    {
        // Inline, as every gated unit asks it every piece: a settled gate that stays where it is
        // leaves the block as it is when open and scales it by its gain (0) when closed. The
        // gates compare as whole numbers, with no gain made of them.
        if (! enabled)
            return;

        const LaneState state = laneState (lane);
        const int gate = state.gate ? 1 : 0;

        if (gate != settledGate)
            gateLane (view, state, numSamples);
        else if (gate == 0)
            scaleBlock (view, 0.0f, numSamples);
    }

    void setModulationBus (const juce::dsp::AudioBlock<float>& busView) noexcept
    {
        modulationBus = busView;
        viewRequest = -1; // the unit's channels are found on the new bus
    }

    /** The rack host's fills put off until read (none without a host). */
    void setDeferredHolds (DeferredHolds* holds) noexcept { deferredHolds = holds; }

    /** Modulation sources are read at this sample of the block (or the block's last). */
    static constexpr int modulationSample = 35;

    int getUnitIndex() const noexcept { return unitIndex; }
    int getInstance() const noexcept { return instance; }
    /** The bus channels the unit writes: the first and how many. */
    int getFirstChannel() const noexcept { return firstChannel; }
    int getNumChannels() const noexcept { return numChannels; }

    const GateRamp& getGateRamp() const noexcept { return gateRamp; }
    const Ramp& getLevelRamp() const noexcept { return levelRamp; }

protected:
    /** The gain applyLaneGate gives every sample of this block when the gate is settled where
        the lane leaves it (1 when not enabled), or -1 when the gate fades in this block. A unit
        may take a settled gain into the pass that writes its channels instead of gating them
        after: a product with 0 is a zero of the product's sign, as the gate's would be. */
    float steadyGateGain (bool enabled, int lane) const noexcept
    {
        if (! enabled)
            return 1.0f;

        const int gate = laneState (lane).gate ? 1 : 0;
        return gate == settledGate ? static_cast<float> (gate) : -1.0f;
    }

    /** The engine's channels, samples 0..n-1, clipped to what the bus holds; empty when the
        bus has none of them (not yet handed over). */
    juce::dsp::AudioBlock<float> outputView (int startChannel, int channelCount, int numSamples) const noexcept
    {
        const auto busChannels = static_cast<int> (modulationBus.getNumChannels());
        const int n = juce::jmin (numSamples, static_cast<int> (modulationBus.getNumSamples()));

        if (startChannel < 0 || channelCount < 1 || startChannel + channelCount > busChannels || n < 1)
            return {};

        return modulationBus.getSubsetChannelBlock (static_cast<size_t> (startChannel), static_cast<size_t> (channelCount))
            .getSubBlock (0, static_cast<size_t> (n));
    }

    /** The unit's channels (all it writes), samples 0..n-1, as outputView gives them. A unit
        whose power is off gets them cleared and an empty view: it has nothing more to do. The
        view is the engine's own (or a shared empty one), valid until the next call: a caller
        that keeps the reference hands the view on without a copy of it. */
    const juce::dsp::AudioBlock<float>& unitChannels (int numSamples, bool powered) noexcept
    {
        // Every piece asks for the same length on the same bus: the view is found again only
        // when either changes.
        if (numSamples != viewRequest)
        {
            unitView = outputView (firstChannel, numChannels, numSamples);
            viewRequest = numSamples;
        }

        if (powered)
            return unitView;

        unitView.clear();
        return noChannels;
    }

    /** This engine's record among its kind's records (each kind keeps one spare at the end,
        which no unit uses). */
    template <typename Record, size_t N>
    static Record& recordOf (std::array<Record, N>& records, int instance) noexcept
    {
        constexpr int numUnits = static_cast<int> (N) - 1;
        jassert (juce::isPositiveAndBelow (instance, numUnits));
        return records[static_cast<size_t> (juce::jlimit (0, numUnits - 1, instance))];
    }

    /** Whether the control sequencer gates a unit with this lane number in this block. */
    bool isGateEnabled (int lane) const noexcept { return gateData->ctrlSeqPower && lane > 0; }

    static constexpr float almostOne = 0.9999999f;

    /** A modulated value for this block: its base plus one or two slots (amounts shaped by
        amount curve 0); the caller clamps it to its range. Inline: most parameters have no
        active slot, and their base is read many times a block. */
    float modulated (const ModulatedParam& param, int numSamples, int slotCount) const noexcept
    {
        if (! param.active)
            return param.base + 0.0f; // the sum with a zero offset, as with slots: a base of -0 reads +0

        const float offset = ModulationSlots::offset (*amountCurves, modulationBus, param, numSamples, modulationSample,
                                                      slotCount, 0);
        return param.base + offset;
    }

    /** Before bus channels are read other than at modulationSample, or when some of the
        unit's own are left unwritten: they then hold the rack's held value throughout, as the
        host's fill would have left them before it put the fill off. */
    void keepHeld (DeferredHolds::Channels channels) const noexcept
    {
        if (deferredHolds != nullptr)
            deferredHolds->settle (channels, firstChannel);
    }

    /** Scales the block by the level ramp, sample by sample while it glides. */
    void applyLevel (float* samples, int numSamples) noexcept { levelRamp.applyGain (samples, numSamples); }

    /** Writes a ramp's values into n samples: its next values while it moves, else its
        current value throughout. */
    static void renderRamp (Ramp& ramp, float* samples, int numSamples) noexcept { ramp.render (samples, numSamples); }

    juce::SharedResourcePointer<ShapeTables> shapeTables;
    juce::SharedResourcePointer<ModAmountCurves> amountCurves;
    const int unitIndex;
    const int instance;
    const int firstChannel;
    const int numChannels;
    juce::dsp::ProcessSpec spec {};
    juce::dsp::AudioBlock<float> modulationBus;
    double gateRampSeconds = 0.01;
    bool firstBlock = true;
    ModDataHandler* modData;
    GateCtrlSeqData* gateData;
    Ramp levelRamp;
    DeferredHolds* deferredHolds = nullptr;

private:
    /** Private: each of its moves is noted for steadyGateGain (noteGate). */
    GateRamp gateRamp;

    /** Scales samples start..end-1 of every channel by the gate ramp as it stands, moving it:
        its caller notes where the ramp is then. */
    void applyGateRamp (const juce::dsp::AudioBlock<float>& view, int start, int end) noexcept;

    /** unitChannels' view of the bus and the length it was asked for (-1: none yet). */
    juce::dsp::AudioBlock<float> unitView;
    static inline const juce::dsp::AudioBlock<float> noChannels {};
    int viewRequest = -1;

    /** The gate ramp's target when it is settled there and reads as a lane's gate (1 open, 0
        closed), else -1: noted wherever the ramp moves, so that steadyGateGain compares it
        with the lane's gate instead of asking the ramp every piece. */
    int settledGate = 0;
    void noteGate() noexcept;

    LaneState laneState (int lane) const noexcept
    {
        return gateData->getLaneState (juce::jlimit (1, GateCtrlSeqData::numLanes, lane));
    }

    /** applyLaneGate's work for a lane state that moves the gate or a gate that fades. */
    void gateLane (const juce::dsp::AudioBlock<float>& view, LaneState state, int numSamples) noexcept;

    /** Multiplies samples 0..n-1 of every channel (as far as the view reaches) by one gain. */
    static void scaleBlock (const juce::dsp::AudioBlock<float>& view, float gain, int numSamples) noexcept;

    JUCE_DECLARE_NON_COPYABLE (KwModEngineBase)
};
