#pragma once

#include <array>
#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>

class FilterEngineData;

/** Computes the state-variable engine's response for the editor's display on the
    message thread. Every 5 ms it looks at the display inputs the engine last published
    (FilterEngineData::svfDisplayInputs) and, when they changed, writes six biquad
    coefficients into FilterEngineData::svfResponse and raises svfResponseReady.

    It lives as long as the processor, so the engines never own a timer; the audio thread
    only writes atomics. */
class SvfResponsePublisher : private juce::Timer
{
public:
    explicit SvfResponsePublisher (FilterEngineData& data);
    ~SvfResponsePublisher() override;

    /** Publishes the response if the engine showed new settings; true when it did. */
    bool publishPending();

    /** b0, b1, b2, a0, a1, a2 of the displayed response at the given rate for the morph,
        resonance and cutoff positions (0..1 each): low-pass, band-pass and high-pass sets
        crossfaded by the morph, the cutoff on the map its value text shows (20.05 Hz to
        22001 Hz), kept below the rate's Nyquist frequency. */
    std::array<float, 6> computeResponse (float morph, float resonance, float cutoff, float rate) const noexcept;

    static constexpr int intervalMilliseconds = 5;

private:
    void timerCallback() override;

    FilterEngineData& filterData;
    juce::dsp::LookupTableTransform<float> resoMap;

    JUCE_DECLARE_NON_COPYABLE (SvfResponsePublisher)
};
