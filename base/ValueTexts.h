#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <optional>

/** What a setting shows for a value and how it reads a text back: `read` is the inverse of
    `show`. It reads every text `show` writes to a value that shows the same text, and what a user
    would type for it (the number in the setting's unit with or without the unit, the names of
    choices whatever their case). Out-of-range numbers clamp to the range; a text that means
    nothing for the setting reads as empty. Both ignore the process locale. */
struct ValueText
{
    juce::String (*show) (float value) = nullptr;
    std::optional<float> (*read) (const juce::String& text) = nullptr;
};

namespace ValueTexts
{
/** A unit a number may carry in a typed text, and what it multiplies the number by. */
struct Unit
{
    const char* suffix;
    double scale;
};

/** The number of a text, which may end in one of the units (any case, blanks before it allowed)
    or in none; times that unit's scale. Read with a point or a lone decimal comma whatever the
    process locale ("1,5 kHz"); empty for anything else and for what is not finite ("1e999"). */
std::optional<double> numberInUnits (const juce::String& text, std::initializer_list<Unit> units);

// Positions 0..1 unless said otherwise.
juce::String showOnOff (float value);          // "ON" above 0.5, else "OFF"
juce::String showPrePost (float value);        // "Post" above 0.5, else "Pre"
juce::String showHundredths (float value);     // 0..100, rounded down: "33" for 0.337
juce::String showPan (float value);            // "L: 100" .. "C" .. "R: 100"
juce::String showGain (float value);           // -12..+12 dB in 0.1 dB steps, rounded down: "+6", "0", "-0.1"
juce::String showCutoff (float value);         // 20.05 Hz .. 22001 Hz: "115.3", "1.33k"
juce::String showSignedTenths (float value);   // -10..+10 in 0.1 steps, rounded down: "+0", "0", "-10"
juce::String showFilterType (float index);     // 0..5: "SVF", "3BP", "Dual", "Xover", "Formant", "Resonator"
juce::String showOctaves (float index);        // 0..2: "1Oct", "2Oct", "3Oct"
juce::String showModeNumber (float index);     // 0..2: "Mode1", "Mode2", "Mode3"

std::optional<float> readOnOff (const juce::String& text);
std::optional<float> readPrePost (const juce::String& text);
std::optional<float> readHundredths (const juce::String& text);     // "50", "50%"
std::optional<float> readPan (const juce::String& text);            // "L: 50", "l50", "C", "R: 100", "-50"
std::optional<float> readGain (const juce::String& text);           // "-6", "-6 dB", "+0.2dB"
std::optional<float> readCutoff (const juce::String& text);         // "1000", "1000 Hz", "1 kHz", "1k"
std::optional<float> readSignedTenths (const juce::String& text);   // "+2.5", "-10%"
std::optional<float> readFilterType (const juce::String& text);     // "3bp", "Dual"
std::optional<float> readOctaves (const juce::String& text);        // "2Oct", "2 oct", "2"
std::optional<float> readModeNumber (const juce::String& text);     // "Mode2", "mode 2", "2"

/** The filter cutoff's map: what showCutoff shows and the state-variable display draws. */
float cutoffHz (float position) noexcept;
constexpr float cutoffLowestHz = 20.05f, cutoffHighestHz = 22001.0f;

inline constexpr ValueText onOff { &showOnOff, &readOnOff };
inline constexpr ValueText prePost { &showPrePost, &readPrePost };
inline constexpr ValueText hundredths { &showHundredths, &readHundredths };
inline constexpr ValueText pan { &showPan, &readPan };
inline constexpr ValueText gain { &showGain, &readGain };
inline constexpr ValueText cutoff { &showCutoff, &readCutoff };
inline constexpr ValueText signedTenths { &showSignedTenths, &readSignedTenths };
inline constexpr ValueText filterType { &showFilterType, &readFilterType };
inline constexpr ValueText octaves { &showOctaves, &readOctaves };
inline constexpr ValueText modeNumber { &showModeNumber, &readModeNumber };
} // namespace ValueTexts
