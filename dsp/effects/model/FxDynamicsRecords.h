/*
 * Holds the live settings of the four dynamics effects, types 27 to 30, as one record each.
 * FxDataHandler finds a field by type and key letter in the FxFields tables and writes it here,
 * while visitFields offers the same letter-to-field pairing to a visitor, shared head first.
 * Starting values and letters are repeated in those tables, so a change in one place must be made
 * in the other.
 */
#pragma once

#include "dsp/effects/model/FxRecordFields.h"

/** 27 "COMP" */
struct CompressorFxRecord : FxRecordHead
{
    RelaxedAtomic<bool> makeUp { false };          // i
    ModulatedParam threshold { 0.8728f };          // c
    ModulatedParam ratio { 0.552f };               // d
    ModulatedParam outputGain { 0.5f };            // e
    ModulatedParam mix { 1.0f };                   // f
    // Attack and release are plain numbers without modulation slots, which is why the table lists
    // them as real rather than modulated.
    RelaxedAtomic<float> attack { 0.15f };         // g
    RelaxedAtomic<float> release { 0.43f };        // h

    // Published by the unit: levels for the display to drain, and the current reduction (0..1).
    FxDisplayLevels displayLevels;
    RelaxedAtomic<float> displayLevelValue { 0.0f };

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('i', makeUp);
        visit ('c', threshold);
        visit ('d', ratio);
        visit ('e', outputGain);
        visit ('f', mix);
        visit ('g', attack);
        visit ('h', release);
    }
};

/** 28 "GATE" */
struct GateFxRecord : FxRecordHead
{
    ModulatedParam threshold { 0.5f };             // c
    ModulatedParam ratio { 0.5f };                 // d
    RelaxedAtomic<float> attack { 0.03f };         // e
    RelaxedAtomic<float> release { 0.5f };         // f

    // Neither visitFields nor the gate's table names these display values, so copySettingsFrom
    // leaves them as they are.
    FxDisplayLevels displayLevels;
    RelaxedAtomic<float> displayLevelValue { 0.0f };

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('c', threshold);
        visit ('d', ratio);
        visit ('e', attack);
        visit ('f', release);
    }
};

/** 29 "ENV SHAPER" */
struct EnvShaperFxRecord : FxRecordHead
{
    ModulatedParam attack { 0.5f };                // c: attack emphasis
    ModulatedParam sustain { 0.5f };               // d
    ModulatedParam mix { 1.0f };                   // e

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('c', attack);
        visit ('d', sustain);
        visit ('e', mix);
    }
};

/** 30 "LIMITER" */
struct LimiterFxRecord : FxRecordHead
{
    ModulatedParam threshold { 0.84f };            // c
    ModulatedParam release { 0.7f };               // e
    // The letters run against the order here: "F_G3_d0" sets the input gain and "F_G3_e0" the
    // release.
    ModulatedParam inputGain { 0.5f };             // d

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('c', threshold);
        visit ('e', release);
        visit ('d', inputGain);
    }
};
