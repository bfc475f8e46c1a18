/*
 * Holds the reference texts that effect parameters show for a stored value, and compares them
 * character by character with what the text functions return. One table serves two tests, first
 * under the normal locale and then under one with a decimal comma. A second table covers note
 * lengths, which also need a clock type. Smaller tests look closer at the exponential curve, the
 * truncation of cutoffs and the padding of rates. A changed range, rounding rule or space in a
 * text function shows up here as a failing row.
 */
#include "gui/effects/parts/FxValueTexts.h"
#include "gui/controls/KwModulatableKnob.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

namespace
{
// One text function, one input and the exact result. Rows for a function usually take the ends and
// the middle, then values beside a point where the text changes. Signed gain shows why: 0.5 is 0
// dB without a sign, 0.5001 is +0.0024 dB and reads "+0 dB", and 0.4999 is -0.0024 dB and reads
// "-0.1 dB". The sign follows the value before it is shortened, and shortening goes down to the
// next tenth, not towards zero.
struct Case
{
    // Appears only in failure messages. Several rows share a name, so the input is printed with
    // it.
    const char* name;
    // A plain function pointer, so a row can name a text function directly. Functions that also
    // need the clock type have another signature and go into Synced.
    juce::String (*text) (double);
    // Mostly a position from 0 to 1, but the tune, note and zoom functions take their own units,
    // such as -12 to 12 semitones. Defaults that the state keeps in single precision are written
    // as widened floats: 0.1033f is not the double 0.1033, and where a text truncates, such a
    // small difference can move it by a step.
    double value;
    // Spacing counts. The tilt amount reads "0dB" in the middle and "6 dB" beside it, and the play
    // speed reads "x1.0" at exactly 0.5 but "x1" at 0.5001. Unifying such texts in the functions
    // would break these rows.
    const char* expected;
};

// Reference values of every effect value text, edges and rounding included.
const Case cases[] {
    { "hundred", hundredValueText, 0.005, "0" },
    { "hundred", hundredValueText, 0.025, "2" },
    { "hundred", hundredValueText, 1.0, "100" },
    { "gainSigned", gainTwelveDbSignedValueText, 0.0, "-12 dB" },
    { "gainSigned", gainTwelveDbSignedValueText, 0.5, "0 dB" },
    { "gainSigned", gainTwelveDbSignedValueText, 0.5001, "+0 dB" },
    { "gainSigned", gainTwelveDbSignedValueText, 0.4999, "-0.1 dB" },
    { "gainSigned", gainTwelveDbSignedValueText, 1.0, "+12 dB" },
    { "gain", gainTwelveDbValueText, 0.0, "-12 dB" },
    { "gain", gainTwelveDbValueText, 0.5, "0 dB" },
    { "gain", gainTwelveDbValueText, 1.0, "12 dB" },
    { "duckRelease", duckReleaseValueText, 0.0, "20ms" },
    { "duckRelease", duckReleaseValueText, 0.5, "142ms" },
    { "duckRelease", duckReleaseValueText, 1.0, "1.5s" },
    { "delayLp", delayLpFreqValueText, 0.0, "500 Hz" },
    { "delayLp", delayLpFreqValueText, 0.5, "3.16 kHz" },
    { "delayLp", delayLpFreqValueText, 1.0, "20 kHz" },
    { "delayLp", delayLpFreqValueText, 0.8616, "12 kHz" },
    { "repeatHp", repeatHpFreqValueText, 0.0, "20 Hz" },
    { "repeatHp", repeatHpFreqValueText, 0.25, "79.6 Hz" },
    { "repeatHp", repeatHpFreqValueText, 0.5, "316.6 Hz" },
    { "repeatHp", repeatHpFreqValueText, 1.0, "5 kHz" },
    { "repeatLp", repeatLpFreqValueText, 0.0, "50 Hz" },
    { "repeatLp", repeatLpFreqValueText, 0.5, "1 kHz" },
    { "repeatLp", repeatLpFreqValueText, 1.0, "20 kHz" },
    { "reverbLp", reverbLpFreqValueText, 0.0, "300 Hz" },
    { "reverbLp", reverbLpFreqValueText, 0.5, "2.44 kHz" },
    { "reverbLp", reverbLpFreqValueText, 1.0, "20 kHz" },
    { "reverbHp", reverbHpFreqValueText, 0.0, "20 Hz" },
    { "reverbHp", reverbHpFreqValueText, 0.25, "56.8 Hz" },
    { "reverbHp", reverbHpFreqValueText, 0.5, "161.2 Hz" },
    { "reverbHp", reverbHpFreqValueText, 1.0, "1.3 kHz" },
    { "grainSize", grainSizeValueText, 0.0, "5 ms" },
    { "grainSize", grainSizeValueText, 0.5, "78 ms" },
    { "grainSize", grainSizeValueText, 1.0, "150 ms" },
    { "pitchFine", pitchFineValueText, 0.0, "-50 ct" },
    { "pitchFine", pitchFineValueText, 0.495, "-1 ct" },
    { "pitchFine", pitchFineValueText, 0.5, "0 ct" },
    { "pitchFine", pitchFineValueText, 0.505, "+0 ct" },
    { "pitchFine", pitchFineValueText, 1.0, "+50 ct" },
    { "resoFine", resoFineValueText, 0.0, "-50 ct" },
    { "resoFine", resoFineValueText, 1.0, "+50 ct" },
    { "grainFine", grainFineValueText, 0.0, "-100 ct" },
    { "grainFine", grainFineValueText, 0.5, "0 ct" },
    { "grainFine", grainFineValueText, 1.0, "+100 ct" },
    { "pitchTune", pitchTuneValueText, -12.0, "-12 st" },
    { "pitchTune", pitchTuneValueText, 0.0, "0 st" },
    { "pitchTune", pitchTuneValueText, 12.0, "+12 st" },
    { "resoNote", resoNoteValueText, 0.0, "C-1" },
    { "resoNote", resoNoteValueText, 11.0, "B-1" },
    { "resoNote", resoNoteValueText, 12.0, "C0" },
    { "resoNote", resoNoteValueText, 36.0, "C2" },
    { "resoNote", resoNoteValueText, 72.0, "C5" },
    { "resoNote", resoNoteValueText, -5.0, "C-1" },
    { "resoNote", resoNoteValueText, 500.0, "C5" },
    { "twoHundredFloor", twoHundredFloorValueText, 0.5, "100" },
    { "twoHundredFloor", twoHundredFloorValueText, 1.0, "200" },
    { "playSpeed", playSpeedValueText, 0.0, "x0.25" },
    { "playSpeed", playSpeedValueText, 0.25, "x0.62" },
    { "playSpeed", playSpeedValueText, 0.4999, "x0.99" },
    { "playSpeed", playSpeedValueText, 0.5, "x1.0" },
    { "playSpeed", playSpeedValueText, 0.5001, "x1" },
    { "playSpeed", playSpeedValueText, 0.75, "x2.5" },
    { "playSpeed", playSpeedValueText, 1.0, "x4" },
    { "repeatDuration", repeatDurationValueText, 0.0, "5 ms" },
    { "repeatDuration", repeatDurationValueText, 0.4, "126 ms" },
    { "repeatDuration", repeatDurationValueText, 0.5, "187 ms" },
    { "repeatDuration", repeatDurationValueText, 1.0, "1000 ms" },
    { "tapeStop", tapeStopTimeValueText, 0.0, "5 ms" },
    { "tapeStop", tapeStopTimeValueText, 0.5, "735 ms" },
    { "tapeStop", tapeStopTimeValueText, 1.0, "4000 ms" },
    { "preDelay", preDelayValueText, 0.0, "0 ms" },
    { "preDelay", preDelayValueText, 0.5, "91.46 ms" },
    { "preDelay", preDelayValueText, 1.0, "500 ms" },
    { "spread", spreadPercentValueText, 0.0, "1 %" },
    { "spread", spreadPercentValueText, 1.0, "100 %" },
    { "tremRate", tremRateValueText, 0.0, "0.05 Hz" },
    { "tremRate", tremRateValueText, 0.5, "1.89 Hz" },
    { "modDelayRate", modDelayRateValueText, 0.0, "0.05 Hz" },
    { "modDelayRate", modDelayRateValueText, 0.367313, "0.52 Hz" },
    { "modDelayRate", modDelayRateValueText, 0.5, "1.13 Hz" },
    { "modVerbRate", modVerbRateValueText, 0.0, "0.05 Hz" },
    { "modVerbRate", modVerbRateValueText, 0.3, "0.12 Hz" },
    { "modVerbRate", modVerbRateValueText, 0.5, "0.32 Hz" },
    { "modDelayDepth", modDelayDepthValueText, 0.0, "0 %" },
    { "modDelayDepth", modDelayDepthValueText, 0.29, "28 %" },
    { "modDelayDepth", modDelayDepthValueText, 0.5, "50 %" },
    { "modDelayDepth", modDelayDepthValueText, 1.0, "100 %" },
    { "filterDelayFreq", filterDelayFreqValueText, 0.0, "80   Hz" },
    { "filterDelayFreq", filterDelayFreqValueText, 0.5253, "1206 Hz" },
    { "filterDelayFreq", filterDelayFreqValueText, 0.5, "1058 Hz" },
    { "filterDelayFreq", filterDelayFreqValueText, 1.0, "14000Hz" },
    { "delayTime", delayTimeValueText, 0.0, "1 ms" },
    { "delayTime", delayTimeValueText, 0.5, "183 ms" },
    { "delayTime", delayTimeValueText, 1.0, "1000 ms" },
    { "delayOffset", delayOffsetValueText, 0.0, "-30 %" },
    { "delayOffset", delayOffsetValueText, 0.5, "0 %" },
    { "delayOffset", delayOffsetValueText, 0.5001, "+0 %" },
    { "delayOffset", delayOffsetValueText, 0.59, "+5 %" },
    { "delayOffset", delayOffsetValueText, 1.0, "+30 %" },
    { "delayFeedback", delayFeedbackValueText, 0.41666666, "50" },
    { "delayFeedback", delayFeedbackValueText, 1.0, "120" },
    { "delayInputGain", delayInputGainValueText, 0.0, "-60 dB" },
    { "delayInputGain", delayInputGainValueText, 0.5, "-27 dB" },
    { "delayInputGain", delayInputGainValueText, 0.91, "0 dB" },
    { "delayInputGain", delayInputGainValueText, 1.0, "6 dB" },
    { "delayHp", delayHpFreqValueText, 0.0, "20 Hz" },
    { "delayHp", delayHpFreqValueText, 0.5, "155.1 Hz" },
    { "delayHp", delayHpFreqValueText, 1.0, "1.2 kHz" },
    // The modulation panels' filter boxes, rates and delay; defaults as stored (widened floats).
    { "hpLog", hpLogFreqValueText, 0.0, "20 Hz" },
    { "hpLog", hpLogFreqValueText, static_cast<double> (0.1033f), "30 Hz" },
    { "hpLog", hpLogFreqValueText, static_cast<double> (0.234f), "50 Hz" },
    { "hpLog", hpLogFreqValueText, 0.5, "141.6 Hz" },
    { "hpLog", hpLogFreqValueText, 1.0, "1 kHz" },
    { "lpLog", lpLogFreqValueText, 0.0, "800 Hz" },
    { "lpLog", lpLogFreqValueText, 0.5, "4 kHz" },
    { "lpLog", lpLogFreqValueText, static_cast<double> (0.674f), "7 kHz" },
    { "lpLog", lpLogFreqValueText, static_cast<double> (0.96731f), "18 kHz" },
    { "lpLog", lpLogFreqValueText, 1.0, "20 kHz" },
    { "chorusRate", chorusRateValueText, 0.0, "0.1  Hz" },
    { "chorusRate", chorusRateValueText, static_cast<double> (0.738f), "1.69 Hz" },
    { "chorusRate", chorusRateValueText, 0.5, "0.64 Hz" },
    { "triChorusRate", triChorusRateValueText, 0.0, "0.1  Hz" },
    { "triChorusRate", triChorusRateValueText, static_cast<double> (0.7f), "2    Hz" },
    { "triChorusRate", triChorusRateValueText, 0.5, "0.86 Hz" },
    { "chorusDelay", chorusDelayValueText, 0.0, "2 ms" },
    { "chorusDelay", chorusDelayValueText, 0.25, "3 ms" },
    { "chorusDelay", chorusDelayValueText, 0.5, "5.2 ms" },
    { "chorusDelay", chorusDelayValueText, 1.0, "20 ms" },
    { "flangerRate", flangerRateValueText, 0.0, "0.05 Hz" },
    { "flangerRate", flangerRateValueText, static_cast<double> (0.3f), "0.2  Hz" },
    { "flangerRate", flangerRateValueText, 0.5, "0.59 Hz" },
    { "flangerDelay", flangerDelayValueText, 0.0, "0.5 ms" },
    { "flangerDelay", flangerDelayValueText, 0.5, "1.6 ms" },
    { "flangerDelay", flangerDelayValueText, 1.0, "7 ms" },
    // expCurve20 (1) lies a little under 1, so the top reads 10 Hz, not 10.02.
    { "bbpFlangerRate", bbpFlangerRateValueText, 0.0, "0.05 Hz" },
    { "bbpFlangerRate", bbpFlangerRateValueText, static_cast<double> (0.2f), "0.48 Hz" },
    { "bbpFlangerRate", bbpFlangerRateValueText, 0.5, "1.87 Hz" },
    { "bbpFlangerRate", bbpFlangerRateValueText, 1.0, "10   Hz" },
    // Shared with the modulation panels, used by the effect panels as they stand.
    { "percent", percentValueText, 0.3, "30 %" },
    { "hundredFloor", hundredFloorValueText, 0.905, "90" },
    // The three-band EQ's boxes; the gain text is also the formant's.
    { "gainTen", gainTenDbValueText, 0.0, "-10 dB" },
    { "gainTen", gainTenDbValueText, 0.5, "0 dB" },
    { "gainTen", gainTenDbValueText, 0.502, "+0 dB" },
    { "gainTen", gainTenDbValueText, 0.4999, "-0.1 dB" },
    { "gainTen", gainTenDbValueText, 0.75, "+5 dB" },
    { "gainTen", gainTenDbValueText, 1.0, "+10 dB" },
    { "eqLow", eqLowFreqValueText, 0.0, "25.04 Hz" },
    { "eqLow", eqLowFreqValueText, 0.5, "111.9 Hz" },
    { "eqLow", eqLowFreqValueText, 1.0, "500.1 Hz" },
    { "eqMid", eqMidFreqValueText, 0.0, "220 Hz" },
    { "eqMid", eqMidFreqValueText, 0.5, "1.1 kHz" },
    { "eqMid", eqMidFreqValueText, 1.0, "5.5 kHz" },
    { "eqHigh", eqHighFreqValueText, 0.5, "4.89 kHz" },
    { "eqHigh", eqHighFreqValueText, 1.0, "16 kHz" },
    { "eqHp", eqHpFreqValueText, 0.0, "OFF" },
    { "eqHp", eqHpFreqValueText, 1e-9, "20Hz" },
    { "eqHp", eqHpFreqValueText, 0.25, "40.9Hz" },
    { "eqHp", eqHpFreqValueText, 1.0, "350Hz" },
    { "eqLp", eqLpFreqValueText, 0.0, "2000Hz" },
    { "eqLp", eqLpFreqValueText, 0.9999999, "20999Hz" },
    { "eqLp", eqLpFreqValueText, 1.0, "OFF" },
    // The tilt EQ; its tilt text carries no sign either way.
    { "tiltCentre", tiltCentreValueText, 0.0, "30.05 Hz" },
    { "tiltCentre", tiltCentreValueText, 0.5, "600.5 Hz" },
    { "tiltCentre", tiltCentreValueText, 1.0, "12000 Hz" },
    { "tiltAmount", tiltAmountValueText, 0.5, "0dB" },
    { "tiltAmount", tiltAmountValueText, 0.25, "6 dB" },
    { "tiltAmount", tiltAmountValueText, 0.75, "6 dB" },
    { "tiltAmount", tiltAmountValueText, 0.0, "12 dB" },
    { "tiltAmount", tiltAmountValueText, 1.0, "12 dB" },
    { "tiltQ", tiltQValueText, 0.0, "0.38" },
    { "tiltQ", tiltQValueText, 0.5, "0.64" },
    { "tiltQ", tiltQValueText, 1.0, "0.9" },
    { "tiltHp", tiltHpFreqValueText, 0.0, "OFF" },
    { "tiltHp", tiltHpFreqValueText, 1e-9, "20Hz" },
    { "tiltHp", tiltHpFreqValueText, 1.0, "1000Hz" },
    { "tiltLp", tiltLpFreqValueText, 0.0, "500Hz" },
    { "tiltLp", tiltLpFreqValueText, 0.9999999, "20999Hz" },
    { "tiltLp", tiltLpFreqValueText, 1.0, "OFF" },
    // The utility, Haas and bass-mono knobs.
    { "haas", haasDelayValueText, 0.5, "---" },
    { "haas", haasDelayValueText, 0.0, "L: 40 ms" },
    { "haas", haasDelayValueText, 0.49, "L: 0 ms" },
    { "haas", haasDelayValueText, 0.51, "R: 0 ms" },
    { "haas", haasDelayValueText, 1.0, "R: 40 ms" },
    { "pan", utilityPanValueText, 0.5, "C" },
    { "pan", utilityPanValueText, 0.0, "L: 100" },
    { "pan", utilityPanValueText, 0.75, "R: 50" },
    { "pan", utilityPanValueText, 1.0, "R: 100" },
    { "width", utilityWidthValueText, 0.0, "0 %" },
    { "width", utilityWidthValueText, 0.5, "100 %" },
    { "width", utilityWidthValueText, 0.0025, "0 %" },
    { "width", utilityWidthValueText, 0.0075, "2 %" },
    { "width", utilityWidthValueText, 1.0, "200 %" },
    { "gainSigned", gainTwelveDbSignedValueText, 0.502, "+0 dB" },
    { "bassMono", bassMonoFreqValueText, 0.0, "50 Hz" },
    { "bassMono", bassMonoFreqValueText, 0.15, "70.7 Hz" },
    { "bassMono", bassMonoFreqValueText, 0.5, "158 Hz" },
    { "bassMono", bassMonoFreqValueText, 1.0, "500 Hz" },
    { "scopeZoom", scopeZoomValueText, 1.0, "x1" },
    { "scopeZoom", scopeZoomValueText, 0.5, "x0.5" },
    { "scopeZoom", scopeZoomValueText, 4.0, "x4" },
    { "scopeZoom", scopeZoomValueText, 0.999, "x0.99" },
    { "scopeZoom", scopeZoomValueText, 2.37, "x2.37" },
    { "scopeZoom", scopeZoomValueText, 0.0, "x0" },
    // The compressor and the gate; single-precision defaults as the state stores them.
    { "compThresh", compThresholdValueText, static_cast<double> (0.8728f), "0 dB" },
    { "compThresh", compThresholdValueText, 0.0, "-60 dB" },
    { "compThresh", compThresholdValueText, 0.5, "-19.38 dB" },
    { "compThresh", compThresholdValueText, 1.0, "6 dB" },
    { "compRatio", compRatioValueText, static_cast<double> (0.552f), "3  :  1" },
    { "compRatio", compRatioValueText, 0.0, "1  :  1" },
    { "compRatio", compRatioValueText, 1.0, "10  :  1" },
    { "attack", dynamicsAttackValueText, static_cast<double> (0.15f), "15.91 ms" },
    { "attack", dynamicsAttackValueText, static_cast<double> (0.03f), "3.47 ms" },
    { "attack", dynamicsAttackValueText, 0.0, "1 ms" },
    { "attack", dynamicsAttackValueText, 0.522, "100.3 ms" },
    { "attack", dynamicsAttackValueText, 1.0, "500 ms" },
    // 174.7 only through the table: the exact curve gives 174.69.
    { "release", dynamicsReleaseValueText, static_cast<double> (0.43f), "174.7 ms" },
    { "release", dynamicsReleaseValueText, 0.5, "227.7 ms" },
    { "release", dynamicsReleaseValueText, 0.0, "10 ms" },
    { "release", dynamicsReleaseValueText, 0.29, "96.79 ms" },
    { "release", dynamicsReleaseValueText, 0.298, "100.4 ms" },
    { "release", dynamicsReleaseValueText, 0.942, "1000 ms" },
    { "release", dynamicsReleaseValueText, 1.0, "1200 ms" },
    { "gateThresh", gateThresholdValueText, 0.5, "-30 dB" },
    { "gateThresh", gateThresholdValueText, 0.0, "-60 dB" },
    { "gateThresh", gateThresholdValueText, 1.0, "0 dB" },
    { "gateRatio", gateRatioValueText, 0.5, "2.64  :  1" },
    { "gateRatio", gateRatioValueText, 0.99, "9.72  :  1" },
    { "gateRatio", gateRatioValueText, 1.0, "Inf  :  1" },
};

// A row for the functions that turn a position in a list of note lengths, together with a clock
// type, into a text.
struct Synced
{
    juce::String (*text) (double, int);
    // A list index held as a double, as the state supplies it. Indices outside the list are
    // limited to its ends: for the repeat list -3 gives "1/128" and 20 gives "2/1".
    double value;
    // 0 adds nothing, 1 appends T and 2 appends D, the same order as the clock selector's buttons
    // N, T and D.
    int clockType;
    const char* expected;
};

// The lists differ in start, length and direction, so an index means nothing without its function.
// Index 0 is 1/128 for the delay, 1/64 for the tape stop and 4/1 for the tremolo and reverb list,
// which runs from long notes to short ones. Index 4 of the delay list is 1/8, and clock type 2
// makes it "1/8D"; index 12 lies past its end and stays at "1/1".
const Synced syncedCases[] {
    { delaySyncNoteValueText, 4.0, 2, "1/8D" },
    { delaySyncNoteValueText, 0.0, 0, "1/128" },
    { delaySyncNoteValueText, 7.0, 1, "1/1T" },
    { delaySyncNoteValueText, 12.0, 0, "1/1" },
    { repeatSyncNoteValueText, 2.0, 0, "1/32" },
    { repeatSyncNoteValueText, 2.0, 1, "1/32T" },
    { repeatSyncNoteValueText, 5.0, 2, "1/4D" },
    { repeatSyncNoteValueText, -3.0, 0, "1/128" },
    { repeatSyncNoteValueText, 20.0, 0, "2/1" },
    { tapeStopSyncNoteValueText, 0.0, 0, "1/64" },
    { tapeStopSyncNoteValueText, 6.0, 0, "1/1" },
    { tremVerbSyncNoteValueText, 0.0, 0, "4/1" },
    { tremVerbSyncNoteValueText, 6.0, 0, "1/16" },
    // All nine positions of its knob read their own note.
    { tremVerbSyncNoteValueText, 7.0, 0, "1/32" },
    { tremVerbSyncNoteValueText, 8.0, 1, "1/64T" },
};
} // namespace

// The rows keep different rounding rules apart. Width rounds halves to the even number: 0.0025 is
// 0.5 % and reads 0, 0.0075 is 1.5 % and reads 2. Delay feedback rounds 49.9999992 up to 50. The
// delay depth truncates: 0.29 times 100 is a hair under 29 in double precision and reads 28. The
// reverb low-pass runs logarithmically from 300 to 20000 Hz, so its middle is the root of their
// product, 2449.5 Hz, cut to "2.44 kHz" where rounding would give 2.45.
TEST (FxValueTexts, EveryTextGivesItsReferenceValues)
{
    // EXPECT lets the loop go on after a mismatch, so one run lists each wrong row. Some inputs
    // stand for special texts that hold at one exact value: the EQ high-pass reads "OFF" at 0 but
    // "20Hz" at 1e-9, and the low-pass reads "20999Hz" at 0.9999999 but "OFF" at 1.
    for (const auto& c : cases)
        EXPECT_EQ (c.text (c.value), juce::String (c.expected)) << c.name << " at " << c.value;

    // These rows have no name, so the value and the clock type identify a failure.
    for (const auto& c : syncedCases)
        EXPECT_EQ (c.text (c.value, c.clockType), juce::String (c.expected))
            << c.value << " with clock type " << c.clockType;
}

// Number formatting that obeys the C locale would write "3,16 kHz" where the table has "3.16 kHz".
// The same rows must therefore pass unchanged. The note lengths are left out, as they contain no
// decimal point.
TEST (FxValueTexts, TextsKeepTheirPointUnderADecimalComma)
{
    // Has to come before the loop, because each text is built while the loop runs.
    KW_SWITCH_TO_DECIMAL_COMMA (locale);

    for (const auto& c : cases)
        EXPECT_EQ (c.text (c.value), juce::String (c.expected)) << c.name << " at " << c.value;
}

// The curve is far from linear, and its top falls about 0.00104 short of 1. The flanger rate in
// the table shows the effect: starting at 0.05 Hz with a span of 9.97 Hz, the middle gives 0.05 +
// 9.97 x 0.18274 = 1.87 Hz, and the top gives 0.05 + 9.97 x 0.99896 = 10.0096 Hz, cut to 10.
// Normalising the curve to end at 1 would change that text to 10.02.
TEST (FxValueTexts, ExpCurveEndsJustBelowOne)
{
    // Compared exactly: the bottom adds nothing, so a rate starts precisely at its lowest value.
    EXPECT_EQ (expCurve20 (0.0), 0.0);
    EXPECT_NEAR (expCurve20 (0.5), 0.18274362, 1e-8);
    // The tolerance is far smaller than the gap to 1, so a curve that reached 1 would fail here.
    EXPECT_NEAR (expCurve20 (1.0), 0.99895990754557, 1e-13);
}

// The helper inverts the low-pass scale: it returns the position at which 800.05 x (20001 /
// 800.05)^position equals the wanted frequency, so a test can ask for a frequency directly. The
// ends lie slightly above the round numbers, and truncation still leaves "800 Hz" at 0 and "20
// kHz" at 1, as the table expects.
TEST (FxValueTexts, LogCutoffsTruncateToTheirStep)
{
    // 1234.9 Hz: the kHz branch drops to 10 Hz steps; 999.99 Hz: the Hz branch to 0.1 Hz.
    const auto at = [] (double f) { return std::log (f / 800.05) / std::log (20001.0 / 800.05); };
    // 1234.9 Hz holds 123 whole steps of 10 Hz, which gives 1.23 kHz.
    EXPECT_EQ (lpLogFreqValueText (at (1234.9)), "1.23 kHz");
    // Rounding would turn this into 1000. Truncation keeps 999.9, and the unit stays Hz because
    // the value is still below 1000. The target is 0.01 Hz under the limit, far more than the
    // error of the logarithm and its inverse.
    EXPECT_EQ (lpLogFreqValueText (at (999.99)), "999.9 Hz");
}

// The number is filled with spaces to five characters before the unit, so the unit does not move
// while a rate is being changed: "5" gets four spaces, "0.05" gets one.
TEST (FxValueTexts, PaddedRatesKeepTheUnitInPlace)
{
    EXPECT_EQ (formatPaddedRateHz (5.0), "5    Hz");
    // Five characters already, so no space is left before the unit.
    EXPECT_EQ (formatPaddedRateHz (12.34), "12.34Hz");
    // Six characters: a longer number is written in full and pushes the unit along instead of
    // being cut.
    EXPECT_EQ (formatPaddedRateHz (123.45), "123.45Hz");
}

// Covers further functions in a table of its own. The sample rate is logarithmic: half way between
// 100 and 44100 Hz is the root of their product, 2100 Hz, hence "2.1 kHz". The limiter threshold
// is linear from -6 to 0 dB: 0.84 gives -0.96 dB, which reads "-1 dB" in steps of a tenth. The
// envelope amount spans -100 to 100: 0.502 is 0.4 and reads "+0", keeping its sign, while 0.505 is
// 1 and reads "+1".
TEST (FxValueTexts, LofiLimiterAndEnvelopeShaperTexts)
{
    // Local to this test, so these rows are not part of the decimal comma run.
    const Case dynamicsCases[] {
        { "lofiRate", lofiSampleRateValueText, 1.0, "44.1 kHz" },
        { "lofiRate", lofiSampleRateValueText, 0.0, "100 Hz" },
        { "lofiRate", lofiSampleRateValueText, 0.5, "2.1 kHz" },
        { "lofiBit", lofiBitValueText, 0.0, "1 Bit" },
        { "lofiBit", lofiBitValueText, 1.0, "16 Bit" },
        { "lofiHp", shaperHpFreqValueText, 0.0, "OFF" },
        { "lofiHp", shaperHpFreqValueText, 1.0, "1500Hz" },
        { "lofiHp", shaperHpFreqValueText, 0.1, "30.7Hz" },
        { "lofiLp", shaperLpFreqValueText, 0.0, "100Hz" },
        { "lofiLp", shaperLpFreqValueText, 1.0, "OFF" },
        { "limiterThreshold", limiterThresholdValueText, 0.0, "-6 dB" },
        { "limiterThreshold", limiterThresholdValueText, static_cast<double> (0.84f), "-1 dB" },
        { "limiterThreshold", limiterThresholdValueText, 0.5, "-3 dB" },
        { "limiterThreshold", limiterThresholdValueText, 1.0, "0 dB" },
        { "limiterRelease", limiterReleaseValueText, 0.0, "0.1 ms" },
        { "limiterRelease", limiterReleaseValueText, 0.2, "24 ms" },
        { "limiterRelease", limiterReleaseValueText, 0.5, "176.6 ms" },
        { "limiterRelease", limiterReleaseValueText, static_cast<double> (0.7f), "559.1 ms" },
        { "limiterRelease", limiterReleaseValueText, 1.0, "3001 ms" },
        { "envShaper", envShaperAmountValueText, 0.0, "-100" },
        { "envShaper", envShaperAmountValueText, 0.5, "0" },
        { "envShaper", envShaperAmountValueText, 0.502, "+0" },
        { "envShaper", envShaperAmountValueText, 0.505, "+1" },
        { "envShaper", envShaperAmountValueText, 1.0, "+100" },
    };

    // Same comparison as for the shared table; the name and the input together point to the
    // failing row.
    for (const auto& c : dynamicsCases)
        EXPECT_EQ (c.text (c.value), juce::String (c.expected)) << c.name << " at " << c.value;
}
