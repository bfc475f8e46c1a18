#pragma once

#include "base/LogFrequency.h"
#include "dsp/common/ModAmountCurves.h"

#include <cmath>
#include <juce_core/juce_core.h>

/** Record-to-input mappings of the effect units: each turns a record's normalised value
    into the engineering value that the unit's panel shows for it. */
namespace FxParamMapping
{
//==============================================================================
// Shared

/** Coefficient frequencies of tan()-based stages stay below Nyquist: at most 0.49 x rate. */
inline float limitToNyquist (float hz, double sampleRate) noexcept
{
    return juce::jmin (hz, static_cast<float> (0.49 * sampleRate));
}

/** Gain in dB of a +-12 dB knob: -12 at 0, 0 at 0.5, +12 at 1. */
inline float gainTwelveDb (float v) noexcept { return v * 24.0f - 12.0f; }

/** Ducking release in seconds: 0.0201 at 0 to 1.5 at 1. */
inline float duckReleaseSeconds (float v) noexcept
{
    return 0.0201f + 1.4799f * (std::exp (std::log (124.0f) * v) - 1.0f) / 123.0f;
}

//==============================================================================
// Delays

/** Free delay time in ms: expCurve20 (v) x 1000.5 + 1 (1 ms at 0, 183.83 ms at 0.5). */
inline float delayTimeMs (float v) noexcept { return skewedExpCurve (v) * 1000.5f + 1.0f; }

/** Synced delay time in ms of note index 0..7 ("1/128".."1/1"), clock 0 normal, 1 triplet
    (x 2/3), 2 dotted (x 1.5), at the tempo in BPM. */
inline float delaySyncedTimeMs (int noteIndex, int clockType, float bpm) noexcept
{
    // The rate table counts from 128 bars (0) to 1/128 bar (14): "1/1" is its 7.
    return 1000.0f / syncRateToHz (14 - juce::jlimit (0, 7, noteIndex), clockType, bpm);
}

/** Right channel's delay time factor: 1 + (60 v - 30) % (-30 % at 0, +30 % at 1). */
inline float delayRightFactor (float v) noexcept { return 1.0f + (v * 60.0f - 30.0f) * 0.01f; }

/** Feedback amount: 1.2 x v (the panel's 0..120). */
inline float delayFeedback (float v) noexcept { return 1.2f * v; }

/** Tone filters of the delay loop in Hz: high-pass 20.05..1200, low-pass 500.05..20001. */
inline float delayHighPassHz (float v) noexcept { return logFrequency (v, 20.05f, 1200.0f); }
inline float delayLowPassHz (float v) noexcept { return logFrequency (v, 500.05f, 20001.0f); }

/** Input gain in dB: -60 at 0, 0 at 0.91, +6 at 1. */
inline float delayInputGainDb (float v) noexcept { return v * 66.0f - 60.0f; }

/** Multi-tap spread h: the panel's (99 v + 1) %, so 0.01..1. */
inline float multiTapSpread (float v) noexcept { return (v * 99.0f + 1.0f) * 0.01f; }

/** Modulated delay's LFO rate in Hz: (300^v - 1) / 299 x 19.96 + 0.05 (0.05..20 Hz). */
inline float modDelayRateHz (float v) noexcept
{
    return (std::exp (std::log (300.0f) * v) - 1.0f) / 299.0f * 19.96f + 0.05f;
}

/** Modulated delay's modulation width: at full depth the time swings 0.5..1.5 x this many
    ms above the set time. */
constexpr float modDelayWidthMs = 8.0f;

/** Modulated delay's stereo value 0..1 as the right LFO's phase distance, up to half a cycle. */
inline float modDelayStereoOffset (float v) noexcept { return 0.5f * v; }

/** Resonator note in semitones (note 0..72 plus fine, 0.5 centre, +-50 cents). */
inline float resoNote (float note, float fine) noexcept { return note + (fine - 0.5f); }

/** Filter delay's band centre in Hz: 80 at 0 to 14000 at 1 on a logarithmic scale. */
inline float filterDelayCentreHz (float v) noexcept { return logFrequency (v, 80.0f, 14000.0f); }

/** Filter delay's band-pass Q from its width: a band of 0.2 + 3.8 v octaves. */
inline float filterDelayQ (float v) noexcept
{
    const float ratio = std::exp2 (0.2f + 3.8f * juce::jlimit (0.0f, 1.0f, v));
    return std::sqrt (ratio) / (ratio - 1.0f);
}

/** Grain length in seconds: 5 ms at 0 to 150 ms at 1. */
inline float grainLengthSeconds (float v) noexcept { return (v * 145.0f + 5.0f) * 0.001f; }

/** Pitch ramp value of a shifter for semitones plus a fine value (0.5 centre, +-50 cents):
    2^(semitones / 12) - 1, so the read speed is the frequency ratio. */
inline float pitchRampValue (float semitones, float fine) noexcept
{
    return std::exp2 ((semitones + (fine - 0.5f)) / 12.0f) - 1.0f;
}

//==============================================================================
// Modulation effects: chorus, tri-chorus, vibrato, flangers, tremolo-pan

/** (base^v - 1) / (base - 1): 0 at 0, 1 at 1, rising slowly first. */
inline float expShape (float v, float base) noexcept
{
    return (std::exp (std::log (base) * v) - 1.0f) / (base - 1.0f);
}

/** High-pass cutoff of the modulation panels in Hz: 20.05..1001 on a log scale. */
inline float modHighPassHz (float v) noexcept { return logFrequency (v, 20.05f, 1001.0f); }
/** Low-pass cutoff of the chorus panels in Hz: 800.05..20001 on a log scale. */
inline float modLowPassHz (float v) noexcept { return logFrequency (v, 800.05f, 20001.0f); }

/** Chorus rate in Hz: 0.1 at 0 to about 5 at 1. */
inline float chorusRateHz (float v) noexcept { return expShape (v, 64.0f) * 4.91f + 0.1f; }
/** Chorus delay in ms: 2 at 0 to 20 at 1. */
inline float chorusDelayMs (float v) noexcept { return skewedExpCurve (v) * 18.05f + 2.0f; }
/** Sweep depth D of the chorus voices in ms: each voice sweeps 0..6 D, the delay times the
    depth, so the depth knob scales the sweep that the delay knob sets. */
inline float chorusSweepDepthMs (float delayValue, float depth) noexcept { return chorusDelayMs (delayValue) * depth / 6.0f; }
/** Right channel's LFO offset of the stereo knobs: up to half a cycle. */
inline float stereoPhaseOffset (float v) noexcept { return 0.5f * v; }

/** Tri-chorus rate in Hz: 0.1 at 0 to about 7 at 1. */
inline float triChorusRateHz (float v) noexcept { return expShape (v, 64.0f) * 6.91f + 0.1f; }
/** Base delay of the tri-chorus voices in ms (their width is the unit's 5 ms). */
constexpr float triChorusBaseDelayMs = 7.0f;

/** Vibrato rate in Hz: 0.1 at 0 to about 10 at 1. */
inline float vibratoRateHz (float v) noexcept { return expShape (v, 64.0f) * 9.91f + 0.1f; }
/** Vibrato delay: base 4 ms, swept +-3 ms at full depth (1..7 ms). */
constexpr float vibratoBaseDelayMs = 4.0f;
constexpr float vibratoWidthMs = 3.0f;

/** Flanger rate in Hz: 0.05 at 0 to about 10 at 1. */
inline float flangerRateHz (float v) noexcept { return expShape (v, 300.0f) * 9.96f + 0.05f; }
/** Flanger delay in ms: 0.5 at 0 to 7 at 1. */
inline float flangerDelayMs (float v) noexcept { return skewedExpCurve (v) * 6.55f + 0.5f; }
/** Barber-pole flanger rate in Hz: 0.05 at 0 to about 10 at 1. */
inline float bbpFlangerRateHz (float v) noexcept { return skewedExpCurve (v) * 9.97f + 0.05f; }
/** Barber-pole flanger feedback: its loop has no tanh, so it stays below 1 to die away. */
inline float bbpFlangerFeedback (float v) noexcept { return 0.98f * v; }
/** Base delay of the barber-pole flanger in ms (its width is the unit's 4 ms). */
constexpr float bbpFlangerBaseDelayMs = 1.0f;

/** Tremolo-pan free rate in Hz: 0.05 at 0 to about 20 at 1. */
inline float tremoloRateHz (float v) noexcept { return expShape (v, 96.0f) * 19.96f + 0.05f; }
/** Tremolo-pan synced rate in Hz of note index 0..8 ("4/1".."1/64"), clock 0 normal,
    1 triplet, 2 dotted, at the tempo in BPM. */
inline float tremoloSyncedRateHz (int noteIndex, int clockType, float bpm) noexcept
{
    // The rate table counts from 128 bars (0): "4/1" is its 5.
    return syncRateToHz (juce::jlimit (0, 8, noteIndex) + 5, clockType, bpm);
}

//==============================================================================
// Reverbs, pitch shifter and frequency shifter

/** Reverb pre-delay in ms: expCurve20 (v) x 500.53 (0 at 0, 500 at 1). */
inline float reverbPreDelayMs (float v) noexcept { return skewedExpCurve (v) * 500.53f; }
/** Reverb high-pass 20.01..1300 Hz and low-pass 300.01..20000.1 Hz, log scales. */
inline float reverbHighPassHz (float v) noexcept { return logFrequency (v, 20.01f, 1300.0f); }
inline float reverbLowPassHz (float v) noexcept { return logFrequency (v, 300.01f, 20000.1f); }
/** Plate damping position (0 the darkest) of the "HiDamp" value: more damping, lower cutoff. */
inline float reverbDampingPosition (float v) noexcept { return 1.0f - v; }
/** Plate decay gain of the "Decay" value, held at 0.98 (a gain of 1 would never decay). */
inline float reverbDecayGain (float v) noexcept { return juce::jmin (v, 0.98f); }
/** Modulated reverb rate in Hz: 0.05 at 0 to 5.01 at 1. */
inline float modVerbRateHz (float v) noexcept { return expShape (v, 300.0f) * 4.96f + 0.05f; }
//==============================================================================
// Dual comb

/** Tone of the dual comb's feedback, 0.5 neutral: below it the low-pass falls from
    13 kHz to 500 Hz, above it the high-pass rises from 120 Hz to 2 kHz. */
inline float dualCombHighPassHz (float v) noexcept { return v <= 0.5f ? 120.0f : logFrequency (2.0f * v - 1.0f, 120.0f, 2000.0f); }
inline float dualCombLowPassHz (float v) noexcept { return v >= 0.5f ? 13000.0f : logFrequency (2.0f * v, 500.0f, 13000.0f); }

/** Lattice coupling of the two combs: the record has no field for it. */
constexpr float dualCombCoupling = 0.5f;

//==============================================================================
// Filter units: biquad (seven-mode state-variable filter) and formant

/** Biquad cutoff in Hz: 20.05..22001 on a log scale (held below Nyquist by the filter). */
inline float biquadCutoffHz (float v) noexcept { return logFrequency (v, 20.05f, 22001.0f); }
/** Biquad quality: (128^v - 1) / 127 x 9.91 + 0.1 (0.1..10.01). */
inline float biquadQ (float v) noexcept { return expShape (v, 128.0f) * 9.91f + 0.1f; }
/** Biquad linear gain A of the shelves and bell: 10^(dB / 40) of the +-12 dB knob, so the
    shelf or bell gain A^2 is the knob's dB. */
inline float biquadGainA (float v) noexcept { return std::pow (10.0f, gainTwelveDb (v) / 40.0f); }

/** Formant vowel 0..4 ("A".."U") of the knob value 0..4 and its modulation offset (+-1 moves
    over the whole range); the integer part, as the panel shows it. */
inline int formantVowel (float base, float offset) noexcept
{
    const float v = base + 4.0f * offset;
    return std::isfinite (v) ? juce::jlimit (0, 4, static_cast<int> (v)) : 0;
}
/** Formant morph between three vowels: amount 0 the first, 0.5 the second, 1 the third. The
    weight of the second of the two vowels blended, and which pair (0 first-second, 1 second-third). */
inline float formantMorphWeight (float amount, int& pair) noexcept
{
    const float m = juce::jlimit (0.0f, 1.0f, amount) * 2.0f;
    pair = m > 1.0f ? 1 : 0;
    return m - static_cast<float> (pair);
}
/** Formant glide per 32-sample update from "Smooth": a time constant of 0.5 ms x 1000^v
    (0.5 ms .. 0.5 s), so the glide takes the same time at every rate. */
inline float formantSmoothing (float v, double sampleRate) noexcept
{
    const double tau = 0.0005 * std::pow (1000.0, (double) juce::jlimit (0.0f, 1.0f, v));
    return static_cast<float> (1.0 - std::exp (-32.0 / (tau * juce::jmax (sampleRate, 1000.0))));
}
/** Formant output gain in dB: -10..+10. */
inline float formantGainDb (float v) noexcept { return v * 20.0f - 10.0f; }

//==============================================================================
// Utility and tremolo reverb

/** Utility width e: 2 v (0 mono, 1 unchanged at the default 0.5, 2 widest). */
inline float utilityWidth (float v) noexcept { return 2.0f * v; }
/** Utility pan as a balance: centre leaves both channels, a side turns the other one down
    linearly to silence at the end; neither channel is ever raised. */
inline float utilityLeftGain (float v) noexcept { return juce::jlimit (0.0f, 1.0f, 2.0f - 2.0f * v); }
inline float utilityRightGain (float v) noexcept { return juce::jlimit (0.0f, 1.0f, 2.0f * v); }
// The tremolo reverb uses the tremolo-pan's rate curve and note table (tremoloRateHz,
// tremoloSyncedRateHz); its depth is the tremolo's wet proportion.

//==============================================================================
// Distortion: clipper, overdrive/distortion, wavefolder, pulse modulation

/** Clipper drive in dB before the curve: 0 at 0 to 12 at 1 (the panel's 0..12 dB). */
inline float clipperDriveDb (float v) noexcept { return 12.0f * v; }
/** Clipper and wavefolder tone in Hz: high-pass off (0 Hz) at exactly 0, else 20..1500.1;
    low-pass off (far above Nyquist) at exactly 1, else 100.1..21000; log scales. */
inline float shaperHighPassHz (float v) noexcept { return v <= 0.0f ? 0.0f : logFrequency (v, 20.0f, 1500.1f); }
inline float shaperLowPassHz (float v) noexcept { return v >= 1.0f ? 1.0e9f : logFrequency (v, 100.1f, 21000.0f); }
/** Band gains of the overdrive's tone in dB, -10 at 0 to +10 at 1, as the linear gain A of
    the seven-mode filter's shelves and bell (A^2 is the gain, so A = 10^(dB / 40)). */
inline float toneGainDb (float v) noexcept { return 20.0f * v - 10.0f; }
inline float shelfGainA (float dB) noexcept { return std::pow (10.0f, dB / 40.0f); }
/** The overdrive's tone: low shelf, bell and high shelf at these frequencies and Q. */
constexpr float toneLowHz = 200.0f, toneMidHz = 1000.0f, toneHighHz = 4000.0f, toneQ = 0.7071f;
/** Wavefolder fold gain g of the drive: a full-scale input folds as often as the panel's
    curve shows. That curve (gain G = 0.9 + 7.1 v) turns at every whole G; the unit's stages
    turn where 1 - cos (k pi / 8) = |y0| = 1.9342 g, k = 1..7, so g = (1 - cos (G pi / 8)) /
    1.9342: no fold at drive 0, seven turns before the peak at drive 1. */
inline float folderGain (float v) noexcept
{
    const float gain = 0.9f + 7.1f * v;
    return (1.0f - std::cos (gain * juce::MathConstants<float>::pi / 8.0f)) / 1.9342f;
}
/** Pulse modulation's value curve of the pulse width and train in ms: 0.05 at 0 to 50 at 1,
    logarithmic (the step length and the hold of each pulse). */
inline float pulseValueCurveMs (float v) noexcept { return 0.05f * std::pow (1000.0f, v); }

//==============================================================================
// Dynamics: compressor, gate, envelope shaper, limiter

/** Compressor threshold in dB: x^0.7 x 66 - 60 (-60..+6 dB). */
inline float compThresholdDb (float v) noexcept { return std::pow (juce::jmax (0.0f, v), 0.7f) * 66.0f - 60.0f; }
/** Compressor make-up in dB: half of the reduction that a 0 dB level gets from the static
    curve, -thresholdDb x (1 - 1/R) / 2; none for a threshold at or above 0 dB. */
inline float compMakeUpDb (float thresholdDb, float ratio) noexcept
{
    return thresholdDb < 0.0f ? -0.5f * thresholdDb * (1.0f - 1.0f / juce::jmax (1.0f, ratio)) : 0.0f;
}
/** Share 0..1 of the display's reduction bar: 1 - gain (0 none, 1 silence). */
inline float dynamicsReduction (float gain) noexcept { return juce::jlimit (0.0f, 1.0f, 1.0f - gain); }

/** Gate threshold in dB: 60 x - 60 (-60..0 dB). */
inline float gateThresholdDb (float v) noexcept { return v * 60.0f - 60.0f; }
/** Gate range in dB from its ratio knob r = 1 + 9 T(x), T = (20^x - 1) / 19:
    -100 (r - 1) / 9, and -100 (closed) at "Inf", the knob at 1. */
inline float gateRangeDb (float v) noexcept { return v >= 1.0f ? -100.0f : -100.0f * expShape (juce::jmax (0.0f, v), 20.0f); }
/** Gate attack and release in ms, as their panel texts: T(x) x 499.6 + 1 and T(x) x 1191.5 + 10. */
inline float gateAttackMs (float v) noexcept { return expShape (v, 20.0f) * 499.6f + 1.0f; }
inline float gateReleaseMs (float v) noexcept { return expShape (v, 20.0f) * 1191.5f + 10.0f; }

/** Envelope shaper's attack emphasis and sustain weights: -1 at 0, none at 0.5, +1 at 1. */
inline float envShaperWeight (float v) noexcept { return 2.0f * v - 1.0f; }

/** Limiter threshold in dB: 6 x - 6 (-6..0 dB); input gain in dB: 24 x - 12. */
inline float limiterThresholdDb (float v) noexcept { return v * 6.0f - 6.0f; }
inline float limiterInputGainDb (float v) noexcept { return v * 24.0f - 12.0f; }
/** Limiter release in ms: (256^x - 1) / 255 x 3000.9 + 0.1 (0.1..3001 ms). */
inline float limiterReleaseMs (float v) noexcept { return expShape (v, 256.0f) * 3000.9f + 0.1f; }

//==============================================================================
// Lo-fi: sample-rate reducer, then bit crusher

/** Hold rate in Hz (relative to 44100): 100..44101 on a log scale; 44100 and above pass. */
inline float lofiHoldRateHz (float v) noexcept { return logFrequency (v, 100.0f, 44101.0f); }
/** Bit depth 1..16: floor (15.5 x + 1). */
constexpr int lofiMaxBits = 16;
inline int lofiBits (float v) noexcept
{
    return std::isfinite (v) ? juce::jlimit (1, lofiMaxBits, static_cast<int> (std::floor (v * 15.5f + 1.0f))) : lofiMaxBits;
}
/** The crusher's quality position of a bit depth, (bits - 1) / 15, and its table: levels
    L = 2^(1 + 15 q) - 1, so a depth of b bits reads 2^b - 1 levels (1 at 1 bit, 65535 at
    16); mode 2's step is 1 / L. */
inline float lofiQualityForBits (int bits) noexcept { return static_cast<float> (bits - 1) / static_cast<float> (lofiMaxBits - 1); }
inline float lofiLevelsForQuality (float q) noexcept { return std::exp2 (1.0f + 15.0f * q) - 1.0f; }
/** The "Quality" knob as the quantiser's headroom: the input is lowered by 24 (1 - x) dB
    before it and raised by as much after, so lower quality uses fewer of the levels. */
inline float lofiHeadroomDb (float v) noexcept { return 24.0f * (1.0f - juce::jlimit (0.0f, 1.0f, v)); }

} // namespace FxParamMapping
