#pragma once

// Today's KwPluckResonator2 as it was before the filter kernels were made fast (the
// framework's delay line and filters, a call each a sample), kept as the reference the fast
// forms are held to (tests) and timed against (bench).

#include <array>
#include <juce_dsp/juce_dsp.h>

namespace reference
{
/** A tuned feedback delay line (plucked-string loop): the input is added to the loop,
    which is high-passed at 50 Hz, delayed by one period of the note and fed back through
    a decay gain and a one-pole low-pass (the colour). Two channels at most; further
    channels pass unchanged. */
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

    juce::dsp::ProcessSpec spec { 44100.0, 512, 2 };
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delay;
    juce::dsp::FirstOrderTPTFilter<double> delayTimeSmoother;
    juce::dsp::FirstOrderTPTFilter<float> feedbackFilter;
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
    std::array<double, 2> delayTimes {};
    std::array<float, 2> loopStates {};
};
} // namespace reference
