/*
 * Turns control values into the short texts shown beside them. A typical function maps the value
 * onto its real range with a linear, logarithmic or exponential curve, floors it to the smallest
 * step shown, and passes it to generalNumberText before adding a unit. Helpers in the unnamed
 * namespaces hold the shared unit switching, padding, sign and note lookup. NaN and out-of-range
 * input are caught only where the value picks a table entry; elsewhere the caller must keep it in
 * range. The functions keep nothing between calls except one lookup table for the dynamics texts,
 * built on first use.
 */
#include "gui/effects/parts/FxValueTexts.h"

#include "base/LogFrequency.h"
#include "base/NumberText.h"
#include "base/PadeExpCurve.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace
{
// Supplies only the plus, since a negative number brings its own minus. Callers test the knob
// position, not the rounded result, so a value just above the centre reads "+0".
juce::String plus (bool positive)
{
    return positive ? "+" : "";
}

// A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int nearest (double value)
{
    return juce::roundToInt (value);
}

// Blanks go after the number, so "1.3" becomes "1.3  Hz". A number of five or more characters gets
// none and touches its unit.
juce::String padded (juce::String number, const char* unit)
{
    while (number.length() < 5)
        number << " ";
    return number + unit;
}

juce::String hzOrKhz (double f)
{
    // The branch looks at the unrounded frequency and the result is floored, so 999.97 reads
    // "999.9 Hz" and can't show as 1000 Hz.
    if (f < 1000.0)
        return generalNumberText (std::floor (f * 10.0) * 0.1) + " Hz";
    // Flooring a tenth of the frequency keeps steps of 10 Hz: 3821.7 gives 382, then "3.82 kHz".
    return generalNumberText (std::floor (f * 0.1) * 0.01) + " kHz";
}

juce::String reverbHzOrKhz (double f)
{
    if (f < 100.0)
        return generalNumberText (std::floor (f * 100.0) * 0.01) + " Hz";
    return hzOrKhz (f);
}

// The fraction (base^v - 1) / (base - 1) runs from 0 to 1, so base must not be 1. span and offset
// are in hundredths of a hertz, which the final 0.01 turns into hertz. With base 64, span 491 and
// offset 10, v = 0.5 gives 7 / 63 x 491 + 10 = 64.6, floored to 64: 0.64 Hz.
double exponentialRate (double base, double span, double v, double offset = 5.0)
{
    return std::floor ((std::exp (std::log (base) * v) - 1.0) / (base - 1.0) * span + offset) * 0.01;
}

// cap must be a valid index into names, as nothing else bounds the lookup. NaN is sent to entry 0
// first because converting it to int is undefined. The fraction is dropped: 4.9 in longNotes picks
// "1/8", and clock type 1 makes it "1/8T".
juce::String syncedNote (const char* const* names, int cap, double knobValue, int clockType)
{
    // The knob's value may arrive from anywhere (a preset, undo): clamp before the lookup.
    const int i = std::isnan (knobValue) ? 0 : static_cast<int> (juce::jlimit (0.0, static_cast<double> (cap), knobValue));
    juce::String text (names[i]);

    if (clockType == 1)
        text << "T";
    else if (clockType == 2)
        text << "D";

    return text;
}
} // namespace

// Also handed to the dynamics lookup table as its source function. Because the curve ends slightly
// below 1, the spans multiplied by it here are a little larger than the range shown.
double expCurve20 (double x)
{
    return padeExpCurve20 (x);
}

juce::String hundredValueText (double v)
{
    return juce::String (nearest (v * 100.0));
}

// Works in tenths of a decibel and floors towards minus infinity: 0.499 gives -0.24, then -1, so
// "-0.1 dB". The tiny excess of 0.1f over 0.1 disappears in six significant digits.
juce::String gainTwelveDbSignedValueText (double v)
{
    return plus (v > 0.5) + generalNumberText (std::floor (v * 240.0 - 120.0) * static_cast<double> (0.1f)) + " dB";
}

juce::String gainTwelveDbValueText (double v)
{
    return generalNumberText (std::floor (v * 2400.0 - 1200.0) * 0.01) + " dB";
}

// Computes seconds, then picks the unit. At 0.5 the exponential fraction is about 0.0824, giving
// 0.14205 s, which reads "142ms".
juce::String duckReleaseValueText (double v)
{
    // Held in single precision: at 0 it lies just under 0.0201 s, so it reads 20ms.
    const auto t = static_cast<float> (0.0201 + 1.4799 * (std::exp (std::log (124.0) * v) - 1.0) / 123.0);

    if (t < 1.0f)
        return generalNumberText (std::floor (static_cast<double> (t) * 10000.0) * 0.1) + "ms";

    // From one second up the step is a hundredth of a second, floored in single precision like t
    // itself.
    return generalNumberText (static_cast<double> (std::floor (t * 100.0f) * 0.01f)) + "s";
}

// In these log ranges the ends sit slightly above the round figures shown, so flooring doesn't
// drop them a step: 20001 Hz becomes 2000 x 0.01, "20 kHz".
juce::String delayLpFreqValueText (double v) { return hzOrKhz (logFrequency (v, 500.05, 20001.0)); }
juce::String delayHpFreqValueText (double v) { return hzOrKhz (logFrequency (v, 20.05, 1200.0)); }
juce::String repeatHpFreqValueText (double v) { return hzOrKhz (logFrequency (v, 20.05, 5001.0)); }
juce::String repeatLpFreqValueText (double v) { return hzOrKhz (logFrequency (v, 50.05, 20001.0)); }
juce::String reverbLpFreqValueText (double v) { return reverbHzOrKhz (logFrequency (v, 300.01, 20000.1)); }
juce::String reverbHpFreqValueText (double v) { return reverbHzOrKhz (logFrequency (v, 20.01, 1300.0)); }

// The rounding tie matters at the centre: 0.5 gives 77.5, which goes to the even 78.
juce::String grainSizeValueText (double v)
{
    return juce::String (nearest (v * 145.0 + 5.0)) + " ms";
}

// Flooring makes the two sides differ near the centre: 0.495 reads "-1 ct" while 0.505 reads "+0
// ct".
juce::String pitchFineValueText (double v)
{
    return plus (v > 0.5) + generalNumberText (static_cast<double> (static_cast<float> (std::floor ((v - 0.5) * 100.0)))) + " ct";
}

juce::String resoFineValueText (double v)
{
    return pitchFineValueText (v);
}

// Twice the span of pitchFineValueText: 0.75 reads "+50 ct" here and "+25 ct" there.
juce::String grainFineValueText (double v)
{
    return plus (v > 0.5) + generalNumberText (std::floor ((v - 0.5) * 200.0)) + " ct";
}

// The value is already in semitones, so the sign is tested against 0, not 0.5; 0.3 reads "+0 st".
juce::String pitchTuneValueText (double v)
{
    return plus (v > 0.0) + juce::String (nearest (v)) + " st";
}

juce::String resoNoteValueText (double v)
{
    static const char* const names[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    // Clamped before the lookup: a value below 0 would index before the table.
    const int n = std::isnan (v) ? 0 : static_cast<int> (juce::jlimit (0.0, 72.0, v));
    // The remainder picks the name and the quotient the octave, counted from -1: 60 gives entry 0
    // and 5 - 1, so "C4".
    return juce::String (names[n % 12]) + juce::String (n / 12 - 1);
}

juce::String twoHundredFloorValueText (double v)
{
    return generalNumberText (std::floor (v * 200.0));
}

// Two straight lines meet at x1 in the centre, the upper one four times as steep. 0.25 gives 62.5,
// floored to "x0.62"; 0.75 gives 250, "x2.5".
juce::String playSpeedValueText (double v)
{
    // Handled apart because the number format drops trailing zeros and would give "x1".
    if (v == 0.5)
        return "x1.0";
    if (v > 0.5)
        return "x" + generalNumberText (std::floor ((v - 0.5) * 300.0 * 2.0 + 100.0) * 0.01);
    return "x" + generalNumberText (std::floor (v * 75.0 * 2.0 + 25.0) * 0.01);
}

// At 1 the curve gives 0.99896 x 996.5 + 5 = 1000.46, so the floor lands on 1000 ms.
juce::String repeatDurationValueText (double v)
{
    return generalNumberText (std::floor (expCurve20 (v) * 996.5 + 5.0)) + " ms";
}

juce::String tapeStopTimeValueText (double v)
{
    return generalNumberText (std::floor (expCurve20 (v) * 3999.5 + 5.0)) + " ms";
}

// The curve yields seconds; the factor 100000 turns them into hundredths of a millisecond for the
// floor, and 0.01 brings them back to milliseconds.
juce::String preDelayValueText (double v)
{
    return generalNumberText (std::floor ((expCurve20 (v) * 0.50053 + 0.0) * 100000.0) * 0.01) + " ms";
}

juce::String spreadPercentValueText (double v)
{
    return generalNumberText (std::floor (v * 99.0 + 1.0)) + " %";
}

// Doesn't round to a step itself, so callers pass a rate already floored to hundredths.
juce::String formatPaddedRateHz (double hz)
{
    return padded (generalNumberText (hz), "Hz");
}

juce::String tremRateValueText (double v) { return formatPaddedRateHz (exponentialRate (96.0, 1996.0, v)); }
// A larger base gives more of the knob's travel to slow rates: at 0.5 this reads 1.13 Hz, where
// the tremolo's base 96 reads 1.89 Hz.
juce::String modDelayRateValueText (double v) { return formatPaddedRateHz (exponentialRate (300.0, 1996.0, v)); }
juce::String modVerbRateValueText (double v) { return formatPaddedRateHz (exponentialRate (300.0, 496.0, v)); }

juce::String modDelayDepthValueText (double v)
{
    // 0.29 x 100 comes out just under 29 in binary, which is why the floor shows 28.
    return juce::String (static_cast<int> (std::floor (v * 100.0))) + " %";
}

juce::String filterDelayFreqValueText (double v)
{
    // The curve runs in hundredths of a hertz, and 0.01 brings it to hertz before the floor. The
    // text stays in hertz at the top too, where five digits leave no blank before the unit.
    return padded (generalNumberText (std::floor (logFrequency (v, 8000.0, 1400000.0) * 0.01)), "Hz");
}

juce::String delayTimeValueText (double v)
{
    return generalNumberText (std::floor (expCurve20 (v) * 1000.5 + 1.0)) + " ms";
}

juce::String delayOffsetValueText (double v)
{
    return plus (v > 0.5) + generalNumberText (std::floor (v * 60.0 - 30.0)) + " %";
}

juce::String delayFeedbackValueText (double v)
{
    return juce::String (nearest (v * 120.0));
}

// Works in tenths of a decibel, so 0.5 gives 330 - 600 = -270, "-27 dB"; 0 dB lies near 0.909, not
// at the centre.
juce::String delayInputGainValueText (double v)
{
    return generalNumberText (std::floor (v * 660.0 - 600.0) * 0.1) + " dB";
}

juce::String hpLogFreqValueText (double v) { return hzOrKhz (logFrequency (v, 20.05, 1001.0)); }
juce::String lpLogFreqValueText (double v) { return hzOrKhz (logFrequency (v, 800.05, 20001.0)); }
// The offset of 10 hundredths makes the lowest rate 0.1 Hz instead of the default 0.05 Hz.
juce::String chorusRateValueText (double v) { return formatPaddedRateHz (exponentialRate (64.0, 491.0, v, 10.0)); }
juce::String triChorusRateValueText (double v) { return formatPaddedRateHz (exponentialRate (64.0, 691.0, v, 10.0)); }

juce::String chorusDelayValueText (double v)
{
    return generalNumberText (std::floor (expCurve20 (v) * 180.5 + 20.0) * 0.1) + " ms";
}

namespace
{
const char* const longNotes[] { "1/128", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1", "2/1", "4/1" };
// Starts one note later than longNotes, so the same index names a note twice as long: 3 is "1/8"
// here and "1/16" there.
const char* const tapeStopNotes[] { "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1", "2/1", "4/1" };
// Runs from long to short, the reverse of the other two tables, so a higher knob value means a
// shorter note.
const char* const tremVerbNotes[] { "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };
} // namespace

juce::String delaySyncNoteValueText (double knobValue, int clockType)
{
    return syncedNote (longNotes, 7, knobValue, clockType);
}

juce::String repeatSyncNoteValueText (double knobValue, int clockType)
{
    return syncedNote (longNotes, 8, knobValue, clockType);
}

juce::String tapeStopSyncNoteValueText (double knobValue, int clockType)
{
    return syncedNote (tapeStopNotes, 8, knobValue, clockType);
}

juce::String tremVerbSyncNoteValueText (double knobValue, int clockType)
{
    return syncedNote (tremVerbNotes, 8, knobValue, clockType);
}

juce::String gainTenDbValueText (double v)
{
    return plus (v > 0.5) + generalNumberText (std::floor (v * 200.0 - 100.0) * 0.1) + " dB";
}

juce::String eqLowFreqValueText (double v) { return reverbHzOrKhz (logFrequency (v, 25.05, 500.1)); }
juce::String eqMidFreqValueText (double v) { return reverbHzOrKhz (logFrequency (v, 220.0, 5500.9)); }
juce::String eqHighFreqValueText (double v) { return reverbHzOrKhz (logFrequency (v, 1500.0, 16000.9)); }

namespace
{
// Tenths of a hertz below 100 Hz, whole hertz above; "OFF" where the filter is out of the signal.
juce::String cutoffOrOff (double lo, double hi, double v, double offAt)
{
    // The comparison is exact, and callers pass 0 or 1, the end of travel where that filter is
    // out. Even 0.999 on a low-pass still shows a frequency.
    if (v == offAt)
        return "OFF";
    const double f = logFrequency (v, lo, hi);
    return generalNumberText (f < 100.0 ? std::floor (f * 10.0) * 0.1 : std::floor (f)) + "Hz";
}
} // namespace

juce::String eqHpFreqValueText (double v) { return cutoffOrOff (20.0, 350.1, v, 0.0); }
juce::String eqLpFreqValueText (double v) { return cutoffOrOff (2000.1, 21000.0, v, 1.0); }

juce::String tiltCentreValueText (double v)
{
    const double f = logFrequency (v, 30.05, 12000.1);
    return generalNumberText (f < 100.0 ? std::floor (f * 100.0) * 0.01 : std::floor (f * 10.0) * 0.1) + " Hz";
}

juce::String tiltAmountValueText (double v)
{
    // Only the exact centre takes this text; a value beside it, such as 0.501, floors to "0 dB"
    // with a blank.
    if (v == 0.5)
        return "0dB";
    // Both branches are 0 at the centre and 120 tenths at the ends, so the direction of the tilt
    // isn't shown.
    return generalNumberText (std::floor (v > 0.5 ? 240.0 * v - 120.0 : 120.0 - 240.0 * v) * 0.1) + " dB";
}

juce::String tiltQValueText (double v) { return generalNumberText (std::floor ((0.52 * v + 0.38) * 100.0) * 0.01); }

juce::String tiltHpFreqValueText (double v) { return cutoffOrOff (20.0, 1000.1, v, 0.0); }
juce::String tiltLpFreqValueText (double v) { return cutoffOrOff (500.1, 21000.0, v, 1.0); }

juce::String filterCutoffValueText (double v) { return hzOrKhz (logFrequency (v, 20.05, 22001.0)); }

juce::String biquadQValueText (double v)
{
    // At 0.5, (11.314 - 1) / 127 x 9.91 + 0.1 = 0.9048, floored to 0.9, so half the travel covers
    // Q below 1.
    return generalNumberText (std::floor (((std::pow (128.0, v) - 1.0) / 127.0 * 9.91 + 0.1) * 100.0) * 0.01);
}

juce::String percentNoSpaceValueText (double v) { return hundredValueText (v) + "%"; }

juce::String flangerRateValueText (double v) { return formatPaddedRateHz (exponentialRate (300.0, 996.0, v)); }

juce::String flangerDelayValueText (double v)
{
    return generalNumberText (std::floor (expCurve20 (v) * 65.5 + 5.0) * 0.1) + " ms";
}

juce::String bbpFlangerRateValueText (double v)
{
    return formatPaddedRateHz (std::floor (expCurve20 (v) * 997.0 + 5.0) * 0.01);
}

namespace
{
// The amount is the distance from the centre: v = 0.25 with span 40 gives |20 - 40|, "L: 20 ms".
// The exact centre would read "R: 0", so callers replace it first. unit brings its own leading
// blank, if it has one.
juce::String sideAndAmount (double v, double span, const char* unit)
{
    return juce::String (v < 0.5 ? "L: " : "R: ") + generalNumberText (std::floor (std::abs (v * 2.0 * span - span))) + unit;
}
} // namespace

juce::String haasDelayValueText (double v) { return v == 0.5 ? "---" : sideAndAmount (v, 40.0, " ms"); }
juce::String utilityPanValueText (double v) { return v == 0.5 ? "C" : sideAndAmount (v, 100.0, ""); }
juce::String utilityWidthValueText (double v) { return juce::String (nearest (v * 200.0)) + " %"; }

juce::String bassMonoFreqValueText (double v)
{
    const double f = logFrequency (v, 50.09, 500.1);
    return generalNumberText (f < 100.0 ? std::floor (f * 10.0) * 0.1 : std::floor (f)) + " Hz";
}

juce::String vowelNameValueText (double v)
{
    const char* const names[] { "A", "E", "I", "O", "U" };
    // The upper limit of 4 must match the last entry of names. The fraction is dropped, so 2.9 is
    // still "I", and NaN falls back to "A".
    return names[std::isnan (v) ? 0 : static_cast<int> (juce::jlimit (0.0, 4.0, v))];
}

// Rounds to an integer, so 0.499 gives -0.2 and reads "0" without a sign, while 0.501 reads "+0".
juce::String signedHundredValueText (double v)
{
    return plus (v > 0.5) + juce::String (nearest (v * 200.0 - 100.0));
}

juce::String combDelayValueText (double v, double lowerSeconds, double upperSeconds)
{
    const double seconds = lowerSeconds + (upperSeconds - lowerSeconds) * expCurve20 (v);
    return generalNumberText (std::floor (seconds * 100000.0) * 0.01) + " ms";
}

namespace
{
/** The sign of a shift around the centre, "" at the centre itself. */
juce::String shiftSign (double v)
{
    // The minus has to be written out because the callers that use this format a magnitude, which
    // carries no sign.
    return v > 0.5 ? "+" : (v < 0.5 ? "-" : "");
}
} // namespace

juce::String freqShifterFreqValueText (double v)
{
    if (v == 0.5)
        return "0 Hz";

    // The added 1 Hz means the text jumps from "0 Hz" at the centre to over 1 Hz beside it: 0.501
    // reads "+1.31Hz".
    const double f = expCurve20 (std::abs (2.0 * v - 1.0)) * 1000.1 + 1.0;
    if (f < 100.0)
        return shiftSign (v) + generalNumberText (std::floor (f * 100.0) * 0.01) + "Hz";
    if (f < 1000.0)
        return shiftSign (v) + generalNumberText (std::floor (f * 10.0) * 0.1) + "Hz";
    // Reached only at the very ends of the travel, where f is about 1000.06 and reads "1kHz" after
    // its sign.
    return shiftSign (v) + generalNumberText (std::floor (f * 0.1) * 0.01) + "kHz";
}

juce::String freqShifterFineValueText (double v)
{
    if (v == 0.5)
        return "0 Hz";
    // The magnitude is floored, so both sides mirror each other, and values next to the centre
    // read "+0 Hz" or "-0 Hz".
    return shiftSign (v) + generalNumberText (std::floor (std::abs (2.0 * v - 1.0) * 100.0)) + " Hz";
}

juce::String freqShifterOffsetValueText (double v)
{
    if (v == 0.5)
        return "0 %";
    // Here the signed value is floored, so 0.4999 already reads "-0.1 %".
    return plus (v > 0.5) + generalNumberText (std::floor (v * 600.0 - 300.0) * 0.1) + " %";
}

namespace
{
/** expCurve20 at 128 points over 0..1, read with the input clamped. */
double dynamicsTimeCurve (double v)
{
    // Built once, on the first call, and shared by the ratio, attack and release texts.
    static const juce::dsp::LookupTableTransform<double> table (expCurve20, 0.0, 1.0, 128);
    // NaN is replaced first because it would pass through the clamp and end up as a table index.
    return table.processSample (std::isnan (v) ? 0.0 : v);
}

juce::String hundredthsDb (double steps)
{
    return generalNumberText (std::floor (steps) * 0.01) + " dB";
}
} // namespace

// v must not be negative, as pow would return NaN. The exponent lifts the middle of the travel:
// 0.5 gives 0.6156 x 6600 - 6000 = -1937.2, floored to "-19.38 dB", where a straight line would
// give -27 dB.
juce::String compThresholdValueText (double v) { return hundredthsDb (std::pow (v, 0.7) * 6600.0 - 6000.0); }
juce::String gateThresholdValueText (double v) { return hundredthsDb (v * 6000.0 - 6000.0); }

juce::String compRatioValueText (double v)
{
    // The curve is scaled in hundredths, from 100 at v = 0 to about 1000.06 at 1, which floors to
    // 10.
    return generalNumberText (std::floor (dynamicsTimeCurve (v) * 901.0 + 100.0) * 0.01) + "  :  1";
}

juce::String gateRatioValueText (double v) { return v == 1.0 ? juce::String ("Inf  :  1") : compRatioValueText (v); }

juce::String dynamicsAttackValueText (double v)
{
    const double ms = dynamicsTimeCurve (v) * 499.6 + 1.0;
    return generalNumberText (ms < 100.0 ? std::floor (ms * 100.0) * 0.01 : std::floor (ms * 10.0) * 0.1) + " ms";
}

juce::String dynamicsReleaseValueText (double v)
{
    const double ms = dynamicsTimeCurve (v) * 1191.5 + 10.0;
    // Fewer decimals as the time grows keep the text to about four digits. The top, 1200.26, reads
    // "1200 ms".
    const double shown = ms < 100.0 ? std::floor (ms * 100.0) * 0.01
                                    : (ms < 1000.0 ? std::floor (ms * 10.0) * 0.1 : std::floor (ms));
    return generalNumberText (shown) + " ms";
}

juce::String clipperDriveValueText (double v) { return generalNumberText (std::floor (v * 120.0) * 0.1) + " dB"; }

juce::String shaperHpFreqValueText (double v) { return cutoffOrOff (20.0, 1500.1, v, 0.0); }
juce::String shaperLpFreqValueText (double v) { return cutoffOrOff (100.1, 21000.0, v, 1.0); }

juce::String phaserRateValueText (double v) { return formatPaddedRateHz (exponentialRate (300.0, 3996.0, v)); }

juce::String phaserCenterValueText (double v)
{
    // Interpolates between the base-10 logarithms of 100 and 12000. The inner floor removes the
    // tenths hzOrKhz would show below 1 kHz. At 0.5, 1095.4 becomes 1095, then "1.09 kHz".
    return hzOrKhz (std::floor (std::pow (10.0, std::log10 (100.0) + v * (std::log10 (12000.0) - std::log10 (100.0)))));
}

// Takes the stage index itself, not a normalised value: index 3 gives (3 + 2) x 2 = 10.
juce::String phaserStageValueText (double v) { return generalNumberText (std::floor ((v + 2.0) * 2.0)); }

juce::String vibratoRateValueText (double v) { return formatPaddedRateHz (exponentialRate (64.0, 991.0, v, 10.0)); }

juce::String lofiSampleRateValueText (double v) { return reverbHzOrKhz (logFrequency (v, 100.0, 44101.0)); }
// The span of 15.5 lets 16 bits appear from about 0.968 up, not only at the very end; 0.5 gives
// 8.75, "8 Bit".
juce::String lofiBitValueText (double v) { return generalNumberText (std::floor (v * 15.5 + 1.0)) + " Bit"; }

juce::String limiterThresholdValueText (double v)
{
    return generalNumberText (std::floor (v * 60.0 - 60.0) * static_cast<double> (0.1f)) + " dB";
}

juce::String limiterReleaseValueText (double v)
{
    // At 0.5, 256^0.5 is 16, so 15 / 255 x 3000.9 + 0.1 = 176.62 ms.
    const double t = (std::pow (256.0, v) - 1.0) / 255.0 * 3000.9 + 0.1;
    if (t < 100.0)
        return generalNumberText (std::floor (t * 100.0) * 0.01) + " ms";
    if (t < 1000.0)
        return generalNumberText (std::floor (t * 10.0) * static_cast<double> (0.1f)) + " ms";
    return generalNumberText (std::floor (t)) + " ms";
}

juce::String envShaperAmountValueText (double v) { return plus (v > 0.5) + generalNumberText (std::floor (v * 200.0 - 100.0)); }

// v is the zoom factor itself, so it is only floored, not mapped onto a range.
juce::String scopeZoomValueText (double v) { return "x" + generalNumberText (std::floor (v * 100.0) * 0.01); }
