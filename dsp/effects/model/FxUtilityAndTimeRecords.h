#pragma once

#include "dsp/effects/model/FxRecordFields.h"

/** 34 "UTILITY" */
struct UtilityFxRecord : FxRecordHead
{
    ModulatedParam gain { 0.5f };                  // c
    ModulatedParam pan { 0.5f };                   // d
    ModulatedParam width { 0.5f };                 // e

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('c', gain);
        visit ('d', pan);
        visit ('e', width);
    }
};

/** 35 "HAAS" */
struct HaasFxRecord : FxRecordHead
{
    ModulatedParam delay { 0.5f };                 // c

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('c', delay);
    }
};

/** 36 "BASSMONO" */
struct BassMonoFxRecord : FxRecordHead
{
    ModulatedParam frequency { 0.5f };             // c: below it the signal becomes mono
    ModulatedParam bassGain { 0.5f };              // d

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('c', frequency);
        visit ('d', bassGain);
    }
};

/** 37 "SCOPE": no lane (its "0" key is not stored) and no zoom field. */
struct ScopeFxRecord
{
    RelaxedAtomic<bool> power { true };            // a
    RelaxedAtomic<int> sourceChannel { 0 };        // c

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visit ('a', power);
        visit ('c', sourceChannel);
    }
};

/** 38 "TAPE STOP" */
struct TapeStopFxRecord : FxRecordHead
{
    RelaxedAtomic<bool> sync { false };            // f
    ModulatedParam time { 0.5f };                  // c
    ModulatedParam syncNote { 4.0f };              // d: synced note value index
    ModulatedParam trigger { 0.0f };               // e
    RelaxedAtomic<int> clock { 0 };                // g

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('f', sync);
        visit ('c', time);
        visit ('d', syncNote);
        visit ('e', trigger);
        visit ('g', clock);
    }
};

/** 39 "REVERSE" and 40 "REPEAT" */
struct ReverseFxRecord : FxRecordHead
{
    RelaxedAtomic<bool> sync { false };            // f
    ModulatedParam duration { 0.4f };              // c
    ModulatedParam syncNote { 2.0f };              // d: synced note value index
    RelaxedAtomic<int> clock { 0 };                // g
    ModulatedParam trigger { 0.0f };               // e
    ModulatedParam playSpeed { 0.5f };             // h
    ModulatedParam volume { 0.5f };                // i
    ModulatedParam mix { 1.0f };                   // j
    RelaxedAtomic<float> lowPass { 1.0f };         // k
    RelaxedAtomic<float> highPass { 0.0f };        // l

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('f', sync);
        visit ('c', duration);
        visit ('d', syncNote);
        visit ('g', clock);
        visit ('e', trigger);
        visit ('h', playSpeed);
        visit ('i', volume);
        visit ('j', mix);
        visit ('k', lowPass);
        visit ('l', highPass);
    }
};
