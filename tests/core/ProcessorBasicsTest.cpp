/*
 * Sends a sine through the processor and expects audible output.
 */
#include "tests/support/ProcessorFixture.h"

TEST_F (ProcessorFixture, Smoke)
{
    auto out = runSine (440.0f, 0.5f, 4);
    EXPECT_GT (out.getMagnitude (0, 0, blockSize), 0.1f);
}
