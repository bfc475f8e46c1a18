#include "dsp/common/TensionCurve.h"

#include <gtest/gtest.h>

TEST (TensionCurve, LineBendsAndEnds)
{
    // Near-zero tension is a straight line.
    EXPECT_NEAR (tensionCurve (250.0f, 0.0f, 0.2f, 1000.0f, 0.8f, 0.0005f), 0.35f, 1.0e-6f);

    for (float tension : { 0.5f, -0.5f, 1.0f, -1.0f })
    {
        SCOPED_TRACE (tension);
        EXPECT_NEAR (tensionCurve (0.0f, 0.0f, 0.2f, 1000.0f, 0.8f, tension), 0.2f, 1.0e-5f);
        EXPECT_NEAR (tensionCurve (1000.0f, 0.0f, 0.2f, 1000.0f, 0.8f, tension), 0.8f, 1.0e-5f);

        const float middle = tensionCurve (500.0f, 0.0f, 0.2f, 1000.0f, 0.8f, tension);
        if (tension > 0.0f)
            EXPECT_LT (middle, 0.5f); // rises late
        else
            EXPECT_GT (middle, 0.5f); // rises early
    }

    // A zero-width segment uses a width of 1.
    EXPECT_NEAR (tensionCurve (10.5f, 10.0f, 0.0f, 10.0f, 1.0f, 0.0f), 0.5f, 1.0e-6f);
}
