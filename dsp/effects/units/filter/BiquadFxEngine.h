#pragma once

#include "dsp/effects/parts/SingleUnitFxEngine.h"
#include "dsp/effects/parts/SevenModeSvf.h"

struct BiquadFxRecord;

/** Effect type 15 "BIQUAD": the seven-mode state-variable filter on the record's cutoff, Q,
    gain and mode. For the display it publishes the response as one biquad at 44.1 kHz and
    raises the record's flag after each change. */
class BiquadFxEngine : public SingleUnitFxEngine<SevenModeSvf>
{
public:
    BiquadFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    /** Rate of the published coefficients. */
    static constexpr double displayRate = 44100.0;

protected:
    PieceSettings readRecord (int numSamples) noexcept override;

private:
    BiquadFxRecord& record;
    SevenModeSvf shown;
    float cutoff = -1.0f, q = -1.0f, gain = -1.0f;
    int mode = -1;
};
