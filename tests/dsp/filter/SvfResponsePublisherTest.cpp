/*
 * Checks the filter curve computed for the display and how it gets there. computeResponse turns
 * morph, resonance, cutoff and rate into six biquad coefficients, which responseDecibels evaluates
 * at single frequencies. For publishing, the engine's process leaves its inputs in the shared
 * filterData; publishPending then takes them, stores the coefficients there and raises
 * svfResponseReady. The last test leaves that step to the publisher's timer.
 */
#include "dsp/filter/Filter_SvfEngine.h"
#include "dsp/filter/SvfResponsePublisher.h"
#include "base/ValueTexts.h"
#include "tests/support/EngineRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/SignalTools.h"

#include <complex>
#include <gtest/gtest.h>

namespace
{
// Magnitude in dB of a biquad (b0, b1, b2, a0, a1, a2) at a rate.
float responseDecibels (const std::array<float, 6>& c, double frequency, double rate)
{
    // The negative angle makes this the one-sample delay, z^-1, so c[1] and c[4] weight one sample
    // of delay and c[2] and c[5] two.
    const auto z = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency / rate);
    const auto numerator = (double) c[0] + (double) c[1] * z + (double) c[2] * z * z;
    const auto denominator = (double) c[3] + (double) c[4] * z + (double) c[5] * z * z;
    return SignalTools::decibels (static_cast<float> (std::abs (numerator / denominator)));
}
} // namespace

// At every working rate, the corner lies where the cutoff's text puts it.
TEST (SvfResponsePublisher, ResponseMorphsFromLowPassToHighPass)
{
    EngineRig rig;
    SvfResponsePublisher publisher (rig.filterData);
    const double f0 = ValueTexts::cutoffHz (0.5f); // the "664.1" the host shows

    struct Case { float morph; float resonance; double frequency; float expected; };
    // Zero resonance means Q of about 0.707, hence -3.01 dB at the cutoff for all three shapes.
    // Full resonance gives Q of about 8, and 20 * log10 (8) = 18.06 dB.
    const Case cases[] {
        { 0.0f, 0.0f, 20.0, 0.0f },  { 0.0f, 0.0f, f0, -3.01f },
        { 0.5f, 0.0f, f0, -3.01f },
        { 1.0f, 0.0f, f0, -3.01f },  { 1.0f, 0.0f, 15000.0, 0.0f },
        { 0.0f, 1.0f, f0, 18.06f }, // Q = 0.99998 x 7.293 + 0.707, about 8
    };

    for (const float rate : { 88200.0f, 96000.0f, 192000.0f })
    {
        SCOPED_TRACE ("rate " + std::to_string (rate));
        for (const auto& c : cases)
            EXPECT_NEAR (responseDecibels (publisher.computeResponse (c.morph, c.resonance, 0.5f, rate), c.frequency, rate), c.expected, 0.1f)
                << "morph " << c.morph << " reso " << c.resonance << " at " << c.frequency;

        // Far from the cutoff each set stops what it should.
        EXPECT_LT (responseDecibels (publisher.computeResponse (0.0f, 0.0f, 0.5f, rate), 15000.0, rate), -40.0f);
        EXPECT_LT (responseDecibels (publisher.computeResponse (1.0f, 0.0f, 0.5f, rate), 20.0, rate), -40.0f);
        // The band-pass falls by only 6 dB per octave against 12 for the other two. At 20 Hz,
        // about five octaves below the cutoff, that is near -30 dB, so its bound is looser.
        EXPECT_LT (responseDecibels (publisher.computeResponse (0.5f, 0.0f, 0.5f, rate), 20.0, rate), -20.0f);
    }

    const auto band = publisher.computeResponse (0.5f, 0.3f, 0.7f, 88200.0f);
    EXPECT_EQ (band[1], 0.0f); // the band-pass set alone
    // With b1 = 0 and b2 = -b0 the numerator is b0 * (1 - z^-2), which is zero at 0 Hz and at the
    // Nyquist frequency.
    EXPECT_FLOAT_EQ (band[0], -band[2]);

    // A cutoff above the rate's Nyquist frequency stays a filter below it.
    for (float c : publisher.computeResponse (0.0f, 0.5f, 1.0f, 16000.0f))
        EXPECT_TRUE (std::isfinite (c));
    EXPECT_NEAR (responseDecibels (publisher.computeResponse (0.0f, 0.0f, 1.0f, 16000.0f), 100.0, 16000.0), 0.0f, 0.1f);
}

TEST (SvfResponsePublisher, PublishesOnlyWhatTheEngineShowed)
{
    EngineRig rig;
    SvfResponsePublisher publisher (rig.filterData);
    // Cleared by hand, so that a true seen later stands for a new publication. No engine has
    // processed anything yet, so the call below must return false and leave the flag down.
    rig.filterData.svfResponseReady = false;
    EXPECT_FALSE (publisher.publishPending());
    EXPECT_FALSE (rig.filterData.svfResponseReady.load());

    Filter_SvfEngine engine (&rig.filterData, &rig.modData, &rig.fxData, &rig.gateData);
    engine.setModulationBus (rig.busView());
    engine.prepare (rig.spec);
    rig.filterData.svf.morph.base = 0.25f;
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::dsp::AudioBlock<float> block (buffer);
    engine.process (juce::dsp::ProcessContextReplacing<float> (block));

    ASSERT_TRUE (publisher.publishPending());
    EXPECT_TRUE (rig.filterData.svfResponseReady.load());
    const auto& inputs = rig.filterData.svfDisplayInputs;
    // Computed from the inputs the engine left in filterData, not from the values set above. The
    // same function on the same inputs must give the same floats, so the comparison is exact.
    const auto expected = publisher.computeResponse (inputs.morph, inputs.resonance, inputs.cutoff, inputs.workingRate);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (rig.filterData.svfResponse[i].load(), expected[i]) << i;

    EXPECT_FALSE (publisher.publishPending()); // taken once
}

TEST (SvfResponsePublisher, TimerPublishesAfterTheEngineIsGone)
{
    EngineRig rig;
    SvfResponsePublisher publisher (rig.filterData);
    rig.filterData.svfResponseReady = false;

    {
        // An engine that publishes and is deleted at once, as on a filter type change.
        auto engine = std::make_unique<Filter_SvfEngine> (&rig.filterData, &rig.modData, &rig.fxData, &rig.gateData);
        // The engine lives only in this scope and is gone before messages are pumped. What the
        // publisher needs must therefore already lie in filterData when process returns.
        engine->setModulationBus (rig.busView());
        engine->prepare (rig.spec);
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::dsp::AudioBlock<float> block (buffer);
        engine->process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    // Nothing here calls publishPending directly, so the flag can rise only through the
    // publisher's own timer, which needs the message loop to run.
    EXPECT_TRUE (MessagePump::runUntil ([&] { return rig.filterData.svfResponseReady.load(); }, 500));
}
