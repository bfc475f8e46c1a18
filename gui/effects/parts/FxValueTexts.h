#pragma once

#include <juce_core/juce_core.h>

/** The value texts of the effect knobs and number boxes. Each takes the knob's value (normalised
    0..1 unless said otherwise) and returns what its value label shows. Numbers are written in
    general format with six significant digits and no trailing zeros ("91.46", "1", "-0.1"). */

/** The curve behind the time texts: (e^(x ln 20) - 1) / 19 with e^a by its [4/4] Pade
    approximant, so 1 maps to 0.99895990754557, not exactly 1. */
double expCurve20 (double x);

/** x 100, rounded, halves to even: "2" for 0.025. */
juce::String hundredValueText (double v);
/** -12 .. +12 dB in 0.1 dB steps, rounded down; "+" above 0.5: "0 dB", "+0 dB", "-0.1 dB". */
juce::String gainTwelveDbSignedValueText (double v);
/** -12 .. 12 dB in 0.01 dB steps, rounded down, no sign prefix. */
juce::String gainTwelveDbValueText (double v);
/** 20ms .. 1.5s on an exponential curve: "142ms" at 0.5, "1.5s" at 1. */
juce::String duckReleaseValueText (double v);
/** 500 Hz .. 20 kHz, log. */
juce::String delayLpFreqValueText (double v);
/** 20 Hz .. 1.2 kHz, log. */
juce::String delayHpFreqValueText (double v);
/** 20 Hz .. 5 kHz, log: "79.6 Hz" at 0.25. */
juce::String repeatHpFreqValueText (double v);
/** 50 Hz .. 20 kHz, log: "1 kHz" at 0.5. */
juce::String repeatLpFreqValueText (double v);
/** 300 Hz .. 20 kHz, log, two decimals below 100 Hz. */
juce::String reverbLpFreqValueText (double v);
/** 20 Hz .. 1.3 kHz, log, two decimals below 100 Hz: "56.8 Hz" at 0.25. */
juce::String reverbHpFreqValueText (double v);
/** 5 .. 150 ms, rounded. */
juce::String grainSizeValueText (double v);
/** -50 .. +50 cents, rounded down; "+" above 0.5. */
juce::String pitchFineValueText (double v);
/** The resonator delay's fine tune, the same text as pitchFineValueText. */
juce::String resoFineValueText (double v);
/** The grain delay's fine tune: -100 .. +100 cents, rounded down; "+" above 0.5. */
juce::String grainFineValueText (double v);
/** Takes semitones: "+12 st", "0 st", "-12 st". */
juce::String pitchTuneValueText (double v);
/** Takes semitones 0..72 (clamped) and names the note: "C-1" at 0, "C5" at 72. */
juce::String resoNoteValueText (double v);
/** x 200, rounded down, no unit. */
juce::String twoHundredFloorValueText (double v);
/** x0.25 .. x4; "x1.0" only at exactly 0.5. */
juce::String playSpeedValueText (double v);
/** 5 .. 1000 ms on expCurve20. */
juce::String repeatDurationValueText (double v);
/** 5 .. 4000 ms on expCurve20. */
juce::String tapeStopTimeValueText (double v);
/** 0 .. 500 ms on expCurve20, two decimals: "91.46 ms" at 0.5. */
juce::String preDelayValueText (double v);
/** 1 .. 100 %, rounded down. */
juce::String spreadPercentValueText (double v);
/** A rate in hertz padded with blanks to five characters before "Hz", so the unit keeps its place. */
juce::String formatPaddedRateHz (double hz);
/** 0.05 .. 20 Hz, exponential. */
juce::String tremRateValueText (double v);
/** 0.05 .. 20 Hz, exponential, steeper: "0.52 Hz" at 0.367313. */
juce::String modDelayRateValueText (double v);
/** 0.05 .. 5.01 Hz, exponential. */
juce::String modVerbRateValueText (double v);
/** 0 .. 100 %, rounded down: "28 %" for 0.29. */
juce::String modDelayDepthValueText (double v);
/** 80 .. 14000, padded to five characters before "Hz". */
juce::String filterDelayFreqValueText (double v);
/** 1 .. 1000 ms on expCurve20. */
juce::String delayTimeValueText (double v);
/** -30 .. +30 %, rounded down; "+" above 0.5. */
juce::String delayOffsetValueText (double v);
/** x 120, rounded, no unit. */
juce::String delayFeedbackValueText (double v);
/** -60 .. 6 dB in 0.1 dB steps, rounded down. */
juce::String delayInputGainValueText (double v);

/** The modulation panels' high-pass box: 20 Hz .. 1 kHz, log, no "OFF" at 0. */
juce::String hpLogFreqValueText (double v);
/** The modulation panels' low-pass box: 800 Hz .. 20 kHz, log, no "OFF" at 1. */
juce::String lpLogFreqValueText (double v);
/** The chorus rate: 0.1 .. 5 Hz, exponential, padded like the other rates. */
juce::String chorusRateValueText (double v);
/** The tri-chorus rate: 0.1 .. 7 Hz, exponential, padded. */
juce::String triChorusRateValueText (double v);
/** The chorus delay: 2 .. 20 ms on expCurve20, in 0.1 ms steps rounded down. */
juce::String chorusDelayValueText (double v);

/** Synced note values. These read the note knob's own value (truncated, clamped to 0..cap) and
    the clock type of the panel's selector (1 appends "T", 2 "D"); the panel installs them on
    its knob with both at hand. */
/** The delay panels: "1/128" .. "1/1". */
juce::String delaySyncNoteValueText (double knobValue, int clockType);
/** The repeat and reverse panels: "1/128" .. "4/1", cap 8. */
juce::String repeatSyncNoteValueText (double knobValue, int clockType);
/** The tape-stop panel: "1/64" .. "4/1", cap 8. */
juce::String tapeStopSyncNoteValueText (double knobValue, int clockType);
/** The tremolo reverb: "4/1" .. "1/64", all nine positions. */
juce::String tremVerbSyncNoteValueText (double knobValue, int clockType);

/** -10 .. +10 dB in 0.1 dB steps, rounded down; "+" above 0.5: "0 dB" at 0.5, "+0 dB" at 0.502. */
juce::String gainTenDbValueText (double v);
/** The three-band EQ's band frequencies, log: low 25.05 .. 500.1 Hz, mid 220 Hz .. 5.5 kHz,
    high 1.5 .. 16 kHz; "111.9 Hz", "1.1 kHz" and "4.89 kHz" at 0.5. */
juce::String eqLowFreqValueText (double v);
juce::String eqMidFreqValueText (double v);
juce::String eqHighFreqValueText (double v);
/** The three-band EQ's cutoffs, log, no space before "Hz": high-pass 20 .. 350 Hz, "OFF" at
    exactly 0; low-pass 2000 .. 21000 Hz, "OFF" at exactly 1. */
juce::String eqHpFreqValueText (double v);
juce::String eqLpFreqValueText (double v);

// The tilt EQ.
/** 30 .. 12000 Hz, log; hundredths below 100 Hz, tenths above, rounded down: "600.5 Hz" at 0.5. */
juce::String tiltCentreValueText (double v);
/** The size of the tilt, 0 .. 12 dB either way in 0.1 dB steps rounded down, without a sign:
    "6 dB" at 0.25 and at 0.75; "0dB" only at exactly 0.5. */
juce::String tiltAmountValueText (double v);
/** 0.38 .. 0.9, two decimals rounded down, no unit: "0.64" at 0.5. */
juce::String tiltQValueText (double v);
/** High-pass 20 .. 1000 Hz, "OFF" at exactly 0; low-pass 500 .. 21000 Hz, "OFF" at exactly 1;
    tenths below 100 Hz, whole hertz above, then "Hz" with no space. */
juce::String tiltHpFreqValueText (double v);
juce::String tiltLpFreqValueText (double v);

/** The biquad and ladder cutoff: 20 Hz .. 22 kHz, log; tenths of a hertz below 1 kHz, then
    hundredths of a kilohertz, rounded down: "664.1 Hz" at 0.5, "3.82 kHz" at 0.75. */
juce::String filterCutoffValueText (double v);
/** The biquad's Q: 0.1 .. about 10 on a steep exponential, two decimals rounded down: "0.9" at 0.5. */
juce::String biquadQValueText (double v);
/** x 100, rounded, halves to even, then "%" with no space: "30%" at 0.3. */
juce::String percentNoSpaceValueText (double v);

/** The flanger's rate: 0.05 .. about 10 Hz, exponential, padded to five characters before "Hz". */
juce::String flangerRateValueText (double v);
/** The flanger's delay: 0.5 .. 7 ms on expCurve20, in 0.1 ms steps. */
juce::String flangerDelayValueText (double v);
/** The barber-pole flanger's rate: 0.05 .. 10 Hz on expCurve20, padded as the flanger's. */
juce::String bbpFlangerRateValueText (double v);

// The utility, Haas and bass-mono knobs; a centre text shows only at exactly 0.5.
/** "L: " or "R: " and the delay 0 .. 40 ms, rounded down; "---" at the centre. */
juce::String haasDelayValueText (double v);
/** "L: " or "R: " and 0 .. 100, rounded down, no unit; "C" at the centre. */
juce::String utilityPanValueText (double v);
/** x 200, rounded, halves to even, then " %": "100 %" at 0.5. */
juce::String utilityWidthValueText (double v);
/** 50 .. 500 Hz, log; tenths below 100 Hz, whole hertz above, rounded down: "70.7 Hz". */
juce::String bassMonoFreqValueText (double v);

/** The formant unit's vowel number as its name: "A", "E", "I", "O", "U" for 0..4 (the fraction
    dropped, clamped to those five). */
juce::String vowelNameValueText (double v);

/** x 200 - 100, rounded, halves to even, no unit; "+" above 0.5: "+0" just above the centre. */
juce::String signedHundredValueText (double v);
/** The dual comb's delay: lower .. upper seconds on expCurve20, shown in milliseconds rounded
    down to 0.01 ms: "35 ms" at 1 for 1 .. 35.04 ms. */
juce::String combDelayValueText (double v, double lowerSeconds, double upperSeconds);

// The frequency shifter; each reads "0 Hz" or "0 %" at exactly 0.5 and signs the rest.
/** 1 .. about 1000 Hz either way on expCurve20, no blank before the unit: "+183.7Hz" at 0.75. */
juce::String freqShifterFreqValueText (double v);
/** The fine shift the unit applies, 0 .. 100 Hz either way, rounded down: "-100 Hz" at 0. */
juce::String freqShifterFineValueText (double v);
/** -30 .. +30 % in 0.1 % steps, rounded down: "-15 %" at 0.25. */
juce::String freqShifterOffsetValueText (double v);

// The compressor and the gate. Ratio and time texts read expCurve20 from a 128-point table with
// linear interpolation between points, so they land a little above the exact curve.
/** The compressor's threshold: -60 .. +6 dB over x^0.7, in 0.01 dB steps rounded down. */
juce::String compThresholdValueText (double v);
/** The gate's threshold: -60 .. 0 dB, linear, in 0.01 dB steps rounded down. */
juce::String gateThresholdValueText (double v);
/** 1 .. 10, two decimals rounded down, then "  :  1": "3  :  1" at 0.552. */
juce::String compRatioValueText (double v);
/** As compRatioValueText, but "Inf  :  1" at exactly 1. */
juce::String gateRatioValueText (double v);
/** 1 .. 500 ms; two decimals below 100 ms, one above, rounded down. */
juce::String dynamicsAttackValueText (double v);
/** 10 .. 1200 ms; two decimals below 100 ms, one below 1000 ms, none above, rounded down. */
juce::String dynamicsReleaseValueText (double v);

// The clipper and wavefolder; the lo-fi unit shares their cutoff texts.
/** 0 .. 12 dB in 0.1 dB steps, rounded down: "6.6 dB" at 0.555. */
juce::String clipperDriveValueText (double v);
/** High-pass 20 .. 1500.1 Hz, "OFF" at exactly 0; low-pass 100.1 .. 21000 Hz, "OFF" at exactly 1;
    log, tenths below 100 Hz, whole hertz above, then "Hz" with no space: "1500Hz", "100Hz". */
juce::String shaperHpFreqValueText (double v);
juce::String shaperLpFreqValueText (double v);

// The phaser and the vibrato.
/** The phaser's rate: 0.05 .. about 40 Hz, exponential, padded: "1.3  Hz" at 0.41, "12.72Hz" at 0.8. */
juce::String phaserRateValueText (double v);
/** The phaser's centre: 100 Hz .. 12 kHz, log, whole hertz rounded down: "1 kHz" at 0.481. */
juce::String phaserCenterValueText (double v);
/** The phaser's stage count from its index 0..4: "4" .. "12" in steps of 2. */
juce::String phaserStageValueText (double v);
/** The vibrato's rate: 0.1 .. about 10 Hz, exponential, padded: "4.32 Hz" at 0.8. */
juce::String vibratoRateValueText (double v);

// The lo-fi unit.
/** The held sample rate, 100 Hz .. 44.1 kHz, log, rounded down: "44.1 kHz" at 1. */
juce::String lofiSampleRateValueText (double v);
/** 1 .. 16 bits, rounded down: "1 Bit" at 0, "16 Bit" at 1. */
juce::String lofiBitValueText (double v);

// The limiter and the envelope shaper.
/** -6 .. 0 dB in 0.1 dB steps, rounded down: "-1 dB" at the default 0.84f. */
juce::String limiterThresholdValueText (double v);
/** 0.1 .. 3001 ms on (256^x - 1) / 255; hundredths below 100 ms, tenths below 1000, rounded
    down: "176.6 ms" at 0.5. */
juce::String limiterReleaseValueText (double v);
/** -100 .. +100, rounded down, no unit; "+" above 0.5: "+0" at 0.502, "+1" at 0.505. */
juce::String envShaperAmountValueText (double v);

/** The scope's vertical zoom: "x" and the value rounded down to hundredths: "x0.99", "x4". */
juce::String scopeZoomValueText (double v);
