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
/** The math unit's result as its passes one after another work it out: source 1 scaled (or
    0), then each later source added, subtracted or multiplied in over the whole block (the
    unit's own channel read as the result so far), then clipped to -1..1. Rows are bus
    channel + 1, 0 for none; the unit's own channel holds what it held before the block. */
std::vector<float> combinedByPasses (const juce::AudioBuffer<float>& bus, const std::vector<float>& held,
                                     const int (&rows)[3], const int (&ops)[2], const float (&levels)[3], int n)
{
    constexpr int ownRow = 53;
    std::vector<float> result (static_cast<size_t> (n), 0.0f);

    if (rows[0] == ownRow)
        for (int i = 0; i < n; ++i)
            result[(size_t) i] = held[(size_t) i] * levels[0];
    else if (rows[0] > 0)
        for (int i = 0; i < n; ++i)
            result[(size_t) i] = bus.getReadPointer (rows[0] - 1)[i] * levels[0];

    for (int k = 1; k < 3; ++k)
    {
        if (rows[k] == 0)
            continue;

        const float* source = rows[k] == ownRow ? result.data() : bus.getReadPointer (rows[k] - 1);
        for (int i = 0; i < n; ++i)
        {
            auto& r = result[(size_t) i];
            switch (ops[k - 1])
            {
                case 0: r += source[i] * levels[k]; break;
                case 1: r += source[i] * -levels[k]; break;
                case 2: r *= source[i] * levels[k]; break;
                default: break;
            }
        }
    }

    for (auto& r : result)
    {
        const float upper = r < 1.0f ? r : 1.0f;
        r = upper > -1.0f ? upper : -1.0f;
    }

    return result;
}
} // namespace

// Every choice of source for each position (another channel, the unit's own, none), every
// operator (add, subtract, multiply, one outside them) and blocks whose lengths leave tails
// of every size: each sample is the passes' result bit for bit, over noise that also clips
// and holds zeros of both signs. Smoothing off and the level at 1 leave the result as it is.
TEST (KwMathEngineCombine, EachSampleIsThePassesResultBitForBit)
{
    // The engine on a bus of its own, outside a rack, whose holds would keep the sources still.
    juce::UndoManager undoManager;
    ModDataHandler modData { &undoManager };
    GateCtrlSeqData gateData { &undoManager };
    juce::AudioBuffer<float> bus (56, 512), audio (2, 512);
    bus.clear();
    audio.clear();
    KwMathEngine engine (52, 0, &modData, &gateData);
    engine.setModulationBus (juce::dsp::AudioBlock<float> (bus));
    engine.prepare ({ 48000.0, 512, 2 });

    const float levels[] { 0.9f, 0.6f, 0.8f };
    modData.setMathParameter ("M_J0_i0", levels[0]);
    modData.setMathParameter ("M_J0_j0", levels[1]);
    modData.setMathParameter ("M_J0_k0", levels[2]);

    auto noise = KernelSignals::noise (4 * 512, 23, -1.6f, 1.6f);
    for (size_t i = 0; i < noise.size(); i += 7)
        noise[i] = (i / 7) % 2 == 0 ? 0.0f : -0.0f;

    const int rowChoices[3][3] { { 1, 53, 0 }, { 2, 53, 0 }, { 3, 53, 0 } };
    const int opChoices[] { 0, 1, 2, 7 };
    const int lengths[] { 1, 37, 64, 203 };
    int block = 0;

    for (int first : rowChoices[0])
        for (int second : rowChoices[1])
            for (int third : rowChoices[2])
                for (int op1 : opChoices)
                    for (int op2 : opChoices)
                    {
                        const int rows[] { first, second, third };
                        const int ops[] { op1, op2 };
                        modData.setMathParameter ("M_J0_c0", (float) first);
                        modData.setMathParameter ("M_J0_d0", (float) second);
                        modData.setMathParameter ("M_J0_e0", (float) third);
                        modData.setMathParameter ("M_J0_f0", (float) op1);
                        modData.setMathParameter ("M_J0_g0", (float) op2);

                        const int n = lengths[block % 4];
                        for (int c = 0; c < 3; ++c)
                            std::copy_n (noise.data() + (block * 5 + c * 131) % 1500, n, bus.getWritePointer (c));
                        const float* output = bus.getReadPointer (52);
                        const std::vector<float> held (output, output + n);
                        const auto expected = combinedByPasses (bus, held, rows, ops, levels, n);

                        auto audioBlock = juce::dsp::AudioBlock<float> (audio).getSubBlock (0, (size_t) n);
                        engine.process (juce::dsp::ProcessContextReplacing<float> (audioBlock));
                        ++block;

                        for (int i = 0; i < n; ++i)
                            ASSERT_EQ (bitsOf (output[i]), bitsOf (expected[(size_t) i]))
                                << "rows " << first << " " << second << " " << third << ", operators " << op1 << " "
                                << op2 << ", sample " << i << " of " << n;
                    }
}
