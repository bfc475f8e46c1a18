#include "dsp/modulation/KwGateSeqEngine.h"

#include "dsp/common/SampleFill.h"
#include "dsp/modulation/ModDataHandler.h"

KwGateSeqEngine::KwGateSeqEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model,
                                  GateCtrlSeqData* sequencerData)
    : KwSequencerEngine (unitIndexToUse, instanceToUse, model, sequencerData),
      record (recordOf (model->gateSeqUnits, instanceToUse))
{
}

KwGateSeqEngine::~KwGateSeqEngine() = default;

void KwGateSeqEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    updateRampLengths();
    prepareSequencer();
    reset();
}

void KwGateSeqEngine::reset()
{
    currentCell = -1;
    resetSequencer();
    snapRamps();
}

int KwGateSeqEngine::cellForStep (int step, int order, bool reverse) const noexcept
{
    const int w = juce::jlimit (0, GateSeqUnitRecord::numCells - 1, step);
    // An order from a damaged state plays the first one.
    const int o = juce::isPositiveAndBelow (order, numOrders) ? order : 0;
    int cell = w;

    switch (o)
    {
        case 1: cell = 4 * (w / 4) + 3 - w % 4; break;          // rows right to left
        case 2: cell = 4 * (w % 4) + w / 4; break;              // columns
        case 3: cell = 4 * (w % 4) + 3 - w / 4; break;          // columns from the right
        case 4:
        case 5:
        {
            // Serpentine over pairs of rows; order 5 runs each row the other way first.
            int a = w % 8;
            if (o == 5)
                a = 4 * (a / 4) + 3 - a % 4;
            cell = (a < 4 ? a : 11 - a) + 8 * (w / 8);
            break;
        }
        case 6: case 7: case 8: case 9: cell = orderTable->cell (o - 6, w); break;
        default: break;
    }

    return reverse ? GateSeqUnitRecord::numCells - 1 - cell : cell;
}

float KwGateSeqEngine::cellValue (int cell) const noexcept
{
    if (! juce::isPositiveAndBelow (cell, GateSeqUnitRecord::numCells))
        return 0.0f;

    // The channel is unipolar, whatever a cell holds.
    return juce::jlimit (0.0f, 1.0f, record.cells[static_cast<size_t> (cell)].load());
}

void KwGateSeqEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (! record.power)
        currentCell = -1;

    const auto channel = startBlock (record, blockLength (context));

    if (channel.getNumSamples() == 0)
        return;

    const int n = static_cast<int> (channel.getNumSamples());
    auto* samples = channel.getChannelPointer (0);

    const int changeAt = advance (n, record.shuffle.base, record.freeRate);

    // The previous cell holds up to the change; the new one sounds from the change's sample,
    // which a block boundary cannot move.
    const int s0 = changeAt >= 0 ? juce::jlimit (0, n - 1, changeAt) : n;
    fillSamples (samples, cellValue (currentCell), s0);

    if (changeAt >= 0)
    {
        const int w = sequencePosition (record.stepSize);
        currentCell = cellForStep (w, record.order, record.reverse);
        fillSamples (samples + s0, cellValue (currentCell), n - s0);
    }

    finishBlock (channel, record.lane);
}

void KwGateSeqEngine::publishState()
{
    record.displayCell = currentCell;
}
