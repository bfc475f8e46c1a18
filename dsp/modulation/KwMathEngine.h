#pragma once

#include "dsp/common/ParamSmoother.h"
#include "dsp/modulation/KwModEngineBase.h"

struct MathUnitRecord;

/** The engine of a math unit (unit indexes 52-55, keys "M_J0_".."M_J3_"): writes bus channel
    52 + instance. Combines up to three other modulation channels, each scaled by its level,
    with two operators (add, subtract, multiply), limits the result to -1..1, smooths it and
    scales it by an output level. The source channels are read as the rack holds them when
    this unit runs and are never changed. */
class KwMathEngine : public KwModEngineBase
{
public:
    enum Operator
    {
        add = 0,
        subtract = 1,
        multiply = 2
    };

    KwMathEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);
    ~KwMathEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

private:
    /** The bus channel of a source row (channel + 1); nullptr for none or a row past the bus. */
    const float* sourceChannel (int sourceRow) const noexcept;

    MathUnitRecord& record;
    int maxBlock = 0;   // the longest block prepare allows (0 before it)
    ParamSmoother smoother;
    float smoothParameter = -1.0f;
};
