#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <functional>

/** Everything the host learns about the 25 automatable parameters, one row per index. */
struct HostParameterTable
{
    static constexpr int numParameters = 25;

    using ValueToText = std::function<juce::String (float value, int maximumLength)>;
    /** The plain value a typed text names, or NaN for a text that names none: the module
        wrappers then refuse it and keep the parameter's value. */
    using TextToValue = std::function<float (const juce::String& text)>;

    std::array<juce::String, numParameters> ids;
    std::array<juce::String, numParameters> names;
    std::array<juce::String, numParameters> labels;
    std::array<juce::NormalisableRange<float>, numParameters> ranges;
    std::array<float, numParameters> defaults {};
    std::array<ValueToText, numParameters> valueTexts;
    std::array<TextToValue, numParameters> textValues;
    juce::Array<int> nonAutomatableIndexes;
    juce::Array<int> discreteIndexes;

    /** Writes the 25 rows; replaces whatever the table held. */
    void fill();

    /** The index of an identifier, or -1. */
    int indexOf (const juce::String& identifier) const noexcept;
};
