/*
 * Measures the reverb tank from outside, mostly through its impulse response, and compares the
 * decay with what the loop's gains and lengths predict. The helpers render a response, estimate
 * its reverberation time and set the tank up without modulation depth. The tests use them for the
 * decay time and for zero decay, then cover high sample rates, the damping cutoff and recovery
 * from values that are not finite.
 */
#include "dsp/effects/units/reverb/PlateReverbTank.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
/** The tank's impulse response on the left channel. */
juce::AudioBuffer<float> impulseResponse (PlateReverbTank& tank, int length)
{
    juce::AudioBuffer<float> buffer (2, length);
    SignalTools::fillImpulse (buffer);
    SignalTools::processInBlocks (tank, buffer, 512);
    return buffer;
}

/** Reverberation time from Schroeder's backward integral of the 500 Hz - 1 kHz band: the
    slope between -5 and -25 dB, extended to 60 dB. */
double schroederRt60 (const juce::AudioBuffer<float>& response, double sampleRate)
{
    // The centre is the geometric mean of 500 and 1000 Hz, 707 Hz, and the Q is 707 / 500 = 1.41.
    juce::dsp::IIR::Filter<float> bandPass (juce::dsp::IIR::Coefficients<float>::makeBandPass (sampleRate, 707.0, 1.41));
    std::vector<double> energy ((size_t) response.getNumSamples());

    for (int i = 0; i < response.getNumSamples(); ++i)
    {
        const double y = bandPass.processSample (response.getSample (0, i));
        energy[(size_t) i] = y * y;
    }

    // Summing from the end turns each entry into the energy still to come, so the curve never
    // rises and the searches below can stop at the first crossing.
    for (int i = (int) energy.size() - 2; i >= 0; --i)
        energy[(size_t) i] += energy[(size_t) i + 1];

    const auto level = [&] (size_t i) { return 10.0 * std::log10 (energy[i] / energy[0]); };
    size_t start = 0, end = 0;
    while (start < energy.size() && level (start) > -5.0)
        ++start;
    // The response must be long enough to fall by 25 dB, because the level is read again at this
    // index afterwards.
    end = start;
    while (end < energy.size() && level (end) > -25.0)
        ++end;

    // The slope is negative: 20 dB lost in 0.5 s gives -40 dB/s and a time of 1.5 s.
    const double slopePerSecond = (level (end) - level (start)) / ((double) (end - start) / sampleRate);
    return -60.0 / slopePerSecond;
}

// Opens the damping fully and takes the modulation depth to zero, which leaves a loop whose loss
// per pass can be calculated.
void quietTank (PlateReverbTank& tank, float decay)
{
    tank.setDecay (decay);
    tank.setDamping (1.0f);
    tank.setModulationDepth (0.0f);
    tank.setInputModulation (1.0f, 0.8f, 0.0f);
}
} // namespace

TEST (PlateReverbTank, DecayTimeFollowsTheLoopGainsAndLengths)
{
    // Each half of the loop passes the decay gain twice and the damping filter once; the
    // input allpass reads one excursion (16 samples) short of its length.
    const double sampleRate = 48000.0;
    const double halfLoop = 0.5 * (PlateReverbTank::leftLoopLength + PlateReverbTank::rightLoopLength) - 16.0;
    const double fc = PlateReverbTank::dampingCutoff (1.0f, sampleRate);
    // Magnitude of a one-pole low-pass at the band's centre. With fc at 14 kHz it is about 0.999,
    // so the decay gain sets nearly all of the loss.
    const double damping = 1.0 / std::sqrt (1.0 + std::pow (707.0 / fc, 2.0));

    for (const float m : { 0.5f, 0.7f, 0.85f })
    {
        PlateReverbTank tank;
        quietTank (tank, m);
        tank.prepare ({ sampleRate, 512, 2 });

        // Falling 60 dB means an amplitude of 0.001, which takes -3 / log10 (g) half loops at a
        // gain of g each. For m = 0.5, g is about 0.25, so it takes about 5 half loops.
        const double predicted = -3.0 * halfLoop / (sampleRate * std::log10 (m * m * damping));
        // 0.6 of the predicted time covers 36 dB, beyond the 25 dB the estimate needs, and the
        // extra second keeps the cut end of the tail away from the measured slope.
        const auto response = impulseResponse (tank, (int) (predicted * 0.6 * sampleRate) + 48000);
        const double measured = schroederRt60 (response, sampleRate);
        std::cout << "decay " << m << ": RT60 predicted " << predicted << " s, measured " << measured << " s\n";
        EXPECT_NEAR (measured / predicted, 1.0, 0.15) << m;
    }
}

TEST (PlateReverbTank, DecayZeroDoesNotRecirculate)
{
    // Without the decay gain nothing reaches the second delays: the output is the input
    // allpasses' ringing seen through the first delays' taps, gone after a few passes.
    PlateReverbTank still, ringing;
    quietTank (still, 0.0f);
    quietTank (ringing, 0.9f);
    still.prepare ({ 48000.0, 512, 2 });
    ringing.prepare ({ 48000.0, 512, 2 });

    const auto a = impulseResponse (still, 48000);
    const auto b = impulseResponse (ringing, 48000);
    EXPECT_LT (SignalTools::rms (a, 0, 30000), 1.0e-5f);
    // The control: a tank that recirculates must still sound in the same stretch, so the silence
    // above comes from the zero decay.
    EXPECT_GT (SignalTools::rms (b, 0, 30000), 1.0e-3f);
}

TEST (PlateReverbTank, DecaysFiniteAtHighRatesWithFullModulation)
{
    for (const double sampleRate : { 96000.0, 192000.0 })
    {
        PlateReverbTank tank;
        tank.setDecay (1.0f); // held at 0.98
        tank.setModulationDepth (1.0f);
        tank.setModulationRate (5.0f);
        tank.prepare ({ sampleRate, 512, 2 });

        const auto response = impulseResponse (tank, (int) (sampleRate * 12.0));
        EXPECT_TRUE (SignalTools::allFinite (response)) << sampleRate;
        const int second = (int) sampleRate;
        // The last of the twelve seconds must lie more than 20 dB below the first, which a loop
        // that sustains itself would not reach.
        EXPECT_LT (SignalTools::rms (response, 0, response.getNumSamples() - second, second),
                   0.1f * SignalTools::rms (response, 0, 0, second)) << sampleRate;
    }
}

TEST (PlateReverbTank, DampingRangeAndItsTopLimit)
{
    EXPECT_FLOAT_EQ (PlateReverbTank::dampingCutoff (0.0f, 48000.0), 2000.0f);
    EXPECT_FLOAT_EQ (PlateReverbTank::dampingCutoff (1.0f, 48000.0), 14000.0f);
    // 0.49 x 22050 = 10804.5 Hz lies below the 14 kHz top and takes over. The 8000 Hz on the next
    // line is halfway between 2 and 14 kHz.
    EXPECT_FLOAT_EQ (PlateReverbTank::dampingCutoff (1.0f, 22050.0), 0.49f * 22050.0f);
    EXPECT_FLOAT_EQ (PlateReverbTank::dampingCutoff (0.5f, 96000.0), 8000.0f);

    // The ramp reaches its target within a block.
    PlateReverbTank tank;
    tank.prepare ({ 48000.0, 512, 2 });
    tank.setDamping (0.0f);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    // The damping was changed after prepare(), so the cutoff has to move while blocks run; forty
    // of them make 20480 samples.
    for (int block = 0; block < 40; ++block)
        SignalTools::processInBlocks (tank, buffer, 512);
    EXPECT_FLOAT_EQ (tank.getDampingCutoff(), 2000.0f);
}

TEST (PlateReverbTank, NotFiniteInputPassesOnceThenClears)
{
    PlateReverbTank tank;
    tank.setDecay (0.9f);
    tank.prepare ({ 48000.0, 512, 2 });

    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    buffer.setSample (0, 3, std::numeric_limits<float>::quiet_NaN());
    buffer.setSample (1, 7, std::numeric_limits<float>::infinity());
    bool sawNotFinite = false;

    for (int block = 0; block < 200; ++block)
    {
        SignalTools::processInBlocks (tank, buffer, 512);
        sawNotFinite = sawNotFinite || ! SignalTools::allFinite (buffer);
        // Without this the output would become the next block's input and feed the bad values back
        // in from outside the tank.
        buffer.clear();
    }

    EXPECT_TRUE (sawNotFinite);
    SignalTools::processInBlocks (tank, buffer, 512);
    EXPECT_TRUE (SignalTools::allFinite (buffer));
}
