#include "dsp/filter/Filter_DualEngine.h"
#include "dsp/filter/Filter_FormantEngine.h"
#include "dsp/filter/Filter_ResoEngine.h"
#include "dsp/filter/Filter_ResonatorEngine.h"
#include "dsp/filter/Filter_SvfEngine.h"
#include "dsp/filter/Filter_XoverEngine.h"
#include "tests/support/FilterEngineRig.h"

#include <functional>

namespace
{
constexpr int blockSize = 256;

enum class Signal { loudNoise, silence, sines };

/** Runs blocks of a signal through an engine and returns what came out, all in a row. */
template <typename Engine>
juce::AudioBuffer<float> render (FilterEngineRig<Engine>& rig, int blocks, Signal signal)
{
    juce::AudioBuffer<float> all (2, blocks * blockSize);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::Random random (3);

    for (int b = 0; b < blocks; ++b)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const auto t = static_cast<float> (b * blockSize + i);
            for (int channel = 0; channel < 2; ++channel)
            {
                const float noise = 4.0f * (random.nextFloat() * 2.0f - 1.0f);
                const float sine = channel == 0 ? 0.5f * std::sin (0.031f * t) : 0.3f * std::sin (0.17f * t);
                block.setSample (channel, i, signal == Signal::loudNoise ? noise : signal == Signal::sines ? sine : 0.0f);
            }
        }

        rig.process (block);

        for (int channel = 0; channel < 2; ++channel)
            all.copyFrom (channel, b * blockSize, block, channel, 0, blockSize);
    }

    return all;
}

/** Two fresh engines run the same blocks, one of loud noise and one of silence, so their
    controls move alike; then both are reset. From there on the same signal must come out
    of both, sample for sample: reset() clears every filter, delay line and oversampler, so
    nothing of what an engine heard before survives it (the unit's type switch relies on it). */
template <typename Engine>
void expectResetForgetsWhatItHeard()
{
    FilterEngineRig<Engine> used (48000.0, blockSize);
    FilterEngineRig<Engine> quiet (48000.0, blockSize);
    render (used, 40, Signal::loudNoise);
    render (quiet, 40, Signal::silence);
    used.engine.reset();
    quiet.engine.reset();

    const auto expected = render (quiet, 16, Signal::sines);
    const auto actual = render (used, 16, Signal::sines);

    ASSERT_GT (SignalTools::rms (expected, 0), 1.0e-3f); // the engine passes something
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (channel, i), expected.getSample (channel, i)) << channel << " " << i;
}
} // namespace

TEST (FilterEngineReset, EveryEngineForgetsWhatItHeard)
{
    const std::pair<const char*, std::function<void()>> engines[] {
        { "state-variable", expectResetForgetsWhatItHeard<Filter_SvfEngine> },
        { "three-band-pass", expectResetForgetsWhatItHeard<Filter_ResoEngine> },
        { "dual", expectResetForgetsWhatItHeard<Filter_DualEngine> },
        { "crossover", expectResetForgetsWhatItHeard<Filter_XoverEngine> },
        { "formant", expectResetForgetsWhatItHeard<Filter_FormantEngine> },
        { "resonator", expectResetForgetsWhatItHeard<Filter_ResonatorEngine> },
    };

    for (const auto& [name, check] : engines)
    {
        SCOPED_TRACE (name);
        check();
    }
}
