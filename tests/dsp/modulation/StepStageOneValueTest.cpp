#include "dsp/modulation/StepStage.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

// A block the stage tells holds one value holds it in every sample, bit for bit: through
// flat, drawn and unknown shapes, gated and not, unipolar and bipolar, entered part way, in
// blocks of 1 to 64 samples, the block where a gate closes among them. Flat and silent
// stretches and a drawn stage held at its end are told, so a settled smoother may repeat them.
TEST (StepStage, ABlockToldToHoldOneValueHoldsIt)
{
    juce::SharedResourcePointer<ShapeTables> tables;
    StepStage stage (*tables);
    stage.prepare ({ 48000.0, 512, 1 });
    stage.reset();

    std::vector<float> out (64), scratch (64);
    int length = 1, told = 0;

    for (int shape : { 0, 1, 4, 6, 7 })
    {
        for (float gate : { 1.0f, 0.35f })
        {
            for (bool bipolar : { false, true })
            {
                StepStage::Settings settings;
                settings.shape = shape;
                settings.value = 0.7f;
                settings.gate = gate;
                settings.bipolar = bipolar;
                settings.stepRate = 29.0f;
                stage.start (settings, shape == 4 ? 0.3f : 0.0f);
                int toldHere = 0;

                for (int done = 0; done < 4000; done += length)
                {
                    length = 1 + (length * 5 + 3) % 64;
                    if (! stage.render (scratch.data(), out.data(), length))
                        continue;

                    ++toldHere;
                    for (int i = 1; i < length; ++i)
                        ASSERT_EQ (std::memcmp (&out[(size_t) i], &out[0], sizeof (float)), 0)
                            << "shape " << shape << ", gate " << gate << ", bipolar " << bipolar << ", sample "
                            << done + i << " of a block of " << length;
                }

                // Every stage here ends within its 4000 samples: flat, silent or held.
                EXPECT_GT (toldHere, 10) << "shape " << shape << ", gate " << gate << ", bipolar " << bipolar;
                told += toldHere;
            }
        }
    }

    EXPECT_GT (told, 0);
}
