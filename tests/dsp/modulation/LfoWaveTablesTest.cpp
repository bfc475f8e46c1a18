/*
 * Checks the wave shapes the factory makes at chosen points, then uses that same factory as the
 * reference for the shared lookup tables, point by point.
 */
#include "dsp/modulation/LfoWaveTables.h"

#include <gtest/gtest.h>

TEST (WaveShapeFactory, ShapesAtCharacteristicPoints)
{
    struct Case { int type; float x; float y; };
    // Rows at 0.5 and 0.51 pin which side of a jump owns the midpoint: type 14 must still give 1
    // at 0.5 and 0 at 0.51.
    const Case cases[] {
        { 0, 0.0f, 0.0f }, { 0, 0.5f, 1.0f }, { 0, 1.0f, 0.0f },
        { 1, 0.0f, 1.0f },
        { 2, 0.25f, 0.5f }, { 2, 0.75f, 0.5f },
        { 3, 0.0f, 1.0f }, { 3, 0.5f, 0.0f }, { 3, 0.75f, 0.5f },
        { 4, 0.5f, 1.0f }, { 4, 0.0f, 0.0f },
        { 5, 0.5f, 1.0f }, { 5, 0.75f, std::pow (0.5f, 0.3f) },
        { 6, 0.3f, 0.3f }, { 7, 0.5f, 0.5f }, { 7, 1.0f, 1.0f },
        { 8, 0.0f, 0.0f }, { 8, 1.0f, 1.0f },
        { 9, 0.3f, 0.7f }, { 10, 0.0f, 1.0f }, { 11, 0.5f, 0.9375f },
        { 12, 0.5f, 0.5f }, { 13, 0.2f, 1.0f - 0.2f * 1.85714f },
        { 14, 0.5f, 1.0f }, { 14, 0.51f, 0.0f }, { 15, 0.5f, 0.0f }, { 16, 0.51f, 1.0f }, { 17, 0.2f, 1.0f },
        { 19, 0.5f, 0.5f }, { 20, 0.4f, 0.33333f }, { 20, 0.7f, 0.66666f },
        { 18, 0.5f, 1.0f }, { 21, 0.5f, 1.0f }, { -3, 0.0f, 0.0f }, // fall back to type 0
    };

    for (const auto& c : cases)
        EXPECT_NEAR (makeWaveShape (c.type) (c.x), c.y, 1.0e-5f) << "type " << c.type << " at " << c.x;
}

TEST (LfoWaveTables, EightPicturesFromTheFactory)
{
    juce::SharedResourcePointer<LfoWaveTables> waves;

    // Table i is compared with the shape of factoryTypes[i], so both arrays must keep the same
    // order.
    for (size_t i = 0; i < waves->tables.size(); ++i)
        for (int point = 0; point < LfoWaveTables::numPoints; ++point)
        {
            // Dividing by numPoints - 1 puts the last point exactly on 1, so both ends of the
            // range are compared.
            const float x = static_cast<float> (point) / (LfoWaveTables::numPoints - 1);
            ASSERT_NEAR (waves->tables[i].processSample (x), makeWaveShape (LfoWaveTables::factoryTypes[i]) (x), 1.0e-5f)
                << "table " << i << " point " << point;
        }
}
