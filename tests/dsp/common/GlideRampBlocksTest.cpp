#include "base/FloatBits.h"
#include "dsp/common/GlideRamp.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <vector>

namespace
{
// Blocks of every length a vector step can leave a tail of, and longer than a glide, each
// with a new target, or the last one again, as a modulated value gives them once a block.
constexpr std::array<int, 14> blockLengths { 1, 7, 8, 9, 64, 3, 16, 63, 65, 15, 17, 100, 2, 40 };

float targetOfBlock (int block)
{
    return block % 3 == 2 ? -0.35f + 0.013f * static_cast<float> (block % 7) : 0.2f + 0.31f * static_cast<float> (block % 5);
}

void expectSameState (const GlideRamp& ramp, const GlideRamp& reference, const juce::String& where)
{
    EXPECT_EQ (ramp.getStepsLeft(), reference.getStepsLeft()) << where;
    EXPECT_EQ (bitsOf (ramp.getCurrentValue()), bitsOf (reference.getCurrentValue())) << where;
    EXPECT_EQ (bitsOf (ramp.getTargetValue()), bitsOf (reference.getTargetValue())) << where;
}

// Runs the blocks: before each one both ramps get the block's target (unless it keeps the
// last), then check (ramp, reference, block, n) renders and compares.
template <typename Check>
void runBlocks (int glideSteps, Check&& check)
{
    GlideRamp ramp, reference;
    for (auto* r : { &ramp, &reference })
    {
        r->reset (glideSteps);
        r->setCurrentAndTargetValue (0.5f);
    }

    for (int block = 0; block < 60; ++block)
    {
        const int n = blockLengths[static_cast<size_t> (block) % blockLengths.size()];

        // Every fourth block keeps its target, so glides also run out and settle.
        if (block % 4 != 3 || block > 40)
            for (auto* r : { &ramp, &reference })
                r->setTargetValue (block > 44 ? 0.9f : targetOfBlock (block));

        check (ramp, reference, block, n);
        expectSameState (ramp, reference, juce::String (glideSteps) + " steps, block " + juce::String (block));
    }
}
} // namespace

// render, renderShifted (without and with a gain) and applyGain hand each sample glide's value (its closed form, the
// target where a glide lands and after), in the same arithmetic: through every lane of the
// vector steps, their tails, a glide's last step and a settled ramp.
TEST (GlideRampBlocks, RenderShiftAndGainGiveGlidesValuesBitForBit)
{
    juce::Random random (7);

    for (int glideSteps : { 10, 37, 512 })
    {
        runBlocks (glideSteps, [&random, glideSteps] (GlideRamp& ramp, GlideRamp& reference, int block, int n)
        {
            std::vector<float> input (static_cast<size_t> (n));
            for (auto& x : input)
                x = random.nextFloat() * 2.0f - 1.0f;

            std::vector<float> expectedRender (input.size()), expectedShifted (input.size()),
                expectedShiftedScaled (input.size()), expectedGain (input);
            const int gliding = reference.glide (n, [&] (int i, float value)
            {
                const auto k = static_cast<size_t> (i);
                expectedRender[k] = value * 0.5f;
                expectedShifted[k] = value + -0.5f;
                expectedShiftedScaled[k] = (value + -0.5f) * 0.75f;
                expectedGain[k] *= value;
            });

            for (int i = gliding; i < n; ++i)
            {
                const float target = reference.getTargetValue();
                const auto k = static_cast<size_t> (i);
                expectedRender[k] = target * 0.5f;
                expectedShifted[k] = target + -0.5f;
                expectedShiftedScaled[k] = (target + -0.5f) * 0.75f;
                if (target != 1.0f)
                    expectedGain[k] *= target;
            }

            std::vector<float> rendered (input.size()), shifted (input.size()), shiftedScaled (input.size()), scaled (input);
            GlideRamp shiftRamp = ramp, shiftScaleRamp = ramp, gainRamp = ramp;
            ramp.render (rendered.data(), n, 0.5f);
            shiftRamp.renderShifted (shifted.data(), n, -0.5f);
            shiftScaleRamp.renderShifted (shiftedScaled.data(), n, -0.5f, 0.75f);
            gainRamp.applyGain (scaled.data(), n);

            const auto where = juce::String (glideSteps) + " steps, block " + juce::String (block) + ", sample ";
            for (size_t k = 0; k < input.size(); ++k)
            {
                EXPECT_EQ (bitsOf (rendered[k]), bitsOf (expectedRender[k])) << where << static_cast<int> (k);
                EXPECT_EQ (bitsOf (shifted[k]), bitsOf (expectedShifted[k])) << where << static_cast<int> (k);
                EXPECT_EQ (bitsOf (shiftedScaled[k]), bitsOf (expectedShiftedScaled[k])) << where << static_cast<int> (k);
                EXPECT_EQ (bitsOf (scaled[k]), bitsOf (expectedGain[k])) << where << static_cast<int> (k);
            }

            expectSameState (shiftRamp, reference, where + "(shifted)");
            expectSameState (shiftScaleRamp, reference, where + "(shifted, scaled)");
            expectSameState (gainRamp, reference, where + "(gain)");
        });
    }
}

// renderStepped gives what getNextValue gives, step by step, times the gain: each value the
// last plus the step, not the closed form (which rounds differently), and the target from a
// glide's last step on.
TEST (GlideRampBlocks, SteppedRenderGivesTheStepByStepValuesBitForBit)
{
    for (int glideSteps : { 10, 37, 512 })
    {
        int differFromClosedForm = 0;

        runBlocks (glideSteps, [glideSteps, &differFromClosedForm] (GlideRamp& ramp, GlideRamp& reference, int block, int n)
        {
            std::vector<float> stepped (static_cast<size_t> (n)), closedForm (static_cast<size_t> (n));
            GlideRamp closed = ramp;
            closed.render (closedForm.data(), n, 3.14159265f);
            ramp.renderStepped (stepped.data(), n, 3.14159265f);

            const auto where = juce::String (glideSteps) + " steps, block " + juce::String (block) + ", sample ";
            for (size_t k = 0; k < stepped.size(); ++k)
            {
                EXPECT_EQ (bitsOf (stepped[k]), bitsOf (3.14159265f * reference.getNextValue())) << where << static_cast<int> (k);
                differFromClosedForm += stepped[k] != closedForm[k] ? 1 : 0;
            }
        });

        // Else the case would not tell the stepped values from the closed form.
        EXPECT_GT (differFromClosedForm, 0) << glideSteps;
    }
}
