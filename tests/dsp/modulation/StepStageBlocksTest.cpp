#include "dsp/modulation/StepStage.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
/** Two gated stages after each other (a drawn one entered part way, then a flat one), played in blocks of `blockLength` samples, or of 1 to 64 when it is 0. */
std::vector<float> playStages (int blockLength)
{
    juce::SharedResourcePointer<ShapeTables> tables;
    StepStage stage (*tables);
    stage.prepare ({ 48000.0, 512, 1 });
    stage.reset();

    StepStage::Settings drawn;
    drawn.shape = 3;
    drawn.value = 0.8f;
    drawn.gate = 0.4f;
    drawn.chainLength = 1;
    drawn.stepRate = 23.0f;

    StepStage::Settings flat;
    flat.value = 0.6f;
    flat.gate = 0.3f;
    flat.stepRate = 31.0f;

    std::vector<float> out, scratch (512);
    int length = 1;

    for (const auto& [settings, position] : { std::pair { drawn, 0.25f }, { flat, 0.0f } })
    {
        stage.start (settings, position);

        for (int done = 0; done < 6000; done += length)
        {
            length = juce::jmin (blockLength > 0 ? blockLength : 1 + (length * 5 + 3) % 64, 6000 - done);
            out.resize (out.size() + static_cast<size_t> (length));
            stage.render (scratch.data(), out.data() + out.size() - static_cast<size_t> (length), length);
        }
    }

    return out;
}
} // namespace

// A stage's phases count from its start, so its contour, and where its gate closes, do not
// depend on how its samples fall into blocks.
TEST (StepStage, PlaysTheSameBitsInAnyBlocks)
{
    const auto whole = playStages (512);
    EXPECT_EQ (whole, playStages (0));
    EXPECT_EQ (whole, playStages (1));

    // Each stage sounds from its start and falls silent after 1.7 and 0.65 steps.
    EXPECT_GT (whole[1000], 0.0f);
    EXPECT_EQ (whole[5999], 0.0f);
    EXPECT_EQ (whole[6900], 0.6f);
    EXPECT_EQ (whole[7100], 0.0f);
}
