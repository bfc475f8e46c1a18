/*
 * Drives the seven-mode filter from the record's modulated settings and keeps a second filter at a
 * fixed rate, from which the display's coefficients are derived.
 */
#include "dsp/effects/units/filter/BiquadFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

// The record is bound by reference, so the data handler must not be null and must outlive the
// engine.
BiquadFxEngine::BiquadFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (15, fxDataToUse, modDataToUse, gateDataToUse),
      record (fxDataToUse->biquad)
{
    shown.setSampleRate (displayRate);
}

ModulationFxEngine::PieceSettings BiquadFxEngine::readRecord (int n) noexcept
{
    using namespace FxParamMapping;

    const float newCutoff = biquadCutoffHz (modulated (record.cutoff, n));
    const float newQ = biquadQ (modulated (record.q, n));
    const float newGain = biquadGainA (modulated (record.gain, n));
    const int newMode = juce::jlimit (0, SevenModeSvf::numModes - 1, record.mode.load());

    // tan() and the display run only when a setting moved.
    if (newCutoff != cutoff || newQ != q || newGain != gain || newMode != mode)
    {
        // The remembered mode starts at -1, which the clamped mode can never equal, so the first
        // call always sets both filters.
        cutoff = newCutoff;
        q = newQ;
        gain = newGain;
        mode = newMode;
        unit.setParameters (cutoff, q, gain, mode);

        shown.setParameters (cutoff, q, gain, mode);
        shown.updateCoefficients();
        // Published before the flag is raised, so the flag announces coefficients already handed
        // over.
        record.displayCoefficients.publish (shown.getEquivalentBiquad());
        record.displayChanged = true;
    }

    return { record.power, record.lane, -1.0f };
}
