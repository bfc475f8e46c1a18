#include "gui/controls/LayoutShare.h"

#include <gtest/gtest.h>

// The two forms must keep cutting exactly where the layouts always cut: the precision of the
// product decides a pixel now and then, and shares are cut toward zero, never rounded.
TEST (LayoutShare, EachFormCutsWhereItAlwaysCut)
{
    struct Case
    {
        int length;
        double share;
        int inFloat, inDouble;
        const char* what;
    };

    const Case cases[] = {
        { 900, 0.13, 116, 117, "float product falls short of the whole pixel" },
        { 180, 0.35, 63, 62, "float share is larger than the double one" },
        { 5, 0.5, 2, 2, "a half is cut down, not rounded up" },
        { -7, 0.5, -3, -3, "a negative length is cut toward zero, not floored" },
        { 10, 1.5, 15, 15, "a share above one" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (LayoutShare::inFloat (c.length, static_cast<float> (c.share)), c.inFloat) << c.what;
        EXPECT_EQ (LayoutShare::inDouble (c.length, c.share), c.inDouble) << c.what;
    }

    // A double share handed to the float form is rounded to float first, as the layouts' own
    // helpers did with their float parameter.
    EXPECT_EQ (LayoutShare::inFloat (900, 0.13), 116);
}
