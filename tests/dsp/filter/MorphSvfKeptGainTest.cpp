// A MorphSvf keeps a channel's gain while its cutoff stays: the coefficients after any run of
// settings must be those of a filter given the last settings afresh, bit for bit.

#include "dsp/filter/MorphSvf.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{
struct Settings
{
    double sampleRate;
    float cutoff, q, offset;
};

void apply (MorphSvf& svf, const Settings& s)
{
    svf.setCutoff (s.cutoff);
    svf.setQ (s.q);
    svf.setOffset (s.offset);
    svf.computeOffsetCutoff();
    svf.updateCoefficients();
}

MorphSvf fresh (const Settings& s)
{
    MorphSvf svf;
    svf.prepare ({ s.sampleRate, 512, 2 });
    apply (svf, s);
    return svf;
}

bool sameBits (const float* a, const float* b) { return std::memcmp (a, b, 2 * sizeof (float)) == 0; }

void expectCoefficientsOf (MorphSvf& svf, const Settings& s)
{
    auto expected = fresh (s);
    const auto got = svf.getKernelState();
    const auto want = expected.getKernelState();
    EXPECT_TRUE (sameBits (got.g, want.g));
    EXPECT_TRUE (sameBits (got.h, want.h));
    EXPECT_TRUE (sameBits (got.r, want.r));
    EXPECT_TRUE (sameBits (got.a, want.a));
    EXPECT_TRUE (sameBits (got.k, want.k));
}
} // namespace

TEST (MorphSvfKeptGain, CoefficientsAfterEachStepAreThoseOfTheSettingsSetAfresh)
{
    // Each step from the one before: the resonance alone, the cutoff alone, the offset on and
    // off, an offset that moves the right cutoff alone (and one clamped at the top, so the
    // right cutoff stays while the offset moves), a new rate with the same cutoff, and a
    // cutoff of each sign of zero with the resonance moving (a zero's sign alone is no new
    // setting).
    const Settings steps[] {
        { 48000.0, 1000.0f, 0.7f, 0.0f },   { 48000.0, 1000.0f, 3.0f, 0.0f },   { 48000.0, 1200.0f, 3.0f, 0.0f },
        { 48000.0, 1200.0f, 3.0f, 1.5f },   { 48000.0, 1200.0f, 9.0f, 1.5f },   { 48000.0, 1200.0f, 9.0f, -2.0f },
        { 48000.0, 1200.0f, 2.0f, -2.0f },  { 48000.0, 1200.0f, 2.0f, 0.0f },   { 48000.0, 1200.0f, 2.0f, 1.0f },
        { 48000.0, 15000.0f, 2.0f, 2.0f },  { 48000.0, 15000.0f, 2.0f, 3.0f },  { 48000.0, 15000.0f, 5.0f, 3.0f },
        { 96000.0, 15000.0f, 5.0f, 3.0f },  { 96000.0, 15000.0f, 1.0f, 3.0f },  { 44100.0, 15000.0f, 1.0f, 3.0f },
        { 44100.0, 0.0f, 1.0f, 0.0f },      { 44100.0, -0.0f, 4.0f, 0.0f },     { 44100.0, 0.0f, 2.0f, 0.0f },
    };

    MorphSvf svf;
    double preparedRate = 0.0;

    for (size_t i = 0; i < std::size (steps); ++i)
    {
        SCOPED_TRACE ("step " + std::to_string (i));
        const auto& s = steps[i];

        if (s.sampleRate != preparedRate)
        {
            svf.prepare ({ s.sampleRate, 512, 2 });
            preparedRate = s.sampleRate;
        }

        apply (svf, s);
        expectCoefficientsOf (svf, s);
    }
}
