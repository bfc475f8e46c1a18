#pragma once

#include "dsp/common/LinearTable.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

/** Nineteen shared curves of 128 points that map normalised controls to rates, times and
    shapes. Held through juce::SharedResourcePointer: built by the first holder, freed
    with the last; read-only afterwards, so any thread may read them.

    Index: input 0..1 (table 11: -1..1) -> output
     0: (300^x - 1) / 299 * 19.99 + 0.01    0.01..20
     1: (300^x - 1) / 299 * 9.99 + 0.01     0.01..10
     2: (300^x - 1) / 299 * 63.99 + 0.01    0.01..64
     3: (600^x - 1) / 599 * 0.4999 + 0.0001 0.0001..0.5
     4: (600^x - 1) / 599 * 0.995 + 0.005   0.005..1
     5: 1 - x                               6: 1 - table 10 (falls fast first)
     7: 1 - table 9 (falls slowly first)    8: x
     9: (2^(5.3x) - 1) / (2^5.3 - 1)        10: (2^(-5.3x) - 1) / (2^-5.3 - 1)
    11: (x |x| + 1) / 2, 0.5 at 0           12: sqrt x
    13: 1.3333 at both ends, 0.67 in the middle (cubic)
    14: x^1.8                               15: 3x^2 - 2x^3
    16: (300^x - 1) / 299                   17: (20^x - 1) / 19 via skewedExpCurve
    18: (6^x - 1) / 5 * 0.375 + 0.005       0.005..0.38 */
class ShapeTables
{
public:
    ShapeTables();

    static constexpr int numTables = 19;
    static constexpr int numPoints = 128;

    std::array<juce::dsp::LookupTableTransform<float>, numTables> tables;
    /** The same curves, the same bits, for reading whole blocks. */
    std::array<LinearTable, numTables> blockTables;

private:
    JUCE_DECLARE_NON_COPYABLE (ShapeTables)
};

/** The saturation curve of the LFO's saturate switch: tanh (1.5 x) / tanh (1.5). */
float saturationCurve (float x) noexcept;

/** Cubic Bezier ease from (0, 0) to (1, 1) with control points (x1, y1) and (x2, y2):
    finds the curve parameter whose x is the given x by five clamped Newton steps and
    returns its y, which may leave 0..1 when a control point does. */
float bezierEase (float x, float x1, float y1, float x2, float y2) noexcept;

/** One-pole mean-square detector: coefficient c and running mean m. */
struct RmsDetector
{
    float coefficient = 0.0f;
    float mean = 0.0f;
};

/** Replaces each sample by the root of the running mean of the squares, in place. */
void rmsEnvelope (RmsDetector& detector, float* samples, int numSamples) noexcept;
