#pragma once

/** A share of a length in whole pixels, cut toward zero like a cast to int (2.5 gives 2, -3.5
    gives -3), the way the layouts have always cut their areas.

    The two forms differ only in the precision the product is formed in, and that moves a pixel
    now and then (900 x 0.13 is 117 in double but 116 in float; 180 x 0.35 is 62 in double but
    63 in float). Each layout keeps the form it was drawn with, so pick the form by name, never
    by the type of the share at hand: a double share given to inFloat is rounded to float first.
    - inFloat: the filter and modulation panels, the mode selectors, the shared effect layout
      routines and most effect panels.
    - inDouble: the effect layouts written with double shares (the filter-unit panels, the EQs,
      distortion, shaper, lo-fi, dynamics and scope panels) and the shaper's advanced page. */
struct LayoutShare
{
    static int inFloat (int length, float share) noexcept
    {
        return static_cast<int> (static_cast<float> (length) * share);
    }

    static int inDouble (int length, double share) noexcept
    {
        return static_cast<int> (static_cast<double> (length) * share);
    }
};
