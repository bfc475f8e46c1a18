#include "base/FloatBits.h"
#include "dsp/common/ShapeTables.h"
#include "dsp/modulation/KwStepSeqEngine.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
using namespace ClockedEngineRig;

/** Step-sequencer unit 24 synced to 1/16 bar (6000 samples a step at 48 kHz), flat steps
    with short gates (each stage holds, then falls silent), at half level, smoothed or not. */
struct SettledRig : ModRackRig
{
    explicit SettledRig (float smoothing)
    {
        setRack ({ 24 });
        param ("h0", 1.0f);
        param ("j0", 11.0f);
        param ("g0", 0.5f);
        param ("f0", 0.2f);
        param ("p0", smoothing);
        for (int k = 0; k < 16; ++k)
            param ((k < 10 ? "l" : "m") + juce::String (k % 10), k % 4 == 3 ? 0.3f : 0.6f);
    }

    void param (const juce::String& key, float value) { setKey (*this, "M_E0_" + key, value); }
};

/** What the settings do to both rigs from a piece on: the setting's key, its value (and for
    the smoothing, the smoothed rig's alone). */
struct Change
{
    int piece;
    const char* key;
    float value;
};
} // namespace

// A smoothed step sequencer whose flat and silent pieces repeat its settled smoother's pass
// gives the bits of the smoother run over every piece of the same stages: a new smoothing, a
// new step value, a new gate, stages starting at a piece's first sample and within pieces.
// The stages come from the same unit unsmoothed at half level (its values halved exactly).
TEST (KwStepSeqEngineSettled, RepeatedPiecesAreTheSmoothersBitForBit)
{
    const std::vector<Change> changes {
        { 300, "p0", 0.3f },   // a longer smoothing, from a settled piece
        { 600, "l3", 0.45f },  // a step's value
        { 700, "f0", 0.6f },   // a longer gate
        { 900, "p0", 0.1f },   // back to a short one
        { 1100, "l0", 0.3f },  // a step's value the step before it holds too
    };

    SettledRig smoothed (0.02f), plain (0.0f);
    juce::SharedResourcePointer<ShapeTables> tables;
    ParamSmoother reference;
    reference.prepare ({ 48000.0, 512, 1 });
    float smoothing = 0.02f;
    reference.setTime (tables->tables[18].processSample (smoothing));

    startClean (smoothed);
    startClean (plain);

    // A first piece of 47 samples moves the pieces' starts onto step 1's at sample 5999.
    std::vector<float> expected (64);
    size_t change = 0;

    for (int piece = 0, done = 0; piece < 1400; ++piece)
    {
        while (change < changes.size() && changes[change].piece == piece)
        {
            const auto& c = changes[change++];
            smoothed.param (c.key, c.value);
            if (juce::String (c.key) == "p0")
            {
                smoothing = c.value;
                reference.setTime (tables->tables[18].processSample (smoothing));
            }
            else
            {
                plain.param (c.key, c.value);
            }
        }

        const int n = piece == 0 ? 47 : 64;
        smoothed.run (n);
        plain.run (n);

        for (int i = 0; i < n; ++i)
            expected[(size_t) i] = plain.channel (24)[i] * 2.0f;

        float* channels[] { expected.data() };
        reference.processBlock (juce::dsp::AudioBlock<float> (channels, 1, (size_t) n), n);

        for (int i = 0; i < n; ++i)
            ASSERT_EQ (bitsOf (smoothed.channel (24)[i]), bitsOf (expected[(size_t) i] * 0.5f))
                << "piece " << piece << ", sample " << done + i;

        done += n;
    }
}
