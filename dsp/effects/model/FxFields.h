#pragma once

#include "base/FieldSpec.h"
#include "dsp/effects/model/FxDataHandler.h"

#include <array>
#include <stdexcept>

/** What FxDataHandler does after writing a field, beyond its kind. */
enum class FxFieldRule : std::uint8_t
{
    none,
};

using FxField = FieldSpec<FxDataHandler, FxFieldRule>;

/** The effect units' settings: one table per effect type (or per layout that types share), each
    field once, under the type's key prefix in "fxmain". FxDataHandler's decoder, isNumberKey and
    copySettingsFrom and the effect panels read them from here.

    Every unit but the scope also has its control-sequencer lane, the key prefix + "0" (no letter:
    CtrlSeqLane decodes it), and every panel its minimise switch "z0", which is the editor's. */
namespace FxFields
{
/** The effect families after the main filter (type 0): a family letter owns count types from
    firstType on, its type digits 0..count - 1. */
struct Family
{
    char letter;
    int firstType;
    int count;
};

inline constexpr Family families[] { { 'B', 1, 6 }, { 'C', 7, 8 }, { 'D', 15, 5 }, { 'E', 20, 5 }, { 'F', 25, 2 },
                                     { 'G', 27, 4 }, { 'H', 31, 3 }, { 'I', 34, 4 }, { 'J', 38, 3 } };

constexpr int numTypes = 41;
constexpr int scopeType = 37;

/** A key a unit's panel keeps in the unit's tree that no record holds, after the unit's prefix. */
struct PanelKey
{
    int type;
    const char* stem;
};

/** The scope's zoom (its display's), the chorus's waveform selector, which the unit ignores, and
    the modulated delay's fourth knob, always disabled, with its slots: no setting is behind it. */
inline constexpr PanelKey panelKeys[] { { scopeType, "d0" }, { 7, "i0" }, { 4, "s0" }, { 4, "s1" },
                                        { 4, "s2" },         { 4, "s3" }, { 4, "s4" } };

/** Whether a type's unit has a control-sequencer lane: all but the scope. */
constexpr bool hasLane (int type) noexcept { return type != scopeType; }

/** The effect type of a family letter and type digit 1..40, or -1. */
constexpr int typeOf (char family, int digit) noexcept
{
    for (const auto& f : families)
        if (f.letter == family)
            return digit >= 0 && digit < f.count ? f.firstType + digit : -1;
    return -1;
}

#define KW_AT(member) [] (FxDataHandler& d) noexcept -> FieldRef { return d.member; }

using F = FxField;

/** A modulatable record value that the unit's panel binds without slots (a number box or a
    choice): the tree holds only its value key. */
constexpr FxField modulatedWithoutSlots (char letter, float value, FxField::Locator at)
{
    return FxField::make (letter, FxField::anyDigit, FieldKind::modulated, value, at);
}

/** The fields of a type that extends another's: a's, then b's. */
template <size_t first, size_t second>
constexpr std::array<FxField, first + second> joined (const std::array<FxField, first>& a,
                                                      const std::array<FxField, second>& b)
{
    std::array<FxField, first + second> all {};
    for (size_t i = 0; i < first; ++i)
        all[i] = a[i];
    for (size_t i = 0; i < second; ++i)
        all[first + i] = b[i];
    return all;
}

//==============================================================================
// Delay family "F_B": 1..6. Every delay's table starts with the simple delay's fields, made once
// for each record; the ducking pair are number boxes without slots. "A" (reverse) is the one
// upper-case letter of the effect keys.

/** The simple delay's fields in the record the model holds at member r; offset the left-right
    offset's start, which the multi-tap delay's record and panel put at 0.59. The clock i is
    normal, triplet or dotted (its start); j the synced note value's index 0..7. */
template <typename Record, Record FxDataHandler::*r>
constexpr std::array<FxField, 18> delayFields (float offset)
{
#define KW_DELAY_AT(member) [] (FxDataHandler& d) noexcept -> FieldRef { return (d.*r).member; }
    return { {
        F::flag ('a', 0, true, KW_DELAY_AT (power)),
        F::flag ('d', 0, false, KW_DELAY_AT (pingPong)),
        F::flag ('e', 0, false, KW_DELAY_AT (swapChannels)),
        F::flag ('h', 0, true, KW_DELAY_AT (sync)),
        F::whole ('i', 0, 2, 0, 2, KW_DELAY_AT (clock)),
        F::modulated ('j', 4.0f, KW_DELAY_AT (syncNote)).withRange (0.0f, 7.0f, 1.0f),
        F::modulated ('k', 0.5f, KW_DELAY_AT (time)),
        F::modulated ('c', offset, KW_DELAY_AT (offset)),
        F::modulated ('l', 0.41666666f, KW_DELAY_AT (feedback)),
        F::modulated ('f', 0.0f, KW_DELAY_AT (highPass)),
        F::modulated ('g', 0.8616f, KW_DELAY_AT (lowPass)),
        F::modulated ('m', 0.3f, KW_DELAY_AT (mix)),
        F::modulated ('u', 0.91f, KW_DELAY_AT (inputGain)),
        F::flag ('n', 0, false, KW_DELAY_AT (crossFeedback)),
        F::flag ('o', 0, false, KW_DELAY_AT (invertFeedback)),
        F::real ('w', 0, 0.0f, KW_DELAY_AT (duckSensitivity)),
        F::real ('x', 0, 0.5f, KW_DELAY_AT (duckRelease)),
        F::flag ('A', 0, false, KW_DELAY_AT (reverse)),
    } };
#undef KW_DELAY_AT
}

/** 1 "SIMPLE DLY" "F_B0_" */
inline constexpr auto simpleDelay = delayFields<DelayFxRecord, &FxDataHandler::simpleDelay> (0.5f);

/** 2 "GRAIN DLY" "F_B1_": t the shifter's power; y shifts the output (0) or the feedback (1);
    p the tune in semitones. */
inline constexpr auto grainDelay = joined (delayFields<GrainDelayFxRecord, &FxDataHandler::grainDelay> (0.5f),
                                           std::array<FxField, 6> { {
                                               F::flag ('t', 0, true, KW_AT (grainDelay.shifterOn)),
                                               F::whole ('y', 0, 0, 0, 1, KW_AT (grainDelay.shiftPosition)),
                                               F::modulated ('p', 0.0f, KW_AT (grainDelay.tune))
                                                   .withRange (-12.0f, 12.0f, 1.0f),
                                               F::modulated ('q', 0.5f, KW_AT (grainDelay.fine)),
                                               F::modulated ('r', 0.5f, KW_AT (grainDelay.grainLength)),
                                               F::modulated ('s', 0.0f, KW_AT (grainDelay.pitchRandom)),
                                           } });

/** 3 "RESO DLY" "F_B2_": t the resonator's power; p the note 0..72. */
inline constexpr auto resoDelay = joined (delayFields<ResoDelayFxRecord, &FxDataHandler::resoDelay> (0.5f),
                                          std::array<FxField, 5> { {
                                              F::flag ('t', 0, true, KW_AT (resoDelay.resonatorOn)),
                                              F::modulated ('p', 36.0f, KW_AT (resoDelay.note))
                                                  .withRange (0.0f, 72.0f, 1.0f),
                                              F::modulated ('q', 0.5f, KW_AT (resoDelay.finePitch)),
                                              F::modulated ('r', 0.5f, KW_AT (resoDelay.decay)),
                                              F::modulated ('s', 0.8f, KW_AT (resoDelay.colour)),
                                          } });

/** 4 "MOD DLY" "F_B3_": its panel's fourth knob "s" is the panel's alone (panelKeys). */
inline constexpr auto modDelay = joined (delayFields<ModDelayFxRecord, &FxDataHandler::modDelay> (0.5f),
                                         std::array<FxField, 3> { {
                                             F::modulated ('p', 0.367313f, KW_AT (modDelay.modRate)),
                                             F::modulated ('q', 0.5f, KW_AT (modDelay.modDepth)),
                                             F::modulated ('r', 0.5f, KW_AT (modDelay.stereoWidth)),
                                         } });

/** 5 "MTAP DLY" "F_B4_": p the taps' time spread. */
inline constexpr auto multiTapDelay = joined (delayFields<MultiTapDelayFxRecord, &FxDataHandler::multiTapDelay> (0.59f),
                                              std::array<FxField, 1> { {
                                                  F::modulated ('p', 0.1f, KW_AT (multiTapDelay.spread)),
                                              } });

/** 6 "FILTER DLY" "F_B5_": p the centre frequency, q the bandwidth. */
inline constexpr auto filterDelay = joined (delayFields<FilterDelayFxRecord, &FxDataHandler::filterDelay> (0.5f),
                                            std::array<FxField, 3> { {
                                                F::modulated ('p', 0.5253f, KW_AT (filterDelay.centreFrequency)),
                                                F::modulated ('q', 0.905f, KW_AT (filterDelay.bandwidth)),
                                                F::modulated ('r', 0.5f, KW_AT (filterDelay.outputGain)),
                                            } });

//==============================================================================
// Modulation family "F_C": 7..14. The filter boxes, the phaser's stage box and the selectors are
// without slots.

/** 7 "CHORUS" "F_C0_": its waveform selector "i0" is the panel's alone; no record holds it. */
inline constexpr FxField chorus[] {
    F::flag ('a', 0, true, KW_AT (chorus.power)),
    F::real ('j', 0, 0.1033f, KW_AT (chorus.highPass)),
    F::real ('l', 0, 0.96731f, KW_AT (chorus.lowPass)),
    F::flag ('k', 0, false, KW_AT (chorus.invert)),
    F::modulated ('c', 0.738f, KW_AT (chorus.rate)),
    F::modulated ('d', 0.25f, KW_AT (chorus.delay)),
    F::modulated ('e', 0.4f, KW_AT (chorus.depth)),
    F::modulated ('f', 0.0f, KW_AT (chorus.feedback)),
    F::modulated ('g', 1.0f, KW_AT (chorus.stereo)),
    F::modulated ('h', 1.0f, KW_AT (chorus.mix)),
};

/** 8 "TRI CHORUS" "F_C1_": c, d, e the left, centre and right depths. */
inline constexpr FxField triChorus[] {
    F::flag ('a', 0, true, KW_AT (triChorus.power)),
    F::real ('j', 0, 0.234f, KW_AT (triChorus.highPass)),
    F::real ('l', 0, 0.674f, KW_AT (triChorus.lowPass)),
    F::modulated ('c', 0.5f, KW_AT (triChorus.leftDepth)),
    F::modulated ('d', 0.5f, KW_AT (triChorus.centreDepth)),
    F::modulated ('e', 0.5f, KW_AT (triChorus.rightDepth)),
    F::modulated ('f', 0.7f, KW_AT (triChorus.rate)),
    F::modulated ('g', 1.0f, KW_AT (triChorus.stereoWidth)),
    F::modulated ('h', 1.0f, KW_AT (triChorus.mix)),
};

/** 9 "VIBRATO" "F_C2_" */
inline constexpr FxField vibrato[] {
    F::flag ('a', 0, true, KW_AT (vibrato.power)),
    F::real ('j', 0, 0.0f, KW_AT (vibrato.highPass)),
    F::real ('k', 0, 1.0f, KW_AT (vibrato.lowPass)),
    F::modulated ('c', 0.5f, KW_AT (vibrato.rate)),
    F::modulated ('d', 0.35f, KW_AT (vibrato.depth)),
    F::modulated ('e', 0.0f, KW_AT (vibrato.stereoWidth)),
    F::modulated ('f', 0.5f, KW_AT (vibrato.outputGain)),
};

/** 10 "FLANGER" "F_C3_": the waveform sine (0) or triangle (1). */
inline constexpr FxField flanger[] {
    F::flag ('a', 0, true, KW_AT (flanger.power)),
    F::whole ('i', 0, 1, 0, 1, KW_AT (flanger.waveform)),
    F::real ('j', 0, 0.2f, KW_AT (flanger.highPass)),
    F::flag ('k', 0, false, KW_AT (flanger.invertFeedback)),
    F::modulated ('c', 0.3f, KW_AT (flanger.rate)),
    F::modulated ('d', 0.5f, KW_AT (flanger.delay)),
    F::modulated ('e', 0.9f, KW_AT (flanger.depth)),
    F::modulated ('f', 0.7f, KW_AT (flanger.feedback)),
    F::modulated ('g', 0.0f, KW_AT (flanger.stereoWidth)),
    F::modulated ('h', 1.0f, KW_AT (flanger.mix)),
};

/** 11 "BBPFLANGER" "F_C4_": the direction down (0) or up (1). */
inline constexpr FxField bbpFlanger[] {
    F::flag ('a', 0, true, KW_AT (bbpFlanger.power)),
    F::whole ('i', 0, 0, 0, 1, KW_AT (bbpFlanger.direction)),
    F::real ('j', 0, 0.0f, KW_AT (bbpFlanger.highPass)),
    F::flag ('k', 0, false, KW_AT (bbpFlanger.invertFeedback)),
    F::modulated ('c', 0.2f, KW_AT (bbpFlanger.rate)),
    F::modulated ('d', 0.5f, KW_AT (bbpFlanger.depth)),
    F::modulated ('e', 0.7f, KW_AT (bbpFlanger.feedback)),
    F::modulated ('f', 0.0f, KW_AT (bbpFlanger.stereoWidth)),
    F::modulated ('g', 0.5f, KW_AT (bbpFlanger.outputGain)),
    F::modulated ('h', 0.5f, KW_AT (bbpFlanger.mix)),
};

/** 12 "PHASER" "F_C5_": the waveform sine (0) or triangle (1); j the stage count's index 0..4. */
inline constexpr FxField phaser[] {
    F::flag ('a', 0, true, KW_AT (phaser.power)),
    F::whole ('i', 0, 0, 0, 1, KW_AT (phaser.waveform)),
    F::whole ('j', 0, 0, 0, 4, KW_AT (phaser.stages)),
    F::flag ('k', 0, false, KW_AT (phaser.invertFeedback)),
    F::modulated ('c', 0.41f, KW_AT (phaser.rate)),
    F::modulated ('d', 0.481f, KW_AT (phaser.centreFrequency)),
    F::modulated ('e', 0.8f, KW_AT (phaser.depth)),
    F::modulated ('f', 0.15f, KW_AT (phaser.feedback)),
    F::modulated ('g', 0.0f, KW_AT (phaser.stereoWidth)),
    F::modulated ('h', 1.0f, KW_AT (phaser.mix)),
};

/** 13 "DUAL COMB" "F_C6_": i and j each comb's long range, k the cross feedback. */
inline constexpr FxField dualComb[] {
    F::flag ('a', 0, true, KW_AT (dualComb.power)),
    F::flag ('i', 0, false, KW_AT (dualComb.longRange1)),
    F::flag ('j', 0, false, KW_AT (dualComb.longRange2)),
    F::flag ('k', 0, false, KW_AT (dualComb.crossFeedback)),
    F::modulated ('c', 0.3f, KW_AT (dualComb.delay1)),
    F::modulated ('d', 0.3f, KW_AT (dualComb.delay2)),
    F::modulated ('e', 0.5f, KW_AT (dualComb.feedback)),
    F::modulated ('f', 0.5f, KW_AT (dualComb.tone)),
    F::modulated ('g', 0.5f, KW_AT (dualComb.outputGain)),
    F::modulated ('h', 0.5f, KW_AT (dualComb.mix)),
};

/** 14 "TREPAN" "F_C7_": the clock normal, triplet or dotted; the waveform sine, triangle,
    exp-log or down; k the synced note value's index, whose knob takes c's slots. */
inline constexpr FxField tremoloPan[] {
    F::flag ('a', 0, true, KW_AT (tremoloPan.power)),
    F::flag ('i', 0, true, KW_AT (tremoloPan.sync)),
    F::whole ('j', 0, 0, 0, 2, KW_AT (tremoloPan.clock)),
    F::whole ('h', 0, 0, 0, 3, KW_AT (tremoloPan.waveform)),
    F::modulated ('c', 0.5f, KW_AT (tremoloPan.rate)),
    modulatedWithoutSlots ('k', 4.0f, KW_AT (tremoloPan.syncNote)).withRange (0.0f, 8.0f, 1.0f),
    F::modulated ('d', 1.0f, KW_AT (tremoloPan.depth)),
    F::modulated ('e', 0.0f, KW_AT (tremoloPan.startPhase)),
    F::modulated ('g', 0.0f, KW_AT (tremoloPan.shape)),
    F::modulated ('f', 0.0f, KW_AT (tremoloPan.stereoOffset)),
    F::modulated ('l', 0.5f, KW_AT (tremoloPan.outputGain)),
};

//==============================================================================
// Filter family "F_D": 15..19. The high-pass and low-pass boxes of the equalisers are number
// boxes without slots.

/** 15 "BIQUAD" "F_D0_": modes LP, BP, HP, NOTCH, LO, BELL, HI. */
inline constexpr FxField biquad[] {
    F::flag ('a', 0, true, KW_AT (biquad.power)),
    F::whole ('f', 0, 0, 0, 6, KW_AT (biquad.mode)),
    F::modulated ('c', 0.5f, KW_AT (biquad.cutoff)),
    F::modulated ('d', 0.5f, KW_AT (biquad.q)),
    F::modulated ('e', 0.5f, KW_AT (biquad.gain)),
};

/** 16 "LADDER" "F_D1_": modes LP, BP, HP. "g" is stored and decoded, but no control writes it:
    it is never in the unit's tree or its presets. */
inline constexpr FxField ladder[] {
    F::flag ('a', 0, true, KW_AT (ladder.power)),
    F::whole ('f', 0, 0, 0, 2, KW_AT (ladder.mode)),
    FxField::make ('g', 0, FieldKind::whole, 0.0f, KW_AT (ladder.extra)).notInPreset(),
    F::real ('h', 0, 0.3f, KW_AT (ladder.smoothing)),
    F::modulated ('c', 1.0f, KW_AT (ladder.cutoff)),
    F::modulated ('d', 0.0f, KW_AT (ladder.resonance)),
    F::modulated ('e', 0.0f, KW_AT (ladder.drive)),
};

/** 17 "3BAND EQ" "F_D2_": band frequencies c, d, e (low, mid, high), their gains f, g, h. */
inline constexpr FxField threeBandEq[] {
    F::flag ('a', 0, true, KW_AT (threeBandEq.power)),
    F::modulated ('c', 0.5f, KW_AT (threeBandEq.lowFrequency)),
    F::modulated ('d', 0.5f, KW_AT (threeBandEq.midFrequency)),
    F::modulated ('e', 0.5f, KW_AT (threeBandEq.highFrequency)),
    F::modulated ('f', 0.5f, KW_AT (threeBandEq.lowGain)),
    F::modulated ('g', 0.5f, KW_AT (threeBandEq.midGain)),
    F::modulated ('h', 0.5f, KW_AT (threeBandEq.highGain)),
    F::real ('i', 0, 0.0f, KW_AT (threeBandEq.highPass)),
    F::real ('j', 0, 1.0f, KW_AT (threeBandEq.lowPass)),
};

/** 18 "FORMANT" "F_D3_": the vowel and the three morph vowels are indexes of A, E, I, O, U; the
    vowel sets men, women, children. */
inline constexpr FxField formant[] {
    F::flag ('a', 0, true, KW_AT (formant.power)),
    F::modulated ('c', 0.0f, KW_AT (formant.vowel)).withRange (0.0f, 4.0f, 1.0f),
    F::modulated ('d', 0.5f, KW_AT (formant.smooth)),
    F::modulated ('e', 0.5f, KW_AT (formant.gain)),
    F::modulated ('f', 1.0f, KW_AT (formant.mix)),
    F::flag ('g', 0, false, KW_AT (formant.morph)),
    F::whole ('h', 0, 0, 0, 2, KW_AT (formant.vowelSet)),
    F::whole ('i', 0, 0, 0, 4, KW_AT (formant.morphVowel1)),
    F::whole ('j', 0, 1, 0, 4, KW_AT (formant.morphVowel2)),
    F::whole ('k', 0, 3, 0, 4, KW_AT (formant.morphVowel3)),
    F::modulated ('l', 0.0f, KW_AT (formant.morphAmount)),
};

/** 19 "TILT EQ" "F_D4_" */
inline constexpr FxField tiltEq[] {
    F::flag ('a', 0, true, KW_AT (tiltEq.power)),
    F::modulated ('c', 0.5f, KW_AT (tiltEq.centre)),
    F::modulated ('d', 0.5f, KW_AT (tiltEq.tilt)),
    F::modulated ('e', 0.5f, KW_AT (tiltEq.q)),
    F::real ('f', 0, 0.0f, KW_AT (tiltEq.highPass)),
    F::real ('g', 0, 1.0f, KW_AT (tiltEq.lowPass)),
};

//==============================================================================
// Distortion family "F_E": 20..24. The high-pass and low-pass boxes and the drive's band gains
// are number boxes without slots. The clipper and the wavefolder share their panel's knobs and
// boxes, c..g.

/** 20 "LOFI" "F_E0_": modes 1, 2, 3. */
inline constexpr FxField lofi[] {
    F::flag ('a', 0, true, KW_AT (lofi.power)),
    F::modulated ('c', 1.0f, KW_AT (lofi.sampleRate)),
    F::modulated ('d', 1.0f, KW_AT (lofi.bitDepth)),
    F::modulated ('e', 1.0f, KW_AT (lofi.quality)),
    F::modulated ('f', 1.0f, KW_AT (lofi.mix)),
    F::real ('g', 0, 0.0f, KW_AT (lofi.highPass)),
    F::real ('h', 0, 1.0f, KW_AT (lofi.lowPass)),
    F::whole ('i', 0, 0, 0, 2, KW_AT (lofi.mode)),
};

/** 21 "CLIPPER" "F_E1_": modes hard, soft, cubic, sine. */
inline constexpr FxField clipper[] {
    F::flag ('a', 0, true, KW_AT (clipper.power)),
    F::modulated ('c', 0.0f, KW_AT (clipper.drive)),
    F::modulated ('d', 0.5f, KW_AT (clipper.outputGain)),
    F::modulated ('e', 1.0f, KW_AT (clipper.mix)),
    F::real ('f', 0, 0.0f, KW_AT (clipper.highPass)),
    F::real ('g', 0, 1.0f, KW_AT (clipper.lowPass)),
    F::whole ('h', 0, 0, 0, 3, KW_AT (clipper.mode)),
};

/** 22 "OD/DIST" "F_E2_": modes overdrive, distortion, saturation. */
inline constexpr FxField drive[] {
    F::flag ('a', 0, true, KW_AT (drive.power)),
    F::modulated ('c', 0.0f, KW_AT (drive.drive)),
    F::modulated ('d', 0.5f, KW_AT (drive.outputGain)),
    F::modulated ('e', 1.0f, KW_AT (drive.mix)),
    F::whole ('f', 0, 0, 0, 2, KW_AT (drive.mode)),
    F::real ('j', 0, 0.5f, KW_AT (drive.lowGain)),
    F::real ('k', 0, 0.5f, KW_AT (drive.midGain)),
    F::real ('l', 0, 0.5f, KW_AT (drive.highGain)),
};

/** 23 "FOLDDIST" "F_E3_" */
inline constexpr FxField wavefolder[] {
    F::flag ('a', 0, true, KW_AT (wavefolder.power)),
    F::modulated ('c', 0.0f, KW_AT (wavefolder.drive)),
    F::modulated ('d', 0.5f, KW_AT (wavefolder.outputGain)),
    F::modulated ('e', 1.0f, KW_AT (wavefolder.mix)),
    F::real ('f', 0, 0.0f, KW_AT (wavefolder.highPass)),
    F::real ('g', 0, 1.0f, KW_AT (wavefolder.lowPass)),
};

/** 24 "PULSEMOD" "F_E4_": the rectifier off, half or full. */
inline constexpr FxField pulseMod[] {
    F::flag ('a', 0, true, KW_AT (pulseMod.power)),
    F::modulated ('c', 0.5f, KW_AT (pulseMod.pulseWidth)),
    F::modulated ('d', 0.5f, KW_AT (pulseMod.train)),
    F::modulated ('e', 0.8f, KW_AT (pulseMod.amplitude)),
    F::modulated ('f', 0.5f, KW_AT (pulseMod.outputGain)),
    F::modulated ('g', 1.0f, KW_AT (pulseMod.mix)),
    F::whole ('i', 0, 0, 0, 2, KW_AT (pulseMod.rectifierMode)),
    F::real ('j', 0, 0.1033f, KW_AT (pulseMod.highPass)),
    F::real ('k', 0, 0.96731f, KW_AT (pulseMod.lowPass)),
};

//==============================================================================
// Pitch family "F_F": 25..26.

/** 25 "PITCH SHIFTER" "F_F0_": the tune in semitones. */
inline constexpr FxField pitchShifter[] {
    F::flag ('a', 0, true, KW_AT (pitchShifter.power)),
    F::modulated ('c', 0.0f, KW_AT (pitchShifter.tune)).withRange (-12.0f, 12.0f, 1.0f),
    F::modulated ('d', 0.5f, KW_AT (pitchShifter.fine)),
    F::modulated ('e', 0.5f, KW_AT (pitchShifter.grainSize)),
    F::modulated ('f', 1.0f, KW_AT (pitchShifter.mix)),
};

/** 26 "FREQ SHIFTER" "F_F1_" */
inline constexpr FxField freqShifter[] {
    F::flag ('a', 0, true, KW_AT (freqShifter.power)),
    F::modulated ('c', 0.5f, KW_AT (freqShifter.frequency)),
    F::modulated ('d', 0.5f, KW_AT (freqShifter.fine)),
    F::modulated ('e', 0.5f, KW_AT (freqShifter.stereoOffset)),
    F::modulated ('g', 1.0f, KW_AT (freqShifter.sideband)),
    F::modulated ('f', 1.0f, KW_AT (freqShifter.mix)),
};

//==============================================================================
// Dynamics family "F_G": 27..30. Attack and release of the compressor and the gate are number
// boxes without slots.

/** 27 "COMP" "F_G0_" */
inline constexpr FxField compressor[] {
    F::flag ('a', 0, true, KW_AT (compressor.power)),
    F::flag ('i', 0, false, KW_AT (compressor.makeUp)),
    F::modulated ('c', 0.8728f, KW_AT (compressor.threshold)),
    F::modulated ('d', 0.552f, KW_AT (compressor.ratio)),
    F::modulated ('e', 0.5f, KW_AT (compressor.outputGain)),
    F::modulated ('f', 1.0f, KW_AT (compressor.mix)),
    F::real ('g', 0, 0.15f, KW_AT (compressor.attack)),
    F::real ('h', 0, 0.43f, KW_AT (compressor.release)),
};

/** 28 "GATE" "F_G1_" */
inline constexpr FxField gate[] {
    F::flag ('a', 0, true, KW_AT (gate.power)),
    F::modulated ('c', 0.5f, KW_AT (gate.threshold)),
    F::modulated ('d', 0.5f, KW_AT (gate.ratio)),
    F::real ('e', 0, 0.03f, KW_AT (gate.attack)),
    F::real ('f', 0, 0.5f, KW_AT (gate.release)),
};

/** 29 "ENV SHAPER" "F_G2_" */
inline constexpr FxField envShaper[] {
    F::flag ('a', 0, true, KW_AT (envShaper.power)),
    F::modulated ('c', 0.5f, KW_AT (envShaper.attack)),
    F::modulated ('d', 0.5f, KW_AT (envShaper.sustain)),
    F::modulated ('e', 1.0f, KW_AT (envShaper.mix)),
};

/** 30 "LIMITER" "F_G3_" */
inline constexpr FxField limiter[] {
    F::flag ('a', 0, true, KW_AT (limiter.power)),
    F::modulated ('c', 0.84f, KW_AT (limiter.threshold)),
    F::modulated ('e', 0.7f, KW_AT (limiter.release)),
    F::modulated ('d', 0.5f, KW_AT (limiter.inputGain)),
};

//==============================================================================
// Reverb family "F_H": 31..33. The modulated and tremolo reverbs extend the reverb's fields, so
// the three tables start with the same entries; the ducking pair are number boxes without slots.

/** The reverb's fields in the record the model holds at member r. */
template <typename Record, Record FxDataHandler::*r>
constexpr std::array<FxField, 10> reverbFields()
{
#define KW_REVERB_AT(member) [] (FxDataHandler& d) noexcept -> FieldRef { return (d.*r).member; }
    return { {
        F::flag ('a', 0, true, KW_REVERB_AT (power)),
        F::modulated ('c', 0.0f, KW_REVERB_AT (preDelay)),
        F::modulated ('d', 0.5f, KW_REVERB_AT (highDamping)),
        F::modulated ('e', 0.5f, KW_REVERB_AT (gain)),
        F::modulated ('f', 0.0f, KW_REVERB_AT (highPass)),
        F::modulated ('g', 1.0f, KW_REVERB_AT (lowPass)),
        F::modulated ('h', 0.3f, KW_REVERB_AT (mix)),
        F::modulated ('i', 0.35f, KW_REVERB_AT (decay)),
        F::real ('k', 0, 0.0f, KW_REVERB_AT (duckSensitivity)),
        F::real ('l', 0, 0.5f, KW_REVERB_AT (duckRelease)),
    } };
#undef KW_REVERB_AT
}


/** 31 "REVERB" "F_H0_" */
inline constexpr auto reverb = reverbFields<ReverbFxRecord, &FxDataHandler::reverb>();

/** 32 "MODVERB" "F_H1_": the position is input (0) or tail (1); n is the rate (the panel's
    "Mod Rate" knob), o the depth. */
inline constexpr auto modVerb = joined (reverbFields<ModVerbFxRecord, &FxDataHandler::modVerb>(),
                                        std::array<FxField, 3> { {
                                            F::whole ('m', 0, 0, 0, 1, KW_AT (modVerb.modPosition)),
                                            F::modulated ('n', 0.3f, KW_AT (modVerb.modRate)),
                                            F::modulated ('o', 0.3f, KW_AT (modVerb.modDepth)),
                                        } });

/** 33 "TREMVERB" "F_H2_": the position is pre (0) or post (1) the reverb; the clock normal,
    triplet or dotted; p the synced note value's index, whose knob takes n's slots. n is the free
    rate, o the depth. */
inline constexpr auto tremVerb = joined (reverbFields<TremVerbFxRecord, &FxDataHandler::tremVerb>(),
                                         std::array<FxField, 6> { {
                                             F::whole ('m', 0, 0, 0, 1, KW_AT (tremVerb.tremoloPosition)),
                                             F::flag ('q', 0, false, KW_AT (tremVerb.sync)),
                                             F::whole ('r', 0, 0, 0, 2, KW_AT (tremVerb.clock)),
                                             F::modulated ('p', 4.0f, KW_AT (tremVerb.syncNote))
                                                 .withRange (0.0f, 8.0f, 1.0f),
                                             F::modulated ('n', 0.5f, KW_AT (tremVerb.tremoloRate)),
                                             F::modulated ('o', 0.5f, KW_AT (tremVerb.tremoloDepth)),
                                         } });

//==============================================================================
// Utility family "F_I": 34..37.

/** 34 "UTILITY" "F_I0_" */
inline constexpr FxField utility[] {
    F::flag ('a', 0, true, KW_AT (utility.power)),
    F::modulated ('c', 0.5f, KW_AT (utility.gain)),
    F::modulated ('d', 0.5f, KW_AT (utility.pan)),
    F::modulated ('e', 0.5f, KW_AT (utility.width)),
};

/** 35 "HAAS" "F_I1_" */
inline constexpr FxField haas[] {
    F::flag ('a', 0, true, KW_AT (haas.power)),
    F::modulated ('c', 0.5f, KW_AT (haas.delay)),
};

/** 36 "BASSMONO" "F_I2_" */
inline constexpr FxField bassMono[] {
    F::flag ('a', 0, true, KW_AT (bassMono.power)),
    F::modulated ('c', 0.5f, KW_AT (bassMono.frequency)),
    F::modulated ('d', 0.5f, KW_AT (bassMono.bassGain)),
};

/** 37 "SCOPE" "F_I3_": no lane. Its zoom "d0" is the display's, not the unit's: the panel owns it. */
inline constexpr FxField scope[] {
    F::flag ('a', 0, true, KW_AT (scope.power)),
    F::whole ('c', 0, 0, 0, 2, KW_AT (scope.sourceChannel)),
};

//==============================================================================
// Time family "F_J": 38..40, units that a trigger starts. The trigger e is a latching button
// (e0 holds a flag) with its slots; the synced note value's knob d takes the free time knob's
// slots (c's) while it shows; the clock g is normal, triplet or dotted.

/** 38 "TAPE STOP" "F_J0_": d the synced note value's index; the knob stops at 6 ("1/1"). */
inline constexpr FxField tapeStop[] {
    F::flag ('a', 0, true, KW_AT (tapeStop.power)),
    F::flag ('f', 0, false, KW_AT (tapeStop.sync)),
    F::modulated ('c', 0.5f, KW_AT (tapeStop.time)),
    F::modulated ('d', 4.0f, KW_AT (tapeStop.syncNote)).withRange (0.0f, 6.0f, 1.0f),
    F::modulated ('e', 0.0f, KW_AT (tapeStop.trigger)),
    F::whole ('g', 0, 0, 0, 2, KW_AT (tapeStop.clock)),
};

/** The reverse's and the repeat's fields in the record the model holds at member r: c the
    recording time, d the synced note value's index 0..7, h the playback speed; the filter boxes
    k and l are without slots. */
template <ReverseFxRecord FxDataHandler::*r>
constexpr std::array<FxField, 11> reverseFields()
{
#define KW_REVERSE_AT(member) [] (FxDataHandler& d) noexcept -> FieldRef { return (d.*r).member; }
    return { {
        F::flag ('a', 0, true, KW_REVERSE_AT (power)),
        F::flag ('f', 0, false, KW_REVERSE_AT (sync)),
        F::modulated ('c', 0.4f, KW_REVERSE_AT (duration)),
        F::modulated ('d', 2.0f, KW_REVERSE_AT (syncNote)).withRange (0.0f, 7.0f, 1.0f),
        F::whole ('g', 0, 0, 0, 2, KW_REVERSE_AT (clock)),
        F::modulated ('e', 0.0f, KW_REVERSE_AT (trigger)),
        F::modulated ('h', 0.5f, KW_REVERSE_AT (playSpeed)),
        F::modulated ('i', 0.5f, KW_REVERSE_AT (volume)),
        F::modulated ('j', 1.0f, KW_REVERSE_AT (mix)),
        F::real ('k', 0, 1.0f, KW_REVERSE_AT (lowPass)),
        F::real ('l', 0, 0.0f, KW_REVERSE_AT (highPass)),
    } };
#undef KW_REVERSE_AT
}

/** 39 "REVERSE" "F_J1_" */
inline constexpr auto reverse = reverseFields<&FxDataHandler::reverse>();

/** 40 "REPEAT" "F_J2_": the reverse's fields and record. */
inline constexpr auto repeat = reverseFields<&FxDataHandler::repeat>();

#undef KW_AT

//==============================================================================
template <size_t numFields>
constexpr FieldSection<FxField> section (const char* prefix, const FxField (&fields)[numFields])
{
    FieldSection<FxField> s;
    s.prefix = prefix;
    s.fields = fields;
    s.numFields = static_cast<int> (numFields);
    return s;
}

template <size_t numFields>
constexpr FieldSection<FxField> section (const char* prefix, const std::array<FxField, numFields>& fields)
{
    FieldSection<FxField> s;
    s.prefix = prefix;
    s.fields = fields.data();
    s.numFields = static_cast<int> (numFields);
    return s;
}

/** A type without fields here: the main filter, whose settings are the filter section's. */
constexpr FieldSection<FxField> withoutFields (const char* prefix)
{
    FieldSection<FxField> s;
    s.prefix = prefix;
    return s;
}

/** Every effect type's fields, index the type: 0 the main filter, whose settings are the filter
    section's ("filtermain"), so that its unit tree in "fxmain" holds only its lane and minimise. */
inline constexpr std::array<FieldSection<FxField>, numTypes> sections {
    withoutFields ("A0_"),
    section ("F_B0_", simpleDelay), section ("F_B1_", grainDelay), section ("F_B2_", resoDelay),
    section ("F_B3_", modDelay), section ("F_B4_", multiTapDelay), section ("F_B5_", filterDelay),
    section ("F_C0_", chorus), section ("F_C1_", triChorus), section ("F_C2_", vibrato), section ("F_C3_", flanger),
    section ("F_C4_", bbpFlanger), section ("F_C5_", phaser), section ("F_C6_", dualComb), section ("F_C7_", tremoloPan),
    section ("F_D0_", biquad), section ("F_D1_", ladder), section ("F_D2_", threeBandEq), section ("F_D3_", formant),
    section ("F_D4_", tiltEq),
    section ("F_E0_", lofi), section ("F_E1_", clipper), section ("F_E2_", drive), section ("F_E3_", wavefolder),
    section ("F_E4_", pulseMod),
    section ("F_F0_", pitchShifter), section ("F_F1_", freqShifter),
    section ("F_G0_", compressor), section ("F_G1_", gate), section ("F_G2_", envShaper), section ("F_G3_", limiter),
    section ("F_H0_", reverb), section ("F_H1_", modVerb), section ("F_H2_", tremVerb),
    section ("F_I0_", utility), section ("F_I1_", haas), section ("F_I2_", bassMono), section ("F_I3_", scope),
    section ("F_J0_", tapeStop), section ("F_J1_", reverse), section ("F_J2_", repeat),
};

/** Each unit's type has its table, which sits at the type its prefix names; no two fields of a type share a letter (the
    decoder finds a field by its letter alone), and each letter is a..z or A..Z (the delays'
    reverse "A"). */
constexpr bool sectionsWellFormed()
{
    for (int type = 1; type < numTypes; ++type)
    {
        const auto& s = sections[static_cast<size_t> (type)];
        if (s.numFields == 0) // counts, not addresses: an address is no constant under sanitizers
            return false;
        if (s.prefix[0] != 'F' || s.prefix[1] != '_' || s.prefix[4] != '_' || typeOf (s.prefix[2], s.prefix[3] - '0') != type)
            return false;
        if (! FieldChecks::keysUnique (s))
            return false;
        for (int i = 0; i < s.numFields; ++i)
            for (int j = i + 1; j < s.numFields; ++j)
                if (s.fields[i].letter == s.fields[j].letter)
                    return false;
    }
    return sections[0].prefix[0] == 'A' && sections[0].numFields == 0;
}

static_assert (sectionsWellFormed(), "each effect type's table sits at its type, its letters unique");

/** Whether a type is an effect unit's, with its fields in its table: all but the main filter. */
constexpr bool hasTable (int type) noexcept
{
    return type > 0 && type < numTypes && sections[static_cast<size_t> (type)].numFields > 0;
}

/** The field a unit key or a knob's stem names ("F_I0_c0", "F_I0_c"). Panels name the settings
    they bind this way: in a constant expression, a key that names no field does not compile. */
constexpr const FxField& field (const char* key)
{
    const int type = key[0] == 'F' && key[1] == '_' && key[4] == '_' ? typeOf (key[2], key[3] - '0') : -1;
    const auto& s = sections.at (static_cast<size_t> (type > 0 ? type : 0));
    const int index = type > 0 ? s.indexOf (key[5], key[6] == 0 ? 0 : FieldChecks::digitOf (key[6])) : -1;
    return index >= 0 ? s.fields[index] : throw std::invalid_argument ("not an effect setting");
}

constexpr float defaultOf (const char* key) { return field (key).defaultValue; }

/** The key stem of a field in its unit's tree: its letter ("c" for "F_I0_c0"). */
inline juce::String stemOf (const FxField& f) { return FieldTrees::stemOf (f.letter); }

/** A field's value key in its unit's tree, after the unit's prefix ("c0" for "F_I0_c0"). */
inline juce::String valueKeyOf (const FxField& f) { return stemOf (f) + "0"; }

/** The field of a type that a key's letter names, whatever digit follows (plain fields ignore a
    slot digit, as they always have), or null: also for a type without a table. */
const FxField* fieldOfLetter (int type, juce::juce_wchar letter) noexcept;

/** Whether a key of a tabled type's unit holds a number: the lane (prefix + "0"), the minimise
    switch "z0", a field's value key and, for a field with slots, its slot keys 1..4. The panel
    keys (panelKeys) too. */
bool isNumberKeyOf (int type, const juce::String& key) noexcept;
} // namespace FxFields
