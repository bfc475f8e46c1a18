#pragma once

#include "dsp/effects/units/modulation/ShapedTremoloUnit.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"

/** Effect type 14 "TREPAN": the shaped tremolo at a free or tempo-synced rate; the depth is the tremolo's own linear mix, and the unit raises the record's display flag when the picture's settings change. */
class TremoloPanFxEngine : public SingleUnitFxEngine<ShapedTremoloUnit>
{
public:
    TremoloPanFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    PieceSettings readRecord (int numSamples) noexcept override;

private:
    struct Picture
    {
        int waveform = -1;
        float depth = 0.0f, startPhase = 0.0f, shape = 0.0f, offset = 0.0f;
        bool operator!= (const Picture& other) const noexcept
        {
            return waveform != other.waveform || depth != other.depth || startPhase != other.startPhase
                || shape != other.shape || offset != other.offset;
        }
    };
    Picture shownPicture;
};
