#pragma once

#include "dsp/filter/ThreeBandSplitter.h"
#include "dsp/filter/XoverBandProc.h"
#include "tests/dsp/filter/reference/XoverBandProcReference.h"

#include "tests/dsp/filter/reference/FilterTestSignals.h"

#include <cmath>

/** The crossover engine's pieces with their settings moving block by block as the engine
    moves them: one band (drive, Haas delay gliding and settled, pan, level, mix), today's and
    the fast one taking the same settings; and the split, today's from the framework's three
    Linkwitz-Riley sections. Shared by the kernel tests and the bench. */
namespace XoverRig
{
template <typename Band>
void applySettings (Band& band, int block, bool moving)
{
    const double t = moving ? block : 0.0;
    band.setDrive (static_cast<float> (0.5 + 0.5 * std::sin (t * 0.031)));
    // The Haas control jumps now and then (the delay glides) and rests in between (it settles).
    band.setHaas ((block / 40) % 3 == 0 ? 0.5f : ((block / 40) % 3 == 1 ? 0.2f : 0.9f));
    band.setPan (static_cast<float> (0.5 + 0.5 * std::sin (t * 0.017)));
    band.setLevelDecibels (static_cast<float> (-10.0 + 20.0 * (0.5 + 0.5 * std::sin (t * 0.023))));
    band.setMix (moving ? static_cast<float> (0.5 + 0.5 * std::sin (t * 0.011)) : 1.0f);
}

template <typename Band>
void run (Band& unit, juce::AudioBuffer<float>& buffer, int blockSize, bool moving)
{
    FilterTestSignals::runInBlocks (unit, buffer, blockSize, [moving] (auto& u, int block) { applySettings (u, block, moving); });
}

/** The crossovers for a block: low 100 .. 1000 Hz, high 2 .. 12 kHz, moving when asked. */
inline std::pair<float, float> cutoffsFor (int block, bool moving, double sampleRate)
{
    const double t = moving ? block : 0.0;
    const auto limit = [sampleRate] (double hz) { return static_cast<float> (std::min (hz, 0.49 * sampleRate)); };
    return { limit (100.0 + 900.0 * (0.5 + 0.5 * std::sin (t * 0.05))), limit (2000.0 + 10000.0 * (0.5 + 0.5 * std::sin (t * 0.037))) };
}

/** Today's split: three of the framework's sections, the low band through the high one's
    all-pass too. */
struct ReferenceSplit
{
    explicit ReferenceSplit (double sampleRate)
    {
        for (auto* s : { &a, &b, &c })
            s->prepare ({ sampleRate, 512, 2 });
    }

    void setCutoffs (std::pair<float, float> cutoffs)
    {
        if (cutoffs.first != a.getCutoffFrequency())
            a.setCutoffFrequency (cutoffs.first);
        if (cutoffs.second != b.getCutoffFrequency())
        {
            b.setCutoffFrequency (cutoffs.second);
            c.setCutoffFrequency (cutoffs.second);
        }
    }

    void process (const float* left, const float* right, float* const* lowBand, float* const* midBand,
                  float* const* highBand, size_t numSamples)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            const float* in = channel == 0 ? left : right;

            for (size_t i = 0; i < numSamples; ++i)
            {
                float lowPart = 0.0f, highPart = 0.0f, lowBelowHigh = 0.0f;
                a.processSample (channel, in[i], lowPart, highPart);
                b.processSample (channel, highPart, midBand[channel][i], highBand[channel][i]);
                c.processSample (channel, lowPart, lowBelowHigh, lowBand[channel][i]);
                lowBand[channel][i] += lowBelowHigh;
            }
        }

        for (auto* s : { &a, &b, &c })
            s->snapToZero();
    }

    juce::dsp::LinkwitzRileyFilter<float> a, b, c;
};
} // namespace XoverRig
