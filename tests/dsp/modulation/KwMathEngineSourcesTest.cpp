#include "base/FloatBits.h"
#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/modulation/KwMathEngine.h"
#include "dsp/modulation/ModDataHandler.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
struct Setting
{
    const char* key;
    float value;
};

/** A math unit on a bus of its own (unsmoothed, at level 1, ungated: nothing carries from one
    block to the next but what it keeps of its settings). */
struct MathRig
{
    juce::UndoManager undoManager;
    ModDataHandler modData { &undoManager };
    GateCtrlSeqData gateData { &undoManager };
    juce::AudioBuffer<float> audio { 2, 64 };
    KwMathEngine engine { 52, 0, &modData, &gateData };

    MathRig (juce::AudioBuffer<float>& bus)
    {
        audio.clear();
        engine.setModulationBus (juce::dsp::AudioBlock<float> (bus));
        engine.prepare ({ 48000.0, 64, 2 });
    }

    void set (const std::vector<Setting>& settings)
    {
        for (const auto& setting : settings)
            modData.setMathParameter (setting.key, setting.value);
    }

    void run()
    {
        juce::dsp::AudioBlock<float> block (audio);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
};

/** A bus of noise, with zeros of both signs, and the unit's own channel cleared. */
void fillBus (juce::AudioBuffer<float>& bus, int seed)
{
    for (int c = 0; c < bus.getNumChannels(); ++c)
    {
        auto noise = KernelSignals::noise (64, seed + c, -1.2f, 1.2f);
        for (size_t i = 0; i < noise.size(); i += 5)
            noise[i] = (i / 5) % 2 == 0 ? 0.0f : -0.0f;
        std::copy (noise.begin(), noise.end(), bus.getWritePointer (c));
    }

    bus.clear (52, 0, 64);
}
} // namespace

// The unit keeps what its sources' settings give while they stay as they were: each setting
// changed between two blocks (a row, an operator, a level, a level's zero turning negative, a
// row that only a wider bus holds) takes effect in the next block, bit for bit as in a unit
// that ran with it from the start.
TEST (KwMathEngineSources, AChangedSettingTakesEffectInTheNextBlock)
{
    const std::vector<Setting> start { { "M_J0_c0", 1 }, { "M_J0_d0", 2 }, { "M_J0_e0", 3 },
                                       { "M_J0_f0", 0 }, { "M_J0_g0", 2 }, { "M_J0_i0", 0.9f },
                                       { "M_J0_j0", 0.6f }, { "M_J0_k0", 0.8f } };

    // Settings on top of the start's for both units, then the change.
    struct Change
    {
        const char* what;
        std::vector<Setting> before, settings;
        bool widerBus;
    };

    const std::vector<Change> changes {
        { "source 1's row", {}, { { "M_J0_c0", 5 } }, false },
        { "source 2's row", {}, { { "M_J0_d0", 6 } }, false },
        { "source 3's row, to none", {}, { { "M_J0_e0", 0 } }, false },
        { "operator 1", {}, { { "M_J0_f0", 1 } }, false },
        { "operator 2", {}, { { "M_J0_g0", 0 } }, false },
        { "level 1", {}, { { "M_J0_i0", 0.3f } }, false },
        { "level 2", {}, { { "M_J0_j0", 0.2f } }, false },
        { "level 3", {}, { { "M_J0_k0", 0.5f } }, false },
        { "source 1 alone, its level's zero turning negative", { { "M_J0_d0", 0 }, { "M_J0_e0", 0 }, { "M_J0_i0", 0.0f } },
          { { "M_J0_i0", -0.0f } }, false },
        { "a row past the bus, then a bus that holds it", {}, { { "M_J0_d0", 60 } }, true },
    };

    juce::AudioBuffer<float> bus (56, 64), wider (64, 64), freshBus (64, 64);

    for (const auto& change : changes)
    {
        fillBus (bus, 11);
        MathRig rig (bus);
        rig.set (start);
        rig.set (change.before);
        rig.run();
        rig.set (change.settings);
        rig.run();

        juce::AudioBuffer<float>* next = &bus;
        if (change.widerBus)
        {
            fillBus (wider, 29);
            rig.engine.setModulationBus (juce::dsp::AudioBlock<float> (wider));
            next = &wider;
        }

        fillBus (*next, 47);
        rig.run();

        // A unit that ran with the new settings from the start, on a copy of the same bus.
        freshBus.setSize (next->getNumChannels(), 64);
        fillBus (freshBus, 47);
        MathRig fresh (freshBus);
        fresh.set (start);
        fresh.set (change.before);
        fresh.set (change.settings);
        fresh.run();

        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (bitsOf (next->getSample (52, i)), bitsOf (freshBus.getSample (52, i)))
                << change.what << ", sample " << i;
    }
}
