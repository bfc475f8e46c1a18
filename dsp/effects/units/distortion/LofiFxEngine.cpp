/*
 * Lowers the sample rate and then the bit depth of a block in place. readRecord sets both units
 * from the record, and writes the resulting rate and level count back into it when either has
 * changed, so that the display can follow modulation as well as edits.
 */
#include "dsp/effects/units/distortion/LofiFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

#include <cmath>

LofiFxEngine::LofiFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : ModulationFxEngine (20, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings LofiFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->lofi;
    using namespace FxParamMapping;

    const int holdRate = juce::jlimit (1, SampleHoldUnit::fullRate,
                                       juce::roundToInt (lofiHoldRateHz (modulated (record.sampleRate, n))));
    const int bits = lofiBits (modulated (record.bitDepth, n));
    // Read up to 1 itself, where the quantiser gets the signal at exactly 0 dB.
    const float headroomDb = lofiHeadroomDb (modulatedValue (*amountCurves, modulationBus, record.quality, n, 0.0f, 1.0f));

    sampleHold.setRate (holdRate);
    crusher.setMode (record.mode);
    crusher.setQuality (lofiQualityForBits (bits));
    // The two gains cancel, so the headroom moves the signal against the quantiser's steps without
    // changing the overall level: with 12 dB it is crushed 12 dB lower and raised by as much
    // afterwards.
    crusher.setInputGainDecibels (-headroomDb);
    crusher.setOutputGainDecibels (headroomDb);

    // Both numbers first, then the flag: the display reads them once it sees the flag.
    const int levels = (1 << bits) - 1;
    // The shown values start at -1 and the hold rate is at least 1, so the first call publishes.
    // Later calls write only on a change, such as from 4 bits (15 levels) to 5 (31).
    if (holdRate != shownRate || levels != shownLevels)
    {
        shownRate = holdRate;
        shownLevels = levels;
        record.displaySampleRate = holdRate;
        record.displayLevelCount = levels;
        record.displayChanged.storeRelease (true);
    }

    return { record.power, record.lane, modulatedMix (record.mix, n) };
}

void LofiFxEngine::prepareUnit (const juce::dsp::ProcessSpec& unitSpec)
{
    sampleHold.prepare (unitSpec);
    crusher.prepare (unitSpec);
}

void LofiFxEngine::resetUnit() noexcept
{
    sampleHold.reset();
    crusher.reset();
}

void LofiFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    auto view = block;
    const juce::dsp::ProcessContextReplacing<float> context (view);
    sampleHold.process (context);
    crusher.process (context);
}
