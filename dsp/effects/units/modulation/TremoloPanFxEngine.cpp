/*
 * Sets up the tremolo from its effect record for each piece, with the rate taken either from a
 * knob or from a note value and the host tempo. It also compares the record's unmodulated settings
 * with those last shown and flags the display when they differ.
 */
#include "dsp/effects/units/modulation/TremoloPanFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

TremoloPanFxEngine::TremoloPanFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (14, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings TremoloPanFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->tremoloPan;
    using namespace FxParamMapping;

    if (record.sync)
    {
        // The synced knob shares the free rate's modulation slots: they move the note index
        // over its nine steps.
        float offset = 0.0f;
        modulationOffset (*amountCurves, offset, modulationBus, record.rate, n, 128, 2, 0);
        // A base of 3 with an offset of 0.3 gives 5.4, and the cast below cuts it to step 5. The
        // limit keeps the index within 0..8 however strong the modulation is.
        const float index = juce::jlimit (0.0f, 8.0f, record.syncNote.base + 8.0f * offset);
        unit.setRate (tremoloSyncedRateHz (static_cast<int> (index), record.clock, fxData->hostTempo));
    }
    else
    {
        unit.setRate (tremoloRateHz (modulated (record.rate, n)));
    }

    const Picture picture { juce::jlimit (0, ShapedTremoloUnit::numWaveforms - 1, record.waveform.load()),
                            modulated (record.depth, n), modulated (record.startPhase, n),
                            modulated (record.shape, n), modulated (record.stereoOffset, n) };

    unit.setWaveform (picture.waveform);
    unit.setMix (picture.depth);
    unit.setPhaseOffset (picture.startPhase);
    unit.setShape (picture.shape);
    unit.setStereoOffset (picture.offset);
    unit.setGainLinear (juce::Decibels::decibelsToGain (gainTwelveDb (modulated (record.outputGain, n))));

    // The display draws the record's settings: it hears of every change of them.
    const Picture shown { picture.waveform, record.depth.base, record.startPhase.base, record.shape.base,
                          record.stereoOffset.base };
    if (shown != shownPicture)
    {
        shownPicture = shown;
        record.displayChanged = true;
    }

    // The depth has already gone to the unit as its own mix, so no proportion of 0..1 is returned
    // here.
    return { record.power, record.lane, -1.0f };
}
