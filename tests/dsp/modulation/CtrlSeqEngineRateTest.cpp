#include "dsp/modulation/CtrlSeq_Engine.h"
#include "dsp/modulation/ModDataHandler.h"

#include <cmath>
#include <gtest/gtest.h>

// The clock's rate follows every change of the synced rate, its clock type and the host
// tempo at the next block, in any order and back again: the phase ramp aims at the step rate
// of the settings of that block, and its beat lasts the samples of that block's tempo.
TEST (CtrlSeqEngineRate, FollowsEverySettingAndTempoChange)
{
    juce::UndoManager undoManager;
    GateCtrlSeqData data { &undoManager };
    ModDataHandler modData { &undoManager };
    CtrlSeq_Engine engine { data, modData };
    constexpr double sampleRate = 44100.0;
    engine.prepare ({ sampleRate, 512, 2 });
    data.ctrlSeqPower = true;
    data.syncToHost = true;

    struct Setting
    {
        int index, clock;
        float tempo;
    };

    const Setting settings[] {
        { 11, 0, 120.0f }, { 11, 0, 120.0f }, { 9, 0, 120.0f }, { 9, 1, 120.0f }, { 9, 1, 97.5f },
        { 9, 2, 97.5f },   { 3, 2, 97.5f },   { 3, 2, 5.0f },   { 3, -4, 5.0f },  { 14, 0, 5.0f },
        { 14, 0, 180.0f }, { 11, 0, 120.0f }, { 20, 0, 120.0f }, { 11, 0, 120.0f },
    };

    for (const auto& setting : settings)
    {
        data.syncRateIndex = setting.index;
        data.clockType = setting.clock;
        data.hostTempo = setting.tempo;
        engine.step (64);

        const float tempo = juce::jmax (setting.tempo, 10.0f);
        const float rate = stepRateToHz (setting.index, juce::jmax (setting.clock, 0), tempo);
        const auto& ramp = engine.getPhaseRamp();
        EXPECT_EQ (ramp.rateRamp.getTargetValue(), std::abs (rate) * ramp.inverseSampleRate)
            << "index " << setting.index << ", clock " << setting.clock << ", tempo " << setting.tempo;
        EXPECT_EQ (ramp.samplesPerBeat, ramp.sampleRate * 60.0f / tempo) << "tempo " << setting.tempo;
    }
}
