#include "base/FloatBits.h"
#include "dsp/common/SettledSmoother.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
/** What the pieces of a stretch hold: their input throughout; noise; the last stretch's
    input, then from the middle on their input (given as steady all the same). */
enum class Shape
{
    constant,
    noise,
    step
};

/** One stretch of pieces: the input and its shape, the gain, the smoothing time, the piece
    length, whether both smoothers start it from 0, and how many pieces it has (0: as many as
    take some 20000 samples, long enough for the longest time to settle). */
struct Stretch
{
    const char* what;
    float input;
    Shape shape;
    float gain;
    float seconds;
    int length;
    bool reset;
    int pieces;
};
} // namespace

// A smoother whose passes over a constant input are repeated once it has settled gives, piece
// after piece, the bits of the smoother run every piece and then scaled by the gain: through
// long constant stretches (where it settles and repeats) and each change that must end the
// repetition (the input, the gain, the time, the length, a reset of the state, a step within a
// piece, noise between two stretches of the same value), at 44.1, 48 and 96 kHz.
TEST (SettledSmoother, RepeatedPassesAreTheSmoothersBitForBit)
{
    constexpr auto constant = Shape::constant, noisy = Shape::noise, step = Shape::step;
    const std::vector<Stretch> stretches {
        { "a first value", 0.3f, constant, 0.8f, 0.005f, 64, false, 0 },
        { "a new input", -0.2f, constant, 0.8f, 0.005f, 64, false, 0 },
        { "a new gain", -0.2f, constant, 0.5f, 0.005f, 64, false, 0 },
        { "a gain of 1", -0.2f, constant, 1.0f, 0.005f, 64, false, 0 },
        { "a new time", -0.2f, constant, 1.0f, 0.02f, 64, false, 0 },
        { "pieces of one sample, of a new value", 0.25f, constant, 1.0f, 0.02f, 1, false, 0 },
        { "longer pieces of that value", 0.25f, constant, 1.0f, 0.02f, 37, false, 0 },
        { "pieces longer than those kept", 0.25f, constant, 1.0f, 0.02f, 96, false, 0 },
        { "one piece from a reset state", 0.3f, constant, 1.0f, 0.02f, 64, true, 1 },
        { "the same piece from a reset state again", 0.3f, constant, 1.0f, 0.02f, 64, true, 0 },
        { "a step within a piece given as steady", 0.6f, step, 1.0f, 0.02f, 64, false, 1 },
        { "noise", 0.0f, noisy, 0.7f, 0.005f, 64, false, 2 },
        { "the value before the noise", 0.6f, constant, 0.7f, 0.005f, 64, false, 0 },
        { "noise again", 0.0f, noisy, 0.7f, 0.005f, 64, false, 2 },
        { "the same value again", 0.6f, constant, 0.7f, 0.005f, 64, false, 0 },
        { "zero", 0.0f, constant, 0.7f, 0.005f, 64, false, 0 },
    };

    const auto noise = KernelSignals::noise (96, 5, -1.0f, 1.0f);
    std::vector<float> repeated (96), reference (96);

    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        ParamSmoother smoother, plain;
        SettledSmoother settled;
        float input = 0.0f;
        smoother.prepare ({ rate, 96, 1 });
        plain.prepare ({ rate, 96, 1 });

        for (const auto& stretch : stretches)
        {
            smoother.setTime (stretch.seconds);
            plain.setTime (stretch.seconds);

            if (stretch.reset)
            {
                smoother.reset();
                plain.reset();
            }

            const float lastInput = input;
            input = stretch.input;
            const int pieces = stretch.pieces > 0 ? stretch.pieces : 20000 / stretch.length;

            for (int piece = 0; piece < pieces; ++piece)
            {
                const int n = stretch.length;
                for (int i = 0; i < n; ++i)
                {
                    const float value = stretch.shape == noisy ? noise[(size_t) i]
                                        : stretch.shape == step && i < n / 2 ? lastInput
                                                                             : stretch.input;
                    repeated[(size_t) i] = reference[(size_t) i] = value;
                }

                float* repeatedChannels[] { repeated.data() };
                float* referenceChannels[] { reference.data() };
                settled.process (smoother, juce::dsp::AudioBlock<float> (repeatedChannels, 1, (size_t) n), n, stretch.gain,
                                 stretch.shape != noisy);
                plain.processBlock (juce::dsp::AudioBlock<float> (referenceChannels, 1, (size_t) n), n);

                for (int i = 0; i < n; ++i)
                    ASSERT_EQ (bitsOf (repeated[(size_t) i]), bitsOf (reference[(size_t) i] * stretch.gain))
                        << stretch.what << " at " << rate << " Hz, piece " << piece << ", sample " << i;

                ASSERT_EQ (bitsOf (smoother.getState()), bitsOf (plain.getState())) << stretch.what << ", piece " << piece;
            }
        }
    }
}
