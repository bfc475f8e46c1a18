#pragma once

#include "dsp/common/ParamSmoother.h"
#include "dsp/common/SettledSmoother.h"
#include "dsp/modulation/KwSequencerEngine.h"
#include "dsp/modulation/StepStage.h"

struct StepSeqUnitRecord;

/** The engine of a step-sequencer unit (unit indexes 24-27, keys "M_E0_".."M_E3_"): writes
    bus channel 24 + instance.

    Sixteen steps per phase cycle select the current step of a sequence from the first to
    the last step. Each step has a value, a shape and a tie to the next step; a stage plays
    the step (or the run of tied steps it starts) as a one-shot contour whose length follows
    the gate control. The output is smoothed, levelled and gated by the control sequencer. */
class KwStepSeqEngine : public KwSequencerEngine
{
public:
    KwStepSeqEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);
    ~KwStepSeqEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** The current step reaches the record during process. */
    void publishState() override {}

    const StepStage& getStage() const noexcept { return stage; }

private:
    /** Sets the stage up for the run of tied steps beginning at start; end is the step at
        which it is entered (-1 when entered at its start). */
    void startStage (int start, int end) noexcept;

    /** Decides, for a new sequence step, whether a stage starts and which: returns false
        when the running stage goes on through a tie. */
    bool enterStep (int step, int lastStep, int& start, int& end) noexcept;

    bool isTied (int connectFlag) const noexcept;

    StepSeqUnitRecord& record;
    int chainStart = -1;
    bool chainOpen = false;
    StepStage stage;
    ParamSmoother smoother;
    SettledSmoother settledSmoother;
};
