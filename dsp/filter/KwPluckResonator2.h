#pragma once

#include "dsp/common/LinearDelayRing.h"

#include <array>
#include <cmath>
#include <juce_dsp/juce_dsp.h>

/** A tuned feedback delay line (plucked-string loop): the input is added to the loop,
    which is high-passed at 50 Hz, delayed by one period of the note and fed back through
    a decay gain and a one-pole low-pass (the colour). Two channels at most; further
    channels pass unchanged.

    The delay line and the two one-pole filters are the framework's (DelayLine with linear
    interpolation, FirstOrderTPTFilter), their arithmetic written out here so both channels
    run in one loop without a call or a division a sample: the same samples. */
class KwPluckResonator2 : public juce::dsp::ProcessorBase
{
public:
    KwPluckResonator2();

    /** Sizes the line for 1.5 s, prepares the filters and ramps, tunes to note 48, resets. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Clears the line and the loop, snaps the ramps; the next colour is taken afresh. */
    void reset() override;

    /** MIDI note (0..127) and fine offset in semitones; recomputes the period when either changes. */
    void setNoteAndFine (int newNote, float newFine) noexcept;
    /** Time in seconds in which the loop falls by 60 dB. */
    void setDecay (float seconds) noexcept;
    /** Colour 0..1: 1 leaves the loop unfiltered, 0 low-passes it most. */
    void setColour (float newColour) noexcept;

    int getNote() const noexcept            { return note; }
    float getFine() const noexcept          { return fine; }
    float getFrequency() const noexcept     { return frequency; }
    /** Loop delay in samples: one period less the sample that the loop itself adds. */
    float getPeriod() const noexcept        { return period; }
    float getFeedbackTarget() const noexcept { return feedbackTarget; }
    float getColourTarget() const noexcept  { return colourTarget; }

private:
    void updateFeedback() noexcept;

    /** The framework's one-pole TPT coefficient, g / (1 + g) with g = tan (pi fc / fs). */
    template <typename Value>
    static Value onePoleCoefficient (Value cutoff, double sampleRate) noexcept
    {
        const auto g = static_cast<Value> (std::tan (juce::MathConstants<double>::pi * cutoff / sampleRate));
        return g / (1 + g);
    }

    juce::dsp::ProcessSpec spec { 44100.0, 512, 2 };
    std::array<LinearDelayRing, 2> lines;
    // The delay time's 120 Hz low-pass (double) and the loop's 50 Hz high-pass (float).
    double delayTimeCoefficient = 0.0;
    float feedbackCoefficient = 0.0f;
    std::array<double, 2> delayTimeStates {};
    std::array<float, 2> feedbackStates {};
    juce::SmoothedValue<float> feedbackGain { 0.0f };
    juce::SmoothedValue<float> colourCoefficient { 0.0f };
    int note = -1;
    float fine = -1.0f;
    float frequency = 100.0f;
    float period = 1.0f;
    float decay = 0.0f;
    float feedbackTarget = 0.0f;
    float colour = -1.0f;
    float colourTarget = 0.5f;
    std::array<float, 2> loopStates {};
};
