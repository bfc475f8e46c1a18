/*
 * Holds the settings of five filter-type effects, one record per effect, each built on the shared
 * FxRecordHead. A record pairs its fields with one-letter keys in visitFields, which hands the
 * head and then each setting to a caller-supplied visitor, so one visitor can walk any of these
 * records without knowing its layout. Four of the records also carry display results and a changed
 * flag, which stay out of that walk. A key has meaning only within its own record: 'f' is a mode
 * in two of them, a gain, a mix or a high-pass value in the others.
 */
#pragma once

#include "dsp/effects/model/FxRecordFields.h"

/** 15 "BIQUAD" */
struct BiquadFxRecord : FxRecordHead
{
    // The unit sets the coefficients, then the flag; the display copies them while it is set.
    RelaxedAtomic<bool> displayChanged { false };
    RelaxedAtomic<int> mode { 0 };                 // f
    ModulatedParam cutoff { 0.5f };                // c
    ModulatedParam q { 0.5f };                     // d
    ModulatedParam gain { 0.5f };                  // e
    FxDisplayCoefficients displayCoefficients {};

    // The visitor is called many times, so it is used as an lvalue and not forwarded. It must
    // accept each field type passed here, atomic and modulated alike. Fields arrive by reference,
    // so a visitor can read or write them in place. A new setting needs its own line here with a
    // letter not yet used in the record, or visitors will not see it.
    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('f', mode);
        visit ('c', cutoff);
        visit ('d', q);
        visit ('e', gain);
    }
};

/** 16 "LADDER" */
struct LadderFxRecord : FxRecordHead
{
    RelaxedAtomic<bool> displayChanged { false };
    RelaxedAtomic<int> mode { 0 };                 // f
    RelaxedAtomic<int> extra { 0 };                // g: stored, no control writes it
    RelaxedAtomic<float> smoothing { 0.3f };       // h
    ModulatedParam cutoff { 1.0f };                // c
    ModulatedParam resonance { 0.0f };             // d
    ModulatedParam drive { 0.0f };                 // e
    FxDisplayCoefficients displayCoefficients {};

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('f', mode);
        // Visited although no control writes it, so its value still reaches the visitor under 'g'.
        visit ('g', extra);
        visit ('h', smoothing);
        visit ('c', cutoff);
        visit ('d', resonance);
        visit ('e', drive);
    }
};

/** 17 "3BAND EQ": band frequencies c, d, e (low, mid, high), gains f, g, h. */
struct ThreeBandEqFxRecord : FxRecordHead
{
    RelaxedAtomic<bool> displayChanged { false };
    RelaxedAtomic<float> highPass { 0.0f };        // i
    RelaxedAtomic<float> lowPass { 1.0f };         // j
    ModulatedParam highFrequency { 0.5f };         // e
    ModulatedParam highGain { 0.5f };              // h
    ModulatedParam midFrequency { 0.5f };          // d
    ModulatedParam midGain { 0.5f };               // g
    ModulatedParam lowFrequency { 0.5f };          // c
    ModulatedParam lowGain { 0.5f };               // f
    FxDisplayMagnitudes displayMagnitudes;

    // Calls follow the declaration order, high band to low, while the letters run low to high: the
    // low band is 'c' with gain 'f', the high band 'e' with gain 'h'. Match fields by key, not by
    // position.
    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('i', highPass);
        visit ('j', lowPass);
        visit ('e', highFrequency);
        visit ('h', highGain);
        visit ('d', midFrequency);
        visit ('g', midGain);
        visit ('c', lowFrequency);
        visit ('f', lowGain);
    }
};

/** 18 "FORMANT" */
struct FormantFxRecord : FxRecordHead
{
    RelaxedAtomic<bool> morph { false };           // g
    RelaxedAtomic<int> vowelSet { 0 };             // h: men, women, children
    ModulatedParam vowel { 0.0f };                 // c
    ModulatedParam smooth { 0.5f };                // d
    ModulatedParam gain { 0.5f };                  // e
    ModulatedParam mix { 1.0f };                   // f
    ModulatedParam morphAmount { 0.0f };           // l
    RelaxedAtomic<int> morphVowel1 { 0 };          // i
    RelaxedAtomic<int> morphVowel2 { 1 };          // j
    // The three slots start on different indices, 0, 1 and 3; index 2 is skipped.
    RelaxedAtomic<int> morphVowel3 { 3 };          // k

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('g', morph);
        visit ('h', vowelSet);
        visit ('c', vowel);
        visit ('d', smooth);
        visit ('e', gain);
        visit ('f', mix);
        // 'l' comes before 'i', 'j' and 'k', so the keys do not arrive in alphabetical order.
        visit ('l', morphAmount);
        visit ('i', morphVowel1);
        visit ('j', morphVowel2);
        visit ('k', morphVowel3);
    }
};

/** 19 "TILT EQ" */
struct TiltEqFxRecord : FxRecordHead
{
    RelaxedAtomic<bool> displayChanged { false };
    RelaxedAtomic<float> highPass { 0.0f };        // f
    RelaxedAtomic<float> lowPass { 1.0f };         // g
    ModulatedParam centre { 0.5f };                // c
    ModulatedParam tilt { 0.5f };                  // d
    ModulatedParam q { 0.5f };                     // e
    FxDisplayMagnitudes displayMagnitudes;

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        // The high-pass and low-pass values use 'f' and 'g' here, but 'i' and 'j' in the
        // three-band record.
        visit ('f', highPass);
        visit ('g', lowPass);
        visit ('c', centre);
        visit ('d', tilt);
        visit ('e', q);
    }
};
