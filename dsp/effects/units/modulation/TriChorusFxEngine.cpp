/*
 * Drives the three-voice chorus from its effect record and then adjusts the stereo width of what
 * it produces. readRecord passes on the modulated settings and leaves the width in a member, which
 * processUnit reads afterwards, so one width holds for a whole block.
 */
#include "dsp/effects/units/modulation/TriChorusFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

TriChorusFxEngine::TriChorusFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (8, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings TriChorusFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->triChorus;
    using namespace FxParamMapping;

    unit.setRate (triChorusRateHz (modulated (record.rate, n)));
    unit.setDepth (LeftCenterRightChorus::left, modulated (record.leftDepth, n));
    unit.setDepth (LeftCenterRightChorus::centre, modulated (record.centreDepth, n));
    unit.setDepth (LeftCenterRightChorus::right, modulated (record.rightDepth, n));
    unit.setBaseDelay (triChorusBaseDelayMs);
    unit.setMix (2.0f); // all wet: the record's mix is applied by the unit's dry/wet stage
    unit.setToneCutoffs (modHighPassHz (record.highPass), modLowPassHz (record.lowPass));
    // Comes after the setters, whose stored values reach the ramps and tone stages only through
    // this call.
    unit.updateParameters();
    width = modulated (record.stereoWidth, n);

    return { record.power, record.lane, modulatedMix (record.mix, n) };
}

void TriChorusFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    // The unit has to run first, because the width is applied in place to its output.
    SingleUnitFxEngine::processUnit (block);

    if (block.getNumChannels() < 2)
        return;

    // Width scales the side signal: 0 leaves the centre alone, 1 the voices as they are.
    auto* left = block.getChannelPointer (0);
    auto* right = block.getChannelPointer (1);
    const float w = width;

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        // For left 1, right 0.2 and width 0.5, mid is 0.6 and side 0.4 x 0.5 = 0.2, giving 0.8 and
        // 0.4. The sum of the channels stays the same at any width.
        const float mid = 0.5f * (left[i] + right[i]);
        const float side = 0.5f * (left[i] - right[i]) * w;
        left[i] = mid + side;
        right[i] = mid - side;
    }
}
