#pragma once

#include "dsp/modulation/GateSeqOrderTable.h"
#include "dsp/modulation/KwSequencerEngine.h"

struct GateSeqUnitRecord;

/** The engine of a gate-sequencer unit (unit indexes 48-51, keys "M_I0_".."M_I3_"): writes
    bus channel 48 + instance.

    Sixteen steps per phase cycle walk the 4 x 4 grid in one of ten visiting orders,
    optionally reversed, and the channel holds the current cell's value (0..1) until the
    next step. Unipolar, without smoothing or level; gated by the control sequencer. */
class KwGateSeqEngine : public KwSequencerEngine
{
public:
    static constexpr int numOrders = 10;

    KwGateSeqEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);
    ~KwGateSeqEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    void publishState() override;

    /** The cell that a sequence step (0..15) visits in an order (outside 0..9 counts as 0). */
    int cellForStep (int step, int order, bool reverse) const noexcept;

private:
    float cellValue (int cell) const noexcept;

    GateSeqUnitRecord& record;
    juce::SharedResourcePointer<GateSeqOrderTable> orderTable;
    int currentCell = -1;
};
