#pragma once

#include <array>
#include <juce_dsp/juce_dsp.h>

/** Envelope (transient) shaper: a fast and a slow follower of the summed channels give the
    onsets (fast minus slow), two followers with a long and a short release give the tails
    (long minus short); their weighted sum H scales a softened copy q of the signal that is
    added to it, y = x + H q, and the result is multiplied by 1.1. */
class TransientShaper : public juce::dsp::ProcessorBase
{
public:
    TransientShaper();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Weight of the onsets, -1 (softened) .. 1 (emphasised); 0 leaves them. */
    void setAttackEmphasis (float amount) noexcept { attackWeight.setTargetValue (juce::jlimit (-1.0f, 1.0f, amount)); }
    /** Weight of the tails, -1 (shortened) .. 1 (prolonged); 0 leaves them. */
    void setSustain (float amount) noexcept { sustainWeight.setTargetValue (juce::jlimit (-1.0f, 1.0f, amount)); }

    /** Follower times in seconds: fast and slow attack, their common release, the tail
        pair's attack and its long and short releases. */
    static constexpr double fastAttack = 0.0005, slowAttack = 0.02, onsetRelease = 0.1;
    static constexpr double tailAttack = 0.005, longRelease = 0.5, shortRelease = 0.05;
    /** Corner of the one-pole that softens the shaped copy, in Hz. */
    static constexpr double softeningHz = 5000.0;

private:
    void processPiece (const juce::dsp::AudioBlock<float>& block) noexcept;

    double rate = 44100.0;
    float a1 = 0.0f, a2 = 0.0f, r1 = 0.0f, a3 = 0.0f, r3 = 0.0f, r4 = 0.0f;
    float fast = 0.0f, slow = 0.0f, tailLong = 0.0f, tailShort = 0.0f;
    std::array<float, 2> state {};
    float c0 = 0.0f, c1 = 0.0f, c2 = 0.5f;
    juce::SmoothedValue<float> attackWeight { 0.0f }, sustainWeight { 0.0f };
    juce::AudioBuffer<float> scratch;
};
