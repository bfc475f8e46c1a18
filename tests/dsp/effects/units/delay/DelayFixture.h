#pragma once

#include "dsp/effects/units/createEffectUnit.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <type_traits>

/** A delay type's engine unit on the rig, its record set for clean echoes: all wet, no
    feedback, the tone stages wide open, 0 dB input. */
struct DelayFixture
{
    explicit DelayFixture (int type, double rate = 48000.0, int blockSize = 512) : rig (rate, blockSize)
    {
        rig.fxData.visitRecord (type, [this] (auto& r)
        {
            if constexpr (std::is_base_of_v<DelayFxRecord, std::decay_t<decltype (r)>>)
                record = &r;
        });
        record->mix.base = 1.0f;
        record->feedback.base = 0.0f;
        record->highPass.base = 0.0f;
        record->lowPass.base = 1.0f;
        record->inputGain.base = 60.0f / 66.0f;
        record->sync = false;
        unit = createEffectUnit (type, &rig.fxData, &rig.modData, &rig.gateData);
        rig.connect (*unit);
    }

    /** Runs the buffer through the unit in blocks of the rig's block size. */
    void run (juce::AudioBuffer<float>& buffer)
    {
        SignalTools::processInBlocks (*unit, buffer, static_cast<int> (rig.spec.maximumBlockSize));
    }

    /** Response of both channels to a unit impulse at sample 0 (amplitude a). */
    juce::AudioBuffer<float> impulseResponse (int length, float amplitude = 1.0f)
    {
        juce::AudioBuffer<float> buffer (2, length);
        buffer.clear();
        buffer.setSample (0, 0, amplitude);
        buffer.setSample (1, 0, amplitude);
        run (buffer);
        return buffer;
    }

    EngineRig rig;
    DelayFxRecord* record = nullptr;
    std::unique_ptr<KwFxEngineBase> unit;
};
